# The search dialog and its layouts.
add_library(korv_search STATIC
    ${CMAKE_CURRENT_LIST_DIR}/frmSearch.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frmSearchEvents.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SearchLayouts.cpp
)
target_include_directories(korv_search PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(korv_search PUBLIC korv_shell)
target_link_libraries(KorvPro PRIVATE korv_search)
