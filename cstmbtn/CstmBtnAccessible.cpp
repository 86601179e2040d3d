#include "CstmBtnAccessible.h"

#include "CstmBtn.h"
#include "PressPath.h"

namespace PelButtons {

namespace {

// "&System Info..." is read as "System Info...", "Fish && Chips" as "Fish & Chips".
QString WithoutAccessMark(const QString& caption) {
    QString text;
    text.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        else if (caption[i] == u'&')
            continue;
        text.append(caption[i]);
    }
    return text;
}

QAccessibleInterface* CreateAccessible(const QString&, QObject* object) {
    if (auto* button = qobject_cast<CstmBtn*>(object))
        return new CstmBtnAccessible(button);
    return nullptr;
}

} // namespace

CstmBtnAccessible::CstmBtnAccessible(CstmBtn* button)
    : QAccessibleWidget(button, QAccessible::Button) {}

CstmBtn* CstmBtnAccessible::Button() const {
    return static_cast<CstmBtn*>(widget());
}

QString CstmBtnAccessible::text(QAccessible::Text kind) const {
    if (kind == QAccessible::Name && Button()->accessibleName().isEmpty())
        return WithoutAccessMark(Button()->Caption());
    return QAccessibleWidget::text(kind);
}

QAccessible::State CstmBtnAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.pressed = Button()->ButtonStatus() == btnStatusDown;
    return state;
}

// Pressed only while the button's window is open and shown: a closed dialog's button offers
// nothing.
QStringList CstmBtnAccessible::actionNames() const {
    if (!Button()->Enabled() || !korv::OffersActions(*Button()))
        return {};
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

// Clicked through the program's one press path, once the reader has its answer: a click that
// opens a window would keep the reader waiting until the window closed. A second press queued
// behind a first that closed the window is dropped, as is one under a window opened meanwhile.
void CstmBtnAccessible::doAction(const QString& actionName) {
    if (actionName != pressAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    if (!Button()->Enabled())
        return;
    korv::PressLater(*Button(), [button = Button()] {
        if (button->Enabled())
            emit button->Click();
    });
}

void InstallCstmBtnAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(CreateAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace PelButtons
