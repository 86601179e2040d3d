/*
 * Exercises the database layer against real keyed files made by the fixture: connect strings,
 * shared connections per path and key, typed recordsets and row readers, bound values, nested
 * transactions, lock waits between programs and the LIKE folding rule. Most tests run a call
 * inside ErrorDescription and compare the message a user would see; an empty description is the
 * success case. A connection stays shared until Connection::Release, so tests release a file
 * before changing or deleting it on disk and the next open starts afresh. SetBusyTimeout is
 * process-wide, so each test that shortens it sets it back to 30000.
 */
#include "Connection.h"
#include "BusyPointer.h"
#include "ConnectString.h"
#include "ConnectionFixture.h"
#include "ErrorDescription.h"
#include "SqlFunctions.h"
#include "TestFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <vector>

using db::Connection;
using db::Value;
using ConnectionTest = ConnectionFixture;

namespace {

// The parser cannot split on the first ';': that would cut the path '/shop/a;b.tov02a' to
// '/shop/a', so a round trip through MakeConnectString and ParseConnectString proves the whole
// path comes back.
TEST(ConnectString, ReadsPathAndPasswordBackEvenWithSemicolonsInThePath) {
    const QString text = db::MakeConnectString("/shop/a;b.tov02a", "8096");
    EXPECT_EQ(text, "DBQ=/shop/a;b.tov02a;DRIVER={Microsoft Access Driver (*.mdb)}; "
                    "UID=admin;PWD=8096;");
    const auto target = db::ParseConnectString(text);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->path, "/shop/a;b.tov02a");
    EXPECT_EQ(target->password, "8096");
    // Each refused text lacks something the parser needs: text at all, a path after DBQ=, the DBQ=
    // prefix, a non-empty path, or the final ';' after the password.
    for (const char* bad : {"", "DBQ=", "/shop/x.tov02a",
                            "DBQ=;DRIVER={Microsoft Access Driver (*.mdb)}; UID=admin;PWD=1;",
                            "DBQ=/x;DRIVER={Microsoft Access Driver (*.mdb)}; UID=admin;PWD=1"})
        EXPECT_FALSE(db::ParseConnectString(bad)) << bad;
}

TEST_F(ConnectionTest, KeyedFileIsNotPlainAndOpensOnlyWithItsOwnPassword) {
    const QString path = MakeFile();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A plain engine file starts with its header text in the first 16 bytes; a keyed file must
    // not, so its content is unreadable without the key.
    EXPECT_FALSE(file.read(16).startsWith("SQLite format 3"));
    file.close();

    // Wrong keys of every shape, one shorter, one longer and one empty, must each give some
    // message; none may open the file.
    for (const QString& wrong : {QStringLiteral("8095"), QStringLiteral("809"),
                                 QStringLiteral("80966"), QStringLiteral("")}) {
        const QString error = ErrorDescription([&] { Connection::OpenFile(path, wrong); });
        EXPECT_FALSE(error.isEmpty()) << qPrintable(wrong);
    }
    // A key that differs only in content gets the specific wording about the password.
    EXPECT_TRUE(ErrorDescription([&] {
                    Connection::OpenFile(path, "8095");
                }).contains("password is wrong"));
    // An empty description means the right key opened the file and the Items table could be read.
    EXPECT_EQ(ErrorDescription(
                  [&] { Connection::OpenFile(path, kPassword)->Query("SELECT * FROM Items"); }),
              "");
}

