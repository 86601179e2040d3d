/*
 * Builds the parts both import wizards share, and the form behaviour behind them: the fixed window
 * with its picture strip, the stacked pages, the command row of twin buttons and the finish page
 * with its backup command. ImportWizardForm holds the data object in TableObj and uses the
 * Unloaded flag so that done, the single way out, gives the import lock back once per opening.
 * Escape is swallowed, so a wizard closes only through Cancel or Close. RunFinish greys the
 * commands around a run and then leaves Close alone. The finish page helpers clear the labels that
 * BuildFinishPage makes, show a refusal in them, or back up into them.
 */
#include "ImportWizardParts.h"

#include "AlertLabel.h"
#include "AppFolders.h"
#include "BusyPointer.h"
#include "DataGuard.h"
#include "DateText.h"
#include "FileDialogService.h"
#include "FormHelpers.h"
#include "FreeName.h"
#include "Globals.h"
#include "ImportFormParts.h"
#include "MessageService.h"
#include "PictureBox.h"
#include "clsTable.h"

#include <QDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QToolButton>

using import::form::Named;
using korv::form::Caption;
using korv::form::Place;

// Both buttons of a pair stand in the same place, so swapping their visibility greys a command
// without ever disabling the live button.
void TwinButton::SetActive(bool active) {
    on->setVisible(active);
    off->setVisible(!active);
}

void TwinButton::Hide() {
    on->hide();
    off->hide();
}

ImportWizardForm::~ImportWizardForm() = default;

// Escape is no way out of a wizard: only its commands close it.
void ImportWizardForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Every way out comes here: the lock goes back and the data object is released.
void ImportWizardForm::done(int result) {
    // Unloaded makes the release happen once, even if done runs again; the form's load sets it
    // back to false on each opening.
    if (!Unloaded) {
        Unloaded = true;
        if (TableObj)
            TableObj->UnlockImport();
        TableObj.reset();
    }
    // The parent is repainted after the dialog has closed, so no trace of the dialog is left on
    // it.
    QDialog::done(result);
    if (parentWidget())
        parentWidget()->update();
}

void ImportWizardForm::BuildCommands(QWidget* finishPage) {
    using import::wizard::BuildTwin;
    // Places are in twips. Back, Next and Cancel share the foot row at top 5770. Close takes
    // Cancel's place at 8520 and shows in its stead after a run. Finish stands on the finish page,
    // not on the form.
    BuildTwin(cmdBack, this, "cmdBack", "< Back ", "< Back ", 6120, 5770);
    BuildTwin(cmdNext, this, "cmdNext", "Next >", "Next >", 7320, 5770);
    BuildTwin(cmdCancel, this, "cmdCancel", "Cancel ", "Cancel", 8520, 5770);
    BuildTwin(cmdClose, this, "cmdClose", "Close", "Close", 8520, 5770);
    BuildTwin(cmdFinish, finishPage, "cmdFinish", "Finish", "Finish", 120, 2640);
    cmdHelp = import::wizard::HelpButton(this);
    import::wizard::ConnectTwin(cmdCancel, this, &ImportWizardForm::cmdCancel_Click);
    import::wizard::ConnectTwin(cmdClose, this, &ImportWizardForm::cmdClose_Click);
}

void ImportWizardForm::RunFinish(const import::wizard::FinishPage& page,
                                 const std::function<void()>& run) {
    // Cancel is hidden rather than greyed, because Close takes its place. The run happens
    // synchronously between the greying and the return of Close.
    cmdClose.SetActive(false);
    cmdCancel.Hide();
    cmdFinish.SetActive(false);
    cmdNext.SetActive(false);
    cmdBack.SetActive(false);
    run();
    cmdClose.SetActive(true);
    cmdClose.on->setFocus(Qt::OtherFocusReason);
    // The announcement comes only after run has returned, so it reads whatever error text the run
    // left in the box.
    page.lblError->Announce();
}

void ImportWizardForm::cmdCancel_Click() {
    // The pointer goes back to the default before the question, because a busy pointer may still
    // be set.
    korv::RestoreDefaultPointer();
    if (korv::ShowMessage(QStringLiteral("Are you sure you want to cancel?"),
                          korv::MessageIcon::Exclamation,
                          korv::MessageButtons::YesNo) == korv::MessageAnswer::Yes)
        cmdClose_Click();
}

void ImportWizardForm::cmdClose_Click() {
    done(Rejected);
}

namespace import::wizard {

namespace {

// Pages start right of the picture strip, which ends at 140 + 2325 = 2465; the Help button shares
// this left edge.
constexpr int kPageLeft = 2640;
// The extension every backup gets; it feeds the save dialog's pattern and becomes the default for
// a name chosen without one.
constexpr char kBackupExtension[] = ".tov02a";

} // namespace

void BuildFrame(QDialog& form, const QString& name, const QString& caption) {
    form.setObjectName(name);
    form.setWindowTitle(caption);
    korv::form::MakeFixedDialog(form, 9750, 6690);
    // With CustomizeWindowHint and only the title hint, the window has no close box, so the
    // commands are the only way out.
    form.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                        Qt::WindowTitleHint);
    auto* Picture1 = new QLabel(&form);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameShape(QFrame::Panel);
    Picture1->setFrameShadow(QFrame::Sunken);
    Picture1->setStyleSheet(QStringLiteral("background: #000080"));
    Place(Picture1, 140, 120, 2325, 6015);
}

QFrame* Page(QWidget* form, int index) {
    auto* page = new QFrame(form);
    // For example, index 2 gives "Frame1_2"; only page 0 starts visible.
    page->setObjectName(QStringLiteral("Frame1_%1").arg(index));
    page->setFrameShape(QFrame::Box);
    Place(page, kPageLeft, 0, 6975, 5655);
    page->setVisible(index == 0);
    return page;
}

