#include "RecordDialog.h"

#include "BusyPointer.h"
#include "ClickKeys.h"
#include "CstmBtn.h"
#include "DataGuard.h"
#include "DialogRegistry.h"
#include "NoFocusPressWatch.h"

#include <QKeyEvent>

RecordDialog::RecordDialog(QWidget* parent) : QDialog(parent) {}

// A dialog already open is not loaded again under the person: the second command does nothing.
void RecordDialog::ShowModal(QWidget* owner) {
    if (isVisible())
        return;
    {
        korv::BusyPointer busy;
        RunGuarded([this] { Form_Load(); });
        NewRecordID.clear();
        AddNew = false;
        UserKeyPressed = 0;
        SqlCriteria = ::SqlCriteria();
    }
    ::ShowModal(*this, owner);
}

bool RecordDialog::Open(QWidget* owner, qint16 table, std::optional<qint32> recordID) {
    if (isVisible())
        return false;
    CurTable = table;
    if (recordID)
        RecordID = *recordID;
    else
        AddNew = true;
    ShowModal(owner);
    AddNew = false;
    return UserKeyPressed != 0;
}

void RecordDialog::UseButtons(PelButtons::CstmBtn* ok, PelButtons::CstmBtn* cancel) {
    PelButtons::OnClick(ok, this, &RecordDialog::cmdOK_Click);
    PelButtons::OnClick(cancel, this, &RecordDialog::cmdCancel_Click);
}

void RecordDialog::cmdOK_Click() {
    bool saved = false;
    RunGuarded([&] { saved = LeaveFocusedBox() && SaveRecord(); });
    if (saved)
        Finish(1);
}

// A box already left for a button that takes no focus is not left twice.
bool RecordDialog::LeaveFocusedBox() {
    return NoFocusPressWatch::LeaveFocusedBox(*this);
}

void RecordDialog::cmdCancel_Click() {
    Finish(0);
}

void RecordDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The window's close box and every other way out but OK.
void RecordDialog::reject() {
    Finish(0);
}

void RecordDialog::Finish(qint16 userKeyPressed) {
    Form_Unload();
    CurTable = 0;
    RecordID = 0;
    SqlCriteria = ::SqlCriteria();
    UserKeyPressed = userKeyPressed;
    QDialog::done(userKeyPressed ? Accepted : Rejected);
    if (ParentForm) {
        ParentForm->update();
        ParentForm = nullptr;
    }
}
