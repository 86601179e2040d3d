/*
 * Tests the shared helpers for connect strings, error boxes, blanking zero values, naming status
 * and source codes, splitting paths, replacing text and reading the machine name. GetConnectString
 * and ZeroToEmpty take their QString by reference, so each of their tests checks both the returned
 * value and the argument it left behind.
 */
#include "SharedHelpers.h"
#include "AppFolders.h"
#include "BusyPointer.h"
#include "RecordingMessages.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

// GetConnectString trims the caller's string in place, and a blank path falls back to the default
// inventory file in the application's own folder.
TEST(GetConnectString, TrimsThePathInPlaceAndNamesTheDefaultInventoryWhenEmpty) {
    QString path = "  /shop/stock.tov02a ";
    EXPECT_EQ(GetConnectString(path), "DBQ=/shop/stock.tov02a;DRIVER={Microsoft Access Driver "
                                      "(*.mdb)}; UID=admin;PWD=8096;");
    EXPECT_EQ(path, "/shop/stock.tov02a");

    QString blank = "   ";
    EXPECT_EQ(GetConnectString(blank), "DBQ=" + QCoreApplication::applicationDirPath() +
                                           "/KoviPro.tov02a;DRIVER={Microsoft Access Driver "
                                           "(*.mdb)}; UID=admin;PWD=8096;");
    EXPECT_EQ(blank, "");
}

// RecordingMessages collects each shown box for as long as it lives; the wait cursor set first
// lets the last check prove that ShowError takes the busy pointer down.
TEST(ShowError, ShowsOneExclamationBoxWithTheTitleAndRestoresThePointer) {
    RecordingMessages messages;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    ShowError("Disk full");
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.Last(), "Error: Disk full.");
    EXPECT_EQ(messages.messages[0].icon, korv::MessageIcon::Exclamation);
    EXPECT_EQ(messages.messages[0].buttons, korv::MessageButtons::Ok);
    // The title is compared exactly, trailing spaces included.
    EXPECT_EQ(messages.messages[0].title, "Korvane Pro   ");
    EXPECT_FALSE(korv::IsBusyPointerShown());
}

TEST(ZeroToEmpty, EmptiesZerosAndNonNumbersAndKeepsTheRest) {
    // Each of these must come back empty and leave the argument empty: zero in any written form,
    // zero padded with spaces, no text at all, and text that is not a number.
    for (const char* zero : {"0", "0.00", "", "abc", " 0 "}) {
        QString text = zero;
        EXPECT_EQ(ZeroToEmpty(text), "") << zero;
        EXPECT_EQ(text, "") << zero;
    }
    // Leading zeros, a sign and trailing letters after digits all keep the text unchanged.
    for (const char* kept : {"0012", "-3", "12abc"}) {
        QString text = kept;
        EXPECT_EQ(ZeroToEmpty(text), kept);
        EXPECT_EQ(text, kept);
    }
}

// "4abc" must name the same as "4", while "2.5", "7" and the empty code fall to the unknown status
// and the "Other" source.
TEST(CodeNames, StatusAndSourceTypeByExactWholeValue) {
    const struct {
        const char* code;
        const char* status;
        const char* source;
    } cases[] = {
        {"1", "<New>", "Opening Balance"},
        {"2", "<Open>", "Purchase Order"},
        {"3", "<Backorder>", "Customer Return"},
        {"4", "<Closed>", "Sold"},
        {"5", "<Unknown>", "Reconciliation"},
        {"2.5", "<Unknown>", "Other"},
        {"7", "<Unknown>", "Other"},
        {"", "<Unknown>", "Other"},
        {"4abc", "<Closed>", "Sold"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StatusText(c.code), c.status) << c.code;
        EXPECT_EQ(SourceTypeText(c.code), c.source) << c.code;
    }
}

// Without a slash the folder comes back as the whole text; only the last extension is cut, and a
// name that starts with its only dot keeps it.
TEST(Paths, SplitAtTheLastSlash) {
    const struct {
        const char* full;
        const char* folder;
        const char* file;
        const char* base;
    } cases[] = {
        {"/stock/stock.csv", "/stock", "stock.csv", "stock"},
        {"/a/a", "/a", "a", "a"},
        {"/Inv/old.abc", "/Inv", "old.abc", "old"},
        {"/home/.profile", "/home", ".profile", ".profile"},
        {"/x/a.b.c", "/x", "a.b.c", "a.b"},
        {"bare.txt", "bare.txt", "bare.txt", "bare"},
    };
    for (const auto& c : cases) {
        QString folder, file, base;
        SplitPath(c.full, folder, file);
        EXPECT_EQ(folder, c.folder) << c.full;
        EXPECT_EQ(file, c.file) << c.full;
        SplitPathNoExt(c.full, folder, base);
        EXPECT_EQ(folder, c.folder) << c.full;
        EXPECT_EQ(base, c.base) << c.full;
    }
}

// "aaa" becomes six letters because each inserted "aa" is not searched again; an empty search text
// returns the input, and matching is case-sensitive.
TEST(ReplaceAll, ReplacesLeftToRightWithoutRescanning) {
    EXPECT_EQ(ReplaceAll("a*b*", "*", "%"), "a%b%");
    EXPECT_EQ(ReplaceAll("a'b", "'", "''"), "a''b");
    EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(ReplaceAll("ABC", "b", "x"), "ABC");
}

// With COMPUTERNAME unset the helper still gives a non-empty name from some other source.
TEST(GetMachineName, TakesTheComputerNameFromTheEnvironment) {
    qputenv("COMPUTERNAME", "TILL-2");
    QString name;
    GetMachineName(name);
    EXPECT_EQ(name, "TILL-2");
    qunsetenv("COMPUTERNAME");
    GetMachineName(name);
    EXPECT_FALSE(name.isEmpty());
}

} // namespace
