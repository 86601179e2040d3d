/*
 * Tests the products summary report and the report program that runs it. Each test builds a
 * ReportRig over its own inventory, fills tables through SQL and calls RptProducts, then checks
 * the spooled rows against a fixture, the preview state (caption, visibility, page count) and the
 * boxes captured in rig.messages. The ReportProgram tests write the Startup/Database setting and,
 * where needed, environment variables before StartReportProgram, which returns a running host or
 * nullptr when no preview opens. Their command line is the one the main program passes for report
 * 13.
 */
#include "AppSettings.h"
#include "ErrorDescription.h"
#include "ReportChannel.h"
#include "ReportProgram.h"
#include "ReportRig.h"
#include "TestFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QProcess>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Three products that cover a SKU or none, a NULL serial and a NULL on-order count, negative
// stock, a name longer than its column, a price at a half cent (1234.565) and zero figures;
// product 2 is the discontinued one (-1).
void AddProducts(ReportRig& rig) {
    rig.Exec(QStringLiteral(
        "INSERT INTO [Products] (ProductID, ProductName, SerialNumber, UnitPrice, UnitsOnOrder, "
        "UnitsInStock, Discontinued, UserField1) VALUES "
        "(1, 'Hammer', 'H-1', 12.5, 3, 10, 0, 'SKU-H'), "
        "(2, 'Very long product name beyond the column', NULL, 1234.565, NULL, -4, -1, NULL), "
        "(3, 'Saw', 'S-3', 0, 0, 0, 0, 'SKU-S')"));
}

// The recursive query yields 1..count, so count 60 inserts P1 to P60; every column other than the
// name takes the table's default.
void AddNamedProducts(ReportRig& rig, int count) {
    rig.Exec(QStringLiteral("INSERT INTO [Products] (ProductName) WITH RECURSIVE n(i) AS "
                            "(SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                            "SELECT 'P' || i FROM n")
                 .arg(count));
}

} // namespace

TEST(RptProducts, OneLinePerProductTheDiscontinuedLast) {
    ReportRig rig;
    AddProducts(rig);
    rig.reports.RptProducts();
    EXPECT_TRUE(SameLines(FixtureLines(QStringLiteral("products-summary.txt")), rig.Rows()));
    EXPECT_TRUE(rig.rig.state.Visible());
    EXPECT_EQ(rig.rig.state.Caption(), u"Products Summary");
    EXPECT_TRUE(rig.messages.messages.empty());
}

// A figure wider than its column is printed whole, never cut to another figure.
TEST(RptProducts, AFigureWiderThanItsColumnIsPrintedWhole) {
    ReportRig rig;
    // A price of 15 digits, which with ".00" and the "$" is wider than its column.
    rig.Exec(QStringLiteral("INSERT INTO [Products] (ProductID, ProductName, UnitPrice, "
                            "UnitsOnOrder, UnitsInStock, Discontinued) VALUES "
                            "(1, 'Press', 400000000000000, 0, 1, 0)"));
    rig.reports.RptProducts();
    const QStringList rows = rig.Rows();
    // The rows are joined with '|' so that the spaces on both sides show the figure stands alone,
    // not run into a neighbouring one.
    EXPECT_TRUE(rows.join(u'|').contains(u" $400000000000000.00 "))
        << rows.join(u'\n').toStdString();
}

TEST(RptProducts, TheSkuStandsForTheIdInSkuMode) {
    ReportRig rig;
    AddProducts(rig);
    // SkuMode must be set before the report runs; the fixture differs from the plain one only by
    // what the SKU column brings.
    rig.reports.SkuMode = true;
    rig.reports.RptProducts();
    EXPECT_TRUE(SameLines(FixtureLines(QStringLiteral("products-summary-sku.txt")), rig.Rows()));
}

TEST(RptProducts, NoProductsShowTheBoxAndNoPreview) {
    ReportRig rig;
    // With an empty Products table the report shows one box and spools no page.
    rig.reports.RptProducts();
    EXPECT_EQ(rig.messages.Texts(),
              QStringList{"There are no records matching the selected criteria."});
    EXPECT_EQ(rig.messages.messages[0].icon, korv::MessageIcon::Exclamation);
    EXPECT_FALSE(rig.rig.state.Visible());
    EXPECT_EQ(rig.rig.state.PageCount(), 0);
}

TEST(RptProducts, FullPagesBreakAndTheHeadingsRepeat) {
    ReportRig rig;
    // The test expects 60 products to fill more than one page.
    AddNamedProducts(rig, 60);
    rig.reports.RptProducts();
    EXPECT_EQ(rig.rig.state.PageCount(), 2);
    const QStringList second = rig.Rows(2);
    // On the second page the column headings come back at row index 3.
    EXPECT_TRUE(second.at(3).startsWith(QStringLiteral("L  Product ID Description")));
    EXPECT_TRUE(second.contains(QStringLiteral("C 2|")));
}

