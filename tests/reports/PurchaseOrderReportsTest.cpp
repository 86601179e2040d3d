/*
 * Tests the purchase order reports: the documents for one order (RptPurchaseOrder, RptPODetail,
 * RptReceivedPODetail) and the lists over a date range (RptOutstandingPOs, RptPOs, RptReceivedPOs,
 * RptProdPOs), some also run by number through RunBuilder. Each rig fills employees, suppliers,
 * products, orders, their lines and the stock rows of their receipts, and the tests compare the
 * saved rows with fixtures or look for the rows they need. One test first builds an older file and
 * brings it in through clsTable, by upgrade or by the Basic import. Another checks that the
 * footers of every report print the charged figures listed in kChargedPurchaseOrders.
 */
#include "AppSettings.h"
#include "BareForm.h"
#include "ChargedPurchaseOrders.h"
#include "InventorySchema.h"
#include "SavedReport.h"
#include "clsTable.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Order 7 (05-Mar-26) has three lines: an open one, a closed one received in full and a
// back-ordered one received twice at two costs; order 9 (06-Mar-26, late in the day) one new
// line; order 10 (07-Mar-26) lies outside the range of the list reports.
struct PurchaseRig : ReportRig {
    // Product 3 has an empty serial and category 0. Order 9 names supplier 0 and employee 0, which
    // match no row.
    PurchaseRig() {
        Exec(QStringLiteral("INSERT INTO [Employees] (EmployeeID, FirstName, LastName) VALUES "
                            "(1, 'Ann', 'Lee')"));
        Exec(QStringLiteral("INSERT INTO [Suppliers] (SupplierID, SupplierName) VALUES "
                            "(4, 'Acme')"));
        Exec(QStringLiteral(
            "INSERT INTO [Products] (ProductID, ProductName, SerialNumber, CategoryID, Cost, "
            "Discontinued, UserField1, UserField2) VALUES "
            "(1, 'Hammer', 'H-1', 1, 99, 0, 'SKU-H', 'MPN-H'), "
            "(2, 'Saw', 'S-2', 1, 99, -1, 'SKU-S', 'MPN-S'), "
            "(3, 'Nails', '', 0, 99, 0, 'SKU-N', 'MPN-N')"));
        Exec(QStringLiteral(
            "INSERT INTO [Purchase Orders] (PurchaseOrderID, PurchaseOrderNumber, "
            "PurchaseOrderDescription, SupplierID, EmployeeID, OrderDate, RequiredDate, "
            "PromisedDate, FilledDate, Filled, POFreightCharge, POSalesTaxRate, PONotes) VALUES "
            "(7, 'PN-7', 'Tools', 4, 1, '2026-03-05 10:00:00', '2026-03-20 00:00:00', NULL, NULL, "
            "0, 5, 7.5, 'Rush'), "
            "(9, 'PN-9', '', 0, 0, '2026-03-06 23:30:00', NULL, NULL, NULL, 0, 0, 0, ''), "
            "(10, 'PN-10', '', 0, 0, '2026-03-07 00:00:00', NULL, NULL, NULL, 0, 0, 0, '')"));
        Exec(QStringLiteral(
            "INSERT INTO [Purchase Order Details] (POrderDetailID, PurchaseOrderID, ProductID, "
            "StatusID, UnitsOrdered, UnitsReceived, Cost) VALUES "
            "(11, 7, 1, 2, 4, 0, 2.5), (12, 7, 2, 4, 1, 1, 10), (13, 7, 3, 3, 10, 6, 0.99), "
            "(14, 9, 1, 1, 2, 0, 3), (15, 10, 1, 1, 1, 0, 1)"));
        Exec(QStringLiteral(
            "INSERT INTO [Stock] (SourceTypeID, ProductID, OrderID, OrderDetailID, StockDate, "
            "Cost, Units) VALUES (2, 3, 7, 13, '2026-03-08 00:00:00', 0.9, 4), "
            "(2, 2, 7, 12, '2026-03-08 00:00:00', 10, 1), "
            "(2, 3, 7, 13, '2026-04-01 00:00:00', 1, 2), "
            "(4, 3, 7, 13, '2026-04-02 00:00:00', 0.5, -1)"));
    }
};