TEST_F(ConnectionTest, NoFileOrAFolderIsSaidSoWhicheverWayItIsOpened) {
    const QString folder = QFileInfo(MakeFile()).absolutePath();
    const QString attachedTo = MakeFile("main.tov02a");
    struct Case {
        QString connectString;
        QString error;
    };
    // Each case runs through both Open and OpenForReading, and the two must give the same text.
    const Case cases[] = {
        {db::MakeConnectString("", kPassword), "No inventory file was named"},
        {db::MakeConnectString(folder, kPassword),
         "'" + folder + "' is a folder, not an inventory file"},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(ErrorDescription([&] { Connection::Open(k.connectString); }), k.error);
        EXPECT_EQ(ErrorDescription([&] { Connection::OpenForReading(k.connectString); }), k.error);
    }
    // A file under another key is no fault of the file it is attached to.
    const QString otherKey = NewPath("other.tov02a");
    // The other file is made under a different key and released, so no shared connection to it is
    // left when Attach reads it.
    Connection::CreateFile(otherKey, "another")->ExecuteScript("CREATE TABLE t (a)");
    Connection::Release(otherKey);
    // The message names the attached file, not attachedTo, which opened without fault.
    EXPECT_EQ(ErrorDescription([&] {
                  Connection::OpenFile(attachedTo, kPassword)->Attach(otherKey, kPassword, "src");
              }),
              "The file '" + otherKey +
                  "' is not an inventory file, or the inventory password is wrong");
}

TEST_F(ConnectionTest, MissingDamagedOrForeignFilesGiveClearErrorsAndAreNeverCreated) {
    const QString missing = NewPath("missing.tov02a");
    EXPECT_TRUE(ErrorDescription([&] {
                    Connection::OpenFile(missing, kPassword);
                }).contains("does not exist"));
    // Opening must never create a missing file; this check after each attempt proves no empty
    // database was left behind.
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_TRUE(ErrorDescription([&] {
                    Connection::Open(db::MakeConnectString(missing, kPassword));
                }).contains("does not exist"));
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_TRUE(
        ErrorDescription([&] { Connection::Open("DBQ=nonsense"); }).contains("connection string"));

    // A file of plain text, not a database, must be refused as not an inventory rather than opened
    // or overwritten.
    const QString text = NewPath("notes.tov02a");
    QFile notes(text);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write(QByteArray(5000, 'x'));
    notes.close();
    EXPECT_TRUE(ErrorDescription([&] {
                    Connection::OpenFile(text, kPassword);
                }).contains("not an inventory"));

    const QString truncated = MakeFile("cut.tov02a");
    {
        // The rows go in as one transaction and the connection is released before the file is cut,
        // so no open handle is left on the file as it was.
        auto c = Connection::OpenFile(truncated, kPassword);
        c->Begin();
        for (int i = 0; i < 300; ++i)
            c->Execute("INSERT INTO Items (Name) VALUES (?)", {QString(30, u'n')});
        c->Commit();
        Connection::Release(truncated);
    }
    QFile cut(truncated);
    ASSERT_TRUE(cut.resize(cut.size() / 2));
    // At half size the damage may show only once pages are read, so the query is part of the call
    // being judged.
    const QString error = ErrorDescription(
        [&] { Connection::OpenFile(truncated, kPassword)->Query("SELECT count(*) FROM Items"); });
    EXPECT_FALSE(error.isEmpty());
    // At 700 bytes, less than one page, the open itself must fail, not just a later read.
    ASSERT_TRUE(cut.resize(700)); // less than one page
    Connection::Release(truncated);
    EXPECT_FALSE(ErrorDescription([&] { Connection::OpenFile(truncated, kPassword); }).isEmpty());

    EXPECT_TRUE(ErrorDescription([&] {
                    Connection::OpenFile(TestFolder(), kPassword);
                }).contains("folder"));
}

TEST_F(ConnectionTest, AFileStaysOpenOnceForEachPassword) {
    const QString path = MakeFile();
    auto first = Connection::OpenFile(path, kPassword);
    // Open with a connect string for the same path and key returns the very connection OpenFile
    // gave.
    EXPECT_EQ(first, Connection::Open(db::MakeConnectString(path, kPassword)));
    Connection::Release(path);
    // After Release the same path and key give a new connection.
    EXPECT_NE(first, Connection::OpenFile(path, kPassword));
}

