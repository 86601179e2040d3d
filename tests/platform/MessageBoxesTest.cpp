#include "MessageBoxes.h"
#include "MessageService.h"
#include "PatientWait.h"
#include "QStringPrinting.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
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

    // Driven by what happens, not by the clock: the splash closes once the box is up, and the
    // box is answered once the splash has gone (or after a bound far beyond any load).
    QElapsedTimer waited;
    waited.start();
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (!watch.isNull() && waited.elapsed() < kEventWaitMs) {
            if (watch->isVisible())
                watch->close();
            return;
        }
        driver.stop();
        box->button(QMessageBox::Yes)->click();
    });
    driver.start(10);
    const auto answer = korv::ShowMessage(QStringLiteral("Do you wish to set it now?"),
                                          korv::MessageIcon::Question, korv::MessageButtons::YesNo);
    EXPECT_EQ(answer, korv::MessageAnswer::Yes);
    EXPECT_TRUE(watch.isNull()) << "the splash closed and went while the box waited";
}

// What a screen reader reads as focused in a message box has a name: the button with the focus
// and the row of buttons around it, which reports the focus as its own.
TEST(MessageBoxes, WhatIsReadAsFocusedIsNamed) {
    korv::InstallMessageBoxes();
    QWidget main;
    main.show();
    QStringList focused;
    QElapsedTimer waited;
    waited.start();
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        QWidget* focus = QApplication::focusWidget();
        if (!box->isActiveWindow() || !focus || focus->window() != box) {
            if (waited.elapsed() < kEventWaitMs)
                return;
            ADD_FAILURE() << "the box never took the focus";
        }
        driver.stop();
        for (QWidget* control : box->findChildren<QWidget*>()) {
            QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(control);
            if (reader && reader->state().focused)
                focused << QStringLiteral("%1 \"%2\"")
                               .arg(control->metaObject()->className(),
                                    reader->text(QAccessible::Name));
        }
        box->button(QMessageBox::No)->click();
    });
    driver.start(10);
    korv::ShowMessage(QStringLiteral("Do you wish to set it now?"), korv::MessageIcon::Question,
                      korv::MessageButtons::YesNo);
    EXPECT_EQ(focused, QStringList({"QDialogButtonBox \"Do you wish to set it now?\"",
                                    "QPushButton \"Yes\""}));
}
