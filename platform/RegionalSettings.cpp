#include "RegionalSettings.h"

#include <QLocale>

namespace korv {
namespace {
std::optional<RegionalSettings> g_override;
}

RegionalSettings ReadUserRegionalSettings() {
    if (g_override)
        return *g_override;
    const QLocale locale = QLocale::system();
    RegionalSettings settings;
    if (const QString symbol = locale.currencySymbol(); !symbol.isEmpty())
        settings.currencySymbol = symbol;
    if (locale.territory() != QLocale::AnyTerritory)
        settings.country = QLocale::territoryToString(locale.territory());
    settings.decimalSeparator = locale.decimalPoint();
    settings.groupSeparator = locale.groupSeparator();
    return settings;
}

void OverrideRegionalSettings(const std::optional<RegionalSettings>& settings) {
    g_override = settings;
}

} // namespace korv
