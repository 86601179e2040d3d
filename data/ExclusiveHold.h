#pragma once

#include <QString>

namespace db {
class Connection;
}

// Holds a file under the engine's exclusive lock for as long as it lives: no program reads or
// writes it meanwhile, and one still writing it keeps the lock from being had. Having it rolls
// back a change a killed program left unfinished in the file's journal.
class ExclusiveHold {
public:
    // Throws db::Error with refusal when another program keeps the lock past the busy time-out.
    ExclusiveHold(db::Connection& connection, const QString& refusal);
    ~ExclusiveHold();
    ExclusiveHold(const ExclusiveHold&) = delete;
    ExclusiveHold& operator=(const ExclusiveHold&) = delete;

    // Removes what the engine keeps beside the file (a journal, a log, its index) that killed
    // programs left: with the file held so and no other process holding it (korv::OtherHolders),
    // none of them is in use, unless the file is in WAL mode, whose log and index are this
    // connection's own. Throws db::Error naming one that cannot be removed.
    void RemoveLeftoversBeside();

private:
    db::Connection& m_connection;
};
