#include "Connection.h"

#include "BusyWait.h"
#include "ConnectString.h"
#include "DateText.h"
#include "EngineFiles.h"
#include "FileUri.h"
#include "InventoryOpening.h"
#include "LiveConnections.h"
#include "SourceLocks.h"
#include "SqlFunctions.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <future>
#include <limits>
#include <map>
#include <optional>
#include <sqlite3.h>

#include <sys/stat.h>
#include <tuple>

namespace db {

struct Connection::Prepared {
    sqlite3_stmt* statement = nullptr;
    std::shared_ptr<std::vector<FieldInfo>> fields;
    bool hasExpressions = false;
    ~Prepared() { sqlite3_finalize(statement); }
};

namespace {

// The name a connection's own file is held by among the engine's files (LiveConnections).
const QString kOwnFile = QStringLiteral("main");

// The path the engine holds a file by that it opens by name: a URI's path, else the name made
// absolute.
QString EnginePathOf(const QString& name) {
    if (name.startsWith(QStringLiteral("file:")))
        return QUrl(name).path(QUrl::FullyDecoded);
    return QFileInfo(name).absoluteFilePath();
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

Connection::Connection(QString path, const QString& engineName) : m_path(std::move(path)) {
    HoldEngineFile(this, kOwnFile, engineName);
}

Connection::~Connection() {
    m_statements.clear();
    // The sources barred and the indexes made go after the engine's handles of their files, and
    // the files are known as held until then.
    sqlite3_close(m_db);
    LetGoEngineFiles(this);
    m_barredSources.clear();
    m_indexesMade.clear();
    m_indexesFound.clear();
}

void Connection::SetBusyTimeout(int milliseconds) {
    SetLockWaitMilliseconds(milliseconds);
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

// The engine opens the file at path only where it may: an engine file of an inventory open
// here is refused at once, and a file another program holds under another name is waited on
// as a lock is, then refused.
void WaitUntilOpenable(const QString& path) {
    for (int tries = 0;; ++tries) {
        const auto bar = OpeningBarOf(path);
        if (!bar)
            return;
        if (bar->kind == OpeningBar::Kind::EngineFile || !WaitForLock(nullptr, tries))
            throw Error(bar->refusal);
    }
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
    const FileKey key{status->st_dev, status->st_ino, password};
    auto& [connections, opening] = TheRegistry();
    if (const auto found = connections.find(key); found != connections.end())
        return found->second;
    WaitUntilOpenable(path);
    // The engine would take an empty file for an empty database and fail only later.
    if (status->st_size == 0)
        throw Error(NotInventoryText(path));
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
    if (!status || !S_ISREG(status->st_mode) || password.isEmpty() || OpeningBarOf(path))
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

} // namespace

std::shared_ptr<Connection> Connection::OpenHandle(const QString& path, int flags) {
    SortsUnmapped();
    std::shared_ptr<Connection> connection(new Connection(FullPath(path), EnginePathOf(path)));
    const int rc =
        sqlite3_open_v2(QFile::encodeName(path).constData(), &connection->m_db, flags, nullptr);
    // One moved or deleted since it was looked at (a set-up moving it) is no longer there.
    if (rc == SQLITE_CANTOPEN && (flags & SQLITE_OPEN_CREATE) == 0 &&
        !path.startsWith(QStringLiteral("file:")) && !FileStatus(path))
        throw Error(GoneText(path, Access::Reading));
    if (rc != SQLITE_OK)
        throw Error(QStringLiteral("The inventory file '%1' cannot be opened (%2)")
                        .arg(path, QString::fromUtf8(sqlite3_errstr(rc))));
    // The engine's own name of the file, beside which it keeps its journal and log.
    if (const char* held = sqlite3_db_filename(connection->m_db, "main"); held && *held)
        HoldEngineFile(connection.get(), kOwnFile, QFile::decodeName(held));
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
    case SQLITE_NOTADB: {
        // A snapshot filled from its inventory names it once.
        QStringList files = QStringList{m_path} + m_attached.values();
        files.removeDuplicates();
        return Error(DamagedText(files.join(QStringLiteral("' or '"))));
    }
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
