#pragma once

#include "ImportDialogs.h"
#include "PatientWait.h"
#include "ShellTestSupport.h"
#include "TextBox.h"

#include <QDialog>
#include <QLabel>
#include <QTest>

// An import wizard as a person drives it from the main window's task list.
class WizardTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        RegisterImportDialogs();
        Start();
    }

    // Opens the wizard from its task, runs steps in it, and closes it if steps did not.
    void DriveTask(const QString& task, std::function<void()> steps) {
        WhenModalShows([this, steps](QWidget* shown) {
            wizard = qobject_cast<QDialog*>(shown);
            wizard->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(wizard, kEventWaitMs));
            locksWhileOpen = Locks();
            steps();
            if (wizard->isVisible())
                wizard->done(QDialog::Rejected);
        });
        ClickTask(task);
    }
    int Locks() { return Count("IStatus"); }
    int Count(const QString& table) {
        return int(
            inventory.Open()->Query("SELECT count(*) FROM [" + table + "]").Field(0).toInteger());
    }

    template <class T> T* W(const char* name) { return Control<T>(*wizard, name); }
    void Press(const char* button) { QTest::mouseClick(W<QWidget>(button), Qt::LeftButton); }
    bool Shows(const char* name) { return W<QWidget>(name)->isVisible(); }
    QString Label(const char* name) { return W<QLabel>(name)->text(); }
    // The command row as a person sees it: each command "on", "grey" (its twin) or "-".
    QString Row(std::initializer_list<const char*> commands) {
        QStringList states;
        for (const char* command : commands)
            states << (Shows(command)                                     ? "on"
                       : Shows((QByteArray(command) + "Off").constData()) ? "grey"
                                                                          : "-");
        return states.join(' ');
    }
    QString CommandRow() { return Row({"cmdBack", "cmdNext", "cmdCancel", "cmdClose"}); }

    void SetInputFile(const QString& path) {
        auto* box = W<TextBox>("txtInputFile");
        box->setFocus();
        box->setText(path);
        // Leaving the box checks the file; sent as such, since the offscreen platform does not
        // always hand the wizard the active window.
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &leave);
    }

    QDialog* wizard = nullptr;
    int locksWhileOpen = -1;
};
