#pragma once

#include <QString>

// A folder of the current test run (below the run's private home), made on first use.
QString TestFolder(const QString& name = QString());
