#pragma once

#include <QLocale>
#include <QString>
#include <optional>

namespace korv {

// The region the person works in: the one source every reading of the region's figures and
// dates goes through, so they cannot disagree. The toolkit's default locale: the computer's
// own unless a test puts another in place.
QLocale RegionalLocale();

// The user's regional settings as far as the programs use them.
struct RegionalSettings {
    std::optional<QString> currencySymbol; // none when the locale names none
    std::optional<QString> country;        // none when the locale names no country
};

// From the region's locale, or the values a test put in place.
RegionalSettings ReadUserRegionalSettings();
void OverrideRegionalSettings(const std::optional<RegionalSettings>& settings);

} // namespace korv
