#pragma once

#include "PelBtnExport.h"

#include <QString>

class QWidget;

namespace PelButtons {

// The identifier by which forms create the button.
inline const QString kCstmBtnProgId = QStringLiteral("PelButtons.CstmBtn");

// Creates the control the identifier names (matched regardless of letter case, as identifiers
// are), owned by parent and named name; nullptr for an identifier this library does not know.
PELBTN_EXPORT QWidget* CreateControl(const QString& progId, QWidget* parent = nullptr,
                                     const QString& name = QString());

} // namespace PelButtons
