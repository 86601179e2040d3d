/*
 * Shows a read-only table of label and value pairs about the platform and the program's setup,
 * with a Close button that accepts the dialog. The constructor fills the table once from Items, so
 * the values are those at the time the dialog is built. Items gathers the operating system,
 * kernel, processor, computer name, primary screen, the Qt and SQLite versions, the program
 * folder, the inventory and settings files, the currency symbol and the country.
 */
#include "SystemInformation.h"

#include "AppFolders.h"
#include "AppSettings.h"
#include "ClickKeys.h"
#include "CstmBtn.h"
#include "Globals.h"
#include "SharedHelpers.h"
#include "Tables.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QSysInfo>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>
#include <sqlite3.h>

SystemInformation::SystemInformation(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SystemInformation"));
    setWindowTitle(QStringLiteral("System Information"));
    // The title bar gets only a title and a close button, with no help, minimize or maximize
    // button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    const auto items = Items();
    // The row count is taken from Items before the table is filled, so each pair gets exactly one
    // row.
    m_items = new QTableWidget(static_cast<int>(items.size()), 2, this);
    m_items->setObjectName(QStringLiteral("lstItems"));
    m_items->setAccessibleName(QStringLiteral("System information"));
    m_items->setHorizontalHeaderLabels({QStringLiteral("Item"), QStringLiteral("Value")});
    m_items->verticalHeader()->hide();
    // Rows cannot be edited and are selected whole.
    m_items->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_items->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int row = 0; row < static_cast<int>(items.size()); ++row) {
        m_items->setItem(row, 0, new QTableWidgetItem(items[row].first));
        m_items->setItem(row, 1, new QTableWidgetItem(items[row].second));
    }
    m_items->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_items->resizeColumnsToContents();
    // Rows grow to fit their text and the columns first fit their contents; then the Value column
    // takes the remaining width.
    m_items->horizontalHeader()->setStretchLastSection(true);

    auto* close = new PelButtons::CstmBtn(this, QStringLiteral("cmdClose"));
    close->SetCaption(QStringLiteral("Close"));
    // Close accepts the dialog, and it returns Accepted.
    PelButtons::OnClick(close, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_items);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    resize(640, 320);
    close->setFocus();
}

std::vector<std::pair<QString, QString>> SystemInformation::Items() {
    QString computer;
    GetMachineName(computer);
    QString screen;
    // With no primary screen, the Screen value stays empty. For example, a 1920 by 1080 screen at
    // 96.5 logical dots per inch gives "1920 x 1080 pixels, 97 dots per inch", because qRound
    // rounds half away from zero.
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        screen = QStringLiteral("%1 x %2 pixels, %3 dots per inch")
                     .arg(primary->size().width())
                     .arg(primary->size().height())
                     .arg(qRound(primary->logicalDotsPerInch()));
    return {
        {QStringLiteral("Operating system"), QSysInfo::prettyProductName()},
        {QStringLiteral("Kernel"), QSysInfo::kernelType() + u' ' + QSysInfo::kernelVersion()},
        {QStringLiteral("Processor"),
         QSysInfo::currentCpuArchitecture() +
             QStringLiteral(", %1 threads").arg(QThread::idealThreadCount())},
        {QStringLiteral("Computer name"), computer},
        {QStringLiteral("Screen"), screen},
        {QStringLiteral("Qt version"), QString::fromLatin1(qVersion())},
        {QStringLiteral("Database engine"),
         QStringLiteral("SQLite %1 with SQLCipher").arg(QString::fromLatin1(sqlite3_libversion()))},
        {QStringLiteral("Program folder"), ProgramFolder()},
        {QStringLiteral("Inventory file"), InventoryPath},
        {QStringLiteral("Settings file"), korv::OpenSettings()->fileName()},
        {QStringLiteral("Currency symbol"), CurrencySymbol},
        {QStringLiteral("Country"), DefaultCountry},
    };
}

// Escape is swallowed, so the dialog closes only by its Close button or the title bar's close
// button.
void SystemInformation::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
