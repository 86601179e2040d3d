#pragma once

#include "ImportWizardParts.h"

#include <array>
#include <memory>

class QFrame;
class QListWidget;
class QToolButton;
class TextBox;
class clsTable;

// "Korvane Basic Import Wizard": merges chosen tables of a Basic-edition inventory into the open
// one, their keys following the keys already there. It runs under this computer's import lock
// and gives the lock back on every way out.
class frmImportDB : public ImportWizardForm {
    Q_OBJECT
public:
    explicit frmImportDB(QWidget* parent = nullptr);
    ~frmImportDB() override;

    qint16 CurPage = 0;
    QString TableList;
    QString SourcePath;
    QString SourceConnStr;
    bool TablesMissing = true;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildPage0();
    void BuildCommandRow();
    void Form_Load();
    void InitForm();
    void CheckSource();
    void BuildTableList();
    void RunTableImport();
    void ShowPage(int page);
    bool RefusesNext();
    void cmdNext_Click();
    void cmdBack_Click();
    void cmdFinish_Click();
    void cmdBrowse_Click();
    void cmdBackup_Click();
    void cmdHelp_Click();

    QString ConnStr;

    std::array<QFrame*, 4> Frame1{};
    TextBox* txtInputFile = nullptr;
    PelButtons::CstmBtn* cmdBrowse = nullptr;
    QListWidget* lstTables = nullptr;
    import::wizard::FinishPage Finish;
};
