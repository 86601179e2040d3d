#pragma once

#include <QString>
#include <optional>

namespace korv {

// The user's regional settings as far as the programs use them.
struct RegionalSettings {
    std::optional<QString> currencySymbol; // none when the locale names none
    std::optional<QString> country;        // none when the locale names no country
    // How the region writes a figure: its decimal separator and the one grouping thousands.
    QString decimalSeparator = QStringLiteral(".");
    QString groupSeparator = QStringLiteral(",");
};

// From the user's locale, or the values a test put in place.
RegionalSettings ReadUserRegionalSettings();
void OverrideRegionalSettings(const std::optional<RegionalSettings>& settings);

} // namespace korv
