#pragma once

#include "DateText.h"
#include "ReportRig.h"
#include "SaveAsText.h"
#include "TestFolder.h"

#include <QFile>

// The report of a rig as "Save As Text" writes it, with today's date written "{today}".
inline QStringList SavedReport(ReportRig& rig) {
    const QString path = TestFolder(QStringLiteral("saved")) + QStringLiteral("/report.txt");
    QFile::remove(path);
    if (!preview::SaveAsText(rig.rig.spool, path))
        return {QStringLiteral("(not saved)")};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("(not readable)")};
    QString text = QString::fromUtf8(file.readAll());
    text.replace(korv::FormatDay(korv::Now().date()), QStringLiteral("{today}"));
    text.chop(2);
    return text.split(QStringLiteral("\r\n"));
}
