/*
 * Gives each test a folder of its own, named "suite.name", below a base folder: KORV_TEST_DIR when
 * that is set, else korv-test in the temporary folder. Folders are made when first asked for. A
 * gtest listener removes the running test's folder as the test starts.
 */
#include "TestFolder.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

QString BaseFolder() {
    const QString base = qEnvironmentVariable("KORV_TEST_DIR");
    return base.isEmpty() ? QDir::tempPath() + QStringLiteral("/korv-test") : base;
}

QString OwnFolderName(const ::testing::TestInfo& test) {
    return QString::fromUtf8(test.test_suite_name()) + u'.' + QString::fromUtf8(test.name());
}

QString Made(const QString& path) {
    QDir().mkpath(path);
    return path;
}

class EmptyFolderAtStart : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& test) override {
        QDir(BaseFolder() + u'/' + OwnFolderName(test)).removeRecursively();
    }
};

} // namespace

// Outside a running test this falls back to TestFolder("inventories"), which then puts that folder
// directly under the base folder.
QString OwnTestFolder() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return test ? Made(BaseFolder() + u'/' + OwnFolderName(*test))
                : TestFolder(QStringLiteral("inventories"));
}

QString TestFolder(const QString& name) {
    // In a test named Suite.Name, TestFolder() gives base/Suite.Name/work.
    const bool inTest = ::testing::UnitTest::GetInstance()->current_test_info() != nullptr;
    return Made((inTest ? OwnTestFolder() : BaseFolder()) + u'/' +
                (name.isEmpty() ? QStringLiteral("work") : name));
}

void StartEachTestWithAnEmptyFolder() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new EmptyFolderAtStart);
}