TEST_F(ConnectionTest, AnOpenBegunInTheBackgroundIsTakenOverWithItsFailure) {
    const QString path = MakeFile();
    // An open begun in the background is taken over by the next OpenFile for the same path and key
    // instead of starting a second open.
    Connection::OpenInBackground(path, kPassword);
    auto taken = Connection::OpenFile(path, kPassword);
    // The counter the fixture made starts at 0, so reading it proves the taken-over connection
    // works.
    EXPECT_EQ(taken->Query("SELECT n FROM Counter").Field(0).toInteger(), 0);
    Connection::OpenInBackground(path, kPassword); // open already: nothing to start
    EXPECT_EQ(taken, Connection::OpenFile(path, kPassword));

    // A background open under a wrong key keeps its failure, and the OpenFile that takes it over
    // reports that failure.
    Connection::OpenInBackground(path, "8095");
    EXPECT_TRUE(ErrorDescription([&] {
                    Connection::OpenFile(path, "8095");
                }).contains("password is wrong"));

    const QString gone = MakeFile("gone.tov02a");
    // The background open is released and the file deleted before OpenFile, which must then report
    // the file missing.
    Connection::OpenInBackground(gone, kPassword);
    Connection::Release(gone);
    ASSERT_TRUE(QFile::remove(gone));
    EXPECT_TRUE(ErrorDescription([&] {
                    Connection::OpenFile(gone, kPassword);
                }).contains("does not exist"));
    Connection::OpenInBackground(gone, kPassword); // a missing file starts nothing
    EXPECT_FALSE(QFileInfo::exists(gone));
}

TEST_F(ConnectionTest, RecordsetReadsTypedFieldsAndMovesLikeACursor) {
    auto c = Connection::OpenFile(MakeFile(), kPassword);
    // Insert returns the new row's ItemID; the next row's key is one more.
    const qint64 first = c->Insert(
        "INSERT INTO Items (Name, Price, Made, Gone, Units) VALUES (?, ?, ?, ?, ?)",
        {"O'Brien", korv::Money::FromText("2.5"), QDate(2026, 1, 5), Value::YesNo(true), 7});
    const qint64 second = c->Insert("INSERT INTO Items (Name, Made) VALUES (?, ?)",
                                    {Value(), korv::WallClock(QDate(2026, 1, 6), QTime(9, 30))});
    EXPECT_EQ(second, first + 1);

    auto rs = c->Query("SELECT * FROM Items ORDER BY ItemID");
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_FALSE(rs.IsBOF());
    // Field names are found without regard to case: "name" finds the Name column.
    EXPECT_EQ(rs.Text("name"), "O'Brien");
    EXPECT_EQ(rs.Field("Price").kind(), Value::Kind::Money);
    // Money 2.5 reads back as "2.5", a date as dd-Mon-yy, and a true Yes/No as "-1".
    EXPECT_EQ(rs.Text(2), "2.5");
    EXPECT_EQ(rs.Text(3), "05-Jan-26");
    EXPECT_EQ(rs.Text(4), "-1");
    EXPECT_EQ(rs.Field(5).toInteger(), 7);

    const struct {
        int column;
        db::AdoType type;
        int size;
    } kinds[] = {{0, db::AdoType::Integer, 4},  {1, db::AdoType::VarChar, 40},
                 {2, db::AdoType::Currency, 8}, {3, db::AdoType::Date, 8},
                 {4, db::AdoType::Boolean, 2},  {5, db::AdoType::Integer, 4}};
    for (const auto& k : kinds) {
        EXPECT_EQ(rs.Info(k.column).type, k.type) << k.column;
        EXPECT_EQ(rs.Info(k.column).definedSize, k.size) << k.column;
    }

    rs.MoveNext();
    EXPECT_TRUE(rs.IsNull(1));
    EXPECT_EQ(rs.Text(1), "");
    // A stored time of day is shown after the date with AM or PM.
    EXPECT_EQ(rs.Text(3), "06-Jan-26 09:30 AM");
    rs.MoveNext();
    EXPECT_TRUE(rs.IsEOF());
    // Past the last row there is no current record, so reading a field throws.
    EXPECT_THROW(rs.Field(0), db::Error);
    // From EOF, three steps back pass row 2 and row 1 and land before the first row, on BOF.
    rs.MovePrevious();
    rs.MovePrevious();
    rs.MovePrevious();
    EXPECT_TRUE(rs.IsBOF());
    rs.MoveLast();
    // Positions count from 1, so the last of two rows is at 2.
    EXPECT_EQ(rs.AbsolutePosition(), 2);
    EXPECT_THROW(rs.Field("Nope"), db::Error);

    auto sum = c->Query("SELECT sum(Price), count(*) FROM Items");
    // The sum column reports Double, yet it still converts to the exact money 2.5.
    EXPECT_EQ(sum.Info(0).type, db::AdoType::Double);
    EXPECT_EQ(sum.Field(0).toMoney().PlainText(), "2.5");
    auto none = c->Query("SELECT * FROM Items WHERE ItemID = ?", {-1});
    EXPECT_TRUE(none.IsEmpty());
    // An empty result is at BOF and EOF at once.
    EXPECT_TRUE(none.IsBOF() && none.IsEOF());
}

