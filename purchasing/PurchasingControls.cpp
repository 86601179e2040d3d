/*
 * Makes the "..." calendar button that sits beside a date box. The button's object name comes from
 * the field index, and its accessible name comes from the date's caption.
 */
#include "PurchasingControls.h"

#include "FormToolkit.h"
#include "TextBox.h"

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
    // The button is always 300 by 300 twips, at the twips position given.
    korv::form::Place(button, left, top, 300, 300);
    return button;
}

} // namespace purchasing
