#pragma once

#include "ClickKeys.h"
#include "CstmBtn.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

class AlertLabel;
class PictureBox;
class QFrame;
class QLabel;
class QToolButton;
class QWidget;
class QKeyEvent;
class clsTable;
namespace import::wizard {
struct FinishPage;
}

// The frame, command row and finish page the two import wizards share.

// A command of a wizard with its greyed twin: a disabled button of the same caption, size and
// place, shown in the command's place while the command is greyed.
struct TwinButton {
    PelButtons::CstmBtn* on = nullptr;
    PelButtons::CstmBtn* off = nullptr;
    void SetActive(bool active);
    void Hide();
};

// What both import wizards do as forms: they close only through their commands, and every way
// out gives the import lock back and releases the data object.
class ImportWizardForm : public QDialog {
public:
    using QDialog::QDialog;
    ~ImportWizardForm() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;
    // The command row with the greyed twins and Help; Finish stands on finishPage. Cancel asks
    // first and Close closes; the form connects the other commands.
    void BuildCommands(QWidget* finishPage);
    // Finish greys every command, runs the import, and leaves only Close, with the keyboard on
    // it; what the run put in the page's error box is then announced.
    void RunFinish(const import::wizard::FinishPage& page, const std::function<void()>& run);

    TwinButton cmdBack, cmdNext, cmdCancel, cmdClose, cmdFinish;
    QToolButton* cmdHelp = nullptr;
    std::unique_ptr<clsTable> TableObj;
    bool Unloaded = true;

private:
    void cmdCancel_Click();
    void cmdClose_Click();
};

namespace import::wizard {

// The wizard's window: fixed size 9750 x 6690 twips, no close box, the picture down the left.
void BuildFrame(QDialog& form, const QString& name, const QString& caption);

// Element index of the page array, 6975 x 5655 twips at the pages' place; only page 0 shows.
QFrame* Page(QWidget* form, int index);

// The command and its twin at a place; a click, Space or Enter on the command runs click.
void BuildTwin(TwinButton& pair, QWidget* parent, const char* name, const QString& caption,
               const QString& offCaption, int left, int top);
template <class Form> void ConnectTwin(TwinButton& pair, Form* form, void (Form::*click)()) {
    PelButtons::OnClick(pair.on, form, click);
}

// The picture button "Help..." at the foot of the form.
QToolButton* HelpButton(QWidget* form);

// What the last page shows of the backup and the run.
struct FinishPage {
    QLabel* lblDefaultDB = nullptr;
    PelButtons::CstmBtn* cmdBackup = nullptr;
    QLabel* lblBackup = nullptr;
    PictureBox* picStatus = nullptr;
    QLabel* lblProgress = nullptr;
    AlertLabel* lblError = nullptr;
    QLabel* lblStartedAt = nullptr;
    QLabel* lblStoppedAt = nullptr;
};
FinishPage BuildFinishPage(QWidget* page);

// The page before a run: no backup named, no progress, no times, the error box hidden.
void ResetFinishPage(const FinishPage& page);

// A refused run imported nothing: the page shows no progress and no times, as before the run,
// and the refusal in the error box; a refusal told in a message box leaves the error box hidden.
void ShowRefusedRun(const FinishPage& page, const QString& error);

// "Inventory:" and the open inventory, or the default one that opens when none is named.
QString InventoryLabelText();

// The current date and time in the user's short format.
QString NowText();

// A keyed copy of the open inventory under a name the user gives; an existing file is never
// replaced. lblBackup shows the copy made.
void BackupInventory(clsTable& tableObj, QLabel& lblBackup);

} // namespace import::wizard
