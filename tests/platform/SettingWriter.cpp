// Stores one setting as the programs do, in the settings of the XDG folders of its environment,
// and prints "stored", or else the message that told why it was not.
#include "AppSettings.h"
#include "RecordingMessages.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    RecordingMessages messages;
    const bool stored = korv::WriteSetting(QStringLiteral("Startup"), QStringLiteral("Database"),
                                           QStringLiteral("/shop/inventory.tov02a"));
    std::printf("%s\n", stored ? "stored" : qPrintable(messages.Last()));
    return 0;
}
