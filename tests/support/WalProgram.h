#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QString>

// Another program, written against the engine alone, on an inventory file in WAL mode until
// this goes (korv_walholder beside the tests: holding it with SQL run, or writing it again and
// again). ready tells whether it got the file.
class WalProgram {
public:
    WalProgram(const QString& path, const QString& what, const QString& argument) {
        m_child.start(QCoreApplication::applicationDirPath() + QStringLiteral("/korv_walholder"),
                      {path, what, argument});
        QByteArray said;
        while (!said.contains('\n') && m_child.waitForReadyRead(30000))
            said += m_child.readAllStandardOutput();
        ready = said.startsWith("ready");
    }
    ~WalProgram() {
        m_child.closeWriteChannel();
        if (!m_child.waitForFinished(30000)) {
            m_child.kill();
            m_child.waitForFinished();
        }
    }
    WalProgram(const WalProgram&) = delete;
    WalProgram& operator=(const WalProgram&) = delete;

    bool ready = false;

private:
    QProcess m_child;
};
