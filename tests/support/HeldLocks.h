#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

// The record locks this process holds on the file at path, as the system lists them: a process
// that closes any handle of a file loses every one of them.
inline int LocksHeldOn(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return 0;
    QFile list("/proc/locks");
    if (!list.open(QIODevice::ReadOnly))
        return 0;
    const QString pid = QString::number(::getpid());
    const QString inode = u':' + QString::number(status.st_ino);
    int held = 0;
    for (const QString& line : QString::fromLatin1(list.readAll()).split(u'\n')) {
        const QStringList fields = line.simplified().split(u' ');
        // "7: POSIX  ADVISORY  READ 4242 fe:00:123 1073741826 1073742335"; waiters have "->".
        if (fields.size() >= 6 && fields[1] == u"POSIX" && fields[4] == pid &&
            fields[5].endsWith(inode))
            ++held;
    }
    return held;
}
