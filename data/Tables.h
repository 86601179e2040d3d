#pragma once

#include "TableInfo.h"

#include <QString>
#include <QStringList>
#include <array>

// The process-wide catalogue and the two regional values it is built with. Written only
// when the main window loads (the text-flag presets, then InitTables); read everywhere.
extern std::array<TableInfo, kTableSlots> Tables;
extern QString CurrencySymbol;
extern QString DefaultCountry;

// The customer that sales without a customer of their own go to; every inventory has it.
inline constexpr qint32 kWalkInCustomerID = 2999;

// The text flags every table starts from: field 0 a number, fields 1 to 18 texts.
void PresetTextFlags();

// Fills tables 0 to 13 with the current currency symbol in the money captions, and sets
// CurrencySymbol and DefaultCountry from the user's regional settings.
void InitTables();

// The user's currency symbol (at most its first 2 characters, "$" when none) and country
// ("USA" when none).
void ReadRegionalSettings(QString& currency, QString& country);

// The display formats of a table's fields in field order, as the catalogue defines them, a
// unit figure's as its box shows it ("##0.00##"): the same before InitTables fills Tables, so a
// form can give its boxes their rules as it is built.
QStringList CatalogueFormats(qint16 tableNumber);

// The table's singular name: the caption of its record dialogs and views.
QString TableDisplayName(qint16 tableNumber);
