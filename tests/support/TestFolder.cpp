#include "TestFolder.h"

#include <QDir>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

QString BaseFolder() {
    const QString base = qEnvironmentVariable("KORV_TEST_DIR");
    return base.isEmpty() ? QDir::tempPath() + QStringLiteral("/korv-test") : base;
}

QString OwnFolderName(const ::testing::TestInfo& test) {
    return QString::fromUtf8(test.test_suite_name()) + u'.' + QString::fromUtf8(test.name());
}

class EmptyFolderAtStart : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& test) override {
        QDir(BaseFolder() + u'/' + OwnFolderName(test)).removeRecursively();
    }
};

} // namespace

QString TestFolder(const QString& name) {
    const QString path = BaseFolder() + u'/' + (name.isEmpty() ? QStringLiteral("work") : name);
    QDir().mkpath(path);
    return path;
}

QString OwnTestFolder() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return TestFolder(test ? OwnFolderName(*test) : QStringLiteral("inventories"));
}

void StartEachTestWithAnEmptyFolder() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new EmptyFolderAtStart);
}
