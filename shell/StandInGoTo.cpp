#include "StandInGoTo.h"

#include "ClickKeys.h"
#include "CstmBtn.h"
#include "DialogRegistry.h"
#include "DisplayFormat.h"
#include "NumericText.h"
#include "Placement.h"
#include "Tables.h"
#include "TextBox.h"
#include "basZentra.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>

StandInGoTo::StandInGoTo() {
    setObjectName(QStringLiteral("frmGoTo"));
    setWindowTitle(QStringLiteral("Go to Record"));
    m_controls = IdBoxControls::Build(
        *this, [this] { cmdOK_Click(); }, [this] { cmdCancel_Click(); });
    // Keys typed into the id box are filtered by the whole-number format.
    connect(m_controls.txtID, &TextBox::KeyPress, this,
            [this](short& key) { FilterKey(korv::kFormatWhole, key, *m_controls.txtID, this); });
}

void StandInGoTo::ShowModal(QWidget* owner) {
    // Both outputs are cleared before each show, so a reused prompt never reports the previous
    // answer.
    NewRecordID = 0;
    UserKeyPressed = 0;
    m_controls.Prepare(*this, CurTable);
    ::ShowModal(*this, owner);
}

void StandInGoTo::cmdOK_Click() {
    NewRecordID = korv::WholeNumberValue(m_controls.txtID->text());
    UserKeyPressed = 1;
    done(Accepted);
}

void StandInGoTo::cmdCancel_Click() {
    NewRecordID = 0;
    UserKeyPressed = 0;
    done(Rejected);
}

// Escape is accepted and dropped, so it neither closes the prompt nor reaches QDialog's own Escape
// handling.
void StandInGoTo::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The title bar's close button and every other reject go through Cancel, so the outputs come back
// as 0.
void StandInGoTo::reject() {
    cmdCancel_Click();
}
