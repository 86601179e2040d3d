// Every open of a file in the programs' sources, listed: each is either the one place that opens
// a file a person named (platform/NamedFile.cpp), which refuses the files the engine holds, or
// one of the opens below, none of which can be given a path a person named. A new open anywhere
// else fails here until it goes through that place or is added below with its reason.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The subsystems' folders: every source of the programs and the button library.
const QStringList kSourceFolders = {"app",     "cstmbtn",  "data",    "dialogs",
                                    "import",  "platform", "preview", "purchasing",
                                    "reports", "sales",    "shell",   "ui"};

const QString kTheOnePlace = "platform/NamedFile.cpp";

// A call that opens a file, or makes a handle of one.
const QRegularExpression kOpens(
    R"((\.|->)open\(|::open\(|\bopenat\(|\bfopen\(|std::(i|o)?fstream|QSaveFile|QLockFile|QFile::copy\(|)"
    R"(\bQFile\s+\w+\s*\(|\bQFile\s*\(|sqlite3_open)");

struct KnownOpen {
    const char* file;
    const char* line; // the line, blanks trimmed
    const char* why;
};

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
     "the start's sweep: an empty index the program made, which no engine of its own holds"},
    {"platform/Connection.cpp",
     "const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, flags, "
     "nullptr);",
     "the engine itself"},
    {"platform/Connection.cpp", "const int fd = ::open(QFile::encodeName(target).constData(),",
     "a new file in a snapshot's own folder, made (O_EXCL)"},
    {"platform/Connection.cpp", "QFile from(source);",
     "the journal a dead writer left beside the inventory, copied into a snapshot: the engine "
     "takes no lock on a journal"},
    {"platform/Connection.cpp", "if (!from.open(QIODevice::ReadOnly))",
     "the journal a dead writer left beside the inventory, copied into a snapshot"},
    {"platform/SourceLocks.cpp", "const int fd = ::open(\"/proc/locks\", O_RDONLY | O_CLOEXEC);",
     "the system's list of record locks"},
    {"platform/AppSettings.cpp",
     "const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);",
     "a new file of the program's own name in the settings folder, made (O_EXCL)"},
    {"platform/SnapshotFile.cpp",
     "m_fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC,",
     "a new snapshot file in the report's own folder, made (O_EXCL)"},
    {"platform/LineListFile.h",
     ": m_fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR)) {",
     "the program's own lists of work folders and of indexes made, in its data folder"},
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
    {"shell/InventoryFilesSetup.cpp", "QFile::copy(source, target);",
     "the program's own template and first inventory, laid out before any is open"},
    {"ui/HelpWindow.cpp", "QFile page(folder.filePath(name));", "the program's help pages"},
    {"ui/HelpWindow.cpp",
     "if (page.open(QIODevice::ReadOnly) && QString::fromUtf8(page.readAll()).contains(wanted))",
     "the program's help pages"},
};

QString Code(const QString& line) {
    const qsizetype comment = line.indexOf(QLatin1String("//"));
    return (comment < 0 ? line : line.left(comment)).trimmed();
}

} // namespace

TEST(NamedOpens, EveryOpenOfAFileGoesThroughTheOnePlaceOrIsKnownNotToBeNamed) {
    const QDir root(qEnvironmentVariable("KORV_SOURCE_DIR"));
    ASSERT_TRUE(root.exists("platform/Connection.cpp")) << qPrintable(root.path());
    QStringList unknown;
    QStringList seen;
    int opens = 0;
    for (const QString& folder : kSourceFolders) {
        QDirIterator sources(root.filePath(folder), {"*.cpp", "*.h"}, QDir::Files,
                             QDirIterator::Subdirectories);
        while (sources.hasNext()) {
            const QString file = root.relativeFilePath(sources.next());
            if (file == kTheOnePlace)
                continue;
            QFile source(root.filePath(file));
            ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << qPrintable(file);
            const QStringList lines = QString::fromUtf8(source.readAll()).split(u'\n');
            for (int number = 0; number < lines.size(); ++number) {
                const QString code = Code(lines[number]);
                if (!kOpens.match(code).hasMatch())
                    continue;
                ++opens;
                const bool known = std::any_of(
                    std::begin(kKnownOpens), std::end(kKnownOpens), [&](const KnownOpen& open) {
                        return file == QLatin1String(open.file) && code == QLatin1String(open.line);
                    });
                if (known)
                    seen << file + u'|' + code;
                else
                    unknown << QString("%1:%2: %3").arg(file).arg(number + 1).arg(code);
            }
        }
    }
    EXPECT_GT(opens, 0) << "no open found: the pattern or the folders are wrong";
    EXPECT_TRUE(unknown.isEmpty())
        << "opens of a file that do not go through " << qPrintable(kTheOnePlace) << ":\n"
        << qPrintable(unknown.join(u'\n'));
    for (const KnownOpen& open : kKnownOpens)
        EXPECT_TRUE(seen.contains(QLatin1String(open.file) + u'|' + QLatin1String(open.line)))
            << "listed but no longer found (remove it from the list): " << open.file << ": "
            << open.line;
}
