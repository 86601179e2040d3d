#include "StandInNotice.h"

#include "ClickKeys.h"
#include "CstmBtn.h"
#include "DialogRegistry.h"
#include "Globals.h"
#include "Placement.h"
#include "SharedHelpers.h"
#include "StandInOrderDialogs.h"
#include "StandInRecordDialog.h"
#include "StandInRecordIdPicker.h"
#include "clsTable.h"
#include "frmAbout.h"
#include "frmReport.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

StandInNotice::StandInNotice(const QString& formName, const QString& caption,
                             std::function<void()> onClose)
    : m_onClose(std::move(onClose)) {
    setObjectName(formName);
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(caption + QStringLiteral("\n\nThis part of Korvane Pro is not "
                                                     "available in this version yet."),
                            this);
    text->setObjectName(QStringLiteral("lblNotice"));
    layout->addWidget(text);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* close = new PelButtons::CstmBtn(this, QStringLiteral("cmdClose"));
    close->SetCaption(QStringLiteral("Close"));
    buttons->addWidget(close);
    layout->addLayout(buttons);
    // A click and the click keys forwarded to the button both end in the inherited cancel path, so
    // the notice closes with nothing saved.
    connect(close, &PelButtons::CstmBtn::Click, this, [this] { cmdCancel_Click(); });
    PelButtons::ForwardClickKeys(close, this, std::function<void()>([this] { cmdCancel_Click(); }));
}

void StandInNotice::Form_Load() {
    // The notice is sized to its label and button first, so that it is placed at its fitted size.
    adjustSize();
    korv::PlaceWindow(*this, korv::Placement::RecordDialog);
}

void StandInNotice::Form_Unload() {
    // An empty onClose is skipped, because calling an empty std::function throws
    // bad_function_call.
    if (m_onClose)
        m_onClose();
}

namespace {

void Notice(const QString& formName, const QString& caption, std::function<void()> onClose = {}) {
    // formName, caption and onClose are captured by value, so each request builds a new notice
    // with the same text and callback.
    Dialogs().Register(formName, [formName, caption, onClose] {
        return std::make_unique<StandInNotice>(formName, caption, onClose);
    });
}

// The import wizards give the import lock back when they close.
void UnlockImport() {
    QString path = InventoryPath;
    // A fresh data object is bound to the inventory with no owner form, only to release the lock.
    // It is destroyed when the call returns.
    clsTable data;
    data.Bind(nullptr, GetConnectString(path));
    data.UnlockImport();
}

void Record(const QString& formName) {
    Dialogs().Register(formName,
                       [formName] { return std::make_unique<StandInRecordDialog>(formName); });
}

} // namespace

void RegisterStandInDialogs() {
    for (const char* form : {"frmSnglField", "frmEmployee", "frmCompany", "frmSupplier"})
        Record(QString::fromLatin1(form));
    Notice(QStringLiteral("frmProd"), QStringLiteral("Products"));
    Notice(QStringLiteral("frmCustomer"), QStringLiteral("Customers"));
    Notice(QStringLiteral("frmAdjustStock1"), QStringLiteral("Reconcile Stock Level"));
    Notice(QStringLiteral("frmAutoOrder"), QStringLiteral("Auto Purchase Order"));
    // Only the import notice carries a close action, so every close of it gives the import lock
    // back.
    Notice(QStringLiteral("frmImportDB"), QStringLiteral("Import Basic Inventory"), UnlockImport);
    // RegisterShellDialogs runs first, so these registrations of frmReport and frmAbout replace
    // that function's own and are the ones that stay.
    Dialogs().Register(QStringLiteral("frmReport"), [] { return std::make_unique<frmReport>(); });
    Dialogs().Register(QStringLiteral("frmAbout"), [] { return std::make_unique<frmAbout>(); });
    Dialogs().Register(QStringLiteral("frmGetRecordID"),
                       [] { return std::make_unique<StandInRecordIdPicker>(); });
    RegisterOrderStandIns();
}
