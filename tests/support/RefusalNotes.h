#pragma once

#include <QAccessible>
#include <QApplication>
#include <QLabel>

// The note showing beside a box that refused a key or a paste: a small window of its own that
// is no dialog. None when no note shows.
inline QLabel* ShownNote() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* note = qobject_cast<QLabel*>(top);
            note && note->isVisible() && note->windowType() == Qt::ToolTip)
            return note;
    return nullptr;
}

// Its text as a person reads it; "" when none shows.
inline QString ShownNoteText() {
    QLabel* note = ShownNote();
    return note ? note->text() : QString();
}

// How a screen reader reads it: "alert: <its name>" for an alert, "other: <its name>" else.
inline QString ShownNoteAsRead() {
    QLabel* note = ShownNote();
    QAccessibleInterface* reader = note ? QAccessible::queryAccessibleInterface(note) : nullptr;
    if (!reader)
        return QString();
    return (reader->role() == QAccessible::AlertMessage ? QStringLiteral("alert: ")
                                                        : QStringLiteral("other: ")) +
           reader->text(QAccessible::Name);
}
