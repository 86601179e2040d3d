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
    auto* layout = new QGridLayout(this);
    lblTableName = new QLabel(this);
    QFont bold = lblTableName->font();
    bold.setBold(true);
    lblTableName->setFont(bold);
    lblID = new QLabel(this);
    txtID = new TextBox(this);
    txtID->setObjectName(QStringLiteral("txtID"));
    lblID->setBuddy(txtID);
    connect(txtID, &TextBox::KeyPress, this,
            [this](short& key) { FilterKey(korv::kFormatWhole, key, *txtID, this); });
    cmdOK = new PelButtons::CstmBtn(this, QStringLiteral("cmdOK"));
    cmdOK->SetCaption(QStringLiteral("OK"));
    cmdCancel = new PelButtons::CstmBtn(this, QStringLiteral("cmdCancel"));
    cmdCancel->SetCaption(QStringLiteral("Cancel"));
    layout->addWidget(lblTableName, 0, 0, 1, 2);
    layout->addWidget(lblID, 1, 0);
    layout->addWidget(txtID, 1, 1);
    layout->addWidget(cmdOK, 0, 2);
    layout->addWidget(cmdCancel, 1, 2);
    connect(cmdOK, &PelButtons::CstmBtn::Click, this, &StandInGoTo::cmdOK_Click);
    connect(cmdCancel, &PelButtons::CstmBtn::Click, this, &StandInGoTo::cmdCancel_Click);
    PelButtons::ForwardClickKeys(cmdOK, this, &StandInGoTo::cmdOK_Click);
    PelButtons::ForwardClickKeys(cmdCancel, this, &StandInGoTo::cmdCancel_Click);
}

void StandInGoTo::ShowModal(QWidget* owner) {
    const TableInfo& table = Tables[CurTable];
    lblTableName->setText(table.TableName);
    lblID->setText(table.Captions[0]);
    txtID->setAccessibleName(table.Captions[0]);
    txtID->clear();
    NewRecordID = 0;
    UserKeyPressed = 0;
    adjustSize();
    korv::PlaceWindow(*this, korv::Placement::SmallPrompt);
    txtID->setFocus();
    ::ShowModal(*this, owner);
}

void StandInGoTo::cmdOK_Click() {
    NewRecordID = korv::WholeNumberValue(txtID->text());
    UserKeyPressed = 1;
    done(Accepted);
}

void StandInGoTo::cmdCancel_Click() {
    NewRecordID = 0;
    UserKeyPressed = 0;
    done(Rejected);
}

void StandInGoTo::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void StandInGoTo::reject() {
    cmdCancel_Click();
}
