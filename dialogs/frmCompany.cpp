/*
 * Lays out the company-information record form and runs its load and its single required check.
 * Form_Load starts each rate box at a formatted zero money value, then LoadForEdit either loads
 * the record to modify or reports an add. On an add, the country gets the default and Cancel is
 * disabled, and reject ignores Esc and window closing. With HasEmptyFormTest false, the form's
 * blank test is not run, and the company name is the field ValidateFields requires.
 */
#include "frmCompany.h"

#include "CstmBtn.h"
#include "DisplayFormat.h"
#include "Tables.h"
#include "TextBox.h"

namespace {

// Fields 9, 11 and 12 are the three percentage rows; they are right-aligned and start at a zero
// money figure.
constexpr int kRateFields[] = {9, 11, 12};

} // namespace

frmCompany::frmCompany() : RecordFrame(QStringLiteral("frmCompany"), 7215, 7695, kCompanyInfo) {
    // No close box: Cancel is the way out, and only while modifying.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);
    BuildBorder(120, 420, 6975, 6870, TableDisplayName(kCompanyInfo));
    BuildGroup(QStringLiteral("Frame1"), QStringLiteral("Billing Info"), 240, 2340, 6735, 3015);
    constexpr int kWidth = 4035;
    constexpr int kRateWidth = 1515;
    // Rows are listed by position, not field number: fields 14 to 16 sit under the name. The
    // address rows, indented to 360, fall inside Frame1, which spans tops 2340 to 5355.
    AddRows({{0, "Company ID", 540, 955},
             {1, "Company Name", 900, kWidth},
             {14, "Account #", 1260, kWidth},
             {15, "Email Address", 1620, kWidth},
             {16, "Website", 1980, kWidth},
             {2, "Address", 2640, kWidth, 360},
             {3, "City/Province", 3000, kWidth, 360},
             {4, "State/County", 3360, kWidth, 360},
             {5, "Postal Code", 3720, kWidth, 360},
             {6, "Country", 4080, kWidth, 360},
             {7, "Phone Number", 4440, kWidth, 360},
             {8, "Fax Number", 4800, kWidth, 360},
             {9, "PO Tax Rate (%)", 5460, kRateWidth},
             {10, "PO Notes", 5820, kWidth},
             {11, "Sales Tax Rate (%)", 6180, kRateWidth},
             {12, "Sales Markup (%)", 6540, kRateWidth},
             {13, "Sales Payment Terms", 6900, kWidth}},
            2040);
    for (int field : kRateFields)
        Box(field)->setAlignment(Qt::AlignRight);
    BuildButtons(4845, 6000, 7350, 6725, 0);
}

void frmCompany::Form_Load() {
    // Recorded at load so that reject can tell an add from a modify while the window is open.
    m_adding = AddNew;
    BeginLoad(kCompanyInfo, korv::Placement::RecordDialog);
    SetTabOrder({0, 1, 14, 15, 16, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    setWindowTitle(TableDisplayName(m_table));
    // Set before LoadForEdit, so an add keeps these zeros while a modify's load puts the stored
    // rates over them.
    for (int field : kRateFields)
        SetText1(field, korv::FormatMoney(korv::Money()));
    if (LoadForEdit(QStringLiteral("Add Company Info"), QStringLiteral("Modify Company Info"))) {
        SetText1(6, DefaultCountry);
        cmdCancel->SetEnabled(false);
    }
    SetTableTitle(TableDisplayName(m_table));
    FocusFirstOpenBox();
}

bool frmCompany::ValidateFields() {
    return Require(1, QStringLiteral("You must enter a Company Name."));
}

// Esc, the window manager's close and Alt+F4 end only a modify.
void frmCompany::reject() {
    // While adding, nothing happens, so the window stays until OK saves.
    if (!m_adding)
        RecordFrame::reject();
}
