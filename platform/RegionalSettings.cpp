/*
 * Builds the settings from the default locale unless a test has stored an override; that override
 * then answers every later read until an empty optional clears it.
 */
#include "RegionalSettings.h"

namespace korv {
namespace {
std::optional<RegionalSettings> g_override;
}

QLocale RegionalLocale() {
    return QLocale();
}

RegionalSettings ReadUserRegionalSettings() {
    if (g_override)
        return *g_override;
    const QLocale locale = RegionalLocale();
    RegionalSettings settings;
    if (const QString symbol = locale.currencySymbol(); !symbol.isEmpty())
        settings.currencySymbol = symbol;
    if (locale.territory() != QLocale::AnyTerritory)
        settings.country = QLocale::territoryToString(locale.territory());
    return settings;
}

void OverrideRegionalSettings(const std::optional<RegionalSettings>& settings) {
    g_override = settings;
}

} // namespace korv