// The list reports take their range in this day-month-year text form. Order 9 at 23:30 on the end
// day must still fall inside it.
const QString kFrom = QStringLiteral("05-Mar-26");
const QString kTo = QStringLiteral("06-Mar-26");

// Purchase order 5901 of an older file, received in full: its lines' costs as its divisions left
// them (76.40 / 6, 0.28 / 3), four places, half a cent and below a cent, each line received at
// its cost; its freight has a fraction of a cent.
void MakeOlderPurchaseOrder(const QString& path, InventoryEdition edition) {
    // The file is created in the given edition with the default password, and the connection opens
    // it with the same password.
    CreateInventoryFile(path, korv::kDefaultInventoryPassword, edition);
    auto c = db::Connection::OpenFile(path, korv::kDefaultInventoryPassword);
    c->ExecuteScript(QStringLiteral(
        "INSERT INTO [Products] (ProductID, ProductName) VALUES "
        "(1, 'Hammer'), (2, 'Nails'), (3, 'Saw'), (4, 'Tape'), (5, 'Tacks');"
        "INSERT INTO [Purchase Orders] (PurchaseOrderID, OrderDate, POFreightCharge, "
        "POSalesTaxRate, PONotes) VALUES (5901, '2026-03-05 00:00:00', 1.115, 8.25, 'Old');"));
    // The two placeholders take the quotients themselves (76.40 / 6 = 12.7333..., 0.28 / 3 =
    // 0.0933...), so those costs are stored as the division leaves them, not as rounded text.
    c->Execute(QStringLiteral("INSERT INTO [Purchase Order Details] (PurchaseOrderID, ProductID, "
                              "StatusID, UnitsOrdered, UnitsReceived, Cost) VALUES "
                              "(5901, 1, 4, 6, 6, ?), (5901, 2, 4, 1000, 1000, ?), "
                              "(5901, 3, 4, 3, 3, 2.4567), (5901, 4, 4, 12, 12, 1.005), "
                              "(5901, 5, 4, 1000, 1000, 0.0049)"),
               {76.40 / 6, 0.28 / 3});
    // One stock row per line, at the line's cost and for all its units received.
    c->Execute(QStringLiteral("INSERT INTO [Stock] (SourceTypeID, ProductID, OrderID, "
                              "OrderDetailID, StockDate, Cost, Units) SELECT 2, ProductID, "
                              "PurchaseOrderID, POrderDetailID, '2026-03-06 00:00:00', Cost, "
                              "UnitsReceived FROM [Purchase Order Details]"));
    // The connection is dropped and the path released so that the upgrade or import can open the
    // file.
    c.reset();
    db::Connection::Release(path);
}

} // namespace

// An older purchase order received in full enters the file with each line's cost whole, upgraded
// or brought by the Basic import, as its receipts keep theirs: its document and its receipts
// print every cost to its places and add up alike, line by line and in their totals.
TEST(PurchaseOrderDocuments, AnOlderOrderUpgradedOrImportedAddsUpAsPrinted) {
    for (const InventoryEdition edition :
         {InventoryEdition::PreviousVersion, InventoryEdition::Basic}) {
        const bool upgrade = edition == InventoryEdition::PreviousVersion;
        SCOPED_TRACE(upgrade ? "upgraded" : "imported");
        ReportRig rig;
        const QString folder = QFileInfo(rig.inventory.path).absolutePath();
        const QString old = folder + (upgrade ? "/old.tov02" : "/basic.tov01");
        MakeOlderPurchaseOrder(old, edition);
        BareForm form;
        clsTable data;
        data.Bind(&form, rig.inventory.connectString);
        if (upgrade) {
            const QString templatePath = folder + QStringLiteral("/Korpro.maina");
            CreateInventoryFile(templatePath, korv::kDefaultInventoryPassword);
            // UpgradeInventory returns an empty string when it succeeds, so any text fails the
            // test with that text.
            ASSERT_EQ(data.UpgradeInventory(old, templatePath), QString());
        } else {
            QString error;
            // ImportTables reports failure by its result and fills error with the reason.
            ASSERT_TRUE(data.ImportTables("[Products][Purchase Orders]", old, error))
                << qPrintable(error);
        }
        rig.reports.EndRead();
        const struct {
            qint16 report;
            const char* fixture;
        } reports[] = {{14, "upgraded-purchase-order.txt"},
                       {17, "upgraded-received-po-detail.txt"},
                       {18, "upgraded-received-pos.txt"}};
        for (const auto& r : reports) {
            // Each report runs for order 5901. The range matches the order's date, and the output
            // must equal its fixture.
            rig.reports.RunBuilder(r.report, QStringLiteral("5901"), kFrom, kTo);
            EXPECT_TRUE(SameLines(FixtureLines(QLatin1String(r.fixture)), SavedReport(rig)))
                << r.fixture;
        }
    }
}

