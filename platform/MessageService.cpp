#include "MessageService.h"

#include <QApplication>
#include <QMessageBox>

namespace korv {
namespace {

QString g_title = QStringLiteral("Korvane Pro   ");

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

class BoxMessageService : public MessageService {
public:
    MessageAnswer Show(const Message& message) override {
        QMessageBox box(BoxIcon(message.icon), message.title, message.text,
                        BoxButtons(message.buttons), QApplication::activeWindow());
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

BoxMessageService g_boxes;
MessageService* g_service = &g_boxes;

} // namespace

void SetMessageService(MessageService* service) {
    g_service = service ? service : &g_boxes;
}

MessageAnswer ShowMessage(const QString& text, MessageIcon icon, MessageButtons buttons,
                          const QString& title) {
    return g_service->Show(Message{text, title.isEmpty() ? g_title : title, icon, buttons});
}

const QString& ApplicationTitle() {
    return g_title;
}
void SetApplicationTitle(const QString& title) {
    g_title = title;
}

} // namespace korv
