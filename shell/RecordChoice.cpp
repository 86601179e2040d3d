#include "RecordChoice.h"

#include "DialogMembers.h"
#include "PictureButtons.h"
#include "RecordDialog.h"
#include "SearchDialog.h"
#include "SharedHelpers.h"
#include "basZentra.h"

#include <QToolButton>

namespace choice {

namespace {

RecordDialog& RecordFormOf(qint16 table, QWidget* owner) {
    RecordDialog* form = GetRecordForm(table);
    if (!form)
        throw FormNotAvailable(RecordFormName(table));
    form->ParentForm = owner;
    return *form;
}

} // namespace

Buttons BuildButtons(QWidget* dialog, const std::array<const char*, 3>& names,
                     const std::array<const char*, 3>& toolTips, int left, int top) {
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
    if (search.UserKeyPressed == 0 || search.SrchID.isEmpty())
        return std::nullopt;
    return Found{search.SrchID, search.CustomerID, search.ShipTo, search.SupplierID,
                 search.SqlCriteria};
}

std::optional<QString> AddRecord(QWidget* owner, qint16 table) {
    RecordDialog& form = RecordFormOf(table, owner);
    if (!form.Open(owner, table, std::nullopt))
        return std::nullopt;
    const QString added = ZeroToEmpty(form.NewRecordID);
    if (added.isEmpty())
        return std::nullopt;
    return added;
}

bool ModifyRecord(QWidget* owner, qint16 table, qint32 recordID) {
    return RecordFormOf(table, owner).Open(owner, table, recordID);
}

} // namespace choice
