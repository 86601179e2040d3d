// Pages 2 and 3 of the wizard: the preview with its test result box, and the finish page that
// runs the import.
#include "ClickLabel.h"
#include "CstmBtn.h"
#include "FlexGrid.h"
#include "FormToolkit.h"
#include "ImportFormParts.h"
#include "SharedHelpers.h"
#include "TextBox.h"
#include "clsTable.h"
#include "frmImport.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>
#include <QTextEdit>
#include <QTime>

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
          "Label6");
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
    Caption(page,
            QStringLiteral("You may Backup  the inventory before processing. Then press Finish to "
                           "import data."),
            120, 240, 6735, 495)
        ->setWordWrap(true);
    const auto bordered = [page](const char* name, int top) {
        auto* label = Named(Caption(page, QString(), 120, top, 6735), name);
        label->setFrameShape(QFrame::Box);
        label->setAutoFillBackground(true);
        label->setBackgroundRole(QPalette::Base);
        return label;
    };
    lblDefaultDB = bordered("lblDefaultDB", 600);
    cmdBackup = new PelButtons::CstmBtn(page, QStringLiteral("cmdBackup"));
    cmdBackup->SetButtonSize(PelButtons::btnSizeLong);
    cmdBackup->SetCaption(QStringLiteral("Backup Data As..."));
    korv::form::MoveTo(cmdBackup, 120, 930);
    lblBackup = bordered("lblBackup", 1310);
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
    lblProgress = Named(Caption(page, QString(), 120, 3960, 4335), "lblProgress");
    lblError = Named(Caption(page, QString(), 120, 4320, 6705, 615), "lblError");
    lblError->setFrameShape(QFrame::Box);
    lblError->setStyleSheet(QStringLiteral("color: red"));
    lblError->hide();
    lblStartedAt = Named(Caption(page, QString(), 120, 5040, 2655), "lblStartedAt");
    lblStoppedAt = Named(Caption(page, QString(), 3720, 5040, 3015), "lblStoppedAt");
}

void frmImport::cmdFinish_Click() {
    cmdClose.SetActive(false);
    cmdCancel.Hide();
    cmdFinish.SetActive(false);
    cmdNext.SetActive(false);
    cmdBack.SetActive(false);
    RunTextImport();
    cmdClose.SetActive(true);
}

void frmImport::RunTextImport() {
    lblStartedAt->setText(QStringLiteral("Started at: ") + QTime::currentTime().toString());
    QString folder;
    QString fileName;
    SplitPath(txtInputFile->text(), folder, fileName);
    QString error;
    const bool done = TableObj->ImportTextFile(0, chkIncludesFieldNames->isChecked(), TargetTable,
                                               folder, fileName, InputLayout, error,
                                               optCatID0->isChecked(), optSupplierID0->isChecked());
    lblStoppedAt->setText(QStringLiteral("Stopped at: ") + QTime::currentTime().toString());
    lblProgress->setText(done ? QStringLiteral("Import completed.")
                              : QStringLiteral("Import failed."));
    lblError->setText(error);
    lblError->setVisible(!error.isEmpty());
}

void frmImport::lblTestResult_Click() {
    const bool expanded = lblTestResult->text() != u"Test Result Errors <<";
    lblTestResult->setText(expanded ? QStringLiteral("Test Result Errors <<")
                                    : QStringLiteral("Test Result Errors >>"));
    Place(txtTestResult, 120, 4200, 6700, expanded ? 375 : 1320);
}
