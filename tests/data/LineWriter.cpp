// Writes one purchase order line of an inventory file a given number of times, as another
// computer's dialog would: each time it loads the line and a moment later either receives 1
// unit on it or raises its units ordered by 1, in turn. A write refused because the line
// changed after it was loaded is loaded and tried again. Prints the writes done and the
// refusals.
#include "RecordingMessages.h"
#include "SharedHelpers.h"
#include "Tables.h"
#include "clsTable.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QThread>
#include <cstdio>

namespace {

struct LoadedLine {
    QString unitsOrdered;
    QString unitsReceived;
    QString status;
};

LoadedLine Load(const QString& connectString) {
    const db::Recordset line = db::Connection::Open(connectString)
                                   ->Query(QStringLiteral("SELECT UnitsOrdered, UnitsReceived, "
                                                          "StatusID FROM [Purchase Order "
                                                          "Details] WHERE POrderDetailID = 70"));
    return {line.Text(0), line.Text(1), line.Text(2)};
}

bool Receive(clsTable& data, const LoadedLine& loaded) {
    clsTable::PODetailValues line;
    line.supplierID = QStringLiteral("3");
    line.poDetailID = QStringLiteral("70");
    line.statusID = QStringLiteral("3");
    line.productID = QStringLiteral("1");
    line.purchaseOrderID = QStringLiteral("7");
    line.backOrdered = QStringLiteral("-1");
    line.backOrderID = QStringLiteral("7");
    line.unitsOrdered = loaded.unitsOrdered;
    line.receivedNow = QStringLiteral("1");
    line.receivedBefore = loaded.unitsReceived;
    line.receivedTotal = QString::number(loaded.unitsReceived.toLongLong() + 1);
    line.cost = QStringLiteral("2.5");
    line.statusBefore = loaded.status;
    return data.ReceivePODetail(line);
}

bool Update(clsTable& data, const LoadedLine& loaded) {
    QString unitsInStock;
    return data.UpdatePODetail(
        QStringLiteral("70"), QString(), QStringLiteral("3"), QStringLiteral("1"),
        QStringLiteral("7"), QStringLiteral("Busy"), QStringLiteral("-1"), QStringLiteral("7"),
        QString::number(loaded.unitsOrdered.toLongLong() + 1), loaded.unitsReceived,
        QStringLiteral("2.5"), loaded.unitsOrdered, unitsInStock);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    PresetTextFlags();
    InitTables();
    RecordingMessages refusals;
    QString path = QString::fromLocal8Bit(argv[1]);
    const QString connectString = GetConnectString(path);
    const int wanted = QByteArray(argv[2]).toInt();
    clsTable data;
    data.Bind(nullptr, connectString);
    // Durability is not what is tested here: without waiting for the disk the run takes seconds.
    db::Connection::Open(connectString)->ExecuteScript(QStringLiteral("PRAGMA synchronous = OFF;"));
    int done = 0;
    for (int attempt = 0; done < wanted && attempt < 50 * wanted; ++attempt) {
        const LoadedLine loaded = Load(connectString);
        QThread::usleep(QRandomGenerator::global()->bounded(1000)); // the person at the dialog
        if (done % 2 == 0 ? Receive(data, loaded) : Update(data, loaded))
            ++done;
    }
    std::printf("%d %d\n", done, static_cast<int>(refusals.messages.size()));
    return 0;
}
