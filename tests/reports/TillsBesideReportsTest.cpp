// Reports read while other programs write: a footer and its body come from one state of the
// file, and a report whose read fails shows the error over an empty preview.
#include "Money.h"
#include "ReportRig.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <atomic>
#include <chrono>
#include <cstring>
#include <future>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <vector>

namespace {

const QString kFrom = QStringLiteral("01-Jan-26");
const QString kTo = QStringLiteral("31-Jan-26");

// Customer 6 bought for $10.00 in January; another till is about to sell the customer 7.77
// more.
void AddCustomerSales(ReportRig& rig) {
    rig.Exec(QStringLiteral("INSERT INTO [Customers] (CustomerID, FirstName, LastName) VALUES "
                            "(6, 'Ann', 'Bell')"));
    rig.Exec(QStringLiteral("INSERT INTO [Sales Orders] (OrderID, CustomerID, EmployeeID, "
                            "OrderDate, DueAmount, FreightCharge, SalesTaxRate) VALUES "
                            "(1, 6, 0, '2026-01-10 09:00:00', 10, 0, 0)"));
    rig.Exec(QStringLiteral("INSERT INTO [Sales Order Details] (OrderDetailID, OrderID, "
                            "ProductID, Quantity, UnitPrice) VALUES (1, 1, 1, 2, 3), "
                            "(2, 1, 2, 1, 4)"));
}

const char kOtherTillsSale[] =
    "BEGIN IMMEDIATE;"
    "INSERT INTO [Sales Orders] (OrderID, CustomerID, EmployeeID, OrderDate, DueAmount, "
    "FreightCharge, SalesTaxRate) VALUES (2, 6, 0, '2026-01-11 09:00:00', 7.77, 0, 0);"
    "INSERT INTO [Sales Order Details] (OrderDetailID, OrderID, ProductID, Quantity, UnitPrice) "
    "VALUES (3, 2, 1, 1, 7.77);"
    "COMMIT;";

// A raw connection of another program on the inventory, waiting for locks up to ten seconds.
sqlite3* OtherProgram(const QString& path, int waitMs = 10000) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_key(db, "8096", 4);
    sqlite3_busy_timeout(db, waitMs);
    return db;
}

// Another till sells customer 6 a new order of 7.77, waiting for the file a tenth of a second
// at most: SQLITE_OK when its sale went through at once.
int SellAtOnce(const QString& path) {
    sqlite3* till = OtherProgram(path, 100);
    const int rc = sqlite3_exec(
        till,
        "BEGIN IMMEDIATE;"
        "INSERT INTO [Sales Orders] (CustomerID, EmployeeID, OrderDate, DueAmount, "
        "FreightCharge, SalesTaxRate) VALUES (6, 0, '2026-01-11 09:00:00', 7.77, 0, 0);"
        "INSERT INTO [Sales Order Details] (OrderID, ProductID, Quantity, UnitPrice) "
        "VALUES (last_insert_rowid(), 1, 1, 7.77);"
        "COMMIT;",
        nullptr, nullptr, nullptr);
    sqlite3_close(till);
    return rc;
}

// Another till commits a sale at the moment the report starts its next statement after the
// one that read its rows for the grand total: between the footer's read and the body's. The report
// waits for the till's commit up to half a second; a report that reads one state of the file shows
// the sale in neither, whenever the till's commit goes through.
class TillBetweenReads {
public:
    explicit TillBetweenReads(const QString& path) : m_path(path) {
        s_active = this;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&TraceConnection));
    }
    ~TillBetweenReads() {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&TraceConnection));
        s_active = nullptr;
        if (m_sale.valid())
            m_sale.wait();
    }
    // Whether the till's sale was committed in the end.
    bool SaleCommitted() { return m_sale.valid() && m_sale.get() == SQLITE_OK; }

private:
    static int TraceConnection(sqlite3* db, const char**, const void*) {
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &OnStatement, nullptr);
        return SQLITE_OK;
    }
    static int OnStatement(unsigned, void*, void* statement, void* sql) {
        if (s_active != nullptr)
            s_active->Started(sqlite3_db_handle(static_cast<sqlite3_stmt*>(statement)),
                              static_cast<const char*>(sql));
        return 0;
    }
    void Started(sqlite3* db, const char* sql) {
        // The footer's read: the report's first of its sale orders.
        if (m_report == nullptr && std::strstr(sql, "[Sales Orders]") != nullptr) {
            m_report = db;
            return;
        }
        if (db != m_report || m_sale.valid())
            return;
        m_sale = std::async(std::launch::async, [path = m_path] {
            sqlite3* till = OtherProgram(path);
            const int rc = sqlite3_exec(till, kOtherTillsSale, nullptr, nullptr, nullptr);
            sqlite3_close(till);
            return rc;
        });
        m_sale.wait_for(std::chrono::milliseconds(500));
    }

    static inline TillBetweenReads* s_active = nullptr;
    QString m_path;
    sqlite3* m_report = nullptr;
    std::future<int> m_sale;
};

