#include "StandInRecordIdPicker.h"

#include "ClickKeys.h"
#include "CstmBtn.h"
#include "DialogRegistry.h"
#include "MessageService.h"
#include "Placement.h"
#include "Tables.h"
#include "TextBox.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>

StandInRecordIdPicker::StandInRecordIdPicker() {
    setObjectName(QStringLiteral("frmGetRecordID"));
    m_controls = IdBoxControls::Build(
        *this, [this] { cmdOK_Click(); }, [this] { cmdCancel_Click(); });
}

void StandInRecordIdPicker::ShowModal(QWidget* owner) {
    RecordID.clear();
    UserKeyPressed = 0;
    m_controls.Prepare(*this, CurTable);
    ::ShowModal(*this, owner);
}

void StandInRecordIdPicker::cmdOK_Click() {
    const QString caption = Tables[CurTable].Captions[0];
    // An empty box keeps the picker open with a message built from the key's caption. For example,
    // the caption "Employee ID" gives "You must enter an Employee ID.", and any other caption
    // takes "a". Focus then returns to the box.
    if (m_controls.txtID->text().isEmpty()) {
        korv::ShowMessage(
            QStringLiteral("You must enter ") +
                (caption == u"Employee ID" ? QStringLiteral("an ") : QStringLiteral("a ")) +
                caption + u'.',
            korv::MessageIcon::Exclamation);
        m_controls.txtID->setFocus();
        return;
    }
    RecordID = m_controls.txtID->text();
    UserKeyPressed = 1;
    done(Accepted);
}

void StandInRecordIdPicker::cmdCancel_Click() {
    RecordID.clear();
    UserKeyPressed = 0;
    done(Rejected);
}

void StandInRecordIdPicker::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void StandInRecordIdPicker::reject() {
    cmdCancel_Click();
}
