#include "Connection.h"

#include "BusyPointer.h"
#include "ConnectString.h"
#include "DateText.h"
#include "FreeName.h"
#include "NamedFile.h"
#include "NumericText.h"
#include "ReadTransaction.h"
#include "SafeFile.h"
#include "SnapshotFile.h"
#include "SourceLocks.h"
#include "SqlFunctions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryFile>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <future>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <thread>
#include <tuple>
#include <unistd.h>

namespace db {

struct Connection::Prepared {
    sqlite3_stmt* statement = nullptr;
    std::shared_ptr<std::vector<FieldInfo>> fields;
    bool hasExpressions = false;
    ~Prepared() { sqlite3_finalize(statement); }
};

namespace {

std::atomic<int> g_busyTimeoutMs = 30000; // read by OpenInBackground's worker too

// A statement that finds the file locked by another program tries again every millisecond
// until the busy timeout has passed. Even tries keep the waiting fair: the engine's own handler
// sleeps longer after each try (up to a tenth of a second), so a program that has waited long
// loses the lock again and again to programs that have just asked for it. The hourglass shows
// from the first try.
int WaitForLock(void*, int tries) {
    using Clock = std::chrono::steady_clock;
    thread_local Clock::time_point waitStarted;
    if (tries == 0) {
        waitStarted = Clock::now();
        korv::ShowBusyPointerUntilIdle();
    }
    if (Clock::now() - waitStarted >= std::chrono::milliseconds(g_busyTimeoutMs.load()))
        return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return 1;
}

// A file is known by its device and inode, so that one stat() finds its connection however the
// path is spelled, and a file replaced at the same path gets a connection of its own.
struct FileKey {
    dev_t device = 0;
    ino_t inode = 0;
    QString password;
    friend bool operator<(const FileKey& a, const FileKey& b) {
        return std::tie(a.device, a.inode, a.password) < std::tie(b.device, b.inode, b.password);
    }
};

std::optional<struct stat> FileStatus(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return status;
}

// For everyone, the administrator too, or for this user.
bool FileOnlyReads(const QString& path) {
    const auto status = FileStatus(path);
    return status && ((status->st_mode & 0222) == 0 ||
                      ::access(QFile::encodeName(path).constData(), W_OK) != 0);
}

// What keeps the file at path from being written, if anything: the disk it is on, or its own
// rights.
std::optional<OnlyReads> WhatOnlyReads(const QString& path) {
    if (DiskOnlyReads(path))
        return OnlyReads::Disk;
    if (FileOnlyReads(path))
        return OnlyReads::File;
    return std::nullopt;
}

// In WAL mode committed rows wait in a log beside the file, which the file's bytes miss. Without
// one no program has the file open in that mode.
bool HasLogBeside(const QString& path) {
    return QFileInfo::exists(path + QStringLiteral("-wal"));
}

// A journal, a log or its index beside the file at path: a program has it open in WAL mode, or
// left a change unfinished (or a log) behind.
bool HasEngineFilesBeside(const QString& path) {
    for (const char* beside : korv::kEngineFileEndings)
        if (FileStatus(path + QLatin1String(beside)))
            return true;
    return false;
}

// What keeps the engine from making or sharing the files it keeps beside the file at path, if
// anything: the disk it is on; where a log is there to share, the rights of its index, which
// it took from the file when it was made; else the folder, where they are still to be made.
std::optional<OnlyReads> WhatKeepsFilesBeside(const QString& path) {
    if (DiskOnlyReads(path))
        return OnlyReads::Disk;
    const QString index = path + QStringLiteral("-shm");
    if (HasLogBeside(path) && FileStatus(index))
        return FileOnlyReads(index) ? std::optional(OnlyReads::File) : std::nullopt;
    return FolderOnlyReads(path) ? std::optional(OnlyReads::Folder) : std::nullopt;
}

// Every connection alive in the program, so that a file any of them holds is known by its device
// and inode wherever it is named. OpenInBackground makes connections on a worker thread.
struct LiveConnections {
    std::mutex mutex;
    std::set<const Connection*> connections;
};

// Never destroyed: kept connections close at the program's end, after the statics made before.
LiveConnections& Live() {
    static auto* live = new LiveConnections;
    return *live;
}

// An open begun by OpenInBackground; its future waits for the worker when dropped.
struct Opening {
    QString path;
    std::future<std::shared_ptr<Connection>> connection;
};

struct Registry {
    std::map<FileKey, std::shared_ptr<Connection>> connections;
    std::map<FileKey, Opening> opening;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

QString FullPath(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

// The file as the engine opens it with the given options.
QString UriOf(const QString& path, const QString& options) {
    return QStringLiteral("file:") +
           QString::fromLatin1(QUrl::toPercentEncoding(FullPath(path), "/")) + u'?' + options;
}

// The type code and size a declared column type reports.
FieldInfo DescribeColumn(const QString& name, const QString& declared) {
    FieldInfo info{name, declared, AdoType::Empty, 0};
    const QString type = declared.trimmed().toUpper();
    static const QRegularExpression sized(QStringLiteral("^(?:VAR)?CHAR\\s*\\(\\s*(\\d+)\\s*\\)$"));
    if (const auto m = sized.match(type); m.hasMatch()) {
        info.type = AdoType::VarChar;
        info.definedSize = m.captured(1).toInt();
    } else if (type == u"CURRENCY" || type == u"MONEY") {
        info.type = AdoType::Currency;
        info.definedSize = 8;
    } else if (type == u"DATETIME" || type == u"DATE") {
        info.type = AdoType::Date;
        info.definedSize = 8;
    } else if (type == u"YESNO" || type == u"BIT") {
        info.type = AdoType::Boolean;
        info.definedSize = 2;
    } else if (type == u"INTEGER" || type == u"LONG" || type == u"INT") {
        info.type = AdoType::Integer;
        info.definedSize = 4;
    } else if (type == u"SHORT" || type == u"SMALLINT") {
        info.type = AdoType::SmallInt;
        info.definedSize = 2;
    } else if (type == u"DOUBLE" || type == u"REAL" || type == u"FLOAT") {
        info.type = AdoType::Double;
        info.definedSize = 8;
    } else if (type == u"TEXT" || type == u"MEMO") {
        info.type = AdoType::LongVarChar;
        info.definedSize = 0x3FFFFFFF;
    }
    return info;
}

// An expression has no declared type: the kind of its value tells it.
FieldInfo DescribeExpression(const FieldInfo& info, Value::Kind kind) {
    FieldInfo described = info;
    switch (kind) {
    case Value::Kind::Integer:
        described.type = AdoType::Integer;
        described.definedSize = 4;
        break;
    case Value::Kind::Real:
        described.type = AdoType::Double;
        described.definedSize = 8;
        break;
    case Value::Kind::Text:
        described.type = AdoType::VarChar;
        described.definedSize = 255;
        break;
    default:
        break;
    }
    return described;
}

QString ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return QString::fromUtf8(text, sqlite3_column_bytes(statement, column));
}

// A currency column's stored number as money, or none when it lies beyond the money range.
std::optional<korv::Money> StoredAmount(sqlite3_stmt* statement, int column, int storage) {
    constexpr qint64 kMostWhole = std::numeric_limits<qint64>::max() / korv::Money::kScale;
    if (storage == SQLITE_INTEGER) {
        const qint64 whole = sqlite3_column_int64(statement, column);
        if (whole > kMostWhole || whole < -kMostWhole)
            return std::nullopt;
        return korv::Money::FromWhole(whole);
    }
    if (storage == SQLITE_FLOAT)
        return korv::Money::FromStored(sqlite3_column_double(statement, column));
    return korv::Money::FromTextWithin(ColumnText(statement, column));
}

} // namespace

Value ReadColumn(sqlite3_stmt* statement, int column, AdoType type) {
    const int storage = sqlite3_column_type(statement, column);
    if (storage == SQLITE_NULL)
        return Value();
    switch (type) {
    case AdoType::Currency:
        if (const auto amount = StoredAmount(statement, column, storage))
            return Value(*amount);
        // An amount beyond the money range (written by another program) is handed on as the
        // number it is, never clamped or wrapped: whoever shows or uses it refuses it.
        if (storage == SQLITE_TEXT)
            return Value(ColumnText(statement, column));
        return Value(sqlite3_column_double(statement, column));
    case AdoType::Date:
        if (storage == SQLITE_TEXT) {
            const QString text = ColumnText(statement, column);
            if (const auto date = korv::DateFromStorage(text))
                return Value(*date);
            return Value(text);
        }
        break;
    case AdoType::Boolean:
        return Value::YesNo(sqlite3_column_double(statement, column) != 0);
    default:
        break;
    }
    switch (storage) {
    case SQLITE_INTEGER:
        return Value(static_cast<qint64>(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return Value(sqlite3_column_double(statement, column));
    default:
        return Value(ColumnText(statement, column));
    }
}

namespace {

bool IsPlainName(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return pattern.match(name).hasMatch();
}

// The failure of an attached file's first read, named as that file's where the cause is of the
// files beside it: a log or index that cannot be made or shared, or no room for them.
std::optional<Error> FailureBeside(const QString& path, int code, int systemError) {
    if (code != SQLITE_CANTOPEN && code != SQLITE_IOERR)
        return std::nullopt;
    if (IsNoRoom(systemError))
        return Error(DiskFullText(path));
    if (const auto what = WhatKeepsFilesBeside(path))
        return Error(LogBesideText(path, *what));
    return std::nullopt;
}

} // namespace

std::optional<Error> Connection::AttachedFileFailure(const QString& path) const {
    const int code = sqlite3_errcode(m_db);
    return FailureBeside(path, code, SystemError(code, sqlite3_extended_errcode(m_db)));
}

Connection::Connection(sqlite3* db, QString path) : m_db(db), m_path(std::move(path)) {
    const std::lock_guard guard(Live().mutex);
    Live().connections.insert(this);
}

Connection::~Connection() {
    m_statements.clear();
    {
        const std::lock_guard guard(Live().mutex);
        Live().connections.erase(this);
    }
    // The sources barred and the indexes made go after the engine's handles of their files.
    sqlite3_close(m_db);
    m_barredSources.clear();
    m_indexesMade.clear();
}

std::optional<Connection::EngineFile> Connection::EngineFileOf(dev_t device, ino_t inode) {
    const auto isIt = [&](const QString& path) {
        const auto status = FileStatus(path);
        return status && status->st_dev == device && status->st_ino == inode;
    };
    const std::lock_guard guard(Live().mutex);
    for (const Connection* connection : Live().connections) {
        QStringList held = connection->m_attached.values();
        if (const char* own = sqlite3_db_filename(connection->m_db, "main"); own && *own)
            held << QFile::decodeName(own);
        for (const QString& path : held) {
            if (isIt(path))
                return EngineFile{path, QString()};
            for (const char* beside : korv::kEngineFileEndings)
                if (isIt(path + QLatin1String(beside)))
                    return EngineFile{path, QString::fromLatin1(beside)};
        }
    }
    return std::nullopt;
}

void Connection::SetBusyTimeout(int milliseconds) {
    g_busyTimeoutMs = milliseconds;
}

namespace {

const QString kNoFileNamed = QStringLiteral("No inventory file was named");

ConnectTarget TargetOf(const QString& connectString) {
    if (NamesNoFile(connectString))
        throw Error(kNoFileNamed);
    const auto target = ParseConnectString(connectString);
    if (!target)
        throw Error(QStringLiteral("The connection string of the inventory file is not valid"));
    return *target;
}

Error FolderError(const QString& path) {
    return Error(QStringLiteral("'%1' is a folder, not an inventory file").arg(path));
}

// A new file takes only a free name: the engine would take a journal or log left beside it by
// an earlier file of the name for the new file's own.
void RefuseNameNotFree(const QString& path) {
    const QString taken = korv::NameNotFreeText(path, korv::Naming::QuotedPath);
    if (!taken.isEmpty())
        throw Error(taken);
}

} // namespace

std::shared_ptr<Connection> Connection::Open(const QString& connectString) {
    const ConnectTarget target = TargetOf(connectString);
    return OpenFile(target.path, target.password);
}

std::shared_ptr<Connection> Connection::OpenFile(const QString& path, const QString& password) {
    if (path.trimmed().isEmpty())
        throw Error(kNoFileNamed);
    const auto status = FileStatus(path);
    if (!status)
        throw Error(QStringLiteral("The inventory file '%1' does not exist").arg(path));
    if (S_ISDIR(status->st_mode))
        throw FolderError(path);
    // The engine would take an empty file for an empty database and fail only later.
    if (status->st_size == 0)
        throw Error(NotInventoryText(path));
    const FileKey key{status->st_dev, status->st_ino, password};
    auto& [connections, opening] = TheRegistry();
    if (const auto found = connections.find(key); found != connections.end())
        return found->second;
    std::shared_ptr<Connection> connection;
    if (auto started = opening.extract(key)) {
        connection = started.mapped().connection.get(); // throws the open's failure
    } else {
        connection = OpenKeyed(path, password, false);
    }
    connections.emplace(key, connection);
    return connection;
}

std::shared_ptr<Connection> Connection::OpenForReading(const QString& connectString) {
    const auto target = TargetOf(connectString);
    if (target.path.trimmed().isEmpty())
        throw Error(kNoFileNamed);
    const auto status = FileStatus(target.path);
    if (status && S_ISDIR(status->st_mode))
        throw FolderError(target.path);
    if (!status || !S_ISREG(status->st_mode))
        throw Error(QStringLiteral("The inventory file '%1' does not exist").arg(target.path));
    if (status->st_size == 0)
        throw Error(NotInventoryText(target.path));
    return OpenKeyed(target.path, target.password, false, true);
}

namespace {

// A worker must end before the program does: the crypto library cleans up at exit.
void WaitForBackgroundOpens() {
    TheRegistry().opening.clear();
}

} // namespace

void Connection::OpenInBackground(const QString& path, const QString& password) {
    static const bool waitsAtEnd = (qAddPostRoutine(WaitForBackgroundOpens), true);
    Q_UNUSED(waitsAtEnd);
    const auto status = FileStatus(path);
    if (!status || !S_ISREG(status->st_mode) || password.isEmpty())
        return;
    const FileKey key{status->st_dev, status->st_ino, password};
    auto& [connections, opening] = TheRegistry();
    if (connections.count(key) > 0 || opening.count(key) > 0)
        return;
    opening.emplace(key, Opening{FullPath(path), std::async(std::launch::async, [=] {
                                     return OpenKeyed(path, password, false);
                                 })});
}

std::shared_ptr<Connection> Connection::CreateFile(const QString& path, const QString& password) {
    RefuseNameNotFree(path);
    auto connection = OpenKeyed(path, password, true);
    // Writing the first page fixes the key in the file.
    connection->Exec("PRAGMA user_version = 0");
    if (const auto status = FileStatus(path))
        TheRegistry().connections.emplace(FileKey{status->st_dev, status->st_ino, password},
                                          connection);
    return connection;
}

std::shared_ptr<Connection> Connection::OpenKeyed(const QString& path, const QString& password,
                                                  bool create, bool forReading) {
    if (password.isEmpty())
        throw Error(QStringLiteral("The inventory password is empty"));
    // A file marked read-only stays so for every user, the administrator too.
    const auto status = FileStatus(path);
    const bool readOnly = forReading || (!create && status && (status->st_mode & 0222) == 0);
    const int flags =
        readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    // The connection takes URIs, so that it attaches files for reading only; a path that
    // would read as one is made plainly a path.
    const QString name =
        path.startsWith(QStringLiteral("file:")) ? QStringLiteral("./") + path : path;
    auto connection = OpenHandle(name, flags | SQLITE_OPEN_URI);
    connection->UseKey(password);
    if (forReading)
        connection->SortOnFiles();
    else if (!create)
        connection->CheckKey();
    return connection;
}

namespace {

// Sorts that spill to files read them back, never map them: mapped pages stay resident while
// the merge goes through them. The public setting is for the whole process and holds only if
// given before the engine starts, which the first open here is; the testing interface does the
// same for one connection, and serves only where something started the engine before.
bool SortsUnmapped() {
    static const bool unmapped =
        sqlite3_config(SQLITE_CONFIG_MMAP_SIZE, sqlite3_int64(0), sqlite3_int64(0)) == SQLITE_OK;
    return unmapped;
}

// The engine keeps one folder for the temporary files of the whole process, and none for a
// connection: the report program runs one report, and its folder is that report's.
void PutTemporaryFilesIn(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    char* before = sqlite3_temp_directory;
    sqlite3_temp_directory = sqlite3_mprintf("%s", path.constData());
    sqlite3_free(before);
}

} // namespace

std::shared_ptr<Connection> Connection::OpenHandle(const QString& path, int flags) {
    SortsUnmapped();
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, flags, nullptr);
    std::shared_ptr<Connection> connection(new Connection(handle, FullPath(path)));
    if (rc != SQLITE_OK)
        throw Error(QStringLiteral("The inventory file '%1' cannot be opened (%2)")
                        .arg(path, QString::fromUtf8(sqlite3_errstr(rc))));
    return connection;
}

// The engine reads the key's salt from the file here: a file filled later is keyed after.
void Connection::UseKey(const QString& password) {
    const QByteArray secret = password.toUtf8();
    sqlite3_key(m_db, secret.constData(), secret.size());
    m_password = password;
    sqlite3_busy_handler(m_db, WaitForLock, nullptr);
    sqlite3_extended_result_codes(m_db, 0);
    RegisterSqlFunctions(m_db);
}

// The engine is built to sort in memory, so a report's ORDER BY over a year of sales would
// hold every row at once. On files a sort keeps only its cache's worth in memory. The files
// are owner-only and unlinked as they are made.
void Connection::SortOnFiles() {
    sqlite3_exec(m_db, "PRAGMA temp_store = FILE", nullptr, nullptr, nullptr);
    if (!SortsUnmapped())
        sqlite3_test_control(SQLITE_TESTCTRL_SORTER_MMAP, m_db, 0);
}

// A wrong key shows only when a page is read: read the schema at once.
void Connection::CheckKey() {
    sqlite3_stmt* statement = nullptr;
    int rc =
        sqlite3_prepare_v2(m_db, "SELECT count(*) FROM sqlite_master", -1, &statement, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(statement);
    sqlite3_finalize(statement);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE)
        return;
    switch (rc) {
    case SQLITE_NOTADB:
        throw Error(NotInventoryText(m_path));
    case SQLITE_CORRUPT:
        throw Error(DamagedText(m_path));
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw Error(
            QStringLiteral("The inventory file '%1' is locked by another program").arg(m_path));
    case SQLITE_PROTOCOL:
        // In WAL mode: the index of its log stays barred, as an import or upgrade reading the
        // file as its source bars it for as long as it reads.
        throw Error(BeingReadText(m_path));
    default:
        throw Failure(QStringLiteral("The inventory file '%1' cannot be read").arg(m_path));
    }
}

void Connection::Release(const QString& path) {
    const QString full = FullPath(path);
    const auto status = FileStatus(path);
    const auto sameFile = [&](const FileKey& key, const QString& keyPath) {
        return keyPath == full ||
               (status && key.device == status->st_dev && key.inode == status->st_ino);
    };
    auto& [connections, opening] = TheRegistry();
    std::erase_if(connections,
                  [&](const auto& entry) { return sameFile(entry.first, entry.second->Path()); });
    std::erase_if(opening,
                  [&](const auto& entry) { return sameFile(entry.first, entry.second.path); });
}

bool Connection::IsFileAt(const QString& path) const {
    // A file is known by its device and inode, as the kept connections are.
    const auto other = FileStatus(path);
    const auto own = FileStatus(m_path);
    return other && own && other->st_dev == own->st_dev && other->st_ino == own->st_ino;
}

void Connection::ReleaseAll() {
    TheRegistry().opening.clear();
    TheRegistry().connections.clear();
}

// The errno of the system call that failed, where this failure is one of the system's. The
// engine keeps the last errno it met, which a call it makes after the failure (its rollback,
// looking for a journal) may replace; a failed write to the file itself keeps its own with it.
int Connection::SystemError(int code, int extended) const {
    if (code != SQLITE_IOERR && code != SQLITE_CANTOPEN)
        return 0;
    int fileError = 0;
    if (extended == SQLITE_IOERR_WRITE &&
        sqlite3_file_control(m_db, "main", SQLITE_FCNTL_LAST_ERRNO, &fileError) == SQLITE_OK &&
        fileError != 0)
        return fileError;
    return sqlite3_system_errno(m_db);
}

// A file damaged after it opened, a full disk, a read-only file, a file gone or failing under
// the program or a lock held too long is told in the program's words, for a read as for a
// write; the engine's own text would name neither the file nor the cause a person can act on.
Error Connection::Failure(const QString& what) const {
    return Failure(what, m_depth > 0 ? Access::Writing : Access::Reading);
}

Error Connection::Failure(const QString& what, Access access) const {
    const int code = sqlite3_errcode(m_db);
    const int extended = sqlite3_extended_errcode(m_db);
    const int systemError = SystemError(code, extended);
    const bool gone = extended == SQLITE_READONLY_DBMOVED || !FileStatus(m_path);
    if (!m_workFolder.isEmpty()) {
        // A snapshot writes only in its working folder: its copy and its sorts.
        if (IsSizeLimit(systemError))
            return Error(WorkFolderSizeLimitText(m_workFolder));
        if (extended == SQLITE_FULL || extended == SQLITE_IOERR_WRITE)
            return Error(WorkFolderFullText(m_workFolder));
        // With no file attached it reads only its copy, whose bytes are the inventory's: one
        // that is damaged is told below, one that cannot be read is the folder's.
        if ((code == SQLITE_IOERR || code == SQLITE_CANTOPEN) && m_attached.isEmpty())
            return Error(SnapshotUnreadableText(m_workFolder));
    }
    if (IsSizeLimit(systemError))
        return Error(SizeLimitText(m_path, access));
    // In WAL mode a read too may need room: for the log's index, which it makes where none is.
    if (IsNoRoom(systemError))
        return Error(DiskFullText(m_path));
    switch (code) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return Error(DamagedText(
            (QStringList{m_path} + m_attached.values()).join(QStringLiteral("' or '"))));
    case SQLITE_FULL:
        return Error(DiskFullText(m_path));
    case SQLITE_READONLY:
        // A connection that can only read cannot undo a change its writer left unfinished, nor
        // can any where the file or its disk only reads.
        if (extended == SQLITE_READONLY_ROLLBACK) {
            const auto onlyReads = WhatOnlyReads(m_path);
            return Error(onlyReads ? UnfinishedChangeText(m_path, *onlyReads)
                                   : UnfinishedChangeText(m_path));
        }
        return Error(gone ? GoneText(m_path, access)
                          : ReadOnlyText(m_path, WhatOnlyReads(m_path).value_or(OnlyReads::File)));
    case SQLITE_CANTOPEN:
        // Once the file is open, only the files beside it are opened: a WAL-mode file's log and
        // its index, which a read needs, and a change's journal, which only a write makes.
        if (gone)
            return Error(GoneText(m_path, access));
        if (const auto what = WhatKeepsFilesBeside(m_path))
            return Error(*what == OnlyReads::Folder && access == Access::Writing
                             ? ReadOnlyText(m_path, *what)
                             : LogBesideText(m_path, *what));
        return Error(DiskFailureText(m_path, access));
    case SQLITE_IOERR:
        if (gone)
            return Error(GoneText(m_path, access));
        // A change left unfinished is undone in the file, whose journal must then go from its
        // folder.
        if (extended == SQLITE_IOERR_DELETE && FolderOnlyReads(m_path))
            return Error(UnfinishedChangeText(m_path, OnlyReads::Folder));
        return Error(DiskFailureText(m_path, access));
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Error(BusyText(access));
    default:
        break;
    }
    const QString detail = QString::fromUtf8(sqlite3_errmsg(m_db));
    return Error(what.isEmpty() ? detail : what + QStringLiteral(": ") + detail);
}

void Connection::Exec(const char* sql, Access access) {
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw Failure(QString(), access);
}

Connection::Prepared& Connection::Prepare(const QString& sql) {
    if (const auto found = m_statements.constFind(sql); found != m_statements.constEnd()) {
        sqlite3_reset(found.value()->statement); // every slot is bound again before use
        return *found.value();
    }
    auto prepared = std::make_shared<Prepared>();
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, text.constData(), text.size(), &prepared->statement, nullptr) !=
            SQLITE_OK ||
        prepared->statement == nullptr)
        throw Failure(QString());
    const int columns = sqlite3_column_count(prepared->statement);
    prepared->fields = std::make_shared<std::vector<FieldInfo>>();
    prepared->fields->reserve(columns);
    for (int i = 0; i < columns; ++i) {
        const char* declared = sqlite3_column_decltype(prepared->statement, i);
        prepared->fields->push_back(
            DescribeColumn(QString::fromUtf8(sqlite3_column_name(prepared->statement, i)),
                           QString::fromUtf8(declared ? declared : "")));
        prepared->hasExpressions = prepared->hasExpressions || declared == nullptr;
    }
    // A small cache: a program runs a few hundred distinct statements at most.
    if (m_statements.size() >= 256)
        m_statements.clear();
    m_statements.insert(sql, prepared);
    return *prepared;
}