TEST(RptProducts, AClosedPreviewStopsTheReportBeforeItsNextRow) {
    ReportRig rig;
    AddNamedProducts(rig, 200);
    // At each page break the model calls YieldAtPageBreak; this host marks the preview aborted at
    // the first one, so the report must stop there. 200 products would otherwise fill several
    // pages, and the preview stays hidden.
    struct CloseAtFirstBreak : preview::PageBreakHost {
        preview::PreviewState* state;
        void YieldAtPageBreak() override { state->SetPreviewAborted(true); }
    } host;
    host.state = &rig.rig.state;
    // The host lives on this test's stack, so it must stay in scope until RptProducts returns.
    rig.rig.model.SetPageBreakHost(&host);
    rig.reports.RptProducts();
    EXPECT_FALSE(rig.rig.state.Visible());
    EXPECT_EQ(rig.rig.state.PageCount(), 1);
}

TEST(RptProducts, AnUnreadableInventoryShowsTheErrorAndTheEmptyPreview) {
    ReportRig rig;
    // The connection string names a file that does not exist, so reading the inventory fails.
    rig.reports.InitReports(QStringLiteral("DBQ=/nowhere/x.tov02a;DRIVER={x}; UID=admin;PWD=1;"),
                            QStringLiteral("$"));
    rig.reports.RptProducts();
    // Exactly one box, the error, yet the preview still opens (empty).
    ASSERT_EQ(rig.messages.messages.size(), 1u);
    EXPECT_TRUE(rig.messages.Last().startsWith(QStringLiteral("Error: ")));
    EXPECT_TRUE(rig.rig.state.Visible());
}

