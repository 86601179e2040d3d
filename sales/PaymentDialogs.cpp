/*
 * Registers the payment, payments list and customer return dialogs in the dialog registry under
 * their form names.
 */
#include "PaymentDialogs.h"

#include "DialogRegistry.h"
#include "frmCustReturn.h"
#include "frmPayment.h"
#include "frmPayments.h"

#include <memory>

namespace {

// The factory lambda builds a new Form each time it runs.
template <class Form> void Register(const char* formName) {
    Dialogs().Register(QString::fromLatin1(formName), [] { return std::make_unique<Form>(); });
}

} // namespace

void RegisterPaymentDialogs() {
    Register<frmPayment>("frmPayment");
    Register<frmPayments>("frmPayments");
    Register<frmCustReturn>("frmCustReturn");
}
