#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

// The sqlcipher command-line tool, the baseline of the text-file benchmarks.
inline QString SqlcipherTool() {
    return QStandardPaths::findExecutable(QStringLiteral("sqlcipher"));
}

// Runs the tool with commands on its standard input and its output into outputFile when one
// is named. False when it cannot run or reports an error.
inline bool RunSqlcipherTool(const QStringList& arguments, const QByteArray& commands,
                             const QString& outputFile = QString()) {
    QProcess process;
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    process.start(SqlcipherTool(), arguments);
    process.write(commands);
    process.closeWriteChannel();
    return process.waitForFinished(60000) && process.exitCode() == 0 &&
           process.readAllStandardError().isEmpty();
}
