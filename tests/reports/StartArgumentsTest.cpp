/*
 * Tests how the report program starts: splitting a command line into words, reading those words
 * into start arguments, finding an edition and its settings, and StartReportProgram, which either
 * refuses a line or runs a report. Each refused line gives a null result and one critical "Invalid
 * arguments." box. Report numbers 26 and -1 are read but run nothing and show nothing. The
 * settings tests write values first through korv::WriteSetting or korv::OpenSettingsOf, then read
 * them back through the edition. The last test starts the built program as its own process, so
 * that Qt's handling of the command line is part of what is tested.
 */
#include "StartArguments.h"
#include "AppSettings.h"
#include "HeldToFileRights.h"
#include "Inventory.h"
#include "QStringPrinting.h"
#include "RecordingMessages.h"
#include "ReportProgram.h"
#include "TestFolder.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {} // namespace

TEST(SplitCommandLine, RunsOfBlanksAndTabsCountAsOneSeparator) {
    // The leading tab and blank make an empty first word, while the trailing run makes no empty
    // last word. Quotes do not join words: "b c" splits into "b and c".
    EXPECT_EQ(SplitCommandLine(QStringLiteral("\t a  \t\"b c\"  ")),
              (QStringList{QString(), QStringLiteral("a"), QStringLiteral("\"b"),
                           QStringLiteral("c\"")}));
    // An empty line still gives one word, the empty string, never an empty list.
    EXPECT_EQ(SplitCommandLine(QString()), QStringList{QString()});
    // Beyond ten words the walk stops.
    EXPECT_EQ(SplitCommandLine(QStringLiteral("1 2 3 4 5 6 7 8 9 10 11 12")).size(), 11);
}

// One row of the table below: the raw line, whether it must be accepted, and the report number
// expected when it is.
struct LineCase {
    const char* line;
    bool accepted;
    qint16 reportNumber;
};

// Only six or eight words are accepted, so 7, 9 and 11 words are refused. The edition word must be
// lower-case tov01 or tov02. The report number reads its leading digits and reads letters as 0. A
// half rounds to even, so 2.5 gives 2 and 3.5 gives 4. A value past qint16, such as 99999 or 1e9,
// is refused rather than wrapped.
TEST(ReadStartArguments, TheCommandLineTable) {
    const LineCase cases[] = {
        {"", false, 0},
        {"39 Pro tov02 $ 13 0 05-Jan-26", false, 0},                 // 7 words
        {"39 Pro tov02 $ 13 0 05-Jan-26 31-Jan-26 x y z", false, 0}, // 11 words
        {"39 Pro tov02 $ 13 0 05-Jan-26 31-Jan-26 x", false, 0},     // 9 words
        {"39 Pro TOV02 $ 13 0", false, 0},                           // capitals
        {"39 Pro tov03 $ 13 0", false, 0},
        {"39\tPro \t tov02   $\t13  0  05-Jan-26\t\t31-Jan-26 ", true, 13}, // tabs, runs
        {"39 Pro tov02 $ 5 7", true, 5},                                    // dates left empty
        {"39 Pro tov02 $ abc 0", true, 0},                                  // letters read 0
        {"39 Pro tov02 $ 2.5 0", true, 2},                                  // half to even
        {"39 Pro tov02 $ 3.5 0", true, 4},
        {"39 Pro tov02 $ 12abc 0", true, 12},
        {"39 Pro tov02 $ 26 0", true, 26},    // accepted; runs nothing
        {"39 Pro tov02 $ -1 0", true, -1},    // likewise
        {"39 Pro tov02 $ 99999 0", false, 0}, // beyond 16 bits: never some other report
        {"39 Pro tov02 $ 1e9 0", false, 0},
        {"39 Pro tov01 $ 13 0", true, 13},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.line);
        const auto arguments = ReadStartArguments(QString::fromUtf8(c.line));
        ASSERT_EQ(arguments.has_value(), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(arguments->reportNumber, c.reportNumber);
        }
    }
}

// Dates are brought to one form: "5-jan-26" becomes "05-Jan-26" and "2026-01-31" becomes
// "31-Jan-26". The currency and record ID words pass through as written.
TEST(ReadStartArguments, WordsAndDates) {
    const auto eight =
        ReadStartArguments(QStringLiteral("39 Pro tov02 EUR 24 7abc 5-jan-26 2026-01-31"));
    ASSERT_TRUE(eight);
    EXPECT_EQ(eight->currency, u"EUR");
    EXPECT_EQ(eight->recordID, u"7abc"); // handed on unchanged
    EXPECT_EQ(eight->dateFrom, u"05-Jan-26");
    EXPECT_EQ(eight->dateTo, u"31-Jan-26");
    const auto noDate = ReadStartArguments(QStringLiteral("39 Pro tov02 $ 0 1 soon 31-Jan-26"));
    ASSERT_TRUE(noDate);
    EXPECT_EQ(noDate->dateFrom, u"soon"); // refused later by the builder's conversion
    const auto six = ReadStartArguments(QStringLiteral("39 Pro tov02 $ 5 7"));
    ASSERT_TRUE(six);
    EXPECT_EQ(six->dateFrom, QString());
    EXPECT_EQ(six->dateTo, QString());
}

