#include "PurchasingControls.h"

#include "DialogMembers.h"
#include "FormToolkit.h"
#include "RecordDialog.h"
#include "SearchDialog.h"
#include "SharedHelpers.h"
#include "TextBox.h"
#include "basZentra.h"

#include <QApplication>
#include <QToolButton>

namespace purchasing {

QToolButton* CalendarButton(QWidget* parent, int field, const QString& dateCaption, int left,
                            int top) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("cmdCalendar(%1)").arg(field));
    button->setText(QStringLiteral("..."));
    button->setToolTip(QStringLiteral("Calendar"));
    button->setAccessibleName(dateCaption + QStringLiteral(" calendar"));
    korv::form::Place(button, left, top, 300, 300);
    return button;
}

QToolButton* PictureButton(QWidget* parent, const QString& name, ToolIcon icon, const QString& tip,
                           int left, int top) {
    return ToolIconButton(parent, name, icon, tip, left, top, 370, 300);
}

std::optional<QString> EditInRecordDialog(qint16 table, QWidget* parent,
                                          std::optional<qint32> recordID) {
    RecordDialog* dialog = GetRecordForm(table);
    if (!dialog)
        return std::nullopt;
    dialog->ParentForm = parent;
    dialog->SqlCriteria = ::SqlCriteria();
    if (!dialog->Open(parent, table, recordID))
        return std::nullopt;
    return recordID ? QString() : ZeroToEmpty(dialog->NewRecordID);
}

QString SearchForRecord(qint16 table, QWidget* parent) {
    auto& search = FormNamed<SearchDialog>(QStringLiteral("frmSearch"));
    search.CurTable = table;
    search.ParentForm = parent;
    search.ShowModal(parent);
    return search.UserKeyPressed == 0 ? QString() : search.SrchID;
}

} // namespace purchasing
