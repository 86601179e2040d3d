#include "MessageService.h"

#include "BusyPointer.h"
#include "DbError.h"

#include <QCoreApplication>
#include <QTimer>
#include <QtDebug>

namespace korv {
namespace {

QString g_title = QStringLiteral("Korvane Pro   ");

// A program without message boxes logs the text and declines what it is asked.
class LoggedMessageService : public MessageService {
public:
    MessageAnswer Show(const Message& message) override {
        qWarning().noquote() << message.title << message.text;
        switch (message.buttons) {
        case MessageButtons::OkCancel:
        case MessageButtons::YesNoCancel:
            return MessageAnswer::Cancel;
        case MessageButtons::YesNo:
            return MessageAnswer::No;
        case MessageButtons::Ok:
            break;
        }
        return MessageAnswer::Ok;
    }
};

LoggedMessageService g_logged;
MessageService* g_default = &g_logged;
MessageService* g_service = nullptr;

// A damaged file makes every read of a command fail in turn; the person is told once. The
// mark is cleared when the command has ended and the program waits for the next one.
bool g_damageShown = false;

bool RepeatsDamageReport(const QString& description) {
    if (!db::ReportsDamage(description) || !QCoreApplication::instance())
        return false;
    if (g_damageShown)
        return true;
    g_damageShown = true;
    return false;
}

} // namespace

void SetMessageService(MessageService* service) {
    g_service = service;
}

void SetDefaultMessageService(MessageService* service) {
    g_default = service ? service : &g_logged;
}

MessageAnswer ShowMessage(const QString& text, MessageIcon icon, MessageButtons buttons,
                          const QString& title) {
    MessageService* service = g_service ? g_service : g_default;
    return service->Show(Message{text, title.isEmpty() ? g_title : title, icon, buttons});
}

void RestorePointerAndShow(const QString& text, MessageIcon icon) {
    RestoreDefaultPointer();
    ShowMessage(text, icon);
}

void ShowError(const QString& description) {
    RestoreDefaultPointer();
    if (RepeatsDamageReport(description))
        return;
    ShowMessage(QStringLiteral("Error: ") + description + u'.', MessageIcon::Exclamation);
    if (g_damageShown)
        QTimer::singleShot(0, [] { g_damageShown = false; });
}

const QString& ApplicationTitle() {
    return g_title;
}
void SetApplicationTitle(const QString& title) {
    g_title = title;
}

} // namespace korv
