add_library(korv_stock_test_support STATIC ${CMAKE_CURRENT_LIST_DIR}/StockTestSupport.cpp)
target_link_libraries(korv_stock_test_support PUBLIC korv_shell_test_support korv_stock)

korv_add_test(purchasing_auto_order SOURCES ${CMAKE_CURRENT_LIST_DIR}/AutoOrderTest.cpp
              LIBS korv_stock_test_support)
add_dependencies(purchasing_auto_order fake_report_program)
# It shares the stand-in report program's file with the report tests (see tests/shell).
set_tests_properties(purchasing_auto_order PROPERTIES RESOURCE_LOCK fake_report_program)

# Sells on an inventory from another process while a stock count is open in the test.
add_executable(korv_sale_elsewhere ${CMAKE_CURRENT_LIST_DIR}/SaleElsewhere.cpp)
target_link_libraries(korv_sale_elsewhere PRIVATE korv_data)
set_target_properties(korv_sale_elsewhere PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests-bin BUILD_RPATH "${KORV_BIN_DIR}")
korv_add_test(purchasing_reconcile SOURCES ${CMAKE_CURRENT_LIST_DIR}/ReconcileTest.cpp
              LIBS korv_stock_test_support)
add_dependencies(purchasing_reconcile korv_sale_elsewhere)
korv_add_test(purchasing_scan_reconcile SOURCES ${CMAKE_CURRENT_LIST_DIR}/ScanReconcileTest.cpp
              LIBS korv_stock_test_support)
