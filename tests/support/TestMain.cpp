#include "AccessibleControls.h"
#include "TestFolder.h"
#include "WindowBlocks.h"

#include <QApplication>
#include <gtest/gtest.h>

// One QApplication for every test program, with the accessible interfaces and the blocks of the
// windows shown over others that the programs install: widget tests need them and the rest do
// not mind.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    korv::InstallAccessibleControls();
    korv::InstallWindowBlocks();
    QApplication::setApplicationName(QStringLiteral("Korvane Pro"));
    ::testing::InitGoogleTest(&argc, argv);
    StartEachTestWithAnEmptyFolder();
    return RUN_ALL_TESTS();
}
