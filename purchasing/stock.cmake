# Stock control: the automatic purchase order and the two stock reconciliation dialogs.
add_library(korv_stock STATIC
    ${CMAKE_CURRENT_LIST_DIR}/StockDialogs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StockForms.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frmAdjustStock.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frmAdjustStock1.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frmAutoOrder.cpp
)
target_include_directories(korv_stock PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(korv_stock PUBLIC korv_shell)
