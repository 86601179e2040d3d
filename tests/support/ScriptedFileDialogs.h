#pragma once

#include "FileDialogService.h"

#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

// Stands in for the file dialogs while it lives: keeps every request and answers with the
// scripted names in turn (cancel when none is left).
class ScriptedFileDialogs : public korv::FileDialogService {
public:
    ScriptedFileDialogs() { korv::SetFileDialogService(this); }
    ~ScriptedFileDialogs() override { korv::SetFileDialogService(nullptr); }

    std::optional<QString> Ask(const korv::FileDialogRequest& request) override {
        requests.push_back(request);
        if (answers.empty())
            return std::nullopt;
        std::optional<QString> answer;
        answer.swap(answers.front());
        answers.pop_front();
        return answer;
    }
    QStringList Titles() const {
        QStringList titles;
        for (const auto& r : requests)
            titles << r.title;
        return titles;
    }

    std::vector<korv::FileDialogRequest> requests;
    std::deque<std::optional<QString>> answers;
};
