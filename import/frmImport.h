/*
 * Declares the text-file import wizard, a dialog whose four pages sit in Frame1 and are built by
 * the BuildPage methods, with the Date Format, Analyze and Assign overlays on page 1. The page 1
 * handlers keep three things in step: the rows of lstInputFields, the rows of lstMapTo and the
 * entries of InputLayout, one per input field. TargetTable supplies the field names those rows are
 * mapped to. RunTextImport hands TargetTable and InputLayout to the data layer, which reports back
 * through ShowImportProgress.
 */
#pragma once

#include "ImportFileReading.h"
#include "ImportWizardParts.h"
#include "InputLayout.h"
#include "TableInfo.h"

#include <QDialog>
#include <QPointer>
#include <array>
#include <memory>

class ComboList;
class FlexGrid;
class PictureBox;
class QAction;
class QButtonGroup;
class QMenu;
class QPlainTextEdit;
class QCheckBox;
class QFrame;
class QLabel;
class QListWidget;
class QRadioButton;
class QTextEdit;
class QToolButton;
class TextBox;
class clsTable;
namespace PelButtons {
class CstmBtn;
}

// "Data Import Wizard": puts one delimited or fixed-length text file into a table of the open
// inventory over four pages. It runs under this computer's import lock and gives the lock back
// on every way out.
class frmImport : public ImportWizardForm {
    Q_OBJECT
public:
    explicit frmImport(QWidget* parent = nullptr);
    ~frmImport() override;

    QString SetDateFormat();

    qint16 CurPage = 0;
    // Source of the field names offered by Map 1-1 and the Assign overlay, read as FieldCount
    // entries of FieldNames in that order.
    TableInfo TargetTable;
    ::InputLayout InputLayout;
    // Numbers the <UserFieldN> names given by cmdAddField_Click; it goes back to 0 only when a
    // field is added to an empty list, so after adding three and removing the second the next one
    // is <UserField4>.
    qint16 FieldCounter = 0;
    QString DatePattern;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // frame, command row, page 0
    void BuildCommandRow();
    void BuildPage0();
    void BuildPage2();
    void BuildPage3();
    void Form_Load();
    void FillTableList();
    void CheckInputFile();
    void LoadViewFile();
    bool TestRun();
    void FillPreview();
    void ShowPage(int page);
    void cmdNext_Click();
    void cmdBack_Click();
    void cmdFinish_Click();
    void cmdBrowse_Click();
    void cmdHelp_Click();
    void cmbTableNames_GotFocus();
    void cmbTableNames_LostFocus();
    void lblTestResult_Click();
    void RunTextImport();
    void ShowImportProgress(qint64 written, qint64 records);
    void BackupInventory();
    void ShowOverlay(QWidget* overlay, bool open);

    // page 1: the file view, the capture of fixed fields, the Date Format and Analyze overlays
    void BuildFileView();
    void BuildDateFormatOverlay();
    void BuildAnalyzeOverlay();
    void ShowCharsSelected();
    void txtViewFile_MouseDown(const QPoint& at);
    void mnuAddFixedField_Click();
    void cmdFont_Click();
    void cmdDateFormat_Click();
    void cmdDateFormatOK_Click();
    void cmdAnalyze_Click();
    void cmdAnalyzeOK_Click();

    // the test run and the preview
    import::RecordSource RecordSourceOfLayout() const;
    void TakeValues(const db::TextRecord& record);
    bool MappedBeyondKey(const InputField& field) const;
    bool OutputRecordEmpty() const;

    // page 1 and the Assign overlay
    void BuildPage1();
    void BuildAssignOverlay();
    void cmdAddField_Click();
    void cmdRemove_Click();
    void cmdMoveUp_Click();
    void cmdMoveDown_Click();
    void MoveField(int to);
    void lstInputFields_Click();
    void lstMapto_Click();
    void txtFieldLen_Change();
    void cmdUp_Click();
    void cmdDown_Click();
    void optVar_Click();
    void optFixed_Click();
    void SetRecordKind(bool fixed);
    void cmbFieldDelim_Click();
    void chkIncludesFieldNames_Click();
    void cmdMapOneToOne_Click();
    void cmdAssign_Click();
    void cmdAssignOK_Click();
    void cmdAssignCancel_Click();
    void FillAssignList(bool assignedToo);
    void SetMoveButtons();
    void ShowDelimiter();
    QStringList InputFieldNames() const;
    int SelectedRow() const;

