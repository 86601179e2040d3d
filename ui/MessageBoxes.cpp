#include "MessageBoxes.h"
#include "MessageService.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>

namespace korv {
namespace {

QMessageBox::Icon BoxIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons BoxButtons(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

// A window that closes and deletes itself on its own (the splash, say) would take a box it owns
// down with it while the box still waits for its answer.
bool MayVanish(const QWidget* window) {
    return window->testAttribute(Qt::WA_DeleteOnClose) || window->windowType() == Qt::SplashScreen;
}

QWidget* OwnerOfBox() {
    QWidget* active = QApplication::activeWindow();
    if (active && !MayVanish(active))
        return active;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && !MayVanish(window) && window->windowType() == Qt::Window)
            return window;
    return nullptr;
}

class BoxMessageService : public MessageService {
public:
    MessageAnswer Show(const Message& message) override {
        QMessageBox box(BoxIcon(message.icon), message.title, message.text,
                        BoxButtons(message.buttons), OwnerOfBox());
        // The row of buttons reports the focus of its button as its own, so a screen reader
        // reads it too: by what its buttons answer.
        if (auto* answers = box.findChild<QDialogButtonBox*>())
            answers->setAccessibleName(message.text);
        switch (box.exec()) {
        case QMessageBox::Yes:
            return MessageAnswer::Yes;
        case QMessageBox::No:
            return MessageAnswer::No;
        case QMessageBox::Cancel:
            return MessageAnswer::Cancel;
        default:
            return MessageAnswer::Ok;
        }
    }
};

} // namespace

void InstallMessageBoxes() {
    static BoxMessageService boxes;
    SetDefaultMessageService(&boxes);
}

} // namespace korv
