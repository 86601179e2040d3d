#pragma once

#include "DbError.h"

#include <QString>
#include <functional>

// What the database error a job throws says; empty when it throws none.
inline QString ErrorDescription(const std::function<void()>& job) {
    try {
        job();
    } catch (const db::Error& e) {
        return e.description();
    }
    return QString();
}