void Connection::Bind(sqlite3_stmt* statement, const Params& params) {
    const int expected = sqlite3_bind_parameter_count(statement);
    if (expected != static_cast<int>(params.size()))
        throw Error(QStringLiteral("The statement takes %1 values but %2 were given")
                        .arg(expected)
                        .arg(params.size()));
    for (int i = 0; i < expected; ++i) {
        const Value& value = params[i];
        const int slot = i + 1;
        int rc = SQLITE_OK;
        switch (value.kind()) {
        case Value::Kind::Null:
            rc = sqlite3_bind_null(statement, slot);
            break;
        case Value::Kind::Integer:
        case Value::Kind::YesNo:
            rc = sqlite3_bind_int64(statement, slot, value.toInteger());
            break;
        case Value::Kind::Real:
        case Value::Kind::Money:
            rc = sqlite3_bind_double(statement, slot, value.toDouble());
            break;
        case Value::Kind::Text: {
            const QByteArray text = value.toText().toUtf8();
            rc =
                sqlite3_bind_text(statement, slot, text.constData(), text.size(), SQLITE_TRANSIENT);
            break;
        }
        case Value::Kind::Date: {
            const QByteArray text = korv::DateToStorage(*value.toDate()).toUtf8();
            rc =
                sqlite3_bind_text(statement, slot, text.constData(), text.size(), SQLITE_TRANSIENT);
            break;
        }
        }
        if (rc != SQLITE_OK)
            throw Failure(QString());
    }
}

