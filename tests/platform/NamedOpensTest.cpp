// Every open of a file in the programs' sources, listed: each is either the one place that opens
// a file a person named (platform/NamedFile.cpp), which refuses the files the engine holds, or
// one of the opens below, none of which can be given a path a person named. A new open anywhere
// else fails here until it goes through that place or is added below with its reason.
#include "QStringPrinting.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>
#include <span>

namespace {

// The subsystems' folders: every source of the programs and the button library.
const QStringList kSourceFolders = {"app",     "cstmbtn",  "data",    "dialogs",
                                    "import",  "platform", "preview", "purchasing",
                                    "reports", "sales",    "shell",   "ui"};

const QString kTheOnePlace = "platform/NamedFile.cpp";

// Every way the sources may open a file or make a handle of one, each found wherever it stands,
// a call over several lines or several calls on one line included.
const QRegularExpression kOpens(
    // POSIX and C: open, openat, creat, fopen, freopen, fdopen, bare or qualified, never a
    // member or another function whose name ends so.
    R"((?<![\w.>:])(?:(?:std)?::)?(?:open|open64|openat|creat|fopen|freopen|fdopen)\s*\(|)"
    // Members that open: QFile::open, QIODevice::open and the like; QFile::copy as a member.
    R"((?:\.|->)\s*(?:open|copy)\s*\(|)"
    // Streams, narrow and wide (their headers are no opens).
    R"((?<![<\w])(?:basic_)?w?[io]?fstream\b|(?<![<\w])w?filebuf\b|)"
    // Copies that open both files.
    R"(\bQFile::copy\s*\(|\bcopy_file\s*\(|\bfilesystem::copy\s*\(|)"
    // Files made with a handle: a QFile given a name, however it is made; QSaveFile, QLockFile.
    R"(\bQFile\b(?:\s*>\s*|\s*\w*\s*)[({]\s*[^\s)}]|\bQSaveFile\b|\bQLockFile\b|)"
    // Qt classes that open a path themselves: a printer's output file, a PDF writer, settings
    // made from a file's name rather than a scope, an image made from one argument (a file).
    R"(\bsetOutputFileName\s*\(|\bQPdfWriter\b|)"
    R"(\bQSettings\b(?:\s*>\s*|\s*\w*\s*)[({]\s*(?!QSettings::)[^\s)}]|)"
    R"(\bQImage\b\s*\w*\s*[({]\s*(?:[^\s(){},]|\([^()]*\))+\s*[)}]|)"
    // The engine.
    R"(\bsqlite3_open)");

// One open found: where it starts, and the text of that line without comments.
struct FoundOpen {
    QString file;
    int line = 0;
    QString code;
};

// The source with its comments blanked out, line breaks kept, so a match keeps its line.
QString WithoutComments(const QString& source) {
    QString code = source;
    enum { Code, Text, Character, LineComment, BlockComment } state = Code;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        const QChar next = i + 1 < code.size() ? code[i + 1] : QChar();
        switch (state) {
        case Code:
            if (c == u'"')
                state = Text;
            else if (c == u'\'')
                state = Character;
            else if (c == u'/' && next == u'/')
                state = LineComment;
            else if (c == u'/' && next == u'*')
                state = BlockComment;
            break;
        case Text:
        case Character:
            if (c == u'\\')
                ++i;
            else if (c == (state == Text ? u'"' : u'\''))
                state = Code;
            break;
        case LineComment:
            if (c == u'\n')
                state = Code;
            break;
        case BlockComment:
            if (c == u'*' && next == u'/') {
                code[i] = code[i + 1] = u' ';
                state = Code;
            }
            break;
        }
        if ((state == LineComment || state == BlockComment) && code[i] != u'\n')
            code[i] = u' ';
    }
    return code;
}

// Every open in the sources of the folders under root, but for the one place.
std::vector<FoundOpen> FindOpens(const QDir& root, const QStringList& folders) {
    std::vector<FoundOpen> found;
    for (const QString& folder : folders) {
        QDirIterator sources(root.filePath(folder), {"*.cpp", "*.h"}, QDir::Files,
                             QDirIterator::Subdirectories);
        while (sources.hasNext()) {
            const QString file = root.relativeFilePath(sources.next());
            if (file == kTheOnePlace)
                continue;
            QFile source(root.filePath(file));
            if (!source.open(QIODevice::ReadOnly)) {
                ADD_FAILURE() << "cannot read " << file.toStdString();
                continue;
            }
            const QString code = WithoutComments(QString::fromUtf8(source.readAll()));
            const QStringList lines = code.split(u'\n');
            for (auto it = kOpens.globalMatch(code); it.hasNext();) {
                const int line =
                    int(QStringView(code).left(it.next().capturedStart()).count(u'\n'));
                found.push_back({file, line + 1, lines[line].trimmed()});
            }
        }
    }
    return found;
}

