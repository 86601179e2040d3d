#pragma once

#include "MessageService.h"
#include "Tables.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

// What a benchmark that drives the program's windows needs before and while it runs.

// The offscreen platform unless another is asked for; chosen before the application object.
inline void UseOffscreenUnlessAsked() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The offscreen platform as above, and a private home for the settings; made before the
// application object.
class PrivateHome {
public:
    PrivateHome() {
        UseOffscreenUnlessAsked();
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (m_home.path() + QStringLiteral("/config")).toUtf8());
    }

private:
    QTemporaryDir m_home;
};

// What the program sets up after its application object and before its first window: its
// name (where its settings live), the text flags and the tables.
inline void PrepareProgram() {
    QApplication::setApplicationName(QStringLiteral("Korvane Pro"));
    PresetTextFlags();
    InitTables();
}

// Any box would stop the run: they are counted instead, the first one printed.
class CountedMessages : public korv::MessageService {
public:
    korv::MessageAnswer Show(const korv::Message& message) override {
        if (shown++ == 0)
            std::fprintf(stderr, "message: %s\n", qPrintable(message.text));
        return korv::MessageAnswer::Ok;
    }
    int shown = 0;
};