Recordset Connection::Query(const QString& sql, const Params& params) {
    Prepared& prepared = Prepare(sql);
    sqlite3_stmt* statement = prepared.statement;
    Bind(statement, params);
    const auto& fields = *prepared.fields;
    const int columns = static_cast<int>(fields.size());
    std::vector<std::vector<Value>> rows;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        std::vector<Value> row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i)
            row.push_back(ReadColumn(statement, i, fields[i].type));
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        const Error error = Failure(QString());
        sqlite3_reset(statement);
        throw error;
    }
    std::shared_ptr<const std::vector<FieldInfo>> described = prepared.fields;
    if (prepared.hasExpressions && !rows.empty()) {
        auto typed = std::make_shared<std::vector<FieldInfo>>(fields);
        for (int i = 0; i < columns; ++i)
            if (fields[i].declaredType.isEmpty())
                (*typed)[i] = DescribeExpression(fields[i], rows.front()[i].kind());
        described = typed;
    }
    sqlite3_reset(statement);
    return Recordset(described, std::move(rows));
}

namespace {

// A write never stores an amount as another: one the file cannot hold as itself is refused.
void RefuseAmountsNotHeld(const Params& params) {
    for (const Value& value : params) {
        if (value.kind() != Value::Kind::Money || value.toMoney().IsHeldByStorage())
            continue;
        throw Error(QStringLiteral("The amount %1 cannot be held exactly by the inventory file, "
                                   "so nothing was written")
                        .arg(value.toMoney().PlainText()));
    }
}

} // namespace