struct KnownOpen {
    const char* file;
    const char* line; // the line where the open starts, blanks and comments left out
    const char* why;
};

// The opens no list accounts for, each listed line taking one open found on it; and the listed
// lines no open was found on.
std::pair<QStringList, QStringList> Unaccounted(const std::vector<FoundOpen>& found,
                                                std::span<const KnownOpen> known) {
    std::vector<bool> used(known.size(), false);
    QStringList unknown;
    for (const FoundOpen& open : found) {
        const auto listed = std::find_if(known.begin(), known.end(), [&](const KnownOpen& k) {
            return !used[size_t(&k - known.data())] && open.file == QLatin1String(k.file) &&
                   open.code == QString::fromUtf8(k.line);
        });
        if (listed == known.end())
            unknown << QString("%1:%2: %3").arg(open.file).arg(open.line).arg(open.code);
        else
            used[size_t(listed - known.begin())] = true;
    }
    QStringList unused;
    for (size_t i = 0; i < known.size(); ++i)
        if (!used[i])
            unused << QString("%1: %2").arg(QLatin1String(known[i].file),
                                            QString::fromUtf8(known[i].line));
    return {unknown, unused};
}

const KnownOpen kKnownOpens[] = {
    {"data/InventorySchema.cpp", R"(QFile file(QStringLiteral(":/schema/") + name);)",
     "the schema among the program's resources"},
    {"data/InventorySchema.cpp", "if (!file.open(QIODevice::ReadOnly))",
     "the schema among the program's resources"},
    {"platform/SourceLocks.cpp",
     "m_fd = ::open(m_path.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,",
     "a new index of a log, made: never a file that was there"},
    {"platform/SourceLocks.cpp",
     "const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);",
     "the start's sweep, and the last reader of a file: an empty index a program made, which no "
     "engine of its own holds"},
    {"platform/SourceLocks.cpp",
     "const int located = ::open(path.constData(), O_PATH | O_CLOEXEC);",
     "a file whose locks are asked of the system, on a thread with a table of handles of its own: "
     "a handle that only locates it, whose close drops no lock"},
    {"platform/SourceLocks.cpp",
     "const int fd = ::open(reopened.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);",
     "a file whose locks are asked of the system, on a thread with a table of handles of its own, "
     "whose close drops no lock of the program's"},
    {"platform/Connection.cpp",
     "sqlite3_open_v2(QFile::encodeName(path).constData(), &connection->m_db, flags, nullptr);",
     "the engine itself"},
    {"platform/ConnectionCopy.cpp", "const int fd = ::open(QFile::encodeName(target).constData(),",
     "a new file in a snapshot's own folder, made (O_EXCL)"},
    {"platform/ConnectionCopy.cpp", "QFile from(source);",
     "the journal a dead writer left beside the inventory, copied into a snapshot: the engine "
     "takes no lock on a journal"},
    {"platform/ConnectionCopy.cpp", "if (!from.open(QIODevice::ReadOnly))",
     "the journal a dead writer left beside the inventory, copied into a snapshot"},
    {"platform/AppSettings.cpp",
     "const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);",
     "a new file of the program's own name in the settings folder, made (O_EXCL)"},
    {"platform/SnapshotFile.cpp",
     "m_fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC,",
     "a new snapshot file in the report's own folder, made (O_EXCL)"},
    {"platform/LineListFile.h",
     "m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);",
     "the program's own lists of work folders and of indexes made, in its data folder"},
    {"platform/LineListFile.h",
     "const int fd = ::open(fresh.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC,",
     "the new whole list that replaces one of the program's own lists, in its data folder"},
    {"platform/SafeFile.cpp", "const int reserved = ::open(",
     "a new empty file taking a new file's name, made (O_EXCL): never a file that was there"},
    {"platform/SafeFile.cpp", "if (!file->open())", "a new work file of a name the program makes"},
    {"platform/SafeFile.cpp",
     "const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);",
     "the start's sweep: regular files of the names the program makes for work files"},
    {"platform/SafeFile.cpp", "if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))",
     "a new file, made (NewOnly): never a file that was there"},
    {"preview/SpoolFile.cpp",
     "m_writer = ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);",
     "the spool, in the report's own folder"},
    {"preview/SpoolFile.cpp", "if (m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))",
     "the spool, in the report's own folder"},
    {"data/moveinventory.cpp",
     ": m_fd(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {",
     "the program folder itself, locked for one move at a time (O_DIRECTORY)"},
    {"data/MoveJournal.cpp",
     "const int fd = ::open(part.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);",
     "the record of a move, of a name the set-up makes, in the program folder"},
    {"data/MoveJournal.cpp", "QFile file(m_path);",
     "the record of a move, of a name the set-up makes, in the program folder"},
    {"data/MoveJournal.cpp", "if (!file.open(QIODevice::ReadOnly))",
     "the record of a move, of a name the set-up makes, in the program folder"},
    {"platform/FileHolders.cpp",
     "QFile status(QStringLiteral(\"/proc/%1/stat\").arg(QString::fromLatin1(pid)));",
     "the system's table of a process"},
    {"platform/FileHolders.cpp", "if (!status.open(QIODevice::ReadOnly))",
     "the system's table of a process"},
    {"preview/Printing.cpp", "m_printer->setOutputFileName(m_pdfFile);",
     "a PDF file only tests print to: the program prints on the system's printer"},
    {"ui/HelpWindow.cpp", "QFile page(folder.filePath(name));", "the program's help pages"},
    {"ui/HelpWindow.cpp",
     "if (page.open(QIODevice::ReadOnly) && QString::fromUtf8(page.readAll()).contains(wanted))",
     "the program's help pages"},
};

