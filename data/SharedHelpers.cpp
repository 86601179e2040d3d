/*
 * Helpers the forms and the data layer share, each standing alone with no state kept between
 * calls. Most map one text to another: a code to its name, a zero id to empty text, a path to its
 * parts. The list selection turns a box's number into an item-data id before it searches the
 * entries.
 */
#include "SharedHelpers.h"

#include "AppFolders.h"
#include "AppSettings.h"
#include "ConnectString.h"
#include "ListControl.h"
#include "MessageService.h"
#include "NumericText.h"

#include <QSysInfo>
#include <array>
#include <cmath>

QString GetConnectString(QString& path) {
    path = path.trimmed();
    // The trimmed text is what the caller keeps, so a path of only blanks becomes empty both here
    // and for the caller, and it names the default inventory.
    const QString file = path.isEmpty() ? DefaultInventoryPath() : path;
    return db::MakeConnectString(file, korv::InventoryPassword());
}

QString ZeroToEmpty(QString& text) {
    if (korv::NumericValue(text) == 0)
        text.clear();
    return text;
}

QString ZeroToEmpty(const QString& text) {
    QString copy = text;
    return ZeroToEmpty(copy);
}

namespace {

// The name of a code in a table of names for the codes 1, 2, ...; any other value, fractions
// included, gives the last name.
template <std::size_t N>
QString CodeName(const QString& code, const std::array<const char*, N>& names) {
    const double value = korv::NumericValue(code);
    for (std::size_t i = 0; i + 1 < N; ++i)
        if (value == static_cast<double>(i + 1))
            return QString::fromUtf8(names[i]);
    // With five names, "3" gives the third name, while "0", "5" and "2.5" all fall through to the
    // last.
    return QString::fromUtf8(names[N - 1]);
}

} // namespace

QString StatusText(const QString& status) {
    static constexpr std::array<const char*, 5> names = {"<New>", "<Open>", "<Backorder>",
                                                         "<Closed>", "<Unknown>"};
    return CodeName(status, names);
}

QString SourceTypeText(const QString& sourceType) {
    static constexpr std::array<const char*, 6> names = {
        "Opening Balance", "Purchase Order", "Customer Return", "Sold", "Reconciliation", "Other"};
    return CodeName(sourceType, names);
}

void SelectComboByItemData(ListControl& list, std::optional<qint64> itemData) {
    // Clearing the selection first means that no id, or an id no entry holds, leaves nothing
    // selected. When several entries match, the first one wins.
    list.SetListIndex(-1);
    if (!itemData)
        return;
    for (int index = 0; index < list.ListCount(); ++index)
        if (list.ItemData(index) == *itemData) {
            list.SetListIndex(index);
            return;
        }
}

void SelectComboByItemData(ListControl& list, const QString& boxText) {
    const double wanted = korv::NumericValue(boxText);
    // Only a whole number of magnitude below 9e15 becomes an id. That keeps the cast to qint64 in
    // range and the double exact, so "12.5" or a non-number selects nothing.
    const bool whole =
        korv::IsNumeric(boxText) && wanted == std::trunc(wanted) && std::fabs(wanted) < 9e15;
    SelectComboByItemData(list, whole ? std::optional(static_cast<qint64>(wanted)) : std::nullopt);
}

void GetMachineName(QString& name) {
    name = qEnvironmentVariable("COMPUTERNAME");
    if (name.isEmpty())
        name = QSysInfo::machineHostName();
}

void SplitPath(const QString& fullPath, QString& folder, QString& fileName) {
    const qsizetype slash = fullPath.lastIndexOf(u'/');
    fileName = slash < 0 ? fullPath : fullPath.mid(slash + 1);
    folder = slash < 0 ? fullPath : fullPath.left(slash);
}

void SplitPathNoExt(const QString& fullPath, QString& folder, QString& baseName) {
    QString fileName;
    SplitPath(fullPath, folder, fileName);
    const qsizetype dot = fileName.lastIndexOf(u'.');
    // The dot must come after the first character, so ".profile" stays whole, while "a.tar.gz"
    // gives "a.tar".
    baseName = dot > 0 ? fileName.left(dot) : fileName;
}

QString ReplaceAll(const QString& text, const QString& find, const QString& replacement) {
    // An empty find returns the text unchanged instead of being passed to QString::replace.
    if (find.isEmpty())
        return text;
    QString result = text;
    return result.replace(find, replacement, Qt::CaseSensitive);
}
