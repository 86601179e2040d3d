// Asks for the import lock of an inventory file as another computer would, the computer's name
// taken from COMPUTERNAME. Prints each message it would have shown, then "True" or "False".
#include "MessageService.h"
#include "SharedHelpers.h"
#include "Tables.h"
#include "clsTable.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

class PrintedMessages : public korv::MessageService {
public:
    korv::MessageAnswer Show(const korv::Message& message) override {
        std::printf("%s\n", qPrintable(message.text));
        return korv::MessageAnswer::Ok;
    }
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    PresetTextFlags();
    InitTables();
    PrintedMessages messages;
    korv::SetMessageService(&messages);
    QString path = QString::fromLocal8Bit(argv[1]);
    clsTable data;
    data.Bind(nullptr, GetConnectString(path));
    std::printf("%s\n", data.LockImport() ? "True" : "False");
    korv::SetMessageService(nullptr);
    return 0;
}
