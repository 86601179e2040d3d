#pragma once

#include "CstmBtnEnums.h"
#include "PelBtnExport.h"

#include <QColor>

namespace PelButtons {

// The system colour a disabled button's caption is drawn in.
inline constexpr OleColor kColorAppWorkspace = 0x8000000C;

PELBTN_EXPORT QColor ToQColor(OleColor color);

} // namespace PelButtons
