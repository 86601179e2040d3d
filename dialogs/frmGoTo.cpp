/*
 * Asks for the id of a CurTable record to go to, in a digits-only box of at most nine characters.
 * Each showing relabels the frame and label for CurTable, empties the box, and sets NewRecordID
 * and UserKeyPressed to 0. OK stores the box's figure as a whole number in NewRecordID with
 * UserKeyPressed 1. OK and Cancel both set CurTable to 0 before closing.
 */
#include "frmGoTo.h"

#include "DataGuard.h"
#include "DialogRegistry.h"
#include "FormHelpers.h"
#include "NumericText.h"
#include "Placement.h"
#include "RecordFrame.h"
#include "Tables.h"
#include "TextBox.h"

#include <QLabel>
#include <QToolButton>

namespace {

// At most nine digits gives at most 999,999,999, which fits a signed 32-bit integer.
constexpr int kIdDigits = 9;

} // namespace

frmGoTo::frmGoTo() {
    setObjectName(QStringLiteral("frmGoTo"));
    setWindowTitle(QStringLiteral("Go to Record"));
    korv::form::MakeFixedDialog(*this, 3855, 1605);
    // No close box: OK or Cancel ends the prompt.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);
    Frame1 = BuildTitledFrame(this, QStringLiteral("Frame1"), QString(), 120, 60, 2400, 1320);
    Text1_0 = new TextBox(this);
    Text1_0->setObjectName(QStringLiteral("Text1(0)"));
    korv::form::Place(Text1_0, 300, 840, 2040, 300);
    // The maximum length and the key rule both take kIdDigits, so the box stops at nine
    // characters.
    Text1_0->setMaxLength(kIdDigits);
    Text1_0->SetBackColor(Qt::white);
    Label1 = korv::form::Caption(this, QString(), 300, 480, 2040);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setBuddy(Text1_0);
    // The box is highlighted on focus and turned back to white when it is left.
    connect(Text1_0, &TextBox::GotFocus, this, [this] { HighlightField(*Text1_0); });
    connect(Text1_0, &TextBox::LostFocus, this, [this] { Text1_0->SetBackColor(Qt::white); });
    Text1_0->SetKeyRule(TextBox::DigitsUpTo(kIdDigits));
    auto* ok =
        korv::form::SmallButton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"), 2640, 180);
    auto* cancel = korv::form::SmallButton(this, QStringLiteral("cmdCancel"),
                                           QStringLiteral("Cancel"), 2640, 600);
    UseButtons(ok, cancel);
    cmdHelp = BuildHelpButton(this, 3360, 1140);
    connect(cmdHelp, &QToolButton::clicked, this, &frmGoTo::cmdHelp_Click);
}

void frmGoTo::ShowModal(QWidget* owner) {
    if (isVisible())
        return;
    RunGuarded([this] { Form_Load(); });
    ::ShowModal(*this, owner);
}

void frmGoTo::Form_Load() {
    const TableInfo& table = Tables[CurTable];
    Frame1->setText(table.TableName);
    Frame1->adjustSize();
    Label1->setText(table.Captions[0]);
    Text1_0->setAccessibleName(table.Captions[0]);
    // Every showing starts empty; NewRecordID stays 0 unless OK is pressed.
    Text1_0->clear();
    NewRecordID = 0;
    UserKeyPressed = 0;
    korv::PlaceWindow(*this, korv::Placement::SmallPrompt);
    Text1_0->setFocus();
}

// Digits and Backspace only; Enter too is swallowed.
void frmGoTo::cmdOK_Click() {
    // A box showing 42 gives NewRecordID 42.
    NewRecordID = korv::WholeNumberValue(Text1_0->Figure());
    // After closing, CurTable is 0 either way, so the caller must know the table from before the
    // showing.
    CurTable = 0;
    UserKeyPressed = 1;
    done(Accepted);
}

void frmGoTo::cmdCancel_Click() {
    CurTable = 0;
    NewRecordID = 0;
    UserKeyPressed = 0;
    done(Rejected);
}

void frmGoTo::cmdHelp_Click() {
    ShowHelp(*this, QString());
}
