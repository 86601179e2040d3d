#pragma once

#include <QString>

#include <array>

namespace korv {

// The files the engine keeps beside a file, by the ending added to its name: a change's
// journal, a WAL-mode file's log and the log's index; and the mark a super-journal's ending
// starts with, before a random tail of eight hexadecimal digits.
inline constexpr std::array<const char*, 3> kEngineFileEndings = {"-journal", "-wal", "-shm"};
inline constexpr char kSuperJournalMark[] = "-mj";

// What the file beside another by ending is, in the program's words: "journal", "log" or
// "log's index".
QString EngineFileKind(const QString& ending);

// The file that keeps path from being free for a new file, or "" when the name is free:
// anything of that name; what the engine keeps beside a file of that name (its journal, its
// log, its index, a super-journal), which would be taken at the new file's first open as the
// new file's own and played into it; or a file standing already whose journal, log or index the
// name is, as the engine would take the new file for that.
QString FileInTheWayOf(const QString& path);

enum class Naming {
    FileName,  // "shop.tov02a already exists", as the save dialogs tell it
    QuotedPath // "The file '/.../shop.tov02a' already exists", as the data layer tells it
};

// Why no new file may take the name path, naming what stands there; "" when it is free.
QString NameNotFreeText(const QString& path, Naming naming);

} // namespace korv