QString Footer(const char* label, const QString& amount) {
    return preview::PadLeft(QString::fromLatin1(label), 20) + preview::PadLeft(amount, 20);
}

struct FooterCase {
    qint16 report;
    const char* label;
};
const FooterCase kGrandTotalReports[] = {
    {0, " Grand Total "}, {1, "Grand Total * "}, {3, "Grand Total * "}};

} // namespace

TEST(TillsBesideReports, ASaleCommittedWhileTheReportReadsStandsInNeitherFooterNorBody) {
    for (const FooterCase& c : kGrandTotalReports) {
        SCOPED_TRACE(c.report);
        ReportRig rig;
        AddCustomerSales(rig);
        {
            TillBetweenReads till(rig.inventory.path);
            rig.reports.RunBuilder(c.report, QStringLiteral("6"), kFrom, kTo);
            EXPECT_TRUE(till.SaleCommitted()) << "the till's sale waits, it is never lost";
        }
        EXPECT_TRUE(rig.messages.messages.empty()) << rig.messages.Last().toStdString();
        const QString page = rig.Rows().join(u'\n');
        EXPECT_TRUE(page.contains(Footer(c.label, QStringLiteral("$10.00")))) << page.toStdString();
        EXPECT_FALSE(page.contains(QStringLiteral("7.77"))) << page.toStdString();
        // The next run shows the sale, in its footer as in its body.
        rig.reports.RunBuilder(c.report, QStringLiteral("6"), kFrom, kTo);
        const QString next = rig.Rows().join(u'\n');
        EXPECT_TRUE(next.contains(Footer(c.label, QStringLiteral("$17.77")))) << next.toStdString();
        EXPECT_TRUE(next.contains(QStringLiteral("$7.77")));
    }
}