TEST_F(ConnectionTest, ARowReaderGivesEachRowsOwnFieldsWhicheverItReadsAndWhen) {
    auto c = Connection::OpenFile(MakeFile(), kPassword);
    // Price is given as a literal and Made as stored text, not through binding.
    c->Execute("INSERT INTO Items (Name, Price, Made) VALUES ('a', 1.25, '2026-01-05 09:30:00')");
    // 'soon' is no date; it is kept and read back as the text it is.
    c->Execute("INSERT INTO Items (Name, Price, Made) VALUES ('b', NULL, 'soon')");
    // Price 3 is a whole number yet reads as Money kind; Made is null.
    c->Execute("INSERT INTO Items (Name, Price, Made) VALUES ('c', 3, NULL)");
    db::RowReader rows = c->Read("SELECT Name, Price, Made FROM Items ORDER BY ItemID");
    // Backwards on the first row, one field skipped on the second, one read twice.
    EXPECT_EQ(rows.Field(2).toText(), "05-Jan-26 09:30 AM");
    EXPECT_EQ(rows.Field(1).toMoney().PlainText(), "1.25");
    EXPECT_EQ(rows.Field(0).toText(), "a");
    rows.MoveNext();
    EXPECT_EQ(rows.Field(0).toText(), "b");
    EXPECT_EQ(rows.Field(2).toText(), "soon");
    rows.MoveNext();
    EXPECT_EQ(rows.Field(1).kind(), Value::Kind::Money);
    EXPECT_EQ(rows.Field(1).toMoney().PlainText(), "3");
    EXPECT_TRUE(rows.Field(2).isNull());
    // A row reader also finds fields by name without regard to case.
    EXPECT_EQ(rows.Field("name").toText(), "c");
    EXPECT_EQ(rows.Field(0).toText(), "c");
    rows.MoveNext();
    EXPECT_TRUE(rows.IsEOF());
    EXPECT_THROW(rows.Field(0), db::Error);
}

TEST_F(ConnectionTest, ValuesAreBoundNeverSpliced) {
    auto c = Connection::OpenFile(MakeFile(), kPassword);
    // Quotes, wildcards and a statement separator go in as bound values, so none can change the
    // statement.
    for (const char* text : {"x' OR '1'='1", "O'Brien", "%", "_", "a;DROP TABLE Items"})
        c->Execute("INSERT INTO Items (Name) VALUES (?)", {text});
    // The quote-laden text matches only its own row, and all five rows are stored, so no value
    // became SQL.
    EXPECT_EQ(c->Query("SELECT * FROM Items WHERE Name = ?", {"x' OR '1'='1"}).RecordCount(), 1);
    EXPECT_EQ(c->Query("SELECT * FROM Items").RecordCount(), 5);
    // A placeholder with no value to bind throws instead of being left unbound.
    EXPECT_THROW(c->Execute("INSERT INTO Items (Name) VALUES (?)", {}), db::Error);
}

