#pragma once

#include "MessageService.h"

#include <QString>
#include <optional>

// Small procedures every form and the data layer share.

// The connection string of an inventory file. Trims the caller's path in place; an empty
// path names the default inventory.
QString GetConnectString(QString& path);

// The one error box, the engine's.
using korv::ShowError;

// An id or count whose numeric value is 0 becomes the empty text (the caller's text too).
QString ZeroToEmpty(QString& text);
QString ZeroToEmpty(const QString& text);

// The names of a purchase-order line status and of a stock source type.
QString StatusText(const QString& status);
QString SourceTypeText(const QString& sourceType);

class ListControl;

// Selects the list entry whose item data is the id, or no entry (also for none).
void SelectComboByItemData(ListControl& list, std::optional<qint64> itemData);
// The same for the number a box holds.
void SelectComboByItemData(ListControl& list, const QString& boxText);

// The computer's name, as the import lock records it.
void GetMachineName(QString& name);

// A full path split at its last "/" into folder and file name (or base name without the
// extension).
void SplitPath(const QString& fullPath, QString& folder, QString& fileName);
void SplitPathNoExt(const QString& fullPath, QString& folder, QString& baseName);

// Every occurrence of find replaced, left to right; replacements are not searched again.
QString ReplaceAll(const QString& text, const QString& find, const QString& replacement);
