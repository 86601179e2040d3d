#pragma once

#include "AlertLabel.h"
#include "ImportDialogs.h"
#include "ShellTestSupport.h"
#include "TextBox.h"
#include "WindowSystemWaits.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTest>

// What a screen reader is told by an alert label while this lives: "role: text" of each
// announcement, read from the label as the reader reads it.
class AlertsRead : public QObject {
public:
    explicit AlertsRead(AlertLabel* label) {
        connect(label, &AlertLabel::Announced, this, [this, label] {
            QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(label);
            read << (alert->role() == QAccessible::AlertMessage ? "alert: " : "other: ") +
                        alert->text(QAccessible::Name);
        });
    }
    QStringList read;
};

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
            EXPECT_TRUE(Activate(wizard));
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
    // The keyboard in the control of the wizard, waited for.
    ::testing::AssertionResult FocusComesTo(const char* name) {
        return ::FocusComesTo(W<QWidget>(name));
    }
    // A command pressed with the keyboard: the focus put on it, then Return.
    void PressByKey(const char* button) {
        W<QWidget>(button)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // Each opening starts with the keyboard in the input file, wherever the last one left it:
    // on Cancel, pressed with Return, or on Help... .
    void ExpectEachOpeningStartsInTheInputFile(const QString& task) {
        messages.answers.push_back(korv::MessageAnswer::Yes);
        DriveTask(task, [this] {
            EXPECT_TRUE(FocusComesTo("txtInputFile"));
            PressByKey("cmdCancel");
            EXPECT_EQ(messages.Last(), "Are you sure you want to cancel?");
            EXPECT_FALSE(wizard->isVisible());
        });
        DriveTask(task, [this] {
            EXPECT_TRUE(FocusComesTo("txtInputFile")) << "where the last opening left it: Cancel";
            W<QWidget>("cmdHelp")->setFocus();
        });
        DriveTask(task,
                  [this] { EXPECT_TRUE(FocusComesTo("txtInputFile")) << "last left on Help..."; });
    }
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
