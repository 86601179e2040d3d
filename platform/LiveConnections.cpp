/*
 * Keeps one registry, for the whole process, of the files the engine holds and the files held open
 * outside it. Files are matched by device and inode, using stat on each held path and on the names
 * beside it. A connection calls HoldEngineFile before the engine opens a file and a LetGo function
 * afterwards. An outside opener takes a KeptFromTheEngine, which is refused when that file, or a
 * file beside it, is held. All reads and writes happen under the registry's mutex, and the
 * condition variable wakes the waiting holds whenever a kept entry ends.
 */
#include "LiveConnections.h"

#include "FreeName.h"

#include <QFile>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <vector>

#include <sys/stat.h>

namespace db {

namespace {

// One entry per owner and name; holding the same name again replaces its path.
struct HeldFile {
    const void* owner;
    QString name;
    QString path;
};

// Kept by device and inode rather than by path, so it is found under whatever name it was opened.
struct KeptFile {
    dev_t device;
    ino_t inode;
};

struct Registry {
    std::mutex mutex;
    std::condition_variable keptLetGo;
    std::vector<HeldFile> held;
    std::vector<KeptFile> kept;
};

// Never destroyed: the sweep's thread may ask while the program ends, after the statics go.
Registry& TheRegistry() {
    static auto* registry = new Registry;
    return *registry;
}

// A text that shares no data with the one it copies: the paths cross from the thread that holds
// a file to the threads that ask, and each keeps a copy of its own.
QString OwnCopy(const QString& text) {
    return QString(text.constData(), text.size());
}

// Also false when stat fails, so a missing file matches nothing.
bool IsFile(const QString& path, dev_t device, ino_t inode) {
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && status.st_dev == device &&
           status.st_ino == inode;
}

// The file at path, or one beside it, as the engine file it is. Under the registry's lock.
std::optional<EngineFile> EngineFileAt(const QString& path, dev_t device, ino_t inode) {
    // The file itself is tried before its neighbours; the path returned is always the held one,
    // and the ending says which file matched.
    if (IsFile(path, device, inode))
        return EngineFile{OwnCopy(path), QString()};
    for (const char* ending : korv::kEngineFileEndings)
        if (IsFile(path + QLatin1String(ending), device, inode))
            return EngineFile{OwnCopy(path), QString::fromLatin1(ending)};
    return std::nullopt;
}

// The first held entry whose file or neighbour matches wins; each test calls stat under the lock.
std::optional<EngineFile> HeldEngineFileOf(const Registry& registry, dev_t device, ino_t inode) {
    for (const HeldFile& file : registry.held)
        if (auto found = EngineFileAt(file.path, device, inode))
            return found;
    return std::nullopt;
}

// The reverse question: whether any kept file is path itself or a file beside it.
bool KeptAtOrBeside(const Registry& registry, const QString& path) {
    return std::any_of(registry.kept.begin(), registry.kept.end(), [&](const KeptFile& kept) {
        return EngineFileAt(path, kept.device, kept.inode).has_value();
    });
}

} // namespace

std::optional<EngineFile> EngineFileOf(dev_t device, ino_t inode) {
    Registry& registry = TheRegistry();
    const std::lock_guard guard(registry.mutex);
    return HeldEngineFileOf(registry, device, inode);
}

void HoldEngineFile(const void* owner, const QString& name, const QString& path) {
    Registry& registry = TheRegistry();
    std::unique_lock lock(registry.mutex);
    const auto found = std::find_if(registry.held.begin(), registry.held.end(), [&](const auto& f) {
        return f.owner == owner && f.name == name;
    });
    if (found != registry.held.end())
        found->path = OwnCopy(path);
    else
        registry.held.push_back(HeldFile{owner, OwnCopy(name), OwnCopy(path)});
    // The entry is added before the wait, so a KeptFromTheEngine taken meanwhile finds the file
    // held and is refused (when stat finds the file). The wait therefore outlasts only handles
    // already open, and it releases the mutex while asleep.
    registry.keptLetGo.wait(lock, [&] { return !KeptAtOrBeside(registry, path); });
}

void LetGoEngineFile(const void* owner, const QString& name) {
    Registry& registry = TheRegistry();
    const std::lock_guard guard(registry.mutex);
    std::erase_if(registry.held, [&](const auto& f) { return f.owner == owner && f.name == name; });
}

void LetGoEngineFiles(const void* owner) {
    Registry& registry = TheRegistry();
    const std::lock_guard guard(registry.mutex);
    std::erase_if(registry.held, [&](const auto& f) { return f.owner == owner; });
}

KeptFromTheEngine::KeptFromTheEngine(dev_t device, ino_t inode) : m_device(device), m_inode(inode) {
    Registry& registry = TheRegistry();
    const std::lock_guard guard(registry.mutex);
    // When the file is held, m_kept stays false and the destructor does nothing.
    if (HeldEngineFileOf(registry, device, inode))
        return;
    registry.kept.push_back(KeptFile{device, inode});
    m_kept = true;
}

KeptFromTheEngine::~KeptFromTheEngine() {
    if (!m_kept)
        return;
    Registry& registry = TheRegistry();
    {
        const std::lock_guard guard(registry.mutex);
        const auto found =
            std::find_if(registry.kept.begin(), registry.kept.end(), [&](const KeptFile& kept) {
                return kept.device == m_device && kept.inode == m_inode;
            });
        // Each kept object pushed one matching entry, so one is found here; with duplicates for
        // the same file, exactly one entry is removed.
        registry.kept.erase(found);
    }
    // Every waiter re-tests its own path, since one release may free several holds.
    registry.keptLetGo.notify_all();
}

} // namespace db
