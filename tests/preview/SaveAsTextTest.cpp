/*
 * Tests SaveAsText, which turns a spool's records into a text file of lines ending in CR LF.
 * HandSpool writes records by hand through chained calls, and WriteThreePages uses it to build
 * three pages whose lines lack a left part, a right part or both, with a stray line and a grey
 * bar. The saved pages are compared with a fixture file. Other tests check refusals: an existing
 * file, a name ending in "-wal" beside it, a missing folder, and a spool still open for reading.
 */
#include "SaveAsText.h"
#include "ExpectedText.h"
#include "RecordingMessages.h"
#include "SpoolRig.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace preview;

namespace {

// Writes records into a spool by hand, as the page model would.
class HandSpool {
public:
    explicit HandSpool(SpoolFile& spool) : m_spool(spool) {}

    HandSpool& Page() { return Record(RecordKind::PageStart); }
    HandSpool& End() { return Record(RecordKind::PageEnd); }
    HandSpool& Left(const QString& text) { return Text(RecordKind::TextLeft, text); }
    HandSpool& Right(const QString& text) { return Text(RecordKind::TextRight, text); }
    HandSpool& Centred(const QString& text) { return Text(RecordKind::TextCentered, text); }
    HandSpool& Rule() { return Box(QString(), QStringLiteral("B")); }
    HandSpool& GreyBar() { return Box(QStringLiteral("8421504"), QStringLiteral("BF")); }
    // Writes a raw line outside any record, so the reader meets a line that is no tag.
    HandSpool& Stray(const QString& line) {
        m_spool.WriteSpool(line);
        return *this;
    }

private:
    HandSpool& Record(RecordKind kind) {
        m_spool.WriteRecord(kind);
        return *this;
    }
    // Each text comes after its font size, bold, Y and X records, always with the same values.
    HandSpool& Text(RecordKind kind, const QString& text) {
        m_spool.WriteRecord(RecordKind::SetFontSize, QStringLiteral("8"));
        m_spool.WriteRecord(RecordKind::SetFontBold, QStringLiteral("-1"));
        m_spool.WriteRecord(RecordKind::SetCurrentY, QStringLiteral("1134"));
        m_spool.WriteRecord(RecordKind::SetCurrentX, QStringLiteral("567"));
        m_spool.WriteRecord(kind, text);
        return *this;
    }
    // A box is a line record followed by six raw lines: four coordinates, a colour that is empty
    // for a rule, and a style.
    HandSpool& Box(const QString& color, const QString& style) {
        m_spool.WriteRecord(RecordKind::SetFillStyle, QStringLiteral("1"));
        m_spool.WriteRecord(RecordKind::SetFillColor, QStringLiteral("0"));
        m_spool.WriteRecord(RecordKind::LineRecord);
        for (const QString& value :
             {QStringLiteral("567"), QStringLiteral("5783.4"), QStringLiteral("11340"),
              QStringLiteral("6066.9"), color, style})
            m_spool.WriteSpool(value);
        return *this;
    }

