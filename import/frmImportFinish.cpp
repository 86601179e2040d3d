// Pages 2 and 3 of the wizard: the preview with its test result box, and the finish page that
// runs the import.
#include "AlertLabel.h"
#include "AppFolders.h"
#include "BusyPointer.h"
#include "ClickKeys.h"
#include "ClickLabel.h"
#include "Connection.h"
#include "CstmBtn.h"
#include "DataGuard.h"
#include "DateText.h"
#include "FlexGrid.h"
#include "FormHelpers.h"
#include "ImportFormParts.h"
#include "MessageService.h"
#include "NumericText.h"
#include "PictureBox.h"
#include "SharedHelpers.h"
#include "TextBox.h"
#include "clsTable.h"
#include "frmImport.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRadioButton>
#include <QTextEdit>

using import::form::GreyLine;
using import::form::Named;
using korv::form::Caption;
using korv::form::Place;

void frmImport::BuildPage2() {
    QWidget* page = Frame1[2];
    Named(Caption(page,
                  QStringLiteral("Check the output grid and any Test Result errors. If "
                                 "satisfied, press Next:"),
                  120, 240, 6735, 615),
          "Label6")
        ->setAlignment(Qt::AlignLeft | Qt::AlignTop); // the grid stands over its lower part
    MSFlexGrid1 = new FlexGrid(page);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setAccessibleName(QStringLiteral("Output grid"));
    Place(MSFlexGrid1, 120, 600, 6735, 2295);
    Caption(page,
            QStringLiteral("* The Table Key is automatically generated - This column is ignored."),
            120, 3000, 4935);
    Caption(page, QStringLiteral("** The assigned fields have Yellow background."), 120, 3240,
            3855);
    auto* label = new ClickLabel(QStringLiteral("Test Result Errors >>"), page);
    lblTestResult = label;
    lblTestResult->setObjectName(QStringLiteral("lblTestResult"));
    QFont bold = lblTestResult->font();
    bold.setBold(true);
    lblTestResult->setFont(bold);
    Place(lblTestResult, 120, 3960, 1815, 255);
    txtTestResult = new QTextEdit(page);
    txtTestResult->setObjectName(QStringLiteral("txtTestResult"));
    txtTestResult->setAccessibleName(QStringLiteral("Test Result Errors"));
    txtTestResult->setReadOnly(true);
    txtTestResult->setFont(QFont(QStringLiteral("Lucida Console"), 8));
    Place(txtTestResult, 120, 4200, 6700, 1320);
    connect(label, &ClickLabel::Click, this, &frmImport::lblTestResult_Click);
}

void frmImport::BuildPage3() {
    QWidget* page = Frame1[3];
    Finish = import::wizard::BuildFinishPage(page);
    lblDefaultDB = Finish.lblDefaultDB;
    cmdBackup = Finish.cmdBackup;
    lblBackup = Finish.lblBackup;
    picStatus = Finish.picStatus;
    lblProgress = Finish.lblProgress;
    lblError = Finish.lblError;
    lblStartedAt = Finish.lblStartedAt;
    lblStoppedAt = Finish.lblStoppedAt;
    PelButtons::OnClick(cmdBackup, this, &frmImport::BackupInventory);
    Caption(page,
            QStringLiteral("For Products, choose options as appropriate:\nRelative  = You will "
                           "import Categories and/or Suppliers after this.\nAbsolute = Category "
                           "and/or Supplier IDs are absolute values."),
            120, 1600, 6735, 615);
    const auto pair = [page](const QString& label, int labelLeft, int left0, int left1) {
        auto* group = new QButtonGroup(page);
        Caption(page, label, labelLeft, 2295, 975);
        auto* relative = new QRadioButton(QStringLiteral("Relative"), page);
        auto* absolute = new QRadioButton(QStringLiteral("Absolute"), page);
        for (auto* option : {relative, absolute}) {
            option->setLayoutDirection(Qt::RightToLeft);
            // Read with the caption of its pair: each pair shows the same two words.
            option->setAccessibleName(QString(label).remove(u':') + u' ' + option->text());
            group->addButton(option);
        }
        Place(relative, left0, 2280, 975, 255);
        Place(absolute, left1, 2280, 975, 255);
        return relative;
    };
    optCatID0 = pair(QStringLiteral("Category ID:"), 240, 1200, 2400);
    optCatID0->setObjectName(QStringLiteral("optCatID0"));
    optSupplierID0 = pair(QStringLiteral("Supplier ID:"), 3640, 4560, 5760);
    optSupplierID0->setObjectName(QStringLiteral("optSupplierID0"));
    GreyLine(page, 120, 2600, 6720);
}

