/*
 * Opens the search dialog and record dialogs for a form and packs what they give back. FindRecord
 * drives frmSearch directly; AddRecord, ModifyRecord and OpenRecordWith all go through OpenRecord,
 * which sets the owner, applies the caller's inputs, runs the dialog's Open and reads results only
 * after OK.
 */
#include "RecordChoice.h"

#include "DataGuard.h"
#include "DialogMembers.h"
#include "PictureButtons.h"
#include "PurchaseOrderResults.h"
#include "RecordDialog.h"
#include "SaleOrderResults.h"
#include "SearchDialog.h"
#include "SharedHelpers.h"
#include "basZentra.h"

#include <QToolButton>

namespace choice {

namespace {

// What the dialog gave after OK: its new key and the results of an order dialog.
Opened ResultsOf(RecordDialog& form) {
    // A form that is neither kind of order dialog leaves the three extra fields empty.
    Opened opened{ZeroToEmpty(form.NewRecordID), {}, {}, {}};
    if (const auto* order = dynamic_cast<const SaleOrderResults*>(&form)) {
        opened.customerID = order->CustomerID;
        opened.shipTo = order->ShipTo;
    }
    if (const auto* order = dynamic_cast<const PurchaseOrderResults*>(&form))
        opened.supplierID = order->SupplierID;
    return opened;
}

// A registered form missing was told by its look-up's own error box.
std::optional<Opened> OpenRecord(RecordDialog* form, QWidget* owner, qint16 table,
                                 std::optional<qint32> recordID, const Inputs& inputs) {
    if (!form)
        return std::nullopt;
    form->ParentForm = owner;
    // Inputs are set before Open, whose load reads them.
    if (inputs)
        inputs(*form);
    // Open also refuses a dialog that is already visible, which comes back the same as Cancel.
    if (!form->Open(owner, table, recordID))
        return std::nullopt;
    return ResultsOf(*form);
}

} // namespace

Buttons BuildButtons(QWidget* dialog, const std::array<const char*, 3>& names,
                     const std::array<const char*, 3>& toolTips, int left, int top) {
    // Buttons sit 360 twips apart: with left 1000, modify is at 1000, add at 1360 and find at
    // 1720.
    constexpr int kPitch = 360;
    const auto button = [&](int i, ToolIcon icon) {
        return PictureButton(dialog, QString::fromLatin1(names[i]), icon,
                             QString::fromLatin1(toolTips[i]), left + i * kPitch, top,
                             picture::kRecord);
    };
    return {button(0, ToolIcon::Edit), button(1, ToolIcon::Add), button(2, ToolIcon::Find)};
}

std::optional<Found> FindRecord(QWidget* owner, qint16 table) {
    auto& search = FormNamed<SearchDialog>(QStringLiteral("frmSearch"));
    search.CurTable = table;
    search.ParentForm = owner;
    search.ShowModal(owner);
    // A zero UserKeyPressed or an empty SrchID both count as no choice.
    if (search.UserKeyPressed == 0 || search.SrchID.isEmpty())
        return std::nullopt;
    return Found{search.SrchID, search.CustomerID, search.ShipTo, search.SupplierID,
                 search.SqlCriteria};
}

std::optional<Opened> AddRecord(QWidget* owner, qint16 table, const Inputs& inputs) {
    return OpenRecord(GetRecordForm(table), owner, table, std::nullopt, inputs);
}

std::optional<Opened> ModifyRecord(QWidget* owner, qint16 table, qint32 recordID,
                                   const Inputs& inputs) {
    return OpenRecord(GetRecordForm(table), owner, table, recordID, inputs);
}

std::optional<Opened> OpenRecordWith(QWidget* owner, const QString& formName, qint16 table,
                                     std::optional<qint32> recordID, const Inputs& inputs) {
    RecordDialog* form = nullptr;
    // The form stays null unless the look-up succeeds, and a null form makes OpenRecord return
    // none.
    RunGuarded([&] { form = &FormNamed<RecordDialog>(formName); });
    return OpenRecord(form, owner, table, recordID, inputs);
}

} // namespace choice