// Edition keys map to a spool base and a settings name. The lookup is case-sensitive, so "Tov02"
// finds nothing.
TEST(Editions, EachSelectsItsSpoolSettingsAndSuffix) {
    const Edition* basic = FindEdition(QStringLiteral("tov01"));
    const Edition* pro = FindEdition(QStringLiteral("tov02"));
    ASSERT_TRUE(basic && pro);
    EXPECT_STREQ(basic->spoolBase, "z$_abc01");
    EXPECT_STREQ(basic->settingsName, "Korvane Basic");
    EXPECT_STREQ(pro->spoolBase, "z$_abc02");
    EXPECT_STREQ(pro->settingsName, "Korvane Pro");
    EXPECT_EQ(FindEdition(QStringLiteral("Tov02")), nullptr);

    // Basic's path goes into the settings named "Korvane Basic", while Pro's goes through the
    // default WriteSetting. Reading each back shows that every edition reads its own settings.
    korv::OpenSettingsOf(QStringLiteral("Korvane Basic"))
        ->setValue(QStringLiteral("Startup/Database"), QStringLiteral("/x/basic.tov01a"));
    korv::WriteSetting(QStringLiteral("Startup"), QStringLiteral("Database"),
                       QStringLiteral("/x/pro.tov02a"));
    QString failure;
    EXPECT_EQ(InventoryPathSetting(*basic, failure), u"/x/basic.tov01a");
    EXPECT_EQ(InventoryPathSetting(*pro, failure), u"/x/pro.tov02a");
    // Both reads succeed, so the failure text stays empty.
    EXPECT_EQ(failure, u"");
}

// SKU mode needs the path to end in the edition's key followed by "a", ignoring case. Another
// edition's ending, a bare key, or an empty path all give false.
TEST(Editions, SkuModeFollowsThePathsEnding) {
    const Edition& pro = *FindEdition(QStringLiteral("tov02"));
    const Edition& basic = *FindEdition(QStringLiteral("tov01"));
    EXPECT_TRUE(IsSkuMode(QStringLiteral("/data/shop.tov02a"), pro));
    EXPECT_TRUE(IsSkuMode(QStringLiteral("/data/SHOP.TOV02A"), pro));
    EXPECT_FALSE(IsSkuMode(QStringLiteral("/data/shop.tov02"), pro));
    EXPECT_FALSE(IsSkuMode(QString(), pro));
    EXPECT_FALSE(IsSkuMode(QStringLiteral("/data/shop.tov01a"), pro));
    EXPECT_TRUE(IsSkuMode(QStringLiteral("/data/shop.tov01a"), basic));
}

TEST(StartReportProgram, RefusedLinesShowInvalidArgumentsAndEnd) {
    for (const char* line :
         {"", "39 Pro TOV02 $ 13 0", "39 Pro tov02 $ 13 0 05-Jan-26", "39 Pro tov02 $ 99999 0"}) {
        // A new recorder for each line, so the count of one box belongs to that line alone.
        RecordingMessages messages;
        EXPECT_EQ(StartReportProgram(QString::fromUtf8(line), TestFolder(QStringLiteral("spool"))),
                  nullptr);
        ASSERT_EQ(messages.messages.size(), 1u) << line;
        EXPECT_EQ(messages.Last(), u"Invalid arguments.");
        EXPECT_EQ(messages.messages[0].icon, korv::MessageIcon::Critical);
    }
}

// A settings file that cannot be read is named as what keeps the report from its inventory.
TEST(StartReportProgram, ASettingsFileThatCannotBeReadIsNamed) {
    const TestInventory inventory = MakeTestInventory();
    ASSERT_TRUE(
        korv::WriteSetting(QStringLiteral("Startup"), QStringLiteral("Database"), inventory.path));
    const QString file = korv::OpenSettings()->fileName();
    // Written anew from outside, so that the program reads it again rather than what it kept.
    QFile outside(file);
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write("[Startup]\nDatabase=" + QFile::encodeName(inventory.path) + "\n[Other]\nx=1\n");
    outside.close();
    // With every permission removed, the settings file cannot be read, and the program must name
    // it.
    QFile(file).setPermissions(QFileDevice::Permissions());
    RecordingMessages messages;
    {
        HeldToFileRights rights;
        EXPECT_EQ(StartReportProgram(QStringLiteral("39 Pro tov02 $ 13 0"),
                                     TestFolder(QStringLiteral("spool"))),
                  nullptr);
    }
    // Owner read and write are given back after the block, so that later tests can use and remove
    // the file.
    QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(messages.Texts(), QStringList{"Error: The settings file '" + file +
                                            "' cannot be read, so the report cannot tell which "
                                            "inventory to read."});
}

