// Reports of products named in Japanese, Chinese and Korean, printed for a Japanese region: a name
// ends where its column ends by the columns it prints across, so the SKU, the serial number and
// the figures after it stand in their columns on every line.
#include "PrintColumns.h"
#include "QStringPrinting.h"
#include "SavedReport.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

const QString kDay = QStringLiteral("10-Mar-26");

struct Product {
    int id;
    QString name;
    QString sku;
    QString serial;
};

// Longer than any name column, and one narrow letter ahead of the wide ones, so that a wide
// letter straddles the end of a column of either parity.
const Product kProducts[] = {
    {1, QStringLiteral("A東京都渋谷区特製ステンレス鋼キッチン用品大型業務用セット"),
     QStringLiteral("JP-0001"), QStringLiteral("SN-JP-1")},
    {2, QStringLiteral("不锈钢保温杯 500ml"), QStringLiteral("CN-0002"), QStringLiteral("SN-CN-2")},
    {3, QStringLiteral("스테인리스 주방 칼 세트"), QStringLiteral("KR-0003"),
     QStringLiteral("SN-KR-3")},
    {4, QStringLiteral("Lamp"), QStringLiteral("EN-0004"), QStringLiteral("SN-EN-4")},
};

// A Japanese region, whose currency symbol is itself a wide letter.
struct JapaneseRegion {
    JapaneseRegion() { QLocale::setDefault(QLocale(QStringLiteral("ja_JP"))); }
    ~JapaneseRegion() { QLocale::setDefault(before); }
    const QLocale before;
};

struct WideLettersRig : ReportRig {
    explicit WideLettersRig(bool skuMode) {
        reports.SkuMode = skuMode;
        reports.InitReports(inventory.connectString, QLocale().currencySymbol().left(2));
        Exec(QStringLiteral(
            "INSERT INTO [Company Info] (CompanyID, CompanyName) VALUES (1, 'Korv Tools')"));
        Exec(QStringLiteral("INSERT INTO [Customers] (CustomerID, FirstName, LastName) VALUES "
                            "(41, 'Ann', 'Bell')"));
        Exec(QStringLiteral("INSERT INTO [Sales Orders] (OrderID, CustomerID, OrderDate, "
                            "FreightCharge, SalesTaxRate) VALUES "
                            "(701, 41, '2026-03-10 10:00:00', 0, 0)"));
        for (const Product& p : kProducts) {
            Exec(QStringLiteral("INSERT INTO [Products] (ProductID, ProductName, SerialNumber, "
                                "Cost, UnitPrice, UnitsInStock, UnitsOnOrder, Discontinued, "
                                "UserField1) VALUES (%1, '%2', '%3', 1, 1234.5, 7, 0, 0, '%4')")
                     .arg(p.id)
                     .arg(p.name, p.serial, p.sku));
            Exec(QStringLiteral("INSERT INTO [Sales Order Details] (OrderID, ProductID, "
                                "Quantity, UnitPrice) VALUES (701, %1, 2, 1234.5)")
                     .arg(p.id));
        }
    }
};

// What a line prints in the columns [from, from + count): a wide letter cut by either edge shows
// as "?", so a line whose letters do not keep to their columns cannot pass.
QString Cell(const QString& line, int from, int count) {
    QStringList columnTexts;
    for (qsizetype at = 0; at < line.size();) {
        const qsizetype start = at;
        const int columns = preview::PrintColumns(preview::NextCharacter(line, at));
        at = preview::AfterMarks(line, at);
        columnTexts << line.mid(start, at - start);
        if (columns == 2)
            columnTexts << QString(); // the second column of a wide letter
    }
    QString cell;
    for (int column = from; column < from + count; ++column) {
        const bool cutAtStart =
            column == from && column < columnTexts.size() && columnTexts[column].isEmpty();
        const bool cutAtEnd = column == from + count - 1 && column + 1 < columnTexts.size() &&
                              columnTexts[column + 1].isEmpty() && !columnTexts[column].isEmpty();
        if (cutAtStart || cutAtEnd)
            cell += u'?';
        else if (column < columnTexts.size())
            cell += columnTexts[column];
    }
    return cell;
}

// The columns a heading's words start at on the heading line.
int ColumnOf(const QString& headings, const QString& words) {
    const qsizetype at = headings.indexOf(words);
    return at < 0 ? -1 : preview::PrintColumns(QStringView(headings).left(at));
}