    SpoolFile& m_spool;
};

// One page of the report to a line.
// clang-format off
void WriteThreePages(SpoolFile& spool) {
    HandSpool(spool)
        .Page().Rule().Left("Stock List").Right("14-Dec-26").Left("Name").Right("Price").Rule()
        .Left("Bolt").Right("$1.00")
        .Left("Nut")              // no right part
        .Left("").Right("$2.00")  // no left part
        .Left("")                 // neither
        .Stray("a line that is no tag")
        .GreyBar().Left("Washer").Right("$3.00")
        .Rule().Left("").Right("").Centred("1").End()
        .Page().Rule().Left("Stock List").Right("14-Dec-26").Rule().Left("Spring")
        .Rule().Left("* note").Right("Total: 9").Centred("2").End()
        .Page().Rule().Left("Invoice").Right("14-Dec-26").Rule()
        .Rule().Right("Sub Total $3.00").Centred("3").End();
    // The writer is closed so that SaveAsText can read the spool.
    spool.CloseWriter();
}
// clang-format on

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    // An unreadable file gives a marker text, so a failed comparison shows why.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

QStringList Lines(const QByteArray& bytes) {
    // The piece after the final CR LF is empty and is removed.
    QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

TEST(SaveAsText, WritesEveryPageAsTextLines) {
    SpoolRig rig;
    WriteThreePages(rig.spool);
    const QString path = TestFolder(QStringLiteral("saved")) + QStringLiteral("/Stock List.txt");
    int yields = 0;
    // The callback runs once for each page saved, so three pages give 3.
    ASSERT_TRUE(SaveAsText(rig.spool, path, [&] { ++yields; }));
    const QByteArray saved = ReadBytes(path);
    const QByteArray expected =
        ReadBytes(qEnvironmentVariable("KORV_SOURCE_DIR") +
                  QStringLiteral("/tests/fixtures/reports/save-as-text.txt"));
    // SameLines compares line by line, so a mismatch shows the differing line. The byte comparison
    // then checks the line ends.
    EXPECT_TRUE(SameLines(Lines(expected), Lines(saved)));
    EXPECT_EQ(saved, expected) << "every line ends in CR LF";
    EXPECT_EQ(yields, 3);
    // The folder holds only the saved file, with no hidden or other file left behind.
    EXPECT_EQ(QDir(TestFolder(QStringLiteral("saved"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{"Stock List.txt"});
}

// Nor is a name taken that the database engine would take for the file's log, and delete.
TEST(SaveAsText, AnExistingFileIsNeverReplacedNorANameOfItsLogTaken) {
    RecordingMessages messages;
    SpoolRig rig;
    WriteThreePages(rig.spool);
    const QString folder = TestFolder(QStringLiteral("existing"));
    const QString path = folder + QStringLiteral("/report.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("keep me");
    file.close();

    // The existing file keeps its bytes, one error is shown, and no other file appears.
    EXPECT_FALSE(SaveAsText(rig.spool, path));
    EXPECT_EQ(ReadBytes(path), "keep me");
    EXPECT_EQ(messages.Texts(), QStringList{"Error: The file '" + path + "' already exists."});
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"report.txt"});

    messages.messages.clear();
    // A name ending in "-wal" beside an existing file is refused with its own message, and no file
    // is made.
    EXPECT_FALSE(SaveAsText(rig.spool, path + "-wal"));
    EXPECT_EQ(messages.Texts(),
              QStringList{"Error: A file named '" + path +
                          "-wal' would be taken for the log of the file '" + path + "'."});
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"report.txt"});
}

TEST(SaveAsText, AFileThatCannotBeWrittenShowsAnError) {
    RecordingMessages messages;
    SpoolRig rig;
    WriteThreePages(rig.spool);
    const QString folder = TestFolder() + QStringLiteral("/no such folder");
    const QString path = folder + QStringLiteral("/report.txt");
    EXPECT_FALSE(SaveAsText(rig.spool, path));
    EXPECT_EQ(messages.Texts(),
              QStringList{"Error: The file '" + path + "' cannot be made, as its folder '" +
                          folder +
                          "' does not exist, so nothing was written. Choose a folder that "
                          "exists, and try again."});
}

TEST(SaveAsText, ASpoolBeingReadIsNotSavedAndSaysSo) {
    RecordingMessages messages;
    SpoolRig rig;
    WriteThreePages(rig.spool);
    // While a SpoolReader has the spool open, SaveAsText refuses with one message and makes no
    // file.
    SpoolReader renderer(rig.spool);
    const QString path = TestFolder(QStringLiteral("busy")) + QStringLiteral("/report.txt");
    EXPECT_FALSE(SaveAsText(rig.spool, path));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(messages.messages.size(), 1u);
}

TEST(SaveAsText, AReportFromThePageModelReadsAsItsLines) {
    SpoolRig rig;
    rig.model.CurrencySymbol = QStringLiteral("$");
    rig.model.PageTitle = QStringLiteral("Invoice # 5");
    rig.model.StartPage(rig.model.PageTitle, QStringLiteral("14-Dec-26"));
    int page = 1;
    int row = 1;
    rig.model.AddLine(page, row, PadRight(QStringLiteral("Bolt"), 80), rig.model.FormatMoney("2"),
                      false, 8);
    // Writes the totals footer that ends the page. Its received total is shown as money, $80.00,
    // in the saved lines.
    rig.model.EndPageReceivedPOTotals("80", "4.5", "6.5", 1);
    const QString path = TestFolder(QStringLiteral("model")) + QStringLiteral("/Invoice # 5.txt");
    ASSERT_TRUE(SaveAsText(rig.spool, path));
    const QStringList lines = Lines(ReadBytes(path));
    ASSERT_EQ(lines.size(), 8);
    // The right text follows the 80-column left text after one blank. The page's eight lines run
    // from the rule to the page number.
    EXPECT_EQ(lines[1], "Invoice # 5" + QString(80, u' ') + " 14-Dec-26");
    EXPECT_EQ(lines[2], PadRight(QStringLiteral("Bolt"), 80) + " $2.00");
    EXPECT_EQ(lines[4],
              " " + QString(60, u' ') + "Received Total      " + QString(14, u' ') + "$80.00");
    EXPECT_EQ(lines[7], u"1");
}

} // namespace
