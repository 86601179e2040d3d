/*
 * Lays out the customer record form from the shared billing rows and loads it for adding,
 * modifying or viewing. An add opens empty, apart from the default country. A modify loads the
 * record. The walk-in customer is loaded too, but only after a warning, and with OK hidden so it
 * cannot be saved from here. Saving requires the first and last name boxes.
 */
#include "frmCustomer.h"

#include "BillingLayout.h"
#include "BusyPointer.h"
#include "CstmBtn.h"
#include "MessageService.h"
#include "Tables.h"

frmCustomer::frmCustomer() : RecordFrame(QStringLiteral("frmCustomer"), 7230, 6990, kCustomers) {
    BuildBorder(120, 480, 6960, 6000, QStringLiteral("Customer Info"));
    BuildGroup(QStringLiteral("Frame1"), QStringLiteral("Billing Info"), billing::kGroupLeft,
               billing::kGroupTop, billing::kGroupWidth, billing::kGroupHeight);
    AddRows(billing::Rows({"Customer ID", "Company Name", "First Name", "Last Name", "Address",
                           "City/Province", "State/County", "Postal Code", "Country",
                           "Phone Number", "Fax Number", "Email Address", "Website", "Notes"}),
            billing::kBoxLeft);
    BuildButtons(4830, 5985, 6600, 6710, 60);
}

void frmCustomer::Form_Load() {
    BeginLoad(kCustomers, korv::Placement::RecordDialogLevel);
    SetTabOrder({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    if (AddNew) {
        setWindowTitle(QStringLiteral("Add Customer"));
        // Field 8 is the Country row of the billing layout.
        SetText1(8, DefaultCountry);
        FocusFirstOpenBox();
        return;
    }
    if (RecordID != kWalkInCustomerID) {
        setWindowTitle(QStringLiteral("Modify Customer"));
    } else {
        setWindowTitle(QStringLiteral("View Customer"));
        // After the message, the busy pointer is shown again for the record load that follows.
        korv::RestorePointerAndShow(
            QStringLiteral("This is a Walk-in customer record. It cannot be modified."),
            korv::MessageIcon::Exclamation);
        cmdOK->setVisible(false);
        korv::BusyPointer::Show();
    }
    LoadRecord();
    FocusFirstOpenBox();
}

bool frmCustomer::ValidateFields() {
    return RequireCaption(2) && RequireCaption(3);
}