int Connection::Execute(const QString& sql, const Params& params) {
    RefuseAmountsNotHeld(params);
    Transaction transaction(*this);
    Prepared& prepared = Prepare(sql);
    Bind(prepared.statement, params);
    const int rc = sqlite3_step(prepared.statement);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        const Error error = Failure(QString());
        sqlite3_reset(prepared.statement);
        throw error;
    }
    sqlite3_reset(prepared.statement);
    const int changed = sqlite3_changes(m_db);
    transaction.Commit();
    return changed;
}

qint64 Connection::Insert(const QString& sql, const Params& params) {
    Transaction transaction(*this);
    Execute(sql, params);
    const qint64 key = sqlite3_last_insert_rowid(m_db);
    transaction.Commit();
    return key;
}

void Connection::ExecuteScript(const QString& sql) {
    const QByteArray text = sql.toUtf8();
    if (sqlite3_exec(m_db, text.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throw Failure(QString(), Access::Writing);
}

namespace {

// Where the engine files beside a file named path are: beside the name this program's engine
// holds it by, else beside its real path (links and ".." resolved). A file held open only
// under another name elsewhere (a hard link, a bind mount) has none beside either.
QString PathOfFilesBeside(const QString& path) {
    if (const auto status = FileStatus(path))
        if (const auto held = Connection::EngineFileOf(status->st_dev, status->st_ino);
            held && held->ending.isEmpty())
            return held->path;
    return FullPath(path);
}

void RefuseNoFileToAttach(const QString& path) {
    if (!QFileInfo(path).isFile())
        throw Error(QStringLiteral("The inventory file '%1' does not exist").arg(path));
    const auto status = FileStatus(path);
    if (!status || !S_ISREG(status->st_mode) || status->st_size == 0)
        throw Error(NotInventoryText(path));
}

Error OpenElsewhereError(const QString& path) {
    return Error(QStringLiteral("The inventory file '%1' is open in another program under another "
                                "of its names, beside which it keeps its latest changes, so it "
                                "could not be read. Close it there, or name it as that program "
                                "does, and try again")
                     .arg(path));
}

} // namespace

void Connection::Attach(const QString& path, const QString& password, const QString& alias) {
    // A journal, log or index the engine holds is no inventory to read, and a handle of it
    // would drop the engine's locks.
    if (const auto named = FileStatus(path))
        if (const auto held = EngineFileOf(named->st_dev, named->st_ino);
            held && !held->ending.isEmpty())
            throw Error(korv::EngineFileRefusal(path));
    // Nothing is made beside what is no inventory file (a folder, a pipe, a device).
    RefuseNoFileToAttach(path);
    const QString real = PathOfFilesBeside(path);
    const LockWait wait = [](int tries) { return WaitForLock(nullptr, tries) != 0; };
    for (int tries = 0;; ++tries) {
        const auto status = FileStatus(real);
        if ((status && EngineFileOf(status->st_dev, status->st_ino)) ||
            HasEngineFilesBeside(real)) {
            AttachSharingFilesBeside(path, real, password, alias);
            return;
        }
        // Nothing stands beside the file: its bytes are its whole state, which the shared lock
        // keeps from rollback writers, and the bar of BarredSource from programs in WAL mode,
        // which would otherwise write it and fold their log into it under the read. Read as
        // it stands, a file in WAL mode needs no log nor index beside it, which a disk that
        // only reads, or a full one, would refuse, and which would stay there.
        if (auto source = BarredSource::Take(real, wait)) {
            if (source->Unbarred())
                AttachUnbarred(path, real, password, alias);
            else
                AttachAs(path, UriOf(real, QStringLiteral("mode=ro&immutable=1")), password, alias);
            m_barredSources[alias] = std::move(source);
            return;
        }
        // Another program has the file open: one taking it up in WAL mode soon has its log and
        // index beside it, and they are shared; one that has it open under another name only
        // keeps them beside that name, where they are not found.
        if (!WaitForLock(nullptr, tries))
            throw OpenElsewhereError(path);
    }
}

// Its owner's program may write the file under the read: read through the engine, which in WAL
// mode needs a log and index beside it that this user may not make, so such a file is refused.
// One in another mode its owner's program writes only past the shared lock, which is held.
void Connection::AttachUnbarred(const QString& path, const QString& real, const QString& password,
                                const QString& alias) {
    try {
        AttachAs(path, UriOf(real, QStringLiteral("mode=ro")), password, alias);
    } catch (const Error& error) {
        if (!HasLogBeside(real) && error.description() == LogBesideText(path, OnlyReads::Folder))
            throw Error(UnbarredSourceText(path));
        throw;
    }
}

// The engine shares the log and its index, or undoes the change left unfinished; it holds its
// locks through its own handles. An index it would make where a log has none is made here
// first, to go again once no program maps it.
void Connection::AttachSharingFilesBeside(const QString& path, const QString& real,
                                          const QString& password, const QString& alias) {
    std::unique_ptr<MadeIndex> index;
    if (HasLogBeside(real) && !FileStatus(real + QStringLiteral("-shm")))
        index = std::make_unique<MadeIndex>(real);
    AttachAs(path, UriOf(real, QStringLiteral("mode=ro")), password, alias);
    if (index && index->Made())
        m_indexesMade[alias] = std::move(index);
}

void Connection::AttachAs(const QString& path, const QString& name, const QString& password,
                          const QString& alias) {
    if (!IsPlainName(alias))
        throw Error(QStringLiteral("'%1' cannot name an attached file").arg(alias));
    if (m_depth > 0)
        throw Error(QStringLiteral("Another inventory file cannot be opened inside a transaction"));
    RefuseNoFileToAttach(path);
    if (password.isEmpty())
        throw Error(QStringLiteral("The inventory password is empty"));
    m_statements.clear();
    const QString attach = QStringLiteral("ATTACH DATABASE ? AS %1 KEY ?").arg(alias);
    {
        sqlite3_stmt* statement = nullptr;
        const QByteArray text = attach.toUtf8();
        if (sqlite3_prepare_v2(m_db, text.constData(), -1, &statement, nullptr) != SQLITE_OK)
            throw Failure(QString());
        Bind(statement, {Value(name), Value(password)});
        const int rc = sqlite3_step(statement);
        sqlite3_finalize(statement);
        // The engine's code would name this connection's own file as the one in fault.
        const int code = rc == SQLITE_DONE ? rc : sqlite3_errcode(m_db);
        if (rc == SQLITE_NOTADB || code == SQLITE_NOTADB)
            throw Error(NotInventoryText(path));
        if (rc == SQLITE_CORRUPT || code == SQLITE_CORRUPT)
            throw Error(DamagedText(path));
        if (const auto failure = AttachedFileFailure(path))
            throw *failure;
        if (rc != SQLITE_DONE)
            throw Failure(QStringLiteral("The inventory file '%1' cannot be opened").arg(path));
    }
    try {
        Query(QStringLiteral("SELECT count(*) FROM %1.sqlite_master").arg(alias));
    } catch (const Error&) {
        const int rc = sqlite3_errcode(m_db);
        const auto failure = AttachedFileFailure(path);
        Detach(alias);
        if (rc == SQLITE_NOTADB)
            throw Error(NotInventoryText(path));
        if (failure)
            throw *failure;
        throw Error(QStringLiteral("The inventory file '%1' cannot be read").arg(path));
    }
    m_attached.insert(alias, FullPath(path));
}

void Connection::Detach(const QString& alias) {
    if (!IsPlainName(alias))
        throw Error(QStringLiteral("'%1' cannot name an attached file").arg(alias));
    m_statements.clear();
    ExecuteScript(QStringLiteral("DETACH DATABASE %1").arg(alias));
    m_attached.remove(alias);
    m_barredSources.erase(alias);
    m_indexesMade.erase(alias);
}

namespace {

Error WriteFailure(const QString& target, int error) {
    return Error(WriteFailureText(target, error));
}

QString Quoted(const QString& name) {
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

} // namespace

korv::WorkFileInUse Connection::CopyTo(const QString& target) {
    RefuseNameNotFree(target);
    // Inside a write transaction the file on disk is the state it started from only as long
    // as nothing was written: the engine may spill changed pages into the file early.
    if (m_depth > 0 && sqlite3_total_changes(m_db) != m_changesAtBegin)
        throw Error(QStringLiteral("The inventory file cannot be copied after a change"));
    korv::WorkFileInUse inUse;
    const auto made = korv::NewWorkFile(target, QStringLiteral("copy"), inUse);
    if (!made)
        throw WriteFailure(target, errno);
    QTemporaryFile& copy = *made;
    if (const int error = CopyStateTo(copy))
        throw WriteFailure(target, error);
    if (::fsync(copy.handle()) != 0)
        throw WriteFailure(target, errno);
    try {
        OpenKeyed(copy.fileName(), m_password, false)->CheckSound();
    } catch (const Error&) {
        throw Error(DamagedText(m_path));
    }
    // What stands beside the name now would be taken for the copy's own at its first open.
    RefuseNameNotFree(target);
    if (!korv::PublishWithoutOverwrite(copy.fileName(), target)) {
        const int error = errno;
        RefuseNameNotFree(target);
        throw WriteFailure(target, error);
    }
    copy.setAutoRemove(false);
    return inUse;
}

int Connection::CopyStateTo(QTemporaryFile& copy) {
    // A read transaction holds the shared lock: no other program commits while the bytes
    // are copied, so the copy is one consistent state of the file. The lock ends with them.
    const ReadTransaction oneState(*this);
    Query(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    // In WAL mode committed rows wait in the log, which the file's bytes miss.
    if (Query(QStringLiteral("PRAGMA main.journal_mode")).Text(0) == u"wal")
        return CopyRowsInto(copy.fileName());
    return CopyBytesTo(copy.handle());
}

int Connection::CopyRowsInto(const QString& path) {
    auto copy = OpenHandle(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI);
    copy->UseKey(m_password);
    // Its indexes are built by sorts: on files, as a snapshot's are.
    copy->SortOnFiles();
    try {
        return copy->FillWithRowsOf(*this);
    } catch (const Error& error) {
        // Only this file's rows are read: the person never chose the copy's hidden work name.
        if (ReportsDamage(error.description()))
            throw Error(DamagedText(m_path));
        throw;
    }
}

std::shared_ptr<Connection> Connection::Snapshot(const QString& folder) {
    SnapshotFile::RemoveLeftovers(folder);
    PutTemporaryFilesIn(folder);
    for (;;)
        if (auto snapshot = TrySnapshot(folder))
            return snapshot;
}

namespace {

// The shared lock of a file, taken and left by hand, as the engine's first read takes it:
// while it is held no program writes the file, nor undoes a change left in its journal, nor
// deletes the log beside a file in WAL mode.
class SharedLock {
public:
    SharedLock(sqlite3_file* file, const QString& path) : m_file(file) {
        for (int tries = 0;; ++tries) {
            const int rc = m_file->pMethods->xLock(m_file, SQLITE_LOCK_SHARED);
            if (rc == SQLITE_OK)
                return;
            if (rc != SQLITE_BUSY)
                throw Error(DiskFailureText(path, Access::Reading));
            if (!WaitForLock(nullptr, tries))
                throw Error(BusyText(Access::Reading));
        }
    }
    ~SharedLock() { m_file->pMethods->xUnlock(m_file, SQLITE_LOCK_NONE); }
    SharedLock(const SharedLock&) = delete;
    SharedLock& operator=(const SharedLock&) = delete;

    // True while a program is writing the file: its journal is its own, not one left behind.
    bool WriterAtWork() const {
        int reserved = 0;
        return m_file->pMethods->xCheckReservedLock(m_file, &reserved) != SQLITE_OK || reserved;
    }

private:
    sqlite3_file* m_file;
};

// The errno of a failed copy of the file at source to a new file at target, or 0.
// The source is the journal a dead writer left beside the file: the engine takes no lock on a
// journal, so closing this handle drops none.
int CopyFile(const QString& source, const QString& target) {
    QFile from(source);
    if (!from.open(QIODevice::ReadOnly))
        return EIO;
    const int fd = ::open(QFile::encodeName(target).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    int error = 0;
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (qint64 read; error == 0 && (read = from.read(block.data(), block.size())) > 0;)
        error = korv::WriteAll(fd, block.constData(), read);
    ::close(fd);
    return error;
}

} // namespace

// Under the file's shared lock, taken by hand: a read through the engine would make a log
// beside a file in WAL mode, and fails on a journal its writer left.
std::shared_ptr<Connection> Connection::TrySnapshot(const QString& folder) {
    SnapshotFile file(folder);
    const qint64 size = QFileInfo(m_path).size();
    if (file.Handle() < 0)
        throw SnapshotFailure(folder, file.Failure(), size);
    std::optional<SharedLock> lock(std::in_place, MainFile(), m_path);
    const QString journal = m_path + QStringLiteral("-journal");
    if (HasLogBeside(m_path)) {
        // The engine reads the log; its writers do not wait for this reader. The lock is kept
        // until the rows are read: without it the log's last holder, ending, may delete the log
        // before the engine opens the file, which would then make a log of its own beside it.
        // The engine's handle shares this one's lock, as the process holds it, not a handle.
        // An index of the log that the read would make where there was none is made here
        // first, and goes with the read once no program maps it.
        std::unique_ptr<MadeIndex> index;
        if (!FileStatus(m_path + QStringLiteral("-shm")))
            index = std::make_unique<MadeIndex>(m_path);
        const auto dropIndex = qScopeGuard([&] {
            lock.reset();
            index.reset();
        });
        auto snapshot = OpenCopy(file, folder, false);
        file.Unlink();
        snapshot->CopyRowsOf(*this, folder);
        return snapshot;
    }
    if (!lock->WriterAtWork() && QFileInfo(journal).size() > 0) {
        // A writer died mid-change: the engine undoes it in the copy, with the journal beside
        // it, which it finds only beside a file that has a name; the next snapshot sweeps
        // both if this program ends meanwhile.
        const QString copiedJournal = file.Path() + QStringLiteral("-journal");
        const auto dropJournal = qScopeGuard([&] { QFile::remove(copiedJournal); });
        int error = CopyFile(journal, copiedJournal);
        if (error == 0)
            error = CopyBytesTo(file.Handle());
        if (error != 0)
            throw SnapshotFailure(folder, error, size + QFileInfo(journal).size());
        lock.reset();
        auto snapshot = OpenCopy(file, folder, false);
        snapshot->ReadCopiedBytes(m_password);
        file.Unlink();
        return snapshot;
    }
    // The copy is read as it stands, whatever its journal mode, with no log or journal beside.
    auto snapshot = OpenCopy(file, folder, true);
    // Nothing slow is done while the copy has a name: from here on only the engine's handle
    // and ours hold it, and the system frees it when the program ends, however it ends.
    file.Unlink();
    if (const int error = CopyBytesTo(file.Handle()))
        throw SnapshotFailure(folder, error, size);
    // A program took the file up in WAL mode while its bytes were copied: the log is read.
    if (HasLogBeside(m_path))
        return nullptr;
    lock.reset();
    snapshot->ReadCopiedBytes(m_password);
    return snapshot;
}

std::shared_ptr<Connection> Connection::OpenCopy(const SnapshotFile& file, const QString& folder,
                                                 bool asItStands) const {
    std::shared_ptr<Connection> snapshot;
    try {
        snapshot = asItStands ? OpenHandle(UriOf(file.Path(), QStringLiteral("immutable=1")),
                                           SQLITE_OPEN_READONLY | SQLITE_OPEN_URI)
                              : OpenHandle(file.Path(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI);
    } catch (const Error&) {
        throw Error(SnapshotUnreadableText(folder));
    }
    // Failures of reading name the inventory, as a read of it does.
    snapshot->m_path = m_path;
    snapshot->m_workFolder = folder;
    return snapshot;
}

// The bytes are the inventory's: a wrong key is the inventory's password, damage (a file cut
// short included) the inventory's; only a copy that cannot be read is the folder's (Failure).
void Connection::ReadCopiedBytes(const QString& password) {
    UseKey(password);
    SortOnFiles();
    CheckKey();
}

void Connection::CopyRowsOf(Connection& source, const QString& folder) {
    int error = 0;
    try {
        UseKey(source.m_password);
        // The indexes are built by sorts: on files, so that memory stays level with the rows.
        SortOnFiles();
        error = FillWithRowsOf(source);
    } catch (const Error& failure) {
        // Its log cannot be shared where this program can write nothing beside the file, nor
        // the log itself.
        if (failure.description() != NotInventoryText(source.m_path))
            if (const auto what = WhatKeepsFilesBeside(source.m_path))
                throw Error(LogBesideText(source.m_path, *what));
        throw;
    }
    // The copy holds the rows of the file and of its log.
    if (error != 0)
        throw SnapshotFailure(folder, error,
                              QFileInfo(source.m_path).size() +
                                  QFileInfo(source.m_path + QStringLiteral("-wal")).size());
}

// The rows of every table, read in one state of the source, rebuilt by the engine in this new
// file, keyed as the source is already, with the source's counters, so that it opens as a file of
// its own, never in WAL mode. Slower than a copy of bytes, but in WAL mode the source's writers do
// not wait for a reader. The source is only read.
int Connection::FillWithRowsOf(Connection& source) {
    // The file is checked and synced once whole, or dropped.
    Exec("PRAGMA journal_mode = OFF");
    Exec("PRAGMA synchronous = OFF");
    const QString alias = QStringLiteral("src");
    const auto endRead = qScopeGuard([&] {
        if (!sqlite3_get_autocommit(m_db))
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        if (m_attached.contains(alias)) {
            m_statements.clear();
            sqlite3_exec(m_db, "DETACH DATABASE src", nullptr, nullptr, nullptr);
            m_attached.remove(alias);
        }
    });
    try {
        AttachAs(source.m_path, UriOf(source.m_path, QStringLiteral("mode=ro")), source.m_password,
                 alias);
        // Deferred: the source is only read, and its writers go on.
        ExecuteScript(QStringLiteral("BEGIN"));
        Recordset objects = Query(QStringLiteral(
            "SELECT type, name, sql FROM src.sqlite_master WHERE sql IS NOT NULL AND name NOT "
            "LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY type <> 'table', rowid"));
        for (; !objects.IsEOF(); objects.MoveNext()) {
            ExecuteScript(objects.Text(2));
            if (objects.Text(0) == u"table")
                ExecuteScript(QStringLiteral("INSERT INTO main.%1 SELECT * FROM src.%1")
                                  .arg(Quoted(objects.Text(1))));
        }
        // The AutoNumber counters go on past the rows deleted at the end of a table.
        if (!Query(QStringLiteral("SELECT 1 FROM src.sqlite_master WHERE name = "
                                  "'sqlite_sequence'"))
                 .IsEmpty())
            ExecuteScript(QStringLiteral("DELETE FROM main.sqlite_sequence; INSERT INTO "
                                         "main.sqlite_sequence SELECT * FROM src.sqlite_sequence"));
        ExecuteScript(
            QStringLiteral("PRAGMA main.user_version = %1")
                .arg(Query(QStringLiteral("PRAGMA src.user_version")).Field(0).toInteger()));
        ExecuteScript(QStringLiteral("COMMIT"));
    } catch (const Error&) {
        // Read before the read ends, which sets the engine's last failure anew.
        const int code = sqlite3_errcode(m_db);
        if (code == SQLITE_FULL)
            return ENOSPC;
        if (const int error = SystemError(code, sqlite3_extended_errcode(m_db));
            IsNoRoom(error) || IsSizeLimit(error))
            return error;
        throw;
    }
    return 0;
}

Error Connection::SnapshotFailure(const QString& folder, int error, qint64 bytes) const {
    if (IsSizeLimit(error))
        return Error(WorkFolderSizeLimitText(folder));
    if (IsNoRoom(error))
        return Error(SnapshotRoomText(folder, bytes));
    return Error(SnapshotFolderText(folder, error));
}

// The bytes are read through the engine's own handle of the file: opening and closing another
// handle would drop the engine's locks on it (POSIX record locks belong to the process).
sqlite3_file* Connection::MainFile() const {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(m_db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
        file == nullptr || file->pMethods == nullptr)
        throw Error(QStringLiteral("The inventory file '%1' cannot be read").arg(m_path));
    return file;
}

int Connection::CopyBytesTo(int fd) {
    const Error unreadable(QStringLiteral("The inventory file '%1' cannot be read").arg(m_path));
    sqlite3_file* file = MainFile();
    sqlite3_int64 size = 0;
    if (file->pMethods->xFileSize(file, &size) != SQLITE_OK)
        throw unreadable;
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (sqlite3_int64 offset = 0; offset < size;) {
        const int amount = static_cast<int>(std::min<sqlite3_int64>(block.size(), size - offset));
        if (file->pMethods->xRead(file, block.data(), amount, offset) != SQLITE_OK)
            throw unreadable;
        if (const int error = korv::WriteAll(fd, block.constData(), amount))
            return error;
        offset += amount;
    }
    return 0;
}

void Connection::CheckSound() {
    const Recordset result = Query(QStringLiteral("PRAGMA quick_check(1)"));
    if (result.RecordCount() != 1 || result.Text(0) != u"ok")
        throw Error(DamagedText(m_path));
}

void Connection::Begin() {
    if (m_depth == 0) {
        if (m_attached.isEmpty())
            Exec("BEGIN IMMEDIATE");
        else
            BeginWritingOwnFileOnly();
        m_doomed = false;
        m_changesAtBegin = sqlite3_total_changes(m_db);
    }
    ++m_depth;
}

// An immediate begin asks every attached file for its write lock, which one attached for
// reading refuses. The first write of a deferred transaction takes the lock of the file it
// writes, waiting for it as an immediate begin does. An incremental vacuum is such a write,
// which frees pages only in a file made with auto-vacuum on, as no file this program makes is.
void Connection::BeginWritingOwnFileOnly() {
    Exec("BEGIN");
    if (sqlite3_exec(m_db, "PRAGMA main.incremental_vacuum", nullptr, nullptr, nullptr) !=
        SQLITE_OK) {
        const Error error = Failure(QString(), Access::Writing);
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw error;
    }
}

void Connection::Commit() {
    if (m_depth == 0)
        throw Error(QStringLiteral("There is no transaction to commit"));
    if (--m_depth > 0)
        return;
    if (m_doomed) {
        m_doomed = false;
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw Error(QStringLiteral("The changes were undone because a part of them failed"));
    }
    if (sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        const Error error =
            Failure(QStringLiteral("The changes could not be saved"), Access::Writing);
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw error;
    }
}

void Connection::Rollback() {
    if (m_depth == 0)
        return;
    if (--m_depth > 0) {
        m_doomed = true;
        return;
    }
    m_doomed = false;
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

RowReader Connection::Read(const QString& sql, const Params& params) {
    // A statement of its own, not the cached one, so that the lookups run while it is open.
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, text.constData(), text.size(), &statement, nullptr) != SQLITE_OK ||
        statement == nullptr)
        throw Failure(QString());
    auto fields = std::make_shared<std::vector<FieldInfo>>();
    const int columns = sqlite3_column_count(statement);
    for (int i = 0; i < columns; ++i) {
        const char* declared = sqlite3_column_decltype(statement, i);
        fields->push_back(DescribeColumn(QString::fromUtf8(sqlite3_column_name(statement, i)),
                                         QString::fromUtf8(declared ? declared : "")));
    }
    try {
        Bind(statement, params);
    } catch (...) {
        sqlite3_finalize(statement);
        throw;
    }
    RowReader reader(statement, std::move(fields));
    reader.m_step = [this, statement] {
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_DONE)
            return false;
        if (rc != SQLITE_ROW)
            throw Failure(QString());
        return true;
    };
    reader.MoveNext();
    return reader;
}

} // namespace db