// An inventory cut short, or otherwise damaged, is told as damaged by the report as by the
// main program, whose way of opening it is the connection string's: never as a copy in the
// report's working folder that cannot be read.
TEST(RptProducts, ADamagedInventoryIsToldDamagedAsTheMainProgramTellsIt) {
    // Each case damages a good inventory in its own way; every damage is written through the file
    // opened just below.
    const struct {
        const char* name;
        std::function<void(QFile&)> damage;
    } cases[] = {
        {"cut to half its size", [](QFile& file) { file.resize(file.size() / 2); }},
        {"cut after its third page", [](QFile& file) { file.resize(3 * 1024); }},
        {"overwritten after its first page",
         [](QFile& file) {
             // Every byte after the first 1024 becomes 'Z', and the size is kept.
             file.seek(1024);
             file.write(QByteArray(file.size() - 1024, 'Z'));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReportRig rig;
        AddProducts(rig);
        {
            // The braces close the QFile before the inventory is opened again.
            QFile file(rig.inventory.path);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            c.damage(file);
        }
        db::Connection::Release(rig.inventory.path);
        // The expected text uses the canonical path, as the error is built from the file's real
        // path.
        const QString damaged = "The inventory file '" +
                                QFileInfo(rig.inventory.path).canonicalFilePath() + "' is damaged";
        // The reference text is the error raised when the file is opened and queried directly; the
        // report must show the same text after "Error: " with a full stop.
        EXPECT_EQ(ErrorDescription([&] {
                      rig.inventory.Open()->Query(QStringLiteral("SELECT * FROM Products"));
                  }),
                  damaged);
        rig.reports.RptProducts();
        EXPECT_EQ(rig.messages.Texts(), QStringList{"Error: " + damaged + "."});
        // The next command tells a damaged file again.
        QCoreApplication::processEvents();
    }
}

// The whole road: the command line, the settings, the report, the preview window.
TEST(ReportProgram, Report13FromTheCommandLine) {
    ReportRig rig;
    AddProducts(rig);
    // The report program takes its inventory from this setting when no other is named.
    korv::WriteSetting(QStringLiteral("Startup"), QStringLiteral("Database"), rig.inventory.path);
    const auto run = StartReportProgram(QStringLiteral("39 Pro tov02 $ 13 0"),
                                        TestFolder(QStringLiteral("program-spool")));
    ASSERT_NE(run, nullptr);
    EXPECT_TRUE(run->Window()->isVisible());
    EXPECT_EQ(run->Window()->windowTitle(), u"Products Summary");
    EXPECT_EQ(run->State().PageCount(), 1);
    bool finished = false;
    // finished is connected before the close and checked right after it, so closing the window
    // must emit it at once.
    QObject::connect(run.get(), &ReportHost::finished, [&] { finished = true; });
    run->Window()->close();
    EXPECT_TRUE(finished);
    // Closing the preview removes its spool file.
    EXPECT_FALSE(QFile::exists(run->Spool().FilePath()));
}

// The main program that starts a report names the inventory it has open beside the channel it
// gives it: the report reads that one whatever the settings name, which may not have been
// stored. The name alone, set from outside (a profile, a launcher) for a report started by
// itself, is not taken: the report reads the settings' inventory.
TEST(ReportProgram, ReadsTheInventoryTheMainProgramNamesOnlyBesideItsChannel) {
    ReportRig rig;
    AddProducts(rig);
    const TestInventory other = MakeTestInventory(QStringLiteral("other.tov02a"));
    // The server name carries this process id, so two test runs at once do not take the same name.
    QLocalServer mainProgram;
    ASSERT_TRUE(mainProgram.listen(
        QStringLiteral("korv-test-channel-%1").arg(QCoreApplication::applicationPid())));
    // Only the rig's inventory receives the products AddProducts inserts; each case names it
    // through a different source (the variable or the setting), and the other source names the
    // inventory without them.
    const struct {
        const char* name;
        bool channel;
        const TestInventory& named;
        const TestInventory& setting;
    } cases[] = {
        {"started by the main program", true, rig.inventory, other},
        {"started alone", false, other, rig.inventory},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        korv::WriteSetting(QStringLiteral("Startup"), QStringLiteral("Database"), c.setting.path);
        // The inventory variable is set in both cases; the channel variable only in the first.
        qputenv(korv::kReportInventoryVariable, QFile::encodeName(c.named.path));
        if (c.channel)
            qputenv(korv::kReportChannelVariable, QFile::encodeName(mainProgram.fullServerName()));
        const auto run = StartReportProgram(QStringLiteral("39 Pro tov02 $ 13 0"),
                                            TestFolder(QStringLiteral("program-spool")));
        // Both variables are cleared right after the start, so the next case and later tests do
        // not inherit them.
        qunsetenv(korv::kReportInventoryVariable);
        qunsetenv(korv::kReportChannelVariable);
        ASSERT_NE(run, nullptr) << qPrintable(rig.messages.Texts().join(u'\n'));
        EXPECT_EQ(run->State().PageCount(), 1);
        EXPECT_TRUE(rig.messages.messages.empty());
        run->Window()->close();
    }
}

TEST(ReportProgram, NoRecordsEndsTheRunWithoutAPreview) {
    ReportRig rig;
    // The inventory has no products here, so the run ends with the box and no host.
    korv::WriteSetting(QStringLiteral("Startup"), QStringLiteral("Database"), rig.inventory.path);
    EXPECT_EQ(StartReportProgram(QStringLiteral("39 Pro tov02 $ 13 0"),
                                 TestFolder(QStringLiteral("program-spool"))),
              nullptr);
    EXPECT_EQ(rig.messages.Last(), u"There are no records matching the selected criteria.");
}

// Another program holds a write transaction on the file: the report reads what was committed
// and does not wait for it.
TEST(ReportProgram, RunsWhileAnotherProgramWrites) {
    ReportRig rig;
    AddProducts(rig);
    korv::WriteSetting(QStringLiteral("Startup"), QStringLiteral("Database"), rig.inventory.path);
    // A helper program holds a write transaction on the inventory and prints "held" once it has
    // it; the report starts only after that line.
    QProcess writer;
    writer.start(QCoreApplication::applicationDirPath() + QStringLiteral("/reports_hold_write"),
                 {rig.inventory.path, QStringLiteral("8096")});
    ASSERT_TRUE(writer.waitForReadyRead(10000));
    ASSERT_EQ(writer.readLine().trimmed(), "held");
    const auto run = StartReportProgram(QStringLiteral("39 Pro tov02 $ 13 0"),
                                        TestFolder(QStringLiteral("program-spool")));
    // The newline lets the helper end its transaction, after the report has already run.
    writer.write("\n");
    writer.closeWriteChannel();
    EXPECT_TRUE(writer.waitForFinished(10000));
    ASSERT_NE(run, nullptr);
    EXPECT_TRUE(rig.messages.messages.empty()) << rig.messages.Last().toStdString();
    const QStringList rows = ReportRig::RowsOf(run->Spool(), 1);
    // The rows must hold the committed Hammer and no "Pending" text.
    EXPECT_FALSE(rows.join(u'\n').contains(QStringLiteral("Pending")));
    EXPECT_TRUE(rows.join(u'\n').contains(QStringLiteral("Hammer")));
    // The preview is closed through the host before it goes out of scope.
    run->ClosePreview();
}
