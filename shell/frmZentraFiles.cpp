// Inventory files: a new inventory from the template, a copy of the open one, and switching
// to another one, after which the window loads again on it.
#include "frmZentra.h"

#include "AppFolders.h"
#include "AppSettings.h"
#include "BusyPointer.h"
#include "CrLf.h"
#include "DataGuard.h"
#include "FileDialogService.h"
#include "Globals.h"
#include "InventoryUpkeep.h"
#include "MessageService.h"
#include "NewFileName.h"
#include "SharedHelpers.h"
#include "clsTable.h"

#include <QFileInfo>

using korv::kCrLf;
using korv::MessageIcon;
using korv::ShowMessage;

namespace {

const QString kCurrentExtension = QStringLiteral(".tov02a");

QString FilterName(bool inventoryMode) {
    return inventoryMode ? QStringLiteral("Inventory files ")
                         : QStringLiteral("Inventory Backup files ");
}

} // namespace

// The file dialog of an inventory command; the window's recordset is closed first.
korv::FileDialogRequest frmZentra::InventoryFileRequest(korv::FileDialogMode mode,
                                                        const QString& title, bool inventoryMode,
                                                        const QString& extension) {
    if (TableObj)
        TableObj->CloseRecordset();
    korv::FileDialogRequest request;
    request.mode = mode;
    request.title = title;
    request.filterName = FilterName(inventoryMode);
    request.pattern = u'*' + extension;
    // An open dialog shows the pattern in its name box; a save dialog offers no name, as the
    // pattern would be taken for one.
    if (mode == korv::FileDialogMode::Open)
        request.fileName = request.pattern;
    request.folder = InventoryFilesFolder();
    return request;
}

// The name of a new inventory file from the save dialog; none when it was cancelled.
std::optional<QString> frmZentra::AskInventoryCopyName(bool inventoryMode, bool fromSource) {
    return AskNewFileName(InventoryFileRequest(korv::FileDialogMode::Save,
                                               fromSource
                                                   ? QStringLiteral("Save New Inventory As...")
                                                   : QStringLiteral("Save Inventory As..."),
                                               inventoryMode, kCurrentExtension),
                          kCurrentExtension);
}

bool frmZentra::SaveInventoryAs(QString& target, bool inventoryMode, const QString& source) {
    bool copied = false;
    RunGuarded([&] {
        const bool fromSource = !source.trimmed().isEmpty();
        const auto chosen = AskInventoryCopyName(inventoryMode, fromSource);
        if (!chosen)
            return;
        target = *chosen;
        copied = clsTable::CopyInventoryFile(fromSource ? source : InventoryPath, target);
    });
    return copied;
}

bool frmZentra::OpenInventory(bool inventoryMode, const QString& extension) {
    bool reloaded = false;
    RunGuarded([&] {
        const korv::FileDialogRequest request =
            InventoryFileRequest(korv::FileDialogMode::Open,
                                 inventoryMode ? QStringLiteral("Open Inventory...")
                                               : QStringLiteral("Open Backup Inventory..."),
                                 inventoryMode, extension);
        QString path;
        for (;;) {
            const auto chosen = korv::AskFileName(request);
            if (!chosen)
                return;
            path = *chosen;
            if (!QFileInfo(path).isFile()) {
                ShowMessage(path + QStringLiteral(" does not exist."), MessageIcon::Exclamation);
            } else if (path.right(extension.length()).toLower() != extension) {
                ShowMessage(QStringLiteral("Inventory files must have the ") + extension +
                                QStringLiteral(" file extension."),
                            MessageIcon::Exclamation);
            } else {
                break;
            }
        }
        if (TableObj) {
            QString checked = path;
            if (!Upkeep().CheckInventory(*TableObj, GetConnectString(checked), true)) {
                ShowMessage(QStringLiteral("Failed to load the Inventory file."),
                            MessageIcon::Critical);
                return;
            }
        }
        InventoryPath = path;
        if (!TableObj)
            return;
        ShowMessage((extension == kCurrentExtension ? QStringLiteral("Loading the Inventory ")
                                                    : QStringLiteral("Upgrading the Inventory ")) +
                        path + QStringLiteral("..."),
                    MessageIcon::Information);
        Reload();
        reloaded = true;
    });
    return reloaded;
}

void frmZentra::Reload() {
    Reloading = true;
    Form_Load();
}

void frmZentra::mnuNew_Click() {
    QString created;
    if (!SaveInventoryAs(created, true, TemplatePath()))
        return;
    InventoryPath = created;
    ShowMessage(QStringLiteral("Loading the Inventory ") + created + QStringLiteral("..."),
                MessageIcon::Information);
    Reload();
}

void frmZentra::mnuOpen_Click() {
    if (OpenInventory(true, kCurrentExtension) && QFileInfo(InventoryPath).isFile()) {
        RememberInventory();
        ShowPathBar();
    }
}

void frmZentra::mnuUpgradeOld1_Click() {
    if (OpenInventory(true, QStringLiteral(".tov02")) && QFileInfo(InventoryPath).isFile()) {
        RememberInventory();
        ShowPathBar();
    }
}

void frmZentra::mnuSaveAs_Click() {
    QString copy;
    SaveInventoryAs(copy, true, QString());
}

// Reset Sales: the data layer writes the backup and empties the sales in one transaction on
// the open inventory, so a reset that fails leaves the file as it was and there is nothing to
// put back, and other computers' work is neither lost nor blocked for longer than the reset.
void frmZentra::ResetSales() {
    if (ShowMessage(
            QStringLiteral("You can reset Sales over a period of time and back them up.") + kCrLf +
                QStringLiteral("Then the reset Database will have no old sales or "
                               "payments. This can ") +
                kCrLf + QStringLiteral("help to reduce the size of the database.") + kCrLf + kCrLf +
                QStringLiteral("NOTE: You can always refer to the backups to check any "
                               "old sales.") +
                kCrLf + kCrLf + QStringLiteral("Do you wish to reset Sales?"),
            MessageIcon::Information, korv::MessageButtons::YesNo) != korv::MessageAnswer::Yes)
        return;
    const QString noChanges = QStringLiteral("Could not reset Sales. No changes made.");
    std::optional<QString> backup;
    RunGuarded([&] { backup = AskInventoryCopyName(false, false); });
    if (!backup) {
        ShowMessage(
            QStringLiteral("You must take a backup before resetting Sales. No changes made."),
            MessageIcon::Exclamation);
        return;
    }
    QString failure;
    {
        korv::BusyPointer busy;
        failure = Upkeep().ResetSalesData(*TableObj, *backup);
    }
    if (!failure.isEmpty()) {
        ShowMessage(noChanges, MessageIcon::Exclamation);
        return;
    }
    // The backup's customers came across, the walk-in customer among them.
    SkipWalkIn = true;
    Reload();
}
