#include <QApplication>
#include <gtest/gtest.h>

// One QApplication for every test program: widget tests need it and the rest do not mind.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvane Pro"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
