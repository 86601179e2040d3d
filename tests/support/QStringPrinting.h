#pragma once

#include <QString>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <type_traits>

// A text in a failed expectation as a person reads it, not as its bytes.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// A literal or character pointer compared with a QString prints as its text, as the toolkit
// prints one compared with a std::string, rather than as the address it stands at. Every test
// gets this header (tests/CMakeLists.txt), so every comparison of the kind prints the same way.
namespace testing::internal {

template <typename Char> struct TextBesideQString {
    static std::string Format(const Char* text) {
        if (!text)
            return "NULL";
        if constexpr (std::is_same_v<Char, char16_t>)
            return PrintToString(QString::fromUtf16(text));
        else
            return PrintToString(QString::fromUtf8(text));
    }
};

template <> class FormatForComparison<const char*, QString> : public TextBesideQString<char> {};
template <> class FormatForComparison<char*, QString> : public TextBesideQString<char> {};
template <>
class FormatForComparison<const char16_t*, QString> : public TextBesideQString<char16_t> {};
template <> class FormatForComparison<char16_t*, QString> : public TextBesideQString<char16_t> {};

} // namespace testing::internal
