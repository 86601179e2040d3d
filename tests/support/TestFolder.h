#pragma once

#include <QString>

// The folder of the test running now, named by its suite and name ("inventories" outside a
// test), below the run's private home; made on first use.
QString OwnTestFolder();

// A folder of that name ("work" when none) within the folder of the test running now, so that
// no two tests share one; made on first use.
QString TestFolder(const QString& name = QString());

// Has every test start with its own folder empty, so that a test run again (--gtest_repeat)
// reads none of the files (logs, marker files, exports, inventories) an earlier run left
// there. Called once by the test main, after the test framework is set up.
void StartEachTestWithAnEmptyFolder();
