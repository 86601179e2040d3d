// Reports whose cells hold a long SKU and figures as wide as their columns or wider: the SKU is
// a text, cut to its column as texts are, and a figure printed whole keeps a blank from the
// cell beside it.
#include "SavedReport.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const QString kDay = QStringLiteral("10-Mar-26");
const QString kSku = QStringLiteral("AB123456789012");

struct WideRig : ReportRig {
    WideRig() {
        reports.SkuMode = true;
        Exec(QStringLiteral(
            "INSERT INTO [Company Info] (CompanyID, CompanyName) VALUES (1, 'Korv Tools')"));
        Exec(QStringLiteral("INSERT INTO [Suppliers] (SupplierID, SupplierName) VALUES "
                            "(4, 'Acme')"));
        Exec(QStringLiteral("INSERT INTO [Customers] (CustomerID, FirstName, LastName) VALUES "
                            "(41, 'Ann', 'Bell')"));
        Exec(QStringLiteral("INSERT INTO [Products] (ProductID, ProductName, SerialNumber, Cost, "
                            "UnitPrice, UnitsInStock, UnitsOnOrder, Discontinued, UserField1) "
                            "VALUES (1, 'Lamp', 'L-1', 12345678901234.56, 12345678901234.56, 1, "
                            "11, 0, '%1')")
                 .arg(kSku));
        Exec(QStringLiteral("INSERT INTO [Sales Orders] (OrderID, CustomerID, OrderDate, "
                            "FreightCharge, SalesTaxRate) VALUES "
                            "(701, 41, '2026-03-10 10:00:00', 0, 0)"));
        Exec(QStringLiteral("INSERT INTO [Sales Order Details] (OrderID, ProductID, Quantity, "
                            "UnitPrice) VALUES (701, 1, 1, 12345678901234.56)"));
        Exec(
            QStringLiteral("INSERT INTO [Purchase Orders] (PurchaseOrderID, SupplierID, OrderDate, "
                           "Filled, POFreightCharge, POSalesTaxRate) VALUES "
                           "(7, 4, '2026-03-10 10:00:00', 0, 0, 0)"));
        // An open line whose cost is wider than its column, and one whose line total is exactly
        // as wide as its own.
        Exec(QStringLiteral(
            "INSERT INTO [Purchase Order Details] (PurchaseOrderID, ProductID, "
            "StatusID, UnitsOrdered, UnitsReceived, Cost) VALUES "
            "(7, 1, 2, 1, 0, 12345678901234.56), (7, 1, 2, 10, 0, 12345678901234.5)"));
    }
};

// Each place where the text stands in a line, with what comes before it there.
QStringList Before(const QStringList& lines, const QString& text) {
    QStringList found;
    for (const QString& line : lines)
        for (qsizetype at = line.indexOf(text); at >= 0; at = line.indexOf(text, at + 1))
            found << (at == 0 ? QStringLiteral("(line start)") : QString(line.at(at - 1)));
    return found;
}

TEST(WideCells, ALongSkuIsCutAsATextAndAWholeFigureKeepsABlankBesideIt) {
    const struct {
        qint16 report;
        const char* id;
    } reports[] = {{0, "41"}, {5, "701"}, {7, ""}, {13, ""}, {14, "7"}, {15, "7"}, {16, ""}};
    for (const auto& r : reports) {
        SCOPED_TRACE(r.report);
        WideRig rig;
        rig.reports.RunBuilder(r.report, QString::fromLatin1(r.id), kDay, kDay);
        EXPECT_TRUE(rig.messages.messages.empty()) << rig.messages.Last().toStdString();
        const QStringList saved = SavedReport(rig);
        EXPECT_TRUE(Before(saved, kSku).isEmpty()) << saved.join(u'\n').toStdString();
        const QStringList skus = Before(saved, kSku.left(6));
        EXPECT_FALSE(skus.isEmpty()) << saved.join(u'\n').toStdString();
        EXPECT_EQ(skus, QStringList(skus.size(), QStringLiteral(" ")))
            << saved.join(u'\n').toStdString();
        for (const QString& figure :
             {QStringLiteral("$12345678901234.56"), QStringLiteral("$12345678901234.50"),
              QStringLiteral("$123456789012345.00")}) {
            const QStringList before = Before(saved, figure);
            for (const QString& b : before)
                EXPECT_TRUE(b == u" " || b == u"(line start)")
                    << figure.toStdString() << " after '" << b.toStdString() << "'\n"
                    << saved.join(u'\n').toStdString();
        }
    }
}

} // namespace
