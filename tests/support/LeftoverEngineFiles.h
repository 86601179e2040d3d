#pragma once

#include "EngineWatch.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

// What the engine leaves beside a file, by the end of its name: a journal, a log (with its
// index), an index alone and a super-journal.
inline const QStringList kLeftoverSuffixes = {"-journal", "-wal", "-shm", "-mj5A3F0C91E"};

// Leaves beside path what an earlier file of that name left of the kind suffix names, when
// its writer was killed and the file then deleted. earlier is an inventory of its own that
// stands in for that file: the journal holds a change to it left unfinished, the log rows
// committed to it and not yet folded in. The earlier file is gone afterwards.
inline void LeaveBeside(const QString& path, const QString& suffix, const QString& earlier) {
    const auto keep = [&](const QString& kind) {
        ASSERT_TRUE(QFile::copy(earlier + kind, path + kind)) << qPrintable(path + kind);
    };
    {
        OtherProgram writer(earlier);
        if (suffix == "-journal") {
            // A small cache spills the change into the file before its commit.
            ASSERT_TRUE(writer.Run("PRAGMA cache_size = 2; BEGIN; CREATE TABLE Unfinished (x);"
                                   "INSERT INTO Unfinished WITH RECURSIVE n(i) AS (SELECT 1 UNION "
                                   "ALL SELECT i + 1 FROM n WHERE i < 2000) SELECT randomblob(200) "
                                   "FROM n;"));
            keep(suffix);
            ASSERT_TRUE(writer.Run("ROLLBACK"));
        } else if (suffix == "-wal" || suffix == "-shm") {
            ASSERT_TRUE(
                writer.Run("PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                           "CREATE TABLE Committed (x); INSERT INTO Committed VALUES (1);"));
            if (suffix == "-wal")
                keep("-wal");
            keep("-shm");
        } else {
            QFile super(path + suffix);
            ASSERT_TRUE(super.open(QIODevice::WriteOnly));
            super.write(QFile::encodeName(earlier + "-journal") + '\0');
        }
    }
    ASSERT_TRUE(QFile::remove(earlier));
}
