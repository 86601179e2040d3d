#pragma once

#include "MessageService.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

// Stands in for the message boxes while it lives: keeps every message and answers with the
// scripted answers in turn (Ok, or Yes for a question, when none is left), running whileShown,
// when set, as if while the message were up.
class RecordingMessages : public korv::MessageService {
public:
    RecordingMessages() { korv::SetMessageService(this); }
    ~RecordingMessages() override { korv::SetMessageService(nullptr); }

    korv::MessageAnswer Show(const korv::Message& message) override {
        messages.push_back(message);
        if (whileShown)
            whileShown(message);
        if (!answers.empty()) {
            const korv::MessageAnswer answer = answers.front();
            answers.pop_front();
            return answer;
        }
        return message.buttons == korv::MessageButtons::Ok ||
                       message.buttons == korv::MessageButtons::OkCancel
                   ? korv::MessageAnswer::Ok
                   : korv::MessageAnswer::Yes;
    }

    QStringList Texts() const {
        QStringList texts;
        for (const auto& m : messages)
            texts << m.text;
        return texts;
    }
    QString Last() const { return messages.empty() ? QString() : messages.back().text; }

    std::vector<korv::Message> messages;
    std::deque<korv::MessageAnswer> answers;
    std::function<void(const korv::Message&)> whileShown;
};
