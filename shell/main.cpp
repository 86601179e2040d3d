// KorvPro: opens the inventory named in the settings (the default inventory when none is)
// and shows its tables. The full main window replaces this start.
#include "AppSettings.h"
#include "Connection.h"
#include "SharedHelpers.h"
#include "Tables.h"

#include <QApplication>
#include <QHeaderView>
#include <QMainWindow>
#include <QTableWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvane Pro"));
    PresetTextFlags();
    InitTables();
    QString path = korv::ReadSetting(QStringLiteral("Startup"), QStringLiteral("Database"));
    const QString connectString = GetConnectString(path);
    std::shared_ptr<db::Connection> connection;
    try {
        connection = db::Connection::Open(connectString);
    } catch (const db::Error& e) {
        ShowError(e.description());
        return 1;
    }
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Korvane Pro - ") + connection->Path());
    auto* list = new QTableWidget(kTableCount, 2, &window);
    list->setAccessibleName(QStringLiteral("Tables"));
    list->setHorizontalHeaderLabels({QStringLiteral("Table"), QStringLiteral("Records")});
    for (int table = 0; table < kTableCount; ++table) {
        QString count;
        try {
            count =
                connection
                    ->Query(
                        QStringLiteral("SELECT count(*) FROM [%1]").arg(Tables[table].TableName))
                    .Text(0);
        } catch (const db::Error& e) {
            count = e.description();
        }
        list->setItem(table, 0, new QTableWidgetItem(TableDisplayName(static_cast<qint16>(table))));
        list->setItem(table, 1, new QTableWidgetItem(count));
    }
    list->horizontalHeader()->setStretchLastSection(true);
    list->resizeColumnsToContents();
    window.setCentralWidget(list);
    window.resize(520, 480);
    window.show();
    return app.exec();
}