TEST(PurchaseOrderDocuments, EachReportAsItsColumnsGiveIt) {
    struct Case {
        const char* fixture;
        bool sku;
        // A std::function here, since each document takes an order id and not the date range.
        std::function<void(clsKorvRpts&)> run;
    };
    const Case cases[] = {
        {"purchase-order.txt", false, [](clsKorvRpts& r) { r.RptPurchaseOrder("7"); }},
        {"purchase-order-sku.txt", true, [](clsKorvRpts& r) { r.RptPurchaseOrder("7"); }},
        {"po-detail.txt", false, [](clsKorvRpts& r) { r.RptPODetail("7"); }},
        {"received-po-detail.txt", false, [](clsKorvRpts& r) { r.RptReceivedPODetail("7"); }},
    };
    for (const Case& c : cases) {
        PurchaseRig rig;
        rig.reports.SkuMode = c.sku;
        c.run(rig.reports);
        EXPECT_TRUE(SameLines(FixtureLines(QLatin1String(c.fixture)), SavedReport(rig)))
            << c.fixture;
        EXPECT_TRUE(rig.rig.state.Visible());
    }
}

TEST(PurchaseOrderDocuments, TheTitleAndTheMissingCompany) {
    PurchaseRig rig;
    rig.reports.RptPurchaseOrder(QStringLiteral("7"));
    // The rig has no company details, so the one box is the missing-company notice.
    EXPECT_EQ(rig.rig.state.Caption(), u"Purchase Order # 7");
    EXPECT_EQ(rig.messages.Texts(), QStringList{"No Company Info was found."});
}

TEST(PurchaseOrderDocuments, AnOrderWithoutLinesOrReceiptsHasNoRecords) {
    PurchaseRig rig;
    // Order 9 has lines but no stock rows, and no order has id 0: each call shows the no-records
    // box, and no preview opens.
    rig.reports.RptReceivedPODetail(QStringLiteral("9"));
    rig.reports.RptPODetail(QStringLiteral("0"));
    EXPECT_EQ(rig.messages.Texts(),
              QStringList({"There are no records matching the selected criteria.",
                           "There are no records matching the selected criteria."}));
    EXPECT_FALSE(rig.rig.state.Visible());
}

// 60 lines: the first page ends with the plain footer, the totals close the last one.
TEST(PurchaseOrderDocuments, ALongOrderBreaksItsPagesAndTotalsOnlyTheLast) {
    PurchaseRig rig;
    // 60 lines of 1 unit at cost 1 join order 9's own line of 2 at 3, so the sub total is 60 + 6 =
    // 66, the $66.00 looked for on page 2.
    rig.Exec(QStringLiteral(
        "INSERT INTO [Purchase Order Details] (PurchaseOrderID, ProductID, StatusID, "
        "UnitsOrdered, Cost) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
        "WHERE i < 60) SELECT 9, 1, 1, 1, 1 FROM n"));
    rig.reports.RptPODetail(QStringLiteral("9"));
    ASSERT_EQ(rig.rig.state.PageCount(), 2);
    const QString first = rig.Rows(1).join(u'\n');
    const QString second = rig.Rows(2).join(u'\n');
    EXPECT_FALSE(first.contains(QStringLiteral("Sub Total")));
    EXPECT_TRUE(second.contains(QStringLiteral("$66.00")));
    // The column headings repeat at the top of the second page.
    EXPECT_TRUE(second.contains(QStringLiteral("L Status        Product ID Description")));
}

