#include "StandInSaleOrderDialog.h"

#include "CrLf.h"
#include "DateText.h"
#include "Globals.h"
#include "SharedHelpers.h"
#include "Tables.h"

namespace {

// Box indexes into the sales orders catalogue.
constexpr int kCustomerField = 1;
constexpr int kEmployeeField = 2;
constexpr int kOrderDateField = 3;
constexpr int kFirstShippingField = 5; // shipping name, address, city, state, postal code, country
constexpr int kLastShippingField = 10;

} // namespace

StandInSaleOrderDialog::StandInSaleOrderDialog()
    : StandInRecordDialog(QStringLiteral("frmInvoice")) {}

void StandInSaleOrderDialog::Form_Load() {
    // AddNew is read before the base load. The defaults are written after it, because the boxes
    // exist only once the base has built them.
    const bool adding = AddNew;
    CurTable = kSalesOrders;
    StandInRecordDialog::Form_Load();
    if (!adding)
        return;
    SetText1(kOrderDateField, korv::FormatDayTime(korv::Now()));
    SetText1(kEmployeeField, ZeroToEmpty(DefaultEmployeeID));
}

bool StandInSaleOrderDialog::SaveRecord() {
    if (!StandInRecordDialog::SaveRecord())
        return false;
    CustomerID = ZeroToEmpty(Text1(kCustomerField));
    ShipTo.clear();
    // Six lines come from fields 5 to 10, each being two spaces, the text and CR LF, even when the
    // text is empty.
    for (int field = kFirstShippingField; field <= kLastShippingField; ++field)
        ShipTo += QStringLiteral("  ") + Text1(field) + korv::kCrLf;
    return true;
}
