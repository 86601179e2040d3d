#pragma once

#include <QDir>
#include <QFile>
#include <QSet>
#include <QString>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

// The record locks this process holds on the file at path: a process that closes any handle of
// a file loses every one of them. Each of its handles of the file lists the locks taken through
// it (/proc/self/fdinfo), read whole under the file's own lock list, so other programs taking
// and dropping locks meanwhile never tear the count as they do a reading of /proc/locks. A
// handle's file is found by following it, never by opening it.
inline int LocksHeldOn(const QString& path) {
    struct stat file {};
    if (::stat(QFile::encodeName(path).constData(), &file) != 0)
        return 0;
    const QString pid = QString::number(::getpid());
    // Two handles of one open file list the same locks.
    QSet<QString> held;
    const QStringList handles =
        QDir("/proc/self/fd")
            .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& handle : handles) {
        struct stat opened {};
        if (::stat(QFile::encodeName("/proc/self/fd/" + handle).constData(), &opened) != 0 ||
            opened.st_dev != file.st_dev || opened.st_ino != file.st_ino)
            continue;
        QFile info("/proc/self/fdinfo/" + handle);
        if (!info.open(QIODevice::ReadOnly))
            continue;
        for (const QString& line : QString::fromLatin1(info.readAll()).split(u'\n')) {
            const QStringList fields = line.simplified().split(u' ');
            // "lock: 1: POSIX ADVISORY READ 4242 fe:00:123 1073741826 1073742335"
            if (fields.size() >= 9 && fields[0] == u"lock:" && fields[2] == u"POSIX" &&
                fields[5] == pid)
                held.insert(fields.mid(2).join(u' '));
        }
    }
    return int(held.size());
}