namespace {

// The message boxes, recorded; the first box shown lets another program's long write end.
struct MessagesThatEndTheWrite : RecordingMessages {
    korv::MessageAnswer Show(const korv::Message& message) override {
        if (writer != nullptr) {
            sqlite3_exec(writer, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(writer);
            writer = nullptr;
        }
        return RecordingMessages::Show(message);
    }
    sqlite3* writer = nullptr;
};

} // namespace

// A report's first read waits for another program's write until the wait times out; by the
// time the error has been read, the write has ended.
TEST(TillsBesideReports, AReadThatTimedOutShowsTheErrorOverTheEmptyPreview) {
    // The footers of reports 0, 1 and 3, and the probe of the categories before report 9.
    for (const qint16 report : {0, 1, 3, 9}) {
        SCOPED_TRACE(report);
        ReportRig rig;
        AddCustomerSales(rig);
        // The connection of the report is open, as after any report before.
        rig.reports.RunBuilder(report, QStringLiteral("6"), kFrom, kTo);
        ASSERT_EQ(rig.rig.state.PageCount(), 1);
        MessagesThatEndTheWrite messages;
        messages.writer = OtherProgram(rig.inventory.path);
        ASSERT_EQ(sqlite3_exec(messages.writer, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        db::Connection::SetBusyTimeout(200);
        rig.reports.RunBuilder(report, QStringLiteral("6"), kFrom, kTo);
        db::Connection::SetBusyTimeout(30000);
        ASSERT_EQ(messages.messages.size(), 1u) << messages.Texts().join(u'\n').toStdString();
        EXPECT_TRUE(messages.Last().startsWith(QStringLiteral("Error: ")));
        EXPECT_TRUE(rig.rig.state.Visible());
        EXPECT_EQ(rig.rig.state.PageCount(), 0) << "never a body over a zero total";
    }
}

namespace {

korv::Money AmountOf(const QString& shown) {
    QString digits = shown.trimmed();
    digits.remove(u'$').remove(u',');
    return korv::Money::FromTextWithin(digits).value_or(korv::Money::FromWhole(-999999));
}

// What a run of report 0 or 1 shows: the grand totals of its pages' footers, and the sum of its
// body's order amounts (report 0: the orders' sub totals; report 1: the orders' lines).
struct Shown {
    QSet<QString> footers;
    korv::Money body;
};

Shown ShownBy(ReportRig& rig, qint16 report) {
    Shown shown;
    bool subTotalNext = false;
    for (int page = 1; page <= rig.rig.state.PageCount(); ++page) {
        for (const QString& row : rig.Rows(page)) {
            const QString text = row.mid(2).chopped(1);
            if (text.contains(QStringLiteral("Grand Total"))) {
                shown.footers.insert(text.right(20).trimmed());
            } else if (row.startsWith(u'R') && text.contains(u'$') &&
                       (report == 1 || subTotalNext)) {
                shown.body += AmountOf(text.right(19));
            }
            subTotalNext = row.startsWith(u'L') && text.endsWith(QStringLiteral("Sub Total"));
        }
    }
    return shown;
}

} // namespace

// Another program sells back to back while reports 0 and 1 run twenty times each: every page's
// footer shows the sum of the orders printed above.
TEST(TillsBesideReports, EveryFooterAddsUpWhileAnotherProgramSells) {
    ReportRig rig;
    AddCustomerSales(rig);
    QProcess till;
    till.start(QCoreApplication::applicationDirPath() + QStringLiteral("/reports_busy_till"),
               {rig.inventory.path, QStringLiteral("8096")});
    ASSERT_TRUE(till.waitForReadyRead(10000));
    ASSERT_EQ(till.readLine().trimmed(), "selling");
    int torn = 0;
    for (const qint16 report : {0, 1}) {
        for (int run = 0; run < 20; ++run) {
            rig.reports.RunBuilder(report, QStringLiteral("6"), kFrom, kTo);
            const Shown shown = ShownBy(rig, report);
            const QString body = rig.rig.model.FormatMoney(shown.body);
            if (shown.footers != QSet<QString>{body}) {
                ++torn;
                ADD_FAILURE() << "report " << report << " run " << run << ": body "
                              << body.toStdString() << ", footers "
                              << QStringList(shown.footers.values()).join(u' ').toStdString();
            }
        }
    }
    till.write("\n");
    till.closeWriteChannel();
    EXPECT_TRUE(till.waitForFinished(30000));
    EXPECT_EQ(torn, 0);
    EXPECT_TRUE(rig.messages.messages.empty()) << rig.messages.Last().toStdString();
}

namespace {

// The message boxes, recorded; while each is up, another till sells.
struct MessagesWhileATillSells : RecordingMessages {
    korv::MessageAnswer Show(const korv::Message& message) override {
        sales.push_back(SellAtOnce(path));
        return RecordingMessages::Show(message);
    }
    QString path;
    std::vector<int> sales;
};

} // namespace

// No box of a report keeps a till waiting while the person reads it: not a block's missing
// record, not an error that stops the body, not the lack of any record.
TEST(TillsBesideReports, ATillSellsAtOnceWhileAReportsBoxIsUp) {
    struct Case {
        qint16 report;
        const char* id;
        const char* from;
        const char* to;
        const char* update;
        const char* box;
    };
    const Case cases[] = {
        {5, "1", "", "", "", "No information was found for the Company."},
        {14, "7", "", "", "", "No Company Info was found."},
        {21, "", "01-Jan-26", "31-Jan-26", "UPDATE [Sales Orders] SET DueAmount = 9899999999997960",
         "Error: '9.89999999999796E+15' is too large a number."},
        {21, "", "01-Jan-25", "31-Jan-25", "",
         "There are no records matching the selected criteria."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        ReportRig rig;
        AddCustomerSales(rig);
        rig.Exec(
            QStringLiteral("INSERT INTO [Products] (ProductID, ProductName) VALUES (1, 'Pen')"));
        rig.Exec(QStringLiteral("INSERT INTO [Purchase Orders] (PurchaseOrderID, SupplierID) "
                                "VALUES (7, 0)"));
        rig.Exec(QStringLiteral("INSERT INTO [Purchase Order Details] (PurchaseOrderID, "
                                "ProductID, UnitsOrdered, Cost) VALUES (7, 1, 2, 1.5)"));
        if (*c.update != 0)
            rig.Exec(QString::fromLatin1(c.update));
        MessagesWhileATillSells messages;
        messages.path = rig.inventory.path;
        rig.reports.RunBuilder(c.report, QString::fromLatin1(c.id), QString::fromLatin1(c.from),
                               QString::fromLatin1(c.to));
        EXPECT_EQ(messages.Texts(), QStringList{QString::fromLatin1(c.box)});
        EXPECT_EQ(messages.sales, std::vector<int>{SQLITE_OK});
    }
}

namespace {

// The page break of a report built with no window: another till sells there.
struct TillAtPageBreaks : preview::PageBreakHost {
    void YieldAtPageBreak() override { sales.push_back(SellAtOnce(path)); }
    QString path;
    std::vector<int> sales;
};

} // namespace

// A till sells at every page break of a long report, at once; the report shows the file as it
// stood when it began, its footers adding up to its body.
TEST(TillsBesideReports, ATillSellsAtOnceWhileAReportsPagesAreDrawn) {
    ReportRig rig;
    AddCustomerSales(rig);
    // 100 more lines of $1.00 on the order: three pages.
    rig.Exec(QStringLiteral("INSERT INTO [Sales Order Details] (OrderID, ProductID, Quantity, "
                            "UnitPrice) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                            "FROM n WHERE i < 100) SELECT 1, 1, 1, 1 FROM n"));
    TillAtPageBreaks till;
    till.path = rig.inventory.path;
    rig.rig.model.SetPageBreakHost(&till);
    rig.reports.RunBuilder(0, QStringLiteral("6"), kFrom, kTo);
    EXPECT_TRUE(rig.messages.messages.empty()) << rig.messages.Last().toStdString();
    EXPECT_EQ(rig.rig.state.PageCount(), 3);
    EXPECT_EQ(till.sales, std::vector<int>(2, SQLITE_OK));
    const Shown shown = ShownBy(rig, 0);
    EXPECT_EQ(shown.footers, QSet<QString>{QStringLiteral("$110.00")});
    EXPECT_EQ(rig.rig.model.FormatMoney(shown.body), u"$110.00");
}
