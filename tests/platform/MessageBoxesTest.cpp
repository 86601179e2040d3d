#include "MessageBoxes.h"
#include "MessageService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

// A question asked while a window that deletes itself on closing (the splash) is the active one
// must outlive that window and still bring back the answer.
TEST(MessageBoxes, AQuestionOutlivesAWindowThatDeletesItselfMeanwhile) {
    korv::InstallMessageBoxes();
    QWidget main;
    main.show();
    auto* splash = new QWidget(nullptr, Qt::SplashScreen);
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->show();
    QApplication::setActiveWindow(splash);
    QPointer<QWidget> watch(splash);

    QTimer::singleShot(50, splash, &QWidget::close);
    QTimer::singleShot(200, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box->button(QMessageBox::Yes)->click();
    });
    const auto answer = korv::ShowMessage(QStringLiteral("Do you wish to set it now?"),
                                          korv::MessageIcon::Question, korv::MessageButtons::YesNo);
    EXPECT_EQ(answer, korv::MessageAnswer::Yes);
    EXPECT_TRUE(watch.isNull()) << "the splash closed and went while the box waited";
}
