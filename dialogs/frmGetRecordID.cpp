/*
 * Lets the person choose a record of CurTable through Find, Add or Modify rather than by typing.
 * The id box is locked, and SetChosen fills it from what the search or record dialog returned.
 * Modify is enabled only while the box holds text, through Text1_Change. OK refuses an empty box
 * with a message; otherwise it stores the box text as RecordID with UserKeyPressed 1, while Cancel
 * clears RecordID. Each showing runs Form_Load first, which relabels the form for CurTable and
 * empties the box and RecordID.
 */
#include "frmGetRecordID.h"

#include "BusyPointer.h"
#include "CstmBtn.h"
#include "DataGuard.h"
#include "DialogRegistry.h"
#include "FormHelpers.h"
#include "MessageService.h"
#include "NumericText.h"
#include "Placement.h"
#include "RecordFrame.h"
#include "Tables.h"
#include "TextBox.h"

#include <QApplication>
#include <QLabel>
#include <QToolButton>

frmGetRecordID::frmGetRecordID() {
    setObjectName(QStringLiteral("frmGetRecordID"));
    setWindowTitle(QStringLiteral("Get Record"));
    korv::form::MakeFixedDialog(*this, 5580, 1980);
    lblTableName = korv::form::Caption(this, QString(), 240, 120, 4800);
    lblTableName->setObjectName(QStringLiteral("lblTableName"));
    MakeTitle(lblTableName);
    // Locked and greyed, the box takes its text from SetChosen and Form_Load's clear.
    Text1_0 = korv::form::LockedBox(this, QStringLiteral("Text1(0)"), 1800, 600, 1335);
    korv::form::MakeGrey(*Text1_0);
    Label1_0 = korv::form::CaptionBeside(this, QString(), 240, 600, 1500);
    Label1_0->setObjectName(QStringLiteral("Label1(0)"));
    Label1_0->setBuddy(Text1_0);
    // textChanged also fires for setText and clear, so Modify follows every change of the box, not
    // just typing.
    connect(Text1_0, &QLineEdit::textChanged, this, &frmGetRecordID::Text1_Change);
    const choice::Buttons buttons =
        choice::BuildButtons(this, {"cmdEdit", "cmdAdd", "cmdFind"},
                             {"Modify Record", "Add Record", "Find Record"}, 3240, 585);
    cmdEdit = buttons.edit;
    cmdAdd = buttons.add;
    cmdFind = buttons.find;
    // Disabled at first because the box starts empty.
    cmdEdit->setEnabled(false);
    connect(cmdEdit, &QToolButton::clicked, this, &frmGetRecordID::cmdEdit_Click);
    connect(cmdAdd, &QToolButton::clicked, this, &frmGetRecordID::cmdAdd_Click);
    connect(cmdFind, &QToolButton::clicked, this, &frmGetRecordID::cmdFind_Click);
    cmdHelp = BuildHelpButton(this, 5100, 60);
    connect(cmdHelp, &QToolButton::clicked, this, &frmGetRecordID::cmdHelp_Click);
    const auto pair = korv::form::OkCancelPair(this, 3150, 4305, 1260);
    cmdOK = pair.cmdOK;
    cmdCancel = pair.cmdCancel;
    UseButtons(cmdOK, cmdCancel);
}

void frmGetRecordID::ShowModal(QWidget* owner) {
    if (isVisible())
        return;
    // The form is relabelled and emptied for the current table before it is shown.
    RunGuarded([this] { Form_Load(); });
    ::ShowModal(*this, owner);
}

// The id box starts empty: the current choice is not shown.
void frmGetRecordID::Form_Load() {
    korv::BusyPointer busy;
    const TableInfo& table = Tables[CurTable];
    // Caption 0 is the key field's caption, used both as the label and as the box's accessible
    // name.
    Label1_0->setText(table.Captions[0]);
    Text1_0->setAccessibleName(table.Captions[0]);
    lblTableName->setText(table.TableName);
    lblTableName->adjustSize();
    Text1_0->clear();
    UserKeyPressed = 0;
    RecordID.clear();
    korv::PlaceWindow(*this, korv::Placement::RecordDialog);
    // Focus starts on Find, since the box takes no typing.
    cmdFind->setFocus();
}

void frmGetRecordID::SetChosen(const QString& id) {
    // An empty id leaves whatever the box already shows.
    if (id.isEmpty())
        return;
    korv::BusyPointer busy;
    Text1_0->setText(id);
}

void frmGetRecordID::Text1_Change() {
    cmdEdit->setEnabled(!Text1_0->text().isEmpty());
}

void frmGetRecordID::cmdFind_Click() {
    RunGuarded([this] {
        if (const auto found = choice::FindRecord(this, CurTable))
            SetChosen(found->id);
    });
}

void frmGetRecordID::cmdAdd_Click() {
    RunGuarded([this] {
        if (const auto added = choice::AddRecord(this, CurTable))
            SetChosen(added->id);
    });
}

// Whether the record dialog was confirmed or not, the id shown stays.
void frmGetRecordID::cmdEdit_Click() {
    RunGuarded([this] {
        // The box text is turned into a whole-number id. The dialog's result is not used, so the
        // chosen id stays either way.
        choice::ModifyRecord(this, CurTable, korv::WholeNumberValue(Text1_0->text()));
        update();
    });
}

void frmGetRecordID::cmdOK_Click() {
    if (Text1_0->text().trimmed().isEmpty()) {
        const QString caption = Tables[CurTable].Captions[0];
        korv::ShowMessage(
            QStringLiteral("You must enter ") +
                (caption == u"Employee ID" ? QStringLiteral("an ") : QStringLiteral("a ")) +
                caption + u'.',
            korv::MessageIcon::Exclamation);
        return;
    }
    // The id is stored as the box shows it, not trimmed.
    RecordID = Text1_0->text();
    UserKeyPressed = 1;
    done(Accepted);
}

void frmGetRecordID::cmdCancel_Click() {
    RecordID.clear();
    UserKeyPressed = 0;
    done(Rejected);
}

void frmGetRecordID::cmdHelp_Click() {
    ShowHelp(*this, QString());
}
