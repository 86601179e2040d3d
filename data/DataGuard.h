#pragma once

#include "Connection.h"
#include "SharedHelpers.h"

#include <exception>
#include <memory>

// The one error path of a data operation: a failure inside the job is shown in the error box
// and the operation returns its failure value; nothing is thrown past it.
template <class Job> bool RunGuarded(Job&& job) {
    try {
        job();
        return true;
    } catch (const db::Error& e) {
        ShowError(e.description());
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
    }
    return false;
}

// The connection a connection string names, or nullptr after the error box.
std::shared_ptr<db::Connection> OpenConnection(const QString& connectString);