void frmImport::cmdFinish_Click() {
    RunFinish(Finish, [this] { RunTextImport(); });
}

namespace {

// The folder and name of the input file; a name typed without a folder is in the current one.
void InputFolderAndName(const QString& path, QString& folder, QString& fileName) {
    fileName = QFileInfo(path).fileName();
    folder = path != fileName ? QFileInfo(path).absolutePath() : QDir::currentPath();
}

} // namespace

// The import is one transaction of the data layer; the page shows its progress as it goes
// and its times and outcome after it. A refused run wrote nothing, so it leaves no progress.
void frmImport::RunTextImport() {
    bool done = false;
    QString error;
    RunGuarded([&] {
        const bool hasHeader = chkIncludesFieldNames->isChecked();
        ShowProgress(*picStatus, 0, true);
        picStatus->show();
        lblError->clear();
        lblError->show();
        korv::BusyPointer busy;
        lblStartedAt->setText(QStringLiteral("Started at: ") + import::wizard::NowText());
        const double start = korv::NumericValue(txtRecStart->text());
        const double end = korv::NumericValue(txtRecEnd->text());
        ShowProgress(*picStatus, end > 0 ? float(start / end) : 0.0f);
        lblProgress->setText(QStringLiteral("Processing record: ") + txtRecStart->text() +
                             QStringLiteral(" of ") + txtRecEnd->text() + QStringLiteral("..."));
        QString folder;
        QString fileName;
        InputFolderAndName(txtInputFile->text(), folder, fileName);
        ImportedRecords = -1;
        done = TableObj->ImportTextFile(
            qint32(std::max(0.0, start - 1)), hasHeader, TargetTable, folder, fileName, InputLayout,
            error, optCatID0->isChecked(), optSupplierID0->isChecked(),
            [this](qint64 written, qint64 records) { ShowImportProgress(written, records); });
        if (!done)
            return;
        ShowProgress(*picStatus, 1, true);
        // What was written: blank lines and records over several lines count as they are.
        const qint64 processed = ImportedRecords >= 0 ? ImportedRecords : qint64(end - start + 1);
        lblProgress->setText(QStringLiteral("Processed ") + QString::number(processed) +
                             QStringLiteral(" records."));
        lblStoppedAt->setText(QStringLiteral("Stopped at: ") + import::wizard::NowText());
    });
    if (!done)
        import::wizard::ShowRefusedRun(Finish, error);
    korv::RestoreDefaultPointer();
}

// The strip and the record in hand while the data layer writes, and the page painted, so that
// a long import never leaves a frozen window; nothing the user does is taken meanwhile.
void frmImport::ShowImportProgress(qint64 written, qint64 records) {
    if (written >= records) {
        ImportedRecords = written;
        return;
    }
    const qint64 start = std::max<qint64>(1, qint64(korv::NumericValue(txtRecStart->text())));
    ShowProgress(*picStatus, float(double(written) / double(records)));
    lblProgress->setText(QStringLiteral("Processing record: ") + QString::number(start + written) +
                         QStringLiteral(" of ") + txtRecEnd->text() + QStringLiteral("..."));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmImport::BackupInventory() {
    import::wizard::BackupInventory(*TableObj, *lblBackup);
}

void frmImport::lblTestResult_Click() {
    const bool expanded = lblTestResult->text() != u"Test Result Errors <<";
    lblTestResult->setText(expanded ? QStringLiteral("Test Result Errors <<")
                                    : QStringLiteral("Test Result Errors >>"));
    Place(txtTestResult, 120, 4200, 6700, expanded ? 375 : 1320);
}