QStringList LinesWith(const QStringList& lines, const QString& text) {
    return lines.filter(text);
}

// The invoice prints each line's SKU, its name cut to 47 columns, and the quantity, unit price
// and line total at the columns of their headings.
TEST(WideLetters, TheInvoiceKeepsEveryColumnOfALineWhateverTheScriptOfItsName) {
    const JapaneseRegion region;
    WideLettersRig rig(true);
    rig.reports.RunBuilder(5, QStringLiteral("701"), kDay, kDay);
    ASSERT_TRUE(rig.messages.messages.empty()) << rig.messages.Last().toStdString();
    const QStringList saved = SavedReport(rig);
    const QString all = saved.join(u'\n');
    const QStringList headings = LinesWith(saved, QStringLiteral("Line Total"));
    ASSERT_EQ(headings.size(), 1) << all.toStdString();
    const int name = ColumnOf(headings[0], QStringLiteral(" Product Name"));
    const int quantityEnd = ColumnOf(headings[0], QStringLiteral(" Quantity")) + 9;
    const int lineEnd = preview::PrintColumns(headings[0]);
    const QString names[] = {
        QStringLiteral(" A東京都渋谷区特製ステンレス鋼キッチン用品大型 "),
        QStringLiteral(" 不锈钢保温杯 500ml                            "),
        QStringLiteral(" 스테인리스 주방 칼 세트                       "),
        QStringLiteral(" Lamp                                          "),
    };
    for (int i = 0; i < 4; ++i) {
        const QStringList lines = LinesWith(saved, kProducts[i].sku);
        ASSERT_EQ(lines.size(), 1) << all.toStdString();
        const QString& line = lines[0];
        SCOPED_TRACE(line.toStdString());
        EXPECT_EQ(Cell(line, 0, name).trimmed(), kProducts[i].sku);
        EXPECT_EQ(Cell(line, name, 47), names[i]);
        EXPECT_EQ(Cell(line, name + 47, quantityEnd - name - 47).trimmed(), QStringLiteral("2"));
        EXPECT_EQ(Cell(line, lineEnd - 33, 33).simplified(),
                  QStringLiteral("\uFFE51234.50 \uFFE52469.00"));
        EXPECT_EQ(preview::PrintColumns(line), lineEnd);
    }
}

// The product list prints each name cut to its 27 columns, the serial number after it, and the
// figures at the columns of their headings.
TEST(WideLetters, TheProductListKeepsTheSerialNumberAndTheFiguresInTheirColumns) {
    const JapaneseRegion region;
    WideLettersRig rig(false);
    rig.reports.RunBuilder(13, QString(), kDay, kDay);
    ASSERT_TRUE(rig.messages.messages.empty()) << rig.messages.Last().toStdString();
    const QStringList saved = SavedReport(rig);
    const QString all = saved.join(u'\n');
    const QStringList headings = LinesWith(saved, QStringLiteral("Serial Number"));
    ASSERT_EQ(headings.size(), 1) << all.toStdString();
    const int description = ColumnOf(headings[0], QStringLiteral(" Description"));
    const int serial = ColumnOf(headings[0], QStringLiteral(" Serial Number"));
    const int lineEnd = preview::PrintColumns(headings[0]);
    ASSERT_EQ(serial - description, 27) << headings[0].toStdString();
    const QString names[] = {
        QStringLiteral(" A東京都渋谷区特製ステンレ "),
        QStringLiteral(" 不锈钢保温杯 500ml        "),
        QStringLiteral(" 스테인리스 주방 칼 세트   "),
        QStringLiteral(" Lamp                      "),
    };
    for (int i = 0; i < 4; ++i) {
        const QStringList lines = LinesWith(saved, kProducts[i].serial);
        ASSERT_EQ(lines.size(), 1) << all.toStdString();
        const QString& line = lines[0];
        SCOPED_TRACE(line.toStdString());
        EXPECT_EQ(Cell(line, description, 27), names[i]);
        EXPECT_EQ(Cell(line, serial, 18).trimmed(), kProducts[i].serial);
        EXPECT_EQ(Cell(line, lineEnd - 44, 44).simplified(), QStringLiteral("\uFFE51234.50 0 7"));
        EXPECT_EQ(preview::PrintColumns(line), lineEnd);
    }
}

} // namespace
