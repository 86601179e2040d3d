#pragma once

#include "PatientWait.h"
#include "RecordingMessages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>

// Keeps and answers the messages as RecordingMessages does, and shows each as the program's
// boxes show: a modal window that takes the focus from the window beneath. It closes once it
// has the focus (a box shown over it closes first), or after a bound far beyond any load.
class FocusTakingMessages : public RecordingMessages {
public:
    korv::MessageAnswer Show(const korv::Message& message) override {
        const korv::MessageAnswer answer = RecordingMessages::Show(message);
        QMessageBox box(QMessageBox::NoIcon, message.title, message.text, QMessageBox::Ok,
                        QApplication::activeWindow());
        QElapsedTimer waited;
        waited.start();
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &box, [&] {
            const bool bounded = waited.elapsed() >= kEventWaitMs;
            if (QApplication::activeModalWidget() != &box && !bounded)
                return;
            if (QApplication::activeWindow() != &box && !bounded) {
                box.activateWindow();
                return;
            }
            poll.stop();
            box.done(QMessageBox::Ok);
        });
        poll.start(5);
        box.exec();
        return answer;
    }
};
