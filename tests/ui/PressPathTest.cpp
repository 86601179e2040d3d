// A screen reader's press, tick or choice reaches every control through one press path: it acts
// only while the control's window is open and shown, a closed or hidden window's controls offer
// no action, a press queued before its window closed is dropped, and a second press behind a
// first that closed the window does nothing.
#include "CstmBtn.h"
#include "FlexGrid.h"
#include "QStringPrinting.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Actions = QAccessibleActionInterface;

// A control put in a window, and what a screen reader acts on: its reader and the action it
// asks for. heard counts what the form hears of it (a click, a tick, a choice).
struct Pressable {
    QObject* control = nullptr;
    std::function<QAccessibleInterface*()> reader;
    QString action;
};

struct PressCase {
    const char* what;
    bool queued; // carried out once the reader has its answer, not at once
    std::function<Pressable(QDialog& window, std::function<void()> heard)> make;
};

QAccessibleInterface* ReaderOf(QObject* control) {
    return QAccessible::queryAccessibleInterface(control);
}

const PressCase kPresses[] = {
    {"the button control", true,
     [](QDialog& window, std::function<void()> heard) {
         auto* button = new PelButtons::CstmBtn(&window);
         button->SetCaption(QStringLiteral("OK"));
         QObject::connect(button, &PelButtons::CstmBtn::Click, heard);
         return Pressable{button, [button] { return ReaderOf(button); }, Actions::pressAction()};
     }},
    {"a push button", true,
     [](QDialog& window, std::function<void()> heard) {
         auto* button = new QPushButton(QStringLiteral("OK"), &window);
         QObject::connect(button, &QPushButton::clicked, heard);
         return Pressable{button, [button] { return ReaderOf(button); }, Actions::pressAction()};
     }},
    {"a tool button", true,
     [](QDialog& window, std::function<void()> heard) {
         auto* button = new QToolButton(&window);
         button->setText(QStringLiteral("Add"));
         QObject::connect(button, &QToolButton::clicked, heard);
         return Pressable{button, [button] { return ReaderOf(button); }, Actions::pressAction()};
     }},
    {"a check box", false,
     [](QDialog& window, std::function<void()> heard) {
         auto* box = new QCheckBox(QStringLiteral("Filled"), &window);
         QObject::connect(box, &QCheckBox::clicked, heard);
         return Pressable{box, [box] { return ReaderOf(box); }, Actions::toggleAction()};
     }},
    {"an option", false,
     [](QDialog& window, std::function<void()> heard) {
         auto* option = new QRadioButton(QStringLiteral("Manual"), &window);
         QObject::connect(option, &QRadioButton::clicked, heard);
         return Pressable{option, [option] { return ReaderOf(option); }, Actions::toggleAction()};
     }},
    {"a menu item", true,
     [](QDialog& window, std::function<void()> heard) {
         auto* bar = new QMenuBar(&window);
         QAction* item = bar->addMenu(QStringLiteral("Help"))->addAction(QStringLiteral("About"));
         QObject::connect(item, &QAction::triggered, heard);
         return Pressable{item, [item] { return ReaderOf(item); }, Actions::pressAction()};
     }},
    {"an entry of a drop-down list", false,
     [](QDialog& window, std::function<void()> heard) {
         auto* box = new QComboBox(&window);
         box->addItems({"Cash", "Voucher"});
         QObject::connect(box, &QComboBox::activated, heard);
         return Pressable{box, [box] { return ReaderOf(box)->child(0)->child(1); },
                          Actions::pressAction()};
     }},
    {"a drop-down list", false,
     [](QDialog& window, std::function<void()> heard) {
         auto* box = new QComboBox(&window);
         box->addItems({"Cash", "Voucher"});
         // Opening the list is what the form sees of it.
         QObject::connect(box->view()->selectionModel(), &QItemSelectionModel::currentChanged,
                          heard);
         return Pressable{box, [box] { return ReaderOf(box); }, Actions::showMenuAction()};
     }},
    {"a cell of a record grid", false,
     [](QDialog& window, std::function<void()> heard) {
         auto* grid = new FlexGrid(&window);
         grid->SetCols(2);
         grid->SetRows(3);
         for (int row = 0; row < 3; ++row)
             grid->SetTextMatrix(row, 0, QString::number(row));
         QObject::connect(grid, &FlexGrid::RowChosen, heard);
         return Pressable{grid, [grid] { return ReaderOf(grid)->tableInterface()->cellAt(1, 0); },
                          Actions::toggleAction()};
     }},
};

// A window with the case's control, shown; heard counts what its form hears; the press that
// closes the window closes it when closes is set.
struct Setting {
    explicit Setting(const PressCase& kind) {
        window.setLayout(new QVBoxLayout);
        pressable = kind.make(window, [this] {
            ++heard;
            if (closes)
                window.hide();
        });
        if (auto* widget = qobject_cast<QWidget*>(pressable.control))
            window.layout()->addWidget(widget);
        window.show();
    }
    QStringList Offered() {
        QAccessibleInterface* reader = pressable.reader();
        return reader && reader->actionInterface() ? reader->actionInterface()->actionNames()
                                                   : QStringList{QStringLiteral("<no reader>")};
    }
    void Press() {
        if (QAccessibleInterface* reader = pressable.reader(); reader && reader->actionInterface())
            reader->actionInterface()->doAction(pressable.action);
    }
    static void CarryOutQueued() { QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); }

    QDialog window;
    Pressable pressable;
    int heard = 0;
    bool closes = false;
};

TEST(PressPath, EveryControlActsOnlyWhileItsWindowIsOpenAndShownAndOnceForTwoPresses) {
    for (const PressCase& kind : kPresses) {
        SCOPED_TRACE(kind.what);
        {
            Setting shown(kind);
            EXPECT_TRUE(shown.Offered().contains(shown.pressable.action));
            shown.Press();
            Setting::CarryOutQueued();
            EXPECT_EQ(shown.heard, 1) << "a press in an open window";
        }
        {
            Setting twice(kind);
            twice.closes = true;
            twice.Press();
            twice.Press();
            Setting::CarryOutQueued();
            EXPECT_EQ(twice.heard, 1)
                << "two quick presses of a control whose press closes its window";
        }
        {
            Setting closed(kind);
            closed.window.hide();
            EXPECT_EQ(closed.Offered(), QStringList()) << "a closed window's control";
            closed.Press();
            Setting::CarryOutQueued();
            EXPECT_EQ(closed.heard, 0) << "a press in a closed window";
        }
        if (kind.queued) {
            Setting closing(kind);
            closing.Press();
            closing.window.hide();
            Setting::CarryOutQueued();
            EXPECT_EQ(closing.heard, 0) << "a press queued before its window closed";
        }
    }
}

} // namespace