TEST_F(ConnectionTest, ATransactionCommitsWholeOrNotAtAll) {
    auto c = Connection::OpenFile(MakeFile(), kPassword);
    try {
        db::Transaction outer(*c);
        c->Execute("INSERT INTO Items (Name) VALUES ('kept?')");
        {
            // The inner transaction's commit does not commit the outer one; its update waits on
            // the outer commit.
            db::Transaction inner(*c); // folds into the outer one
            c->Execute("UPDATE Counter SET n = 5");
            inner.Commit();
        }
        // Nowhere is no table, so this throws, the outer transaction leaves scope uncommitted, and
        // both the insert and the inner update are undone.
        c->Execute("INSERT INTO Nowhere VALUES (1)");
        outer.Commit();
    } catch (const db::Error&) {
    }
    // Depth back to 0 shows the failed outer transaction was fully closed.
    EXPECT_EQ(c->TransactionDepth(), 0);
    EXPECT_EQ(c->Query("SELECT count(*) FROM Items").Field(0).toInteger(), 0);
    EXPECT_EQ(c->Query("SELECT n FROM Counter").Field(0).toInteger(), 0);

    // An inner rollback undoes the outer work too, and the outer commit says so.
    c->Begin();
    c->Execute("UPDATE Counter SET n = 9");
    c->Begin();
    // Rolling back the inner level undoes the outer update too.
    c->Rollback();
    // The outer Commit then throws, saying the work it covered is gone.
    EXPECT_THROW(c->Commit(), db::Error);
    EXPECT_EQ(c->Query("SELECT n FROM Counter").Field(0).toInteger(), 0);

    // After the failed commit a new transaction works normally.
    db::Transaction good(*c);
    c->Execute("UPDATE Counter SET n = 3");
    good.Commit();
    EXPECT_EQ(c->Query("SELECT n FROM Counter").Field(0).toInteger(), 3);
}

TEST_F(ConnectionTest, TwoProgramsWritingOneFileLoseNoUpdate) {
    const QString path = MakeFile();
    const QString writer = QCoreApplication::applicationDirPath() + "/korv_dbwriter";
    const int times = 150;
    QProcess a, b;
    // Both writers run at once on the same file, 150 times each.
    a.start(writer, {path, kPassword, QString::number(times)});
    b.start(writer, {path, kPassword, QString::number(times)});
    ASSERT_TRUE(a.waitForFinished(120000));
    ASSERT_TRUE(b.waitForFinished(120000));
    EXPECT_EQ(a.exitCode(), 0) << a.readAllStandardError().constData();
    EXPECT_EQ(b.exitCode(), 0) << b.readAllStandardError().constData();
    auto c = Connection::OpenFile(path, kPassword);
    // The counter must end at 2 × 150 = 300; any lost update shows as a smaller number.
    EXPECT_EQ(c->Query("SELECT n FROM Counter").Field(0).toInteger(), 2 * times);
}

TEST_F(ConnectionTest, AFullDiskIsToldAsSuch) {
    auto c = Connection::OpenFile(MakeFile(), kPassword);
    const int pages = static_cast<int>(c->Query("PRAGMA page_count").Field(0).toInteger());
    // Capping the file at its current page count makes any write that needs a new page fail as a
    // full disk.
    c->Query(QStringLiteral("PRAGMA max_page_count = %1").arg(pages));
    EXPECT_EQ(ErrorDescription([&] {
                  // A 20000-character name is large enough to need pages beyond the cap.
                  c->Execute("INSERT INTO Items (Name) VALUES (?)", {QString(20000, u'x')});
              }),
              "The disk is full: '" + c->Path() + "' cannot be written");
}

