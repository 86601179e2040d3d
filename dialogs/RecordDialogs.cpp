/*
 * Registers one factory per record dialog under its form name, so the dialog registry can build
 * any of these forms by name, a new instance on each factory call.
 */
#include "RecordDialogs.h"

#include "DialogRegistry.h"
#include "frmCCExpDate.h"
#include "frmCompany.h"
#include "frmCustomer.h"
#include "frmEmployee.h"
#include "frmGetRecordID.h"
#include "frmGoTo.h"
#include "frmProd.h"
#include "frmSnglField.h"
#include "frmSupplier.h"

#include <memory>

namespace {

// The lambda captures nothing, so each stored factory depends only on the Form type.
template <class Form> void Register(const char* formName) {
    Dialogs().Register(QString::fromLatin1(formName), [] { return std::make_unique<Form>(); });
}

} // namespace

void RegisterRecordDialogs() {
    Register<frmSnglField>("frmSnglField");
    Register<frmSupplier>("frmSupplier");
    Register<frmCustomer>("frmCustomer");
    Register<frmEmployee>("frmEmployee");
    Register<frmCompany>("frmCompany");
    Register<frmProd>("frmProd");
    Register<frmGetRecordID>("frmGetRecordID");
    Register<frmGoTo>("frmGoTo");
    Register<frmCCExpDate>("frmCCExpDate");
}
