// Another till on the same inventory file, in its own process, doing one command as its dialog
// would:
//   othertill <file> save <table> <key> <field> <text>  loads the record, types the text, saves
//   othertill <file> remove <table> <key>                removes the record
//   othertill <file> receive <line> <units> <cost>       receives on a purchase order line and
//                                                        answers Yes to the average cost
//   othertill <file> sell <order> <product> <units>      sells units of a product on an order
// Prints the messages it was shown; exits 0 when the command was done, 1 when it was refused.
#include "AverageCostPrompt.h"
#include "BareForm.h"
#include "RecordingMessages.h"
#include "SharedHelpers.h"
#include "Tables.h"
#include "clsTable.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

class AcceptingPrompt : public AverageCostPrompt {
public:
    std::optional<double> Ask(const AverageCostQuestion& question) override {
        return question.proposedCost;
    }
};

bool Save(clsTable& data, BareForm& form, const QStringList& args) {
    const TableInfo& table = Tables[args.at(0).toShort()];
    data.LoadFormRecord(table, SqlCriteria::Where(table.FieldNames[0], SqlCriteria::Compare::Equal,
                                                  args.at(1).toLongLong()));
    form.SetText1(args.at(2).toInt(), args.at(3));
    return data.UpdateRecord(table);
}

bool Remove(clsTable& data, const QStringList& args) {
    return data.RemoveRecord(Tables[args.at(0).toShort()], args.at(1), QString());
}

bool Receive(clsTable& data, const QString& connectString, const QStringList& args) {
    const db::Recordset stored =
        db::Connection::Open(connectString)
            ->Query(QStringLiteral("SELECT d.StatusID, d.ProductID, d.PurchaseOrderID, "
                                   "d.UnitsOrdered, d.UnitsReceived, o.SupplierID FROM "
                                   "[Purchase Order Details] d JOIN [Purchase Orders] o ON "
                                   "o.PurchaseOrderID = d.PurchaseOrderID WHERE "
                                   "d.POrderDetailID = ?"),
                    {args.at(0).toLongLong()});
    const qint64 now = args.at(1).toLongLong();
    const qint64 total = stored.Field(4).toInteger() + now;
    clsTable::PODetailValues line;
    line.supplierID = stored.Field(5).toText();
    line.poDetailID = args.at(0);
    line.statusID =
        total >= stored.Field(3).toInteger() ? QStringLiteral("4") : QStringLiteral("3");
    line.productID = stored.Field(1).toText();
    line.purchaseOrderID = stored.Field(2).toText();
    line.backOrdered = QStringLiteral("0");
    line.unitsOrdered = stored.Field(3).toText();
    line.receivedNow = args.at(1);
    line.receivedBefore = stored.Field(4).toText();
    line.receivedTotal = QString::number(total);
    line.cost = args.at(2);
    line.statusBefore = stored.Field(0).toText();
    return data.ReceivePODetail(line);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.size() < 2)
        return 2;
    PresetTextFlags();
    InitTables();
    RecordingMessages messages;
    AcceptingPrompt prompt;
    SetAverageCostPrompt(&prompt);
    QString path = args.takeFirst();
    const QString connectString = GetConnectString(path);
    const QString command = args.takeFirst();
    BareForm form;
    clsTable data;
    data.Bind(&form, connectString);
    bool done = false;
    if (command == u"save" && args.size() == 4)
        done = Save(data, form, args);
    else if (command == u"remove" && args.size() == 2)
        done = Remove(data, args);
    else if (command == u"sell" && args.size() == 3)
        done = data.SellProduct(args.at(0), args.at(1), args.at(2));
    else if (command == u"receive" && args.size() == 3)
        done = Receive(data, connectString, args);
    else
        return 2;
    for (const QString& text : messages.Texts())
        std::printf("%s\n", qPrintable(text));
    SetAverageCostPrompt(nullptr);
    return done ? 0 : 1;
}