// Another program on the same file, holding its write lock until told to let go.
class LockHolder {
public:
    // It uses the engine directly, not Connection, so it holds its own connection like another
    // program, under the key the test files use.
    explicit LockHolder(const QString& path) {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_key(m_db, "8096", 4);
        // BEGIN EXCLUSIVE takes the write lock at once; Locked reports whether it was taken, and
        // the tests assert it.
        m_locked = sqlite3_exec(m_db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~LockHolder() {
        // Rolling back ends the exclusive transaction and frees the lock before the handle closes;
        // after an earlier Release it has nothing to end.
        Release();
        sqlite3_close(m_db);
    }
    bool Locked() const { return m_locked; }
    // Rolling back lets the lock go early, while the holder still exists.
    void Release() { sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr); }

private:
    sqlite3* m_db = nullptr;
    bool m_locked = false;
};

// A failure says whether a read or a write failed, blames no computer in particular for a
// lock (it may be this computer's own report program), and names a file gone from under the
// program instead of the engine's words.
TEST_F(ConnectionTest, AFailureIsToldInTheProgramsWordsForReadsAndWrites) {
    const QString readOnly = MakeFile(QStringLiteral("readonly.tov02a"));
    // With only read permissions left, a write must fail as read-only, not as a missing or busy
    // file.
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    auto r = Connection::OpenFile(readOnly, kPassword);
    EXPECT_EQ(ErrorDescription([&] { r->Execute("UPDATE Counter SET n = 1"); }),
              "The inventory file '" + r->Path() + "' is read-only, so nothing was written");

    auto c = Connection::OpenFile(MakeFile(), kPassword);
    {
        LockHolder other(c->Path());
        ASSERT_TRUE(other.Locked());
        // A 200 ms wait keeps each busy case short; the lock is held throughout, so each must
        // fail.
        Connection::SetBusyTimeout(200);
        const struct {
            const char* name;
            std::function<void()> job;
            const char* shown;
        } busy[] = {
            {"write", [&] { c->Execute("UPDATE Counter SET n = 1"); },
             "Another program or computer is busy with the inventory, so nothing was written. "
             "Try again in a moment"},
            {"read", [&] { c->Query("SELECT n FROM Counter"); },
             "Another program or computer is busy with the inventory, so it could not be read. "
             "Try again in a moment"},
            {"rows read one by one", [&] { c->Read("SELECT n FROM Counter"); },
             "Another program or computer is busy with the inventory, so it could not be read. "
             "Try again in a moment"},
            {"write of several statements",
             [&] {
                 // With a transaction the failure may come at Execute or at Commit; either way it
                 // must say nothing was written.
                 db::Transaction t(*c);
                 c->Execute("UPDATE Counter SET n = 1");
                 t.Commit();
             },
             "Another program or computer is busy with the inventory, so nothing was written. "
             "Try again in a moment"},
        };
        for (const auto& k : busy)
            EXPECT_EQ(ErrorDescription(k.job), k.shown) << k.name;
        // The timeout is process-wide, so it is put back before later tests run.
        Connection::SetBusyTimeout(30000);
    }
    // With the holder gone and its lock released, the counter is still 0: no busy write got
    // through.
    EXPECT_EQ(c->Query("SELECT n FROM Counter").Field(0).toInteger(), 0);

    // The file deleted under the running program.
    ASSERT_TRUE(QFile::remove(c->Path()));
    EXPECT_EQ(ErrorDescription([&] { c->Execute("UPDATE Counter SET n = 1"); }),
              "The inventory file '" + c->Path() +
                  "' is no longer there (deleted, moved, or its disk cannot be reached), so "
                  "nothing was written. Open the inventory again");

    // Its folder removed while a write is under way: the engine's "disk I/O error" at the
    // commit is told as the file gone.
    const QString folder = NewPath(QStringLiteral("shop"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString inFolder = folder + QStringLiteral("/inv.tov02a");
    ASSERT_TRUE(QFile::copy(MakeFile(QStringLiteral("shop.tov02a")), inFolder));
    auto w = Connection::OpenFile(inFolder, kPassword);
    // The folder vanishes between the update and the commit, so the failure comes at the commit.
    EXPECT_EQ(ErrorDescription([&] {
                  db::Transaction t(*w);
                  w->Execute("UPDATE Counter SET n = 1");
                  ASSERT_TRUE(QDir(folder).removeRecursively());
                  t.Commit();
              }),
              "The inventory file '" + w->Path() +
                  "' is no longer there (deleted, moved, or its disk cannot be reached), so "
                  "nothing was written. Open the inventory again");
}

// The pointer shows from the first moment of a wait for another program's lock until the
// program is back in its event loop; a statement that does not wait leaves it alone.
TEST_F(ConnectionTest, AWaitForAnotherProgramsLockShowsTheBusyPointer) {
    // Events are processed first, so no pointer left by an earlier wait is still shown.
    QCoreApplication::processEvents(); // idle, as after an earlier wait
    auto c = Connection::OpenFile(MakeFile(), kPassword);
    c->Execute("UPDATE Counter SET n = 1");
    // A write that never waits leaves the pointer alone.
    EXPECT_FALSE(korv::IsBusyPointerShown());

    // The other program keeps its lock past the timeout, so the wait surely happens however
    // slowly this test runs.
    LockHolder other(c->Path());
    ASSERT_TRUE(other.Locked());
    // The 300 ms timeout is shorter than the lock is held, so the write surely waits and fails.
    Connection::SetBusyTimeout(300);
    const QString failure = ErrorDescription([&] { c->Execute("UPDATE Counter SET n = 2"); });
    Connection::SetBusyTimeout(30000);
    EXPECT_TRUE(failure.startsWith("Another program or computer is busy")) << failure.toStdString();
    // The pointer stays after the failed wait, until the event loop runs.
    EXPECT_TRUE(korv::IsBusyPointerShown());
    QCoreApplication::processEvents();
    EXPECT_FALSE(korv::IsBusyPointerShown());

    other.Release();
    // With the lock released the write does not wait, so the pointer stays hidden.
    c->Execute("UPDATE Counter SET n = 2");
    EXPECT_FALSE(korv::IsBusyPointerShown());
    EXPECT_EQ(c->Query("SELECT n FROM Counter").Field(0).toInteger(), 2);
}

TEST(Like, IgnoresLetterCaseBeyondAsciiAndKeepsItsWildcards) {
    const struct {
        const char* pattern;
        const char* text;
        char32_t escape;
        bool matches;
    } cases[] = {
        {"abc", "ABC", 0, true},           {"é%", "Éclair", 0, true},
        {"%straße%", "STRASSE", 0, false}, {"%ü_", "MÜLLER", 0, false},
        {"%ü%", "MÜLLER", 0, true},        {"a_c", "abc", 0, true},
        {"a_c", "ac", 0, false},           {"%", "", 0, true},
        {"a%c%e", "abcde", 0, true},       {"a%c%f", "abcde", 0, false},
        {"50!%", "50%", U'!', true},       {"50!%", "500", U'!', false},
        {"a!_b", "a_b", U'!', true},       {"a!_b", "axb", U'!', false},
    };
    // With escape '!', "!%" and "!_" match only a literal % or _, so "50!%" refuses "500".
    for (const auto& c : cases)
        EXPECT_EQ(db::LikeMatches(c.pattern, c.text, c.escape), c.matches)
            << c.pattern << " / " << c.text;
}

TEST_F(ConnectionTest, LikeInSqlUsesTheFoldingRule) {
    auto c = Connection::OpenFile(MakeFile(), kPassword);
    c->Execute("INSERT INTO Items (Name) VALUES ('Ölkanne')");
    // The lowercase pattern "öl%" finds 'Ölkanne', so the same folding applies inside SQL.
    EXPECT_EQ(
        c->Query("SELECT count(*) FROM Items WHERE Name LIKE ?", {"öl%"}).Field(0).toInteger(), 1);
    // Under ESCAPE '!', "!%" means a literal percent sign, which no name holds, so the count is 0
    // rather than every row.
    EXPECT_EQ(c->Query("SELECT count(*) FROM Items WHERE Name LIKE ? ESCAPE '!'", {"!%"})
                  .Field(0)
                  .toInteger(),
              0);
}

} // namespace
