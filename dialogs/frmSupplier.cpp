/*
 * Builds the supplier dialog: a bordered frame, a "Billing Info" group and fourteen rows placed by
 * the shared billing layout, then the buttons. Form_Load loads the record for add or modify and
 * sets the tab order over all fourteen rows. Validation asks for the name, then three address
 * fields, and stops at the first one refused.
 */
#include "frmSupplier.h"

#include "BillingLayout.h"
#include "Tables.h"

frmSupplier::frmSupplier() : RecordFrame(QStringLiteral("frmSupplier"), 7200, 7125, kSuppliers) {
    BuildBorder(120, 480, 6960, 6060, TableDisplayName(kSuppliers));
    BuildGroup(QStringLiteral("Frame1"), QStringLiteral("Billing Info"), billing::kGroupLeft,
               billing::kGroupTop, billing::kGroupWidth, billing::kGroupHeight);
    AddRows(
        billing::Rows({"Supplier ID", "Supplier Name", "Contact Name", "Contact Title", "Address",
                       "City/Province", "State/County", "Postal Code", "Country", "Phone Number",
                       "Fax Number", "Payment Terms", "EMail Address", "Notes"}),
        billing::kBoxLeft);
    BuildButtons(4830, 5985, 6660, 6710, 60);
}

void frmSupplier::Form_Load() {
    BeginLoad(kSuppliers, korv::Placement::RecordDialog);
    SetTabOrder({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    setWindowTitle(TableDisplayName(m_table));
    // Only when LoadForEdit returns true does the Country box, row 8, get DefaultCountry.
    if (LoadForEdit(QStringLiteral("Add Supplier"), QStringLiteral("Modify Supplier")))
        SetText1(8, DefaultCountry);
    SetTableTitle(TableDisplayName(m_table));
    FocusFirstOpenBox();
}

// Every message takes the focus to its box, the name's too, so the user types there at once.
bool frmSupplier::ValidateFields() {
    if (!RequireCaption(1))
        return false;
    // In the row list above, fields 4, 5 and 9 are Address, City/Province and Phone Number. Each
    // message names its field's caption, taken from Table().Captions.
    for (int field : {4, 5, 9})
        if (!Require(field, QStringLiteral("You must enter a full address with ") +
                                Table().Captions[field] + u'.'))
            return false;
    return true;
}
