// Tills at full speed on one inventory file, each in its own process, for a bounded time. Each
// till reads a product's prices and sells it, again and again, and times how long each sale
// waits for the file's write lock. Prints each till's command count and longest wait, then the
// worst wait of all and the range of the counts.
//   load_tills [tills (8)] [seconds (30)]
#include "BenchInventory.h"
#include "MessageService.h"
#include "SharedHelpers.h"
#include "Tables.h"
#include "clsTable.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kProducts = 50;
constexpr int kOrders = 4000;
constexpr int kSalesPerOrder = 50; // a till moves on to a new order, as tills do

// A till's error boxes: the first is kept to print, the rest only counted as failures.
class ErrorBoxes : public korv::MessageService {
public:
    ErrorBoxes() { korv::SetMessageService(this); }
    ~ErrorBoxes() override { korv::SetMessageService(nullptr); }
    korv::MessageAnswer Show(const korv::Message& message) override {
        if (first.isEmpty())
            first = message.text;
        return korv::MessageAnswer::Ok;
    }
    QString first;
};

struct TillResult {
    long commands = 0;
    long failed = 0;
    double longestWaitMs = 0;
};

TillResult RunTill(const QString& path, int seconds, int till, int tills) {
    QString file = path;
    const QString connectString = GetConnectString(file);
    auto connection = db::Connection::Open(connectString);
    clsTable data;
    data.Bind(nullptr, connectString);
    ErrorBoxes errors;
    TillResult result;
    QElapsedTimer run;
    run.start();
    while (run.elapsed() < seconds * 1000LL) {
        const QString product = QString::number((result.commands * 7 + till) % kProducts + 1);
        const QString order =
            QString::number((result.commands / kSalesPerOrder * tills + till) % kOrders + 1);
        QString cost, price, stock, name;
        data.GetProductPrices(product, cost, price, stock, name);
        QElapsedTimer wait;
        wait.start();
        try {
            // The sale's own transaction folds into this one: its begin is the wait for the lock.
            db::Transaction transaction(*connection);
            result.longestWaitMs = std::max(result.longestWaitMs, wait.nsecsElapsed() / 1e6);
            data.SellProduct(order, product, QStringLiteral("1"));
            transaction.Commit();
            ++result.commands;
        } catch (const db::Error&) {
            result.longestWaitMs = std::max(result.longestWaitMs, wait.nsecsElapsed() / 1e6);
            ++result.failed;
        }
    }
    if (!errors.first.isEmpty())
        std::fprintf(stderr, "till %d: %s\n", till + 1, qPrintable(errors.first));
    return result;
}

void MakeInventory() {
    MakeBenchInventory([](db::Connection& connection) {
        for (int product = 1; product <= kProducts; ++product)
            connection.Execute(QStringLiteral("INSERT INTO Products (ProductID, ProductName, Cost, "
                                              "UnitPrice, UnitsInStock) VALUES (?, ?, 1, 2, 0)"),
                               {product, QStringLiteral("Product %1").arg(product)});
        for (int order = 1; order <= kOrders; ++order)
            connection.Execute(QStringLiteral("INSERT INTO [Sales Orders] (OrderID) VALUES (?)"),
                               {order});
    });
    db::Connection::Release(BenchInventoryPath());
}

int RunAll(int tills, int seconds) {
    MakeInventory();
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int till = 0; till < tills; ++till) {
        auto process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--till"), BenchInventoryPath(), QString::number(seconds),
                        QString::number(till), QString::number(tills)});
        processes.push_back(std::move(process));
    }
    long fewest = -1, most = 0;
    double worst = 0;
    for (int till = 0; till < tills; ++till) {
        QProcess& process = *processes[till];
        process.waitForFinished(seconds * 1000 + 120000);
        const QStringList figures =
            QString::fromUtf8(process.readAllStandardOutput()).split(u' ', Qt::SkipEmptyParts);
        if (process.exitCode() != 0 || figures.size() != 3) {
            std::fprintf(stderr, "till %d failed: %s\n", till + 1,
                         process.readAllStandardError().constData());
            return 1;
        }
        const long commands = figures[0].toLong();
        const double waitMs = figures[1].toDouble();
        std::printf("till %d: %ld commands, %ld failed, longest wait for the write lock %.0f ms\n",
                    till + 1, commands, figures[2].toLong(), waitMs);
        fewest = fewest < 0 ? commands : std::min(fewest, commands);
        most = std::max(most, commands);
        worst = std::max(worst, waitMs);
    }
    std::printf("%d tills, %d s: worst wait for the write lock %.0f ms; commands per till "
                "%ld to %ld\n",
                tills, seconds, worst, fewest, most);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    PresetTextFlags();
    InitTables();
    if (args.size() == 5 && args[0] == u"--till") {
        const TillResult result =
            RunTill(args[1], args[2].toInt(), args[3].toInt(), args[4].toInt());
        std::printf("%ld %.3f %ld\n", result.commands, result.longestWaitMs, result.failed);
        return 0;
    }
    return RunAll(args.size() > 0 ? args[0].toInt() : 8, args.size() > 1 ? args[1].toInt() : 30);
}
