/*
 * Tests for the preview spool. Pages are written through PageModel into a SpoolFile, then read
 * back by their stored offsets with SpoolReader or ReadPageRecords and turned into readable lines
 * by DrawnOnPage. Each test builds its own SpoolRig or SpoolFile in a TestFolder, and a page must
 * be started and ended before its offset and records are read. The tests also cover resets that
 * meet spools of other runs, values that look like tags, texts with line breaks, and ValDecimal's
 * parsing.
 */
#include "RecordingMessages.h"
#include "SpoolRig.h"

#include <QDir>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace preview;

namespace {

// A fixed date for every StartPage, so the header's entries do not depend on the day the tests
// run.
const QString kDate = QStringLiteral("14-Dec-26");

// A page with one body text, closed by the ordinary footer.
void WritePage(SpoolRig& rig, int page, const QString& body) {
    rig.model.StartPage(rig.model.PageTitle, kDate);
    rig.model.DrawTextLeft(1.0f, 2.0f, body, 8, false);
    // The page number is passed as the footer's middle text, which the round-trip test expects
    // drawn bold at 5622,15365.7.
    rig.model.EndPage(QString(), QString::number(page), QString(), page);
}

// Spool names are the spool's own name, a dash and a process id, so the reset test can plant
// spools that seem to belong to other runs.
QString SpoolName(qint64 pid) {
    return QStringLiteral("z$_abc02-%1.dat").arg(pid);
}

// One PageStart tag line is enough to make the file look like a spool. A failed ASSERT here only
// returns from this helper.
void Touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(TagText(RecordKind::PageStart).toUtf8() + "\r\n");
}

TEST(SpoolFile, ThreePagesRoundTripAndEachPageIsFoundByItsOffset) {
    SpoolRig rig;
    rig.model.PageTitle = QStringLiteral("Stock List");
    for (int page = 1; page <= 3; ++page)
        WritePage(rig, page, QStringLiteral("body of page %1").arg(page));

    const QStringList offsets = rig.spool.PageOffsets();
    ASSERT_EQ(offsets.size(), 5);
    EXPECT_EQ(offsets[1], u"0");
    const QByteArray bytes = rig.FileBytes();
    EXPECT_EQ(offsets[4].toLongLong(), bytes.size());
    for (int page = 1; page <= 3; ++page) {
        EXPECT_TRUE(bytes.mid(offsets[page].toLongLong())
                        .startsWith(TagText(RecordKind::PageStart).toUtf8() + "\r\n"))
            << page;
        const QStringList drawn = DrawnOnPage(rig.spool, page);
        EXPECT_TRUE(drawn.contains(QStringLiteral("left 567,1134 8 'body of page %1'").arg(page)))
            << drawn.join(u'\n').toStdString();
        EXPECT_TRUE(drawn.contains(QStringLiteral("centred 5622,15365.7 8b '%1'").arg(page)))
            << drawn.join(u'\n').toStdString();
        EXPECT_EQ(drawn.filter(QStringLiteral("body of page")).size(), 1);
    }
    // Once the last page ends, the state lists all three pages with the first one current, and the
    // spool's writer is closed.
    EXPECT_EQ(rig.state.Pages(), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(rig.state.CurrentIndex(), 0);
    EXPECT_FALSE(rig.spool.SpoolOpen());
}

TEST(SpoolFile, AReaderJumpsToItsPageAndCountsFromThere) {
    SpoolRig rig;
    for (int page = 1; page <= 3; ++page)
        WritePage(rig, page, QString());
    SpoolReader reader(rig.spool);
    // Seeking to page 3 leaves the counter at 2, the pages before it. Reading that page's
    // PageStart record raises it to 3.
    ASSERT_TRUE(reader.SeekToPage(3));
    EXPECT_EQ(reader.PageCounter(), 2);
    SpoolRecord record;
    ASSERT_TRUE(reader.Next(record));
    EXPECT_EQ(record.kind, RecordKind::PageStart);
    EXPECT_EQ(reader.PageCounter(), 3);
    EXPECT_FALSE(reader.SeekToPage(5)) << "no offset is stored for a page not begun";

    // While the first reader exists, a second one on the same spool reports busy and does not
    // open.
    SpoolReader second(rig.spool);
    EXPECT_TRUE(second.IsBusy());
    EXPECT_FALSE(second.IsOpen());
}

// ReadPageRecords skips the untagged stray line. The TextLeft record whose value equals the
// PageEnd tag keeps it as a value and does not end the page, so the result holds only that record.
TEST(SpoolFile, LinesThatAreNoTagAreSkippedAndAValueEqualToATagStaysAValue) {
    SpoolRig rig;
    rig.spool.WriteRecord(RecordKind::PageStart);
    rig.spool.WriteSpool(QStringLiteral("stray line"));
    rig.spool.WriteRecord(RecordKind::TextLeft, TagText(RecordKind::PageEnd));
    rig.spool.WriteRecord(RecordKind::PageEnd);
    const auto records = ReadPageRecords(rig.spool, 1);
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 1u);
    EXPECT_EQ(records->front().kind, RecordKind::TextLeft);
    EXPECT_EQ(records->front().Value(0), TagText(RecordKind::PageEnd));
}

