#include "AlertLabel.h"

#include <QAccessible>

// The events of a message box that opens: it comes into view, then it alerts. Readers speak an
// alert as it comes into view, and this label is often in view already, empty, before its text.
void AlertLabel::Announce() {
    if (text().isEmpty() || !isVisible())
        return;
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    emit Announced(text());
}