    QString ConnStr;
    qint16 LastTableIndex = -1;
    // -1 means no final count came; ShowImportProgress sets it when written reaches records, and
    // otherwise RunTextImport reports end minus start plus one.
    qint64 ImportedRecords = -1; // as the data layer counts them at the end of a run

    // One frame per wizard page, by page number; BuildPage1, BuildPage2 and BuildPage3 fill slots
    // 1, 2 and 3.
    std::array<QFrame*, 4> Frame1{};

    TextBox* txtInputFile = nullptr;
    PelButtons::CstmBtn* cmdBrowse = nullptr;
    ComboList* cmbTableNames = nullptr;
    TextBox* txtRecStart = nullptr;
    TextBox* txtRecEnd = nullptr;

    // Parallel lists: row k of each, and InputLayout.Fields[k], describe the same input field, and
    // the handlers that add, remove or swap rows do so in both.
    QListWidget* lstInputFields = nullptr;
    QListWidget* lstMapTo = nullptr;
    PelButtons::CstmBtn* cmdAddField = nullptr;
    // Each is two buttons at one spot, made by twin in BuildPage1: on carries the click and off is
    // a disabled copy; SetMoveButtons chooses between them through SetActive.
    TwinButton cmdRemove, cmdMoveUp, cmdMoveDown;
    PelButtons::CstmBtn* cmdAssign = nullptr;
    PelButtons::CstmBtn* cmdMapOneToOne = nullptr;
    QRadioButton* optFixed = nullptr;
    QRadioButton* optVar = nullptr;
    TextBox* txtFieldLen = nullptr;
    QToolButton* cmdUp = nullptr;
    QToolButton* cmdDown = nullptr;
    ComboList* cmbFieldDelim = nullptr;
    QCheckBox* chkIncludesFieldNames = nullptr;
    QLabel* lblDtFormat0 = nullptr;
    QLabel* lblDtFormat1 = nullptr;
    PelButtons::CstmBtn* cmdAnalyze = nullptr;
    PelButtons::CstmBtn* cmdDateFormat = nullptr;
    PelButtons::CstmBtn* cmdFont = nullptr;
    QLabel* lblCharsSelected = nullptr;
    QPlainTextEdit* txtViewFile = nullptr;
    QMenu* mnuAddField = nullptr;

    QFrame* FrameDateFormat = nullptr;
    ComboList* cmbDateFormat = nullptr;
    ComboList* cmbDay = nullptr;
    ComboList* cmbMon = nullptr;
    ComboList* cmbYear = nullptr;

    QFrame* FrameAnalyze = nullptr;
    QLabel* lblAnalyFN1 = nullptr;
    QLabel* lblAnalyFT1 = nullptr;
    QLabel* lblAnalyNR1 = nullptr;
    QLabel* lblAnalyRS1 = nullptr;
    QLabel* lblAnalyFD1 = nullptr;
    QLabel* lblAnalyNF1 = nullptr;

    QFrame* FrameAssign = nullptr;
    // Table fields offered by the Assign overlay; several may be selected, and they are stored
    // comma-joined.
    QListWidget* lstAssign = nullptr;
    QPointer<QWidget> m_focusBeforeOverlay; // where the focus goes back when an overlay closes

    FlexGrid* MSFlexGrid1 = nullptr;
    QLabel* lblTestResult = nullptr;
    QTextEdit* txtTestResult = nullptr;

    import::wizard::FinishPage Finish;
    // These copy the pointers in Finish, set by BuildPage3, so they reach the same widgets as
    // Finish's members.
    QLabel* lblDefaultDB = nullptr;
    PelButtons::CstmBtn* cmdBackup = nullptr;
    QLabel* lblBackup = nullptr;
    QRadioButton* optCatID0 = nullptr;
    QRadioButton* optSupplierID0 = nullptr;
    PictureBox* picStatus = nullptr;
    QLabel* lblProgress = nullptr;
    QLabel* lblError = nullptr;
    QLabel* lblStartedAt = nullptr;
    QLabel* lblStoppedAt = nullptr;
};
