// Inventory files: a new inventory from the template, a copy of the open one, and switching
// to another one, after which the window loads again on it.
#include "frmZentra.h"

#include "AppFolders.h"
#include "AppSettings.h"
#include "BusyPointer.h"
#include "Connection.h"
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

bool frmZentra::SaveInventoryAs(QString& target, bool inventoryMode, const QString& source) {
    bool copied = false;
    RunGuarded([&] {
        if (TableObj)
            TableObj->CloseRecordset();
        const bool fromSource = !source.trimmed().isEmpty();
        korv::FileDialogRequest request;
        request.mode = korv::FileDialogMode::Save;
        request.title = fromSource ? QStringLiteral("Save New Inventory As...")
                                   : QStringLiteral("Save Inventory As...");
        request.filterName = FilterName(inventoryMode);
        request.pattern = u'*' + kCurrentExtension;
        request.fileName = request.pattern;
        request.folder = InventoryFilesFolder();
        const auto chosen = AskNewFileName(request, kCurrentExtension);
        if (!chosen)
            return;
        target = *chosen;
        QString from = fromSource ? source : InventoryPath;
        db::Connection::Open(GetConnectString(from))->CopyTo(target);
        copied = true;
    });
    return copied;
}

bool frmZentra::OpenInventory(bool inventoryMode, const QString& extension) {
    bool reloaded = false;
    RunGuarded([&] {
        if (TableObj)
            TableObj->CloseRecordset();
        korv::FileDialogRequest request;
        request.mode = korv::FileDialogMode::Open;
        request.title = inventoryMode ? QStringLiteral("Open Inventory...")
                                      : QStringLiteral("Open Backup Inventory...");
        request.filterName = FilterName(inventoryMode);
        request.pattern = u'*' + extension;
        request.fileName = request.pattern;
        request.folder = InventoryFilesFolder();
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

// Reset Sales: after a backup, the open inventory is rebuilt from it without its sales. The
// data layer replaces the file only once the new one is complete, so a reset that fails leaves
// the file as it was and there is nothing to put back.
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
    QString backup;
    if (!SaveInventoryAs(backup, false, QString())) {
        ShowMessage(
            QStringLiteral("You must take a backup before resetting Sales. No changes made."),
            MessageIcon::Exclamation);
        return;
    }
    if (backup.isEmpty() || !QFileInfo(backup).isFile()) {
        ShowMessage(noChanges, MessageIcon::Exclamation);
        return;
    }
    QString failure;
    {
        korv::BusyPointer busy;
        failure = Upkeep().ResetSalesData(*TableObj, InventoryPath, backup);
    }
    if (!failure.isEmpty()) {
        ShowMessage(noChanges, MessageIcon::Exclamation);
        return;
    }
    // The backup's customers came across, the walk-in customer among them.
    SkipWalkIn = true;
    Reload();
}
