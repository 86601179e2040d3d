#pragma once

#include <QString>

#include <optional>

namespace db {

// What keeps this program's engine from opening the file at path as an inventory, with the
// words that say so.
struct OpeningBar {
    enum class Kind {
        // A journal, log or index of an inventory this program has open, by whatever name: the
        // engine would close the handle it opened on it, and with it drop this program's locks.
        EngineFile,
        // A file another program holds open in WAL mode under another of its names (a hard
        // link), which keeps its log beside that name: a log made here beside this one would
        // split the file's latest changes in two. A program that only reads it is no bar.
        OpenUnderAnotherName
    };
    Kind kind;
    QString refusal;
};

// None when the engine may open the file at path: the file is missing, held by this program's
// engine already, or shares the engine's files beside its real path with every program that
// has it open.
std::optional<OpeningBar> OpeningBarOf(const QString& path);

} // namespace db
