#pragma once

#include <QString>

namespace korv {

// The line break of the programs' texts: message boxes, the addresses an order carries and the
// text files they write.
inline const QString kCrLf = QStringLiteral("\r\n");

} // namespace korv
