#include "RecordChoice.h"

#include "DialogMembers.h"
#include "FormToolkit.h"
#include "RecordDialog.h"
#include "SearchDialog.h"
#include "ToolIcons.h"
#include "basZentra.h"

#include <QToolButton>

namespace choice {

namespace {

RecordDialog& RecordFormOf(qint16 table) {
    if (RecordDialog* form = GetRecordForm(table))
        return *form;
    throw FormNotAvailable(RecordFormName(table));
}

std::optional<QString> Chosen(qint16 userKeyPressed, const QString& id) {
    if (userKeyPressed == 0 || id.isEmpty())
        return std::nullopt;
    return id;
}

QToolButton* PictureButton(QWidget* dialog, ToolIcon icon, const char* name, const char* toolTip,
                           int left, int top) {
    constexpr int kSide = 345;
    auto* button = new QToolButton(dialog);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(DrawToolIcon(icon));
    button->setToolTip(QString::fromLatin1(toolTip));
    button->setAccessibleName(QString::fromLatin1(toolTip));
    korv::form::Place(button, left, top, kSide, kSide);
    return button;
}

} // namespace

Buttons BuildButtons(QWidget* dialog, const std::array<const char*, 3>& names,
                     const std::array<const char*, 3>& toolTips, int left, int top) {
    constexpr int kPitch = 360;
    return {PictureButton(dialog, ToolIcon::Edit, names[0], toolTips[0], left, top),
            PictureButton(dialog, ToolIcon::Add, names[1], toolTips[1], left + kPitch, top),
            PictureButton(dialog, ToolIcon::Find, names[2], toolTips[2], left + 2 * kPitch, top)};
}

std::optional<QString> FindRecord(QWidget* dialog, qint16 table) {
    auto& search = FormNamed<SearchDialog>(QStringLiteral("frmSearch"));
    search.CurTable = table;
    search.ParentForm = dialog;
    search.ShowModal(dialog);
    return Chosen(search.UserKeyPressed, search.SrchID);
}

std::optional<QString> AddRecord(QWidget* dialog, qint16 table) {
    RecordDialog& form = RecordFormOf(table);
    form.ParentForm = dialog;
    form.Open(dialog, table, std::nullopt);
    return Chosen(form.UserKeyPressed, form.NewRecordID);
}

bool ModifyRecord(QWidget* dialog, qint16 table, qint32 recordID) {
    RecordDialog& form = RecordFormOf(table);
    form.ParentForm = dialog;
    return form.Open(dialog, table, recordID);
}

} // namespace choice
