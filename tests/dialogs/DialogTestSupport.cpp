/*
 * Gives record-dialog tests their fixture steps: opening a dialog, driving it by keys and clicks,
 * and reading the inventory back. SetUp clears the dialog registry, registers the record dialogs,
 * builds a fresh test inventory and points InventoryPath at it; TearDown clears the registry and
 * releases every connection. Run arms WhenShown before calling Open, so the person callback is in
 * place when the modal appears. Value, Count and Execute each go through inventory.Open(), so they
 * read and write the same file the dialogs use.
 */
#include "DialogTestSupport.h"

#include "CstmBtn.h"
#include "DialogRegistry.h"
#include "Globals.h"
#include "RecordDialogs.h"
#include "ScreenReaderPress.h"
#include "TextBox.h"
#include "basZentra.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLabel>
#include <QTest>

void RecordDialogTest::SetUp() {
    // Clearing before registering drops any factory a previous test left, such as the FakeSearch
    // that UseFakeSearch registers.
    Dialogs().Clear();
    RegisterRecordDialogs();
    inventory = MakeTestInventory();
    // The program's global path now names this test's file, so the dialogs open the fresh
    // inventory.
    InventoryPath = inventory.path;
}

void RecordDialogTest::TearDown() {
    Dialogs().Clear();
    db::Connection::ReleaseAll();
}

RecordDialog& RecordDialogTest::Run(qint16 table, std::optional<qint32> id,
                                    const std::function<void(QWidget*)>& person) {
    RecordDialog* dialog = GetRecordForm(table);
    EXPECT_NE(dialog, nullptr);
    WhenShown(person);
    dialog->Open(&owner, table, id);
    return *dialog;
}

void RecordDialogTest::WhenShown(const std::function<void(QWidget*)>& person) {
    stayedOpen = false;
    // If person leaves the modal visible, the qualified QDialog::done call ends it without virtual
    // dispatch, so any done override in the dialog subclass is not run.
    WhenModalShows([this, person](QWidget* modal) {
        person(modal);
        if (modal->isVisible()) {
            stayedOpen = true;
            static_cast<QDialog*>(modal)->QDialog::done(0);
        }
    });
}

FakeSearch& RecordDialogTest::UseFakeSearch() {
    // Registers a FakeSearch factory under frmSearch; the returned reference lets a test script
    // the choice.
    Dialogs().Register("frmSearch", [] { return std::make_unique<FakeSearch>(); });
    return *Dialogs().Get<FakeSearch>("frmSearch");
}

FakeSearch::Choice RecordDialogTest::Found(const char* id) {
    FakeSearch::Choice choice;
    // Only srchID is set; every other Choice field keeps its default.
    choice.srchID = QString::fromLatin1(id);
    return choice;
}

TextBox* RecordDialogTest::Box(QWidget* dialog, int field) {
    // Boxes are found by object name, so field 3 is the child named Text1(3).
    auto* box = dialog->findChild<TextBox*>(QStringLiteral("Text1(%1)").arg(field));
    EXPECT_NE(box, nullptr) << field;
    return box;
}

void RecordDialogTest::Type(QWidget* dialog, int field, const QString& text) {
    TextBox* box = Box(dialog, field);
    box->setFocus();
    // Select-all then Delete empties the box by keys, so the box's own key handling runs as it
    // does for a person.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    TypeInto(box, text);
}

void RecordDialogTest::Press(QWidget* dialog, const char* button, Qt::Key key) {
    auto* cstm = dialog->findChild<PelButtons::CstmBtn*>(button);
    ASSERT_NE(cstm, nullptr) << button;
    // Qt::Key(0), the default, means a mouse click in place of a key.
    if (key == Qt::Key(0)) {
        QTest::mouseClick(cstm, Qt::LeftButton);
        return;
    }
    cstm->setFocus();
    QTest::keyClick(cstm, key);
}

void RecordDialogTest::PressByScreenReader(QWidget* dialog, const char* button) {
    PressAsAScreenReaderDoes(dialog->findChild<PelButtons::CstmBtn*>(button));
}

QString RecordDialogTest::Label(QWidget* dialog, const QString& name) {
    auto* label = dialog->findChild<QLabel*>(name);
    return label ? label->text() : QStringLiteral("<none>");
}

QString RecordDialogTest::Value(const QString& sql, const db::Params& params) {
    const db::Recordset rs = inventory.Open()->Query(sql, params);
    // Gives "<no row>" for an empty result, otherwise the first column of the first row as text.
    return rs.IsEmpty() ? QStringLiteral("<no row>") : rs.Text(0);
}

int RecordDialogTest::Count(const QString& table) {
    // The table name goes in brackets so names with spaces, such as Purchase Orders, work.
    return Value(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(table)).toInt();
}

void RecordDialogTest::Execute(const QString& sql, const db::Params& params) {
    inventory.Open()->Execute(sql, params);
}
