// The About box and its system information, opened from the Help menu.
#include "CstmBtn.h"
#include "Globals.h"
#include "PatientWait.h"
#include "ShellTestSupport.h"
#include "frmAbout.h"

#include <QAccessible>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>

namespace {

// Fixture for the About box tests: each test starts with the shell's main window running, and
// reaches the About box through the Help menu as a person does.
class About : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        Start();
    }
    // Only the action whose text is "&Help" is clicked. Its popup must become visible within
    // kEventWaitMs before the About entry is clicked. Tests set their WhenModalShows handlers
    // before calling this, because they check those handlers' results right after it returns.
    void ChooseAbout() {
        QMenuBar* bar = window->menuBar();
        for (QAction* menu : bar->actions()) {
            if (menu->text() != "&Help")
                continue;
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu).center());
            QMenu* popup = menu->menu();
            EXPECT_TRUE(QTest::qWaitFor([&] { return popup->isVisible(); }, kEventWaitMs));
            // The About entry is taken to be the Help menu's last action. The text check reports
            // it when another entry sits last.
            QAction* about = popup->actions().last();
            EXPECT_EQ(about->text(), "  &About Korvane Pro");
            QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(about).center());
        }
    }
};

TEST_F(About, ShowsTheTitleAndVersionAndClosesWithOK) {
    bool shown = false;
    WhenModalShows([&](QWidget* box) {
        shown = true;
        EXPECT_EQ(box->windowTitle(), "About Korvane Pro   ");
        EXPECT_TRUE(
            box->findChild<QLabel*>("lblTitle")->text().startsWith("Korvane Pro\u2122\n\n"));
        EXPECT_FALSE(box->findChild<QLabel*>("lblCompanyName")->text().isEmpty());
        EXPECT_TRUE(QRegularExpression("^Version \\d+\\.\\d+\\.\\d+$")
                        .match(box->findChild<QLabel*>("lblVersion")->text())
                        .hasMatch());
        // Escape is sent first to prove the box ignores it. Only Return on cmdOK closes the box,
        // and that lets ChooseAbout return.
        QTest::keyClick(box, Qt::Key_Escape);
        EXPECT_TRUE(box->isVisible()) << "Escape is swallowed";
        QTest::keyClick(box->findChild<PelButtons::CstmBtn*>("cmdOK"), Qt::Key_Return);
    });
    ChooseAbout();
    EXPECT_TRUE(shown);
    // Showing and closing the box must not have raised any message.
    EXPECT_TRUE(messages.messages.empty());
    // VersionText joins the three parts as "Version 3.0.0", the same form the pattern above
    // requires of lblVersion.
    EXPECT_EQ(frmAbout::VersionText(3, 0, 0), "Version 3.0.0");
}

TEST_F(About, SystemInfoIsShownInTheProgramsOwnView) {
    QStringList items;
    WhenModalShows([&](QWidget* box) {
        // This handler is registered only once the About box is showing. It therefore catches the
        // System Information view that cmdSysInfo opens over the box, not the box itself.
        WhenModalShows([&](QWidget* view) {
            EXPECT_EQ(view->windowTitle(), "System Information");
            auto* list = view->findChild<QTableWidget*>();
            for (int row = 0; row < list->rowCount(); ++row)
                items << list->item(row, 0)->text() + ": " + list->item(row, 1)->text();
            QTest::keyClick(view->findChild<PelButtons::CstmBtn*>("cmdClose"), Qt::Key_Space);
        });
        QTest::keyClick(box->findChild<PelButtons::CstmBtn*>("cmdSysInfo"), Qt::Key_Space);
        EXPECT_TRUE(box->isVisible()) << "the About box stays open";
        QTest::mouseClick(box->findChild<PelButtons::CstmBtn*>("cmdOK"), Qt::LeftButton);
    });
    ChooseAbout();
    EXPECT_TRUE(items.contains("Inventory file: " + InventoryPath)) << qPrintable(items.join('\n'));
    EXPECT_TRUE(items.contains("Currency symbol: $"));
    EXPECT_TRUE(messages.messages.empty());
}

// A screen reader lights a row of System Information as a click does, but not while a window is
// open over it.
TEST_F(About, SystemInfosRowsAreLitByAScreenReaderOnlyWhenNoWindowIsOverIt) {
    QStringList lit;
    WhenModalShows([&](QWidget* box) {
        WhenModalShows([&](QWidget* view) {
            auto* list = view->findChild<QTableWidget*>();
            QAccessibleTableInterface* table =
                QAccessible::queryAccessibleInterface(list)->tableInterface();
            // Lists the selected row numbers joined by commas. With no selection it gives "", and
            // with row 2 selected it gives "2".
            const auto litRows = [&] {
                QStringList rows;
                for (const QModelIndex& row : list->selectionModel()->selectedRows())
                    rows << QString::number(row.row());
                return rows.join(u',');
            };
            {
                // The dialog lives only inside this block. The first selectRow runs while a modal
                // window covers the view; the second runs after the dialog is destroyed.
                QDialog over(view);
                over.setModal(true);
                over.show();
                table->selectRow(2);
                lit << litRows();
            }
            table->selectRow(2);
            lit << litRows();
            QTest::keyClick(view->findChild<PelButtons::CstmBtn*>("cmdClose"), Qt::Key_Space);
        });
        QTest::keyClick(box->findChild<PelButtons::CstmBtn*>("cmdSysInfo"), Qt::Key_Space);
        QTest::mouseClick(box->findChild<PelButtons::CstmBtn*>("cmdOK"), Qt::LeftButton);
    });
    ChooseAbout();
    // "" is the selection made under the covering dialog, which must light nothing. "2" is the row
    // lit once nothing covers the view.
    EXPECT_EQ(lit, (QStringList{"", "2"}));
}

} // namespace
