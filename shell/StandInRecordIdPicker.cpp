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
    auto* layout = new QGridLayout(this);
    lblTableName = new QLabel(this);
    QFont bold = lblTableName->font();
    bold.setBold(true);
    lblTableName->setFont(bold);
    lblID = new QLabel(this);
    txtID = new TextBox(this);
    txtID->setObjectName(QStringLiteral("txtID"));
    lblID->setBuddy(txtID);
    cmdOK = new PelButtons::CstmBtn(this, QStringLiteral("cmdOK"));
    cmdOK->SetCaption(QStringLiteral("OK"));
    cmdCancel = new PelButtons::CstmBtn(this, QStringLiteral("cmdCancel"));
    cmdCancel->SetCaption(QStringLiteral("Cancel"));
    layout->addWidget(lblTableName, 0, 0, 1, 2);
    layout->addWidget(lblID, 1, 0);
    layout->addWidget(txtID, 1, 1);
    layout->addWidget(cmdOK, 0, 2);
    layout->addWidget(cmdCancel, 1, 2);
    connect(cmdOK, &PelButtons::CstmBtn::Click, this, &StandInRecordIdPicker::cmdOK_Click);
    connect(cmdCancel, &PelButtons::CstmBtn::Click, this, &StandInRecordIdPicker::cmdCancel_Click);
    PelButtons::ForwardClickKeys(cmdOK, this, &StandInRecordIdPicker::cmdOK_Click);
    PelButtons::ForwardClickKeys(cmdCancel, this, &StandInRecordIdPicker::cmdCancel_Click);
}

void StandInRecordIdPicker::ShowModal(QWidget* owner) {
    const TableInfo& table = Tables[CurTable];
    lblTableName->setText(table.TableName);
    lblID->setText(table.Captions[0]);
    txtID->setAccessibleName(table.Captions[0]);
    txtID->clear();
    RecordID.clear();
    UserKeyPressed = 0;
    adjustSize();
    korv::PlaceWindow(*this, korv::Placement::SmallPrompt);
    txtID->setFocus();
    ::ShowModal(*this, owner);
}

void StandInRecordIdPicker::cmdOK_Click() {
    const QString caption = Tables[CurTable].Captions[0];
    if (txtID->text().isEmpty()) {
        korv::ShowMessage(
            QStringLiteral("You must enter ") +
                (caption == u"Employee ID" ? QStringLiteral("an ") : QStringLiteral("a ")) +
                caption + u'.',
            korv::MessageIcon::Exclamation);
        txtID->setFocus();
        return;
    }
    RecordID = txtID->text();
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