TEST(PurchaseOrderLists, EachReportAsItsColumnsGiveIt) {
    struct Case {
        const char* fixture;
        bool sku;
        void (clsKorvRpts::*run)(const QString&, const QString&);
    };
    const Case cases[] = {
        {"outstanding-pos.txt", false, &clsKorvRpts::RptOutstandingPOs},
        {"pos-summary.txt", false, &clsKorvRpts::RptPOs},
        {"pos-summary-sku.txt", true, &clsKorvRpts::RptPOs},
        {"received-pos.txt", false, &clsKorvRpts::RptReceivedPOs},
        {"received-pos-sku.txt", true, &clsKorvRpts::RptReceivedPOs},
        {"products-pos.txt", false, &clsKorvRpts::RptProdPOs},
    };
    for (const Case& c : cases) {
        PurchaseRig rig;
        // The member pointer is called on the rig's reports object, with SkuMode already set.
        rig.reports.SkuMode = c.sku;
        (rig.reports.*c.run)(kFrom, kTo);
        EXPECT_TRUE(SameLines(FixtureLines(QLatin1String(c.fixture)), SavedReport(rig)))
            << c.fixture;
    }
}

// 29 lines of 1 at 1 plus order 9's line of 2 at 3 make its ordered total 35.
TEST(PurchaseOrderLists, AnOrderFooterAtTheFootOfAPageGoesOnOnTheNext) {
    PurchaseRig rig;
    // Order 9 gets lines enough that its footer's short rule and first total fit on the first
    // page and the rest goes on below the headings of the second.
    rig.Exec(QStringLiteral(
        "INSERT INTO [Purchase Order Details] (PurchaseOrderID, ProductID, StatusID, "
        "UnitsOrdered, Cost) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
        "WHERE i < 29) SELECT 9, 2, 1, 1, 1 FROM n"));
    rig.reports.RptPOs(kFrom, kTo);
    ASSERT_EQ(rig.rig.state.PageCount(), 2);
    const QStringList first = rig.Rows(1);
    // Counted from the end of page 1: the sub total label stands sixth from last and its $35.00
    // fifth from last. Freight Charges then opens row 6 of page 2, under the repeated headings.
    EXPECT_TRUE(first.at(first.size() - 6).contains(QStringLiteral("Ordered Sub Total")));
    EXPECT_EQ(first.at(first.size() - 5), u"R               $35.00|");
    const QStringList second = rig.Rows(2);
    EXPECT_TRUE(second.at(6).contains(QStringLiteral("Freight Charges")));
}

TEST(PurchaseOrderLists, ABadDateShowsTheErrorBeforeAnything) {
    PurchaseRig rig;
    // An empty start date must give one error box before any page is spooled.
    rig.reports.RptReceivedPOs(QString(), kTo);
    ASSERT_EQ(rig.messages.messages.size(), 1u);
    EXPECT_TRUE(rig.messages.Last().startsWith(QStringLiteral("Error: ")));
    EXPECT_EQ(rig.rig.state.PageCount(), 0);
}

