/*
 * Lays out the dialog for the tables of one name and loads it for the table in CurTable. The
 * constructor places a border, two fields and the buttons once. Form_Load looks up that table's
 * add and modify captions, then loads, titles and focuses the form in that order. Saving is
 * refused until RequireCaption(1) passes.
 */
#include "frmSnglField.h"

#include "DbError.h"
#include "Tables.h"

namespace {

struct OneNameTable {
    qint16 table;
    const char* addCaption;
    const char* modifyCaption;
};

constexpr OneNameTable kOneNameTables[] = {
    {kProductCategories, "Add Product Category", "Modify Product Category"},
    {kPaymentMethods, "Add Payment Method", "Modify Payment Method"},
    {kShippingMethods, "Add Shipping Method", "Modify Shipping Method"},
};

// This is a linear search over the three entries. Any other table number throws db::Error, so
// Form_Load stops before BeginLoad runs for a table it has no captions for.
const OneNameTable& OneNameTableOf(qint16 table) {
    for (const OneNameTable& entry : kOneNameTables)
        if (entry.table == table)
            return entry;
    throw db::Error(QStringLiteral("Table %1 is not a table of one name").arg(table));
}

} // namespace

// Built for product categories: the other two tables it serves have the same two fields.
frmSnglField::frmSnglField()
    : RecordFrame(QStringLiteral("frmSnglField"), 6375, 1710, kProductCategories) {
    BuildBorder(120, 360, 6135, 900, QString());
    AddField(0, QString(), 240, 540, 955, 1920);
    AddField(1, QString(), 240, 900, 3975, 1920);
    BuildButtons(4005, 5160, 1320, 5885, 0);
}

void frmSnglField::Form_Load() {
    const OneNameTable& entry = OneNameTableOf(CurTable);
    BeginLoad(entry.table, korv::Placement::SmallPrompt);
    SetTabOrder({0, 1});
    SetLabelsFromCaptions();
    setWindowTitle(TableDisplayName(m_table));
    LoadForEdit(QString::fromLatin1(entry.addCaption), QString::fromLatin1(entry.modifyCaption));
    SetTableTitle(TableDisplayName(m_table));
    FocusFirstOpenBox();
}

// This check rests on RequireCaption(1) alone; field 0 gets no check of its own here.
bool frmSnglField::ValidateFields() {
    return RequireCaption(1);
}
