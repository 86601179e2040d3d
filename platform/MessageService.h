#pragma once

#include <QString>

namespace korv {

enum class MessageIcon { None, Information, Exclamation, Critical, Question };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

struct Message {
    QString text;
    QString title;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
};

// Every message box of the programs goes through one service, so that tests can read the
// texts and script the answers.
class MessageService {
public:
    virtual ~MessageService() = default;
    virtual MessageAnswer Show(const Message& message) = 0;
};

// Puts a service in place (nullptr: the default one again).
void SetMessageService(MessageService* service);

// The service in place when no other is: the widget layer installs its message boxes here
// (nullptr: no boxes, the texts go to the log and every question is declined).
void SetDefaultMessageService(MessageService* service);

// Shows a box; without a title it carries the application title.
MessageAnswer ShowMessage(const QString& text, MessageIcon icon = MessageIcon::None,
                          MessageButtons buttons = MessageButtons::Ok,
                          const QString& title = QString());

// The pointer back to the arrow, whatever jobs had set, then a box with an OK button: how a
// job that stops tells the person why.
void RestorePointerAndShow(const QString& text, MessageIcon icon);

// The one error box: the pointer back to normal, then "Error: " + description + ".". A damaged
// file is reported once per command, however many of its reads fail.
void ShowError(const QString& description);

// "Korvane Pro" and three blanks unless a program sets its own.
const QString& ApplicationTitle();
void SetApplicationTitle(const QString& title);

} // namespace korv
