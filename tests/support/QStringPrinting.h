#pragma once

#include <QString>
#include <ostream>

// A text in a failed expectation as a person reads it, not as its bytes.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