// A small tree of sources holding every kind of open: each line marked "flagged" must be found
// (twice where it says so), no other line, and a listed line stands for one open, not for every
// copy of it.
TEST(NamedOpens, TheScanFindsEveryKindOfOpenAndEveryCopyOfAListedLine) {
    const QDir fixture(qEnvironmentVariable("KORV_SOURCE_DIR") + "/tests/fixtures/named_opens");
    ASSERT_TRUE(fixture.exists("src/Opens.cpp")) << fixture.path().toStdString();
    QStringList wanted;
    for (const QString& file : QStringList{"src/Opens.cpp", "src/Listed.cpp"}) {
        QFile source(fixture.filePath(file));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << file.toStdString();
        const QStringList lines = QString::fromUtf8(source.readAll()).split(u'\n');
        for (int number = 0; number < lines.size(); ++number) {
            const QString& line = lines[number];
            const QString code = line.left(line.indexOf(QStringLiteral("//"))).trimmed();
            const QString entry = QString("%1:%2: %3").arg(file).arg(number + 1).arg(code);
            if (line.contains(QStringLiteral("// flagged")))
                wanted << entry;
            if (line.contains(QStringLiteral("// flagged twice")))
                wanted << entry;
        }
    }
    const KnownOpen listedOnce[] = {
        {"src/Listed.cpp", "if (!file.open(QIODevice::ReadOnly))", "listed once"}};
    auto [unknown, unused] = Unaccounted(FindOpens(fixture, {"src"}), listedOnce);
    unknown.sort();
    wanted.sort();
    EXPECT_EQ(unknown.join(u'\n'), wanted.join(u'\n'));
    EXPECT_TRUE(unused.isEmpty()) << unused.join(u'\n').toStdString();
}

TEST(NamedOpens, EveryOpenOfAFileGoesThroughTheOnePlaceOrIsKnownNotToBeNamed) {
    const QDir root(qEnvironmentVariable("KORV_SOURCE_DIR"));
    ASSERT_TRUE(root.exists("platform/Connection.cpp")) << root.path().toStdString();
    const std::vector<FoundOpen> found = FindOpens(root, kSourceFolders);
    EXPECT_FALSE(found.empty()) << "no open found: the pattern or the folders are wrong";
    const auto [unknown, unused] = Unaccounted(found, kKnownOpens);
    EXPECT_TRUE(unknown.isEmpty())
        << "opens of a file that do not go through " << kTheOnePlace.toStdString() << ":\n"
        << unknown.join(u'\n').toStdString();
    EXPECT_TRUE(unused.isEmpty()) << "listed but no longer found (remove it from the list):\n"
                                  << unused.join(u'\n').toStdString();
}

} // namespace