TEST(SpoolFile, ATextWithALineBreakIsSpooledAsItsFirstLineOnly) {
    SpoolRig rig;
    rig.model.StartPage(rig.model.PageTitle, kDate);
    // A text that tries to slip its own tag lines into the spool. Only "Acme", before the first
    // break, is written, so "forged" never reaches the file.
    const QString forged = "Acme\r\n" + TagText(RecordKind::PageEnd) + "\r\n" +
                           TagText(RecordKind::TextLeft) + "\r\nforged";
    rig.model.DrawTextLeft(1.0f, 2.0f, forged, 8, false);
    rig.model.DrawTextLeft(1.0f, 2.5f, QStringLiteral("Bolt\nNut"), 8, false);
    rig.model.DrawTextLeft(1.0f, 3.0f, QStringLiteral("Washer\rSpring"), 8, false);
    rig.model.DrawTextLeft(1.0f, 3.5f, QStringLiteral("Gr\u00FC\u00DFe \u20AC5\nforged"), 8, false);
    rig.model.DrawTextLeft(1.0f, 4.0f, QStringLiteral("Caf\u00E9"), 8, false);
    rig.model.EndPage(QString(), QStringLiteral("1"), QString(), 1);

    // The header's three entries come first.
    const QStringList bodies = DrawnOnPage(rig.spool, 1).mid(3, 5);
    // Breaks made of \r\n, \n or \r alone all cut the text. Non-ASCII letters and the euro sign
    // survive the trip, and y 2.5 scales to 1417.5.
    EXPECT_EQ(bodies, (QStringList{"left 567,1134 8 'Acme'", "left 567,1417.5 8 'Bolt'",
                                   "left 567,1701 8 'Washer'",
                                   QStringLiteral("left 567,1984.5 8 'Gr\u00FC\u00DFe \u20AC5'"),
                                   QStringLiteral("left 567,2268 8 'Caf\u00E9'")}));
    EXPECT_FALSE(rig.FileBytes().contains("forged"));
}

// ValDecimal accepts a comma as the decimal point and rewrites it in its argument, so "12,5"
// becomes "12.5". Leading spaces and trailing letters are read past and the text is left as it is.
// An empty text gives 0.
TEST(SpoolFile, ValDecimalReadsCommaAndPointAlike) {
    const struct {
        QString text;
        float value;
        QString after;
    } cases[] = {
        {"12,5", 12.5f, "12.5"},
        {"963.9", 963.9f, "963.9"},
        {"", 0.0f, ""},
        {"  7.25x", 7.25f, "  7.25x"},
    };
    for (const auto& c : cases) {
        QString text = c.text;
        EXPECT_FLOAT_EQ(ValDecimal(text), c.value) << c.text.toStdString();
        EXPECT_EQ(text, c.after);
        EXPECT_FLOAT_EQ(ValDecimal(text), c.value) << "a second call reads the same";
    }
}

// A SpoolFile made without a folder has no SpoolDir until ResetSpool chooses one. That folder ends
// up with no read permission for group or others. A reset in a given folder starts with offsets
// "0","0" and leaves other .dat files alone.
TEST(SpoolFile, AFreshResetStartsEmptyAndDeletesNothing) {
    const QString folder = TestFolder(QStringLiteral("fresh"));
    Touch(folder + QStringLiteral("/other.dat"));
    SpoolFile spool(QStringLiteral("z$_abc02"));
    EXPECT_TRUE(spool.SpoolDir().isEmpty());
    SpoolFile here(QStringLiteral("z$_abc02"), folder);
    here.ResetSpool();
    EXPECT_EQ(here.PageOffsets(), (QStringList{"0", "0"}));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/other.dat")));
    spool.ResetSpool();
    EXPECT_FALSE(spool.SpoolDir().isEmpty());
    EXPECT_EQ(QFile::permissions(spool.SpoolDir()) &
                  (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
}

TEST(SpoolFile, AResetRemovesThisRunsSpoolAndLeavesAnotherRunsAlone) {
    const QString folder = TestFolder(QStringLiteral("shared"));
    // The parent process is alive for the whole test, so its spool stands for a run that is still
    // going and must survive the reset.
    const QString running = folder + u'/' + SpoolName(::getppid());
    // Beyond any process id the system hands out: a run that has ended.
    const QString ended = folder + u'/' + SpoolName(999999999);
    Touch(running);
    Touch(ended);

    SpoolRig rig(folder);
    WritePage(rig, 1, QStringLiteral("mine"));
    rig.spool.WriteRecord(RecordKind::PageStart); // the writer open in the middle of a page
    ASSERT_TRUE(rig.spool.SpoolOpen());
    // The reset closes the writer even in the middle of a page. It deletes this run's file and the
    // ended run's spool, and it starts the offsets again.
    rig.spool.ResetSpool();

    EXPECT_FALSE(rig.spool.SpoolOpen());
    EXPECT_FALSE(QFile::exists(rig.spool.FilePath()));
    EXPECT_TRUE(QFile::exists(running));
    EXPECT_FALSE(QFile::exists(ended));
    EXPECT_EQ(rig.spool.PageOffsets(), (QStringList{"0", "0"}));
}

} // namespace
