korv_add_test(dialogs_search SOURCES ${CMAKE_CURRENT_LIST_DIR}/SearchTest.cpp
              LIBS korv_shell_test_support korv_search)
target_include_directories(dialogs_search PRIVATE ${CMAKE_SOURCE_DIR}/tests/shell)
