# The payment dialog, the payments list and the customer return dialog.
add_library(korv_payments STATIC
    ${CMAKE_CURRENT_LIST_DIR}/PaymentDialogs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frmCustReturn.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frmPayment.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frmPayments.cpp
)
target_include_directories(korv_payments PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(korv_payments PUBLIC korv_dialogs)
target_link_libraries(KorvPro PRIVATE korv_payments)
