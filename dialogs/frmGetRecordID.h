#pragma once

#include "PromptDialog.h"
#include "RecordIdPicker.h"

class QLabel;
class QToolButton;
class TextBox;

// Chooses the id of one record of CurTable: found with the search, or added or modified with
// the table's record dialog. The id box takes no typing, so only a record that was found or
// added can be chosen (Set Default Employee picks an employee with it).
class frmGetRecordID : public PromptDialog<RecordIdPicker> {
    Q_OBJECT
public:
    frmGetRecordID();

    void ShowModal(QWidget* owner) override;

protected:
    void cmdOK_Click() override;
    void cmdCancel_Click() override;

private:
    void Form_Load();
    void SetChosen(const QString& id); // "" chooses nothing

    void Text1_Change();
    void cmdFind_Click();
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdHelp_Click();

    QLabel* lblTableName = nullptr;
    QLabel* Label1_0 = nullptr;
    TextBox* Text1_0 = nullptr;
    QToolButton* cmdEdit = nullptr;
    QToolButton* cmdAdd = nullptr;
    QToolButton* cmdFind = nullptr;
    QToolButton* cmdHelp = nullptr;
    PelButtons::CstmBtn* cmdOK = nullptr;
    PelButtons::CstmBtn* cmdCancel = nullptr;
};