namespace {

// Order 20 of 10-Mar-26 with the lines of the case, each received in full.
struct ChargedOrderRig : ReportRig {
    // The freight and the rate are spliced into the SQL as text, and order.lines supplies the rest
    // of the INSERT after the column list. The UPDATE then ties every line in the table to order
    // 20 and product 1, which holds only because this rig inserts no other lines.
    explicit ChargedOrderRig(const ChargedPurchaseOrder& order) {
        Exec(QStringLiteral("INSERT INTO [Suppliers] (SupplierID, SupplierName) VALUES "
                            "(4, 'Acme')"));
        Exec(QStringLiteral("INSERT INTO [Products] (ProductID, ProductName) VALUES (1, 'Tack')"));
        Exec(QStringLiteral("INSERT INTO [Purchase Orders] (PurchaseOrderID, SupplierID, "
                            "OrderDate, POFreightCharge, POSalesTaxRate) VALUES "
                            "(20, 4, '2026-03-10 09:00:00', %1, %2)")
                 .arg(QLatin1String(order.freight), QLatin1String(order.rate)));
        Exec(QStringLiteral("INSERT INTO [Purchase Order Details] (UnitsOrdered, Cost) ") +
             QLatin1String(order.lines));
        Exec(QStringLiteral("UPDATE [Purchase Order Details] SET PurchaseOrderID = 20, "
                            "ProductID = 1, StatusID = 2, UnitsReceived = UnitsOrdered"));
        // Each line is received in full, at its cost, by one stock row.
        Exec(QStringLiteral(
            "INSERT INTO [Stock] (SourceTypeID, ProductID, OrderID, OrderDetailID, StockDate, "
            "Cost, Units) SELECT 2, ProductID, PurchaseOrderID, POrderDetailID, "
            "'2026-03-10 12:00:00', Cost, UnitsOrdered FROM [Purchase Order Details]"));
    }
};

// A footer row as a person reads it: its label and its figure, the blanks between them closed.
QString FooterRow(const QString& label, const char* figure, bool money = true) {
    // For example, ("Total", "1.23") gives "Total $1.23", and with money false the figure follows
    // the label without "$". Rows are compared after simplified(), so the single spaces match
    // however wide the columns are.
    return label + u' ' + (money ? QStringLiteral("$") : QString()) + QLatin1String(figure);
}

} // namespace

// Every document and list of an order whose lines or freight carry fractions of a cent, or whose
// rate has more than two places, prints the figures the order is charged, as its pane shows them.
TEST(PurchaseOrderFigures, EveryReportPrintsWhatTheOrderIsCharged) {
    for (const ChargedPurchaseOrder& c : kChargedPurchaseOrders) {
        SCOPED_TRACE(c.lines);
        // The tax label shows the rate as the order's pane shows it, which may differ from the
        // stored text.
        const QString taxes = QStringLiteral("Taxes @ %1 %").arg(QLatin1String(c.shownRate));
        const QString rate = QStringLiteral("PO Tax Rate (%)");
        const QString freightBeside = QStringLiteral("With: PO Freight Charges");
        // Reports 14 and 15 share this footer.
        const QStringList document = {
            FooterRow(QStringLiteral("Sub Total"), c.subTotal),
            FooterRow(QStringLiteral("PO Freight Charges"), c.shownFreight),
            FooterRow(taxes, c.tax), FooterRow(QStringLiteral("Total"), c.total)};
        const struct {
            qint16 report;
            QStringList footer;
        } reports[] = {
            {7,
             {FooterRow(QStringLiteral("Ordered Sub Total"), c.subTotal),
              FooterRow(freightBeside, c.shownFreight), FooterRow(rate, c.shownRate, false)}},
            {11, {FooterRow(QStringLiteral("Ordered Sub Total"), c.subTotal)}},
            {14, document},
            {15, document},
            {16,
             {FooterRow(QStringLiteral("Ordered Sub Total"), c.subTotal),
              FooterRow(QStringLiteral("Freight Charges"), c.shownFreight), FooterRow(taxes, c.tax),
              FooterRow(QStringLiteral("Total"), c.total)}},
            {17,
             {FooterRow(QStringLiteral("Received Total"), c.subTotal),
              FooterRow(freightBeside, c.shownFreight), FooterRow(rate, c.shownRate, false)}},
            {18,
             {FooterRow(QStringLiteral("Received Total"), c.subTotal),
              FooterRow(freightBeside, c.shownFreight), FooterRow(rate, c.shownRate, false)}},
        };
        // One rig per order; every report runs on the same file.
        ChargedOrderRig rig(c);
        for (const auto& r : reports) {
            // The one-day range 10-Mar-26 holds the order's date, so the list reports take it in
            // as well.
            rig.reports.RunBuilder(r.report, QStringLiteral("20"), QStringLiteral("10-Mar-26"),
                                   QStringLiteral("10-Mar-26"));
            QStringList rows;
            // simplified() closes the runs of blanks so that rows compare with FooterRow's text.
            for (const QString& line : SavedReport(rig))
                rows << line.simplified();
            for (const QString& row : r.footer)
                EXPECT_TRUE(rows.contains(row))
                    << "report " << r.report << " lacks \"" << row.toStdString() << "\" in\n"
                    << rows.join(u'\n').toStdString();
        }
    }
}