void BuildTwin(TwinButton& pair, QWidget* parent, const char* name, const QString& caption,
               const QString& offCaption, int left, int top) {
    // The greyed twin is named after the command plus "Off", for example "cmdNextOff". It starts
    // disabled and hidden until SetActive(false) shows it.
    pair.on = korv::form::SmallButton(parent, QString::fromLatin1(name), caption, left, top);
    pair.off = korv::form::SmallButton(parent, QString::fromLatin1(name) + QStringLiteral("Off"),
                                       offCaption, left, top);
    pair.off->SetEnabled(false);
    pair.off->hide();
}

QToolButton* HelpButton(QWidget* form) {
    return PictureButton(form, QStringLiteral("cmdHelp"), ToolIcon::Help, QStringLiteral("Help..."),
                         2640, 5770, picture::kStock);
}

FinishPage BuildFinishPage(QWidget* page) {
    FinishPage finish;
    Caption(page,
            QStringLiteral("You may Backup  the inventory before processing. Then press Finish to "
                           "import data."),
            120, 240, 6735, 495)
        ->setWordWrap(true);
    // A boxed label filled with the base colour, so it looks like a read-only field.
    const auto bordered = [page](const char* name, int top) {
        auto* label = Named(Caption(page, QString(), 120, top, 6735), name);
        label->setFrameShape(QFrame::Box);
        label->setAutoFillBackground(true);
        label->setBackgroundRole(QPalette::Base);
        return label;
    };
    finish.lblDefaultDB = bordered("lblDefaultDB", 600);
    finish.cmdBackup = new PelButtons::CstmBtn(page, QStringLiteral("cmdBackup"));
    finish.cmdBackup->SetButtonSize(PelButtons::btnSizeLong);
    finish.cmdBackup->SetCaption(QStringLiteral("Backup Data As..."));
    korv::form::MoveTo(finish.cmdBackup, 120, 930);
    finish.lblBackup = bordered("lblBackup", 1310);
    finish.picStatus = new PictureBox(page);
    finish.picStatus->setObjectName(QStringLiteral("picStatus"));
    Place(finish.picStatus, 120, 3120, 6735, 270);
    finish.lblProgress = Named(Caption(page, QString(), 120, 3960, 4335), "lblProgress");
    finish.lblError = new AlertLabel(page);
    Place(Named(finish.lblError, "lblError"), 120, 4320, 6705, 615);
    finish.lblError->setFrameShape(QFrame::Box);
    finish.lblError->setStyleSheet(QStringLiteral("color: red"));
    finish.lblStartedAt = Named(Caption(page, QString(), 120, 5040, 2655), "lblStartedAt");
    finish.lblStoppedAt = Named(Caption(page, QString(), 3720, 5040, 3015), "lblStoppedAt");
    // A new page starts as it would before any run.
    ResetFinishPage(finish);
    return finish;
}

namespace {

// No progress, no times and no error: the page as no run has left it.
void ClearRun(const FinishPage& page) {
    page.lblProgress->clear();
    page.lblError->clear();
    page.lblError->hide();
    page.picStatus->hide();
    page.lblStartedAt->clear();
    page.lblStoppedAt->clear();
}

} // namespace

void ResetFinishPage(const FinishPage& page) {
    page.lblBackup->clear();
    ClearRun(page);
}

void ShowRefusedRun(const FinishPage& page, const QString& error) {
    ClearRun(page);
    // An empty error means the refusal was told in a message box, so the error box stays hidden.
    if (error.isEmpty())
        return;
    page.lblError->setText(error);
    page.lblError->show();
}

QString InventoryLabelText() {
    // With no inventory named, the label shows the default path instead.
    return InventoryPath.isEmpty() ? QStringLiteral("Inventory:   ") + DefaultInventoryPath()
                                   : QStringLiteral("Inventory:     ") + InventoryPath;
}

QString NowText() {
    return QLocale().toString(korv::Now(), QLocale::ShortFormat);
}

void BackupInventory(clsTable& tableObj, QLabel& lblBackup) {
    RunGuarded([&] {
        // The recordset is closed before the dialog and the file copy, so the copy is made with no
        // recordset open on the inventory.
        tableObj.CloseRecordset();
        korv::FileDialogRequest request;
        request.mode = korv::FileDialogMode::Save;
        request.title = QStringLiteral("Save Inventory As...");
        request.filterName = QStringLiteral("Inventory Backup files ");
        request.pattern = QStringLiteral("*") + QLatin1String(kBackupExtension);
        request.folder = InventoryFilesFolder();
        const auto chosen = korv::AskFileName(request);
        // If the dialog is cancelled, nothing changes, not even the label.
        if (!chosen)
            return;
        const QString target = korv::WithDefaultExtension(*chosen, QLatin1String(kBackupExtension));
        const QString taken = korv::NameNotFreeText(target, korv::Naming::FileName);
        // If a file of that name exists, no copy is made and the label is cleared; this is how an
        // existing file is never replaced.
        if (!taken.isEmpty()) {
            lblBackup.clear();
            korv::ShowMessage(taken + QStringLiteral(" - You must choose a different name."),
                              korv::MessageIcon::Exclamation);
            return;
        }
        korv::BusyPointer busy;
        // The label names the copy only when CopyInventoryFile reports success; a failure leaves
        // it as it was.
        if (tableObj.CopyInventoryFile(InventoryPath, target))
            lblBackup.setText(target);
    });
}

} // namespace import::wizard