// 26 and -1 pass the reader (see the table) but match no report. The result is null with no box,
// unlike a refused line.
TEST(StartReportProgram, NumbersOutsideTheCatalogueRunNothingAndSayNothing) {
    for (const char* line : {"39 Pro tov02 $ 26 0", "39 Pro tov02 $ -1 0"}) {
        RecordingMessages messages;
        EXPECT_EQ(StartReportProgram(QString::fromUtf8(line), TestFolder(QStringLiteral("spool"))),
                  nullptr);
        EXPECT_TRUE(messages.messages.empty()) << line;
    }
}

// Random words, lengths and characters: each line is refused or runs a report, and the run
// always comes to an end.
TEST(StartReportProgram, ThousandRandomCommandLines) {
    const TestInventory inventory = MakeTestInventory();
    korv::WriteSetting(QStringLiteral("Startup"), QStringLiteral("Database"), inventory.path);
    const QString spoolDir = TestFolder(QStringLiteral("spool"));
    // A fixed seed makes the thousand lines the same on every run.
    QRandomGenerator random(24);
    const QStringList pieces = {
        QStringLiteral("39"),    QStringLiteral("Pro"),       QStringLiteral("tov02"),
        QStringLiteral("tov01"), QStringLiteral("$"),         QStringLiteral("13"),
        QStringLiteral("0"),     QStringLiteral("05-Jan-26"), QStringLiteral("-1"),
        QStringLiteral("1e9"),   QStringLiteral("\""),        QStringLiteral("6")};
    int refused = 0;
    for (int i = 0; i < 1000; ++i) {
        QString line;
        // From 0 to 11 words, which covers refused word counts as well as the accepted six and
        // eight.
        const int words = static_cast<int>(random.bounded(12));
        for (int w = 0; w < words; ++w) {
            if (random.bounded(2)) {
                line += pieces[random.bounded(static_cast<int>(pieces.size()))];
            } else {
                // Up to seven random UTF-16 units in 1..0xFFFE, since the upper bound is excluded.
                for (int c = static_cast<int>(random.bounded(8)); c > 0; --c)
                    line += QChar(static_cast<char16_t>(random.bounded(1, 0xFFFF)));
            }
            // Three separators in four are a blank, the rest a tab and a blank, to exercise
            // separator runs.
            line += random.bounded(4) ? QStringLiteral(" ") : QStringLiteral("\t ");
        }
        RecordingMessages messages;
        const auto run = StartReportProgram(line, spoolDir);
        if (messages.Texts().contains(QStringLiteral("Invalid arguments.")))
            ++refused;
        // The preview of an accepted line is closed before the next line starts.
        if (run)
            run->ClosePreview();
    }
    // Both outcomes must occur, so the mix of pieces reaches refused lines as well as accepted
    // ones.
    EXPECT_GT(refused, 0);
    EXPECT_LT(refused, 1000);
}

// The report program itself: every word of its command line is the report's, none is taken
// by Qt. Each line runs report 26, which runs nothing, so the program ends at once and quietly;
// a word lost to Qt would leave six or seven words, refused with a box that never closes.
TEST(ReportProgram, EveryWordIsTheReportsNoneIsQts) {
    const QStringList lines[] = {
        {"39", "Pro", "tov02", "$", "26", "0", "-platform", "x"},
        {"39", "Pro", "tov02", "$", "26", "0", "-reverse", "01-Jan-26"},
        {"39", "Pro", "tov02", "$", "26", "0", "-style=x", "01-Jan-26"},
    };
    for (const QStringList& words : lines) {
        SCOPED_TRACE(words.join(u' ').toStdString());
        QProcess program;
        // KOVIRPT_PATH is the built program's path, handed in at compile time.
        program.start(QStringLiteral(KOVIRPT_PATH), words);
        ASSERT_TRUE(program.waitForStarted());
        const bool ended = program.waitForFinished(60000);
        // A program still running after sixty seconds is killed, so a box left open cannot hang
        // the test run.
        if (!ended)
            program.kill();
        EXPECT_TRUE(ended);
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        // Exit code 0 together with a normal exit is what report 26 gives when it ends quietly.
        EXPECT_EQ(program.exitCode(), 0);
    }
}
