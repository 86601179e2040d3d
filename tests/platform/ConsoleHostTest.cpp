// The platform code that a program without a GUI (a QCoreApplication) may reach: it must
// leave the pointer alone rather than treat the application object as a GUI application.
#include "BusyPointer.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

TEST(BusyPointerUnderAConsoleHost, ShowsNothingAndRestoresNothing) {
    {
        korv::BusyPointer busy;
        korv::BusyPointer::Show();
        EXPECT_FALSE(korv::IsBusyPointerShown());
    }
    korv::RestoreDefaultPointer();
    EXPECT_FALSE(korv::IsBusyPointerShown());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
