# The payment dialog, the payments list and the customer return dialog, driven as a person
# drives them.
korv_add_test(sales_payments SOURCES ${CMAKE_CURRENT_LIST_DIR}/PaymentsTest.cpp
              LIBS korv_dialog_test_support korv_payments)
korv_add_test(sales_customer_return SOURCES ${CMAKE_CURRENT_LIST_DIR}/CustReturnTest.cpp
              LIBS korv_dialog_test_support korv_payments)
# Another computer on the same inventory: changes one sale line's quantity in its own process.
add_executable(korv_saleline_setter ${CMAKE_CURRENT_LIST_DIR}/SaleLineSetter.cpp)
target_link_libraries(korv_saleline_setter PRIVATE korv_engine)
set_target_properties(korv_saleline_setter PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests-bin)
add_dependencies(sales_customer_return korv_saleline_setter)
