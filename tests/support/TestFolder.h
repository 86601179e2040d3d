#pragma once

#include <QString>

// A folder of the current test run (below the run's private home), made on first use.
QString TestFolder(const QString& name = QString());

// The folder of the test running now, named by its suite and name ("inventories" outside a
// test), made on first use.
QString OwnTestFolder();

// Has every test start with its own folder empty, so that a test run again (--gtest_repeat)
// or after others reads none of the files (logs, marker files, inventories) an earlier run
// left there. Called once by the test main, after the test framework is set up.
void StartEachTestWithAnEmptyFolder();
