#pragma once

#include "Connection.h"
#include "SharedHelpers.h"

#include <exception>
#include <memory>
#include <optional>

// Runs a job and gives the description of its failure, or none when it ran through; nothing
// is thrown past it.
template <class Job> std::optional<QString> ErrorTextOf(Job&& job) {
    try {
        job();
        return std::nullopt;
    } catch (const korv::Failure& e) {
        return e.description();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

// The one error path of a data operation: a failure inside the job is shown in the error box
// and the operation returns its failure value.
template <class Job> bool RunGuarded(Job&& job) {
    const auto error = ErrorTextOf(std::forward<Job>(job));
    if (error)
        ShowError(*error);
    return !error;
}

// The same for a job that gives a value: the value, or none after the error box.
template <class Job> auto ValueGuarded(Job&& job) -> std::optional<decltype(job())> {
    std::optional<decltype(job())> value;
    RunGuarded([&] { value = job(); });
    return value;
}

// The same for a typed read of one record, whose job gives none when there is no such
// record: the record, or none when there is none or after the error box.
template <class Job> auto RecordGuarded(Job&& job) -> decltype(job()) {
    decltype(job()) record;
    RunGuarded([&] { record = job(); });
    return record;
}

// The same for a job whose caller shows the failure itself: errMsg gets the failure's text as
// describe words it (ImportErrorText, say), and false comes back.
template <class Job, class Describe>
bool RunCollectingError(Job&& job, QString& errMsg, Describe&& describe) {
    const auto error = ErrorTextOf(std::forward<Job>(job));
    if (error)
        errMsg = describe(*error);
    return !error;
}

// The connection a connection string names, or nullptr after the error box.
std::shared_ptr<db::Connection> OpenConnection(const QString& connectString);
