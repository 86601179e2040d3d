#include "NumericText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace korv {
namespace {

bool IsIgnorable(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

QString WithoutBlanks(const QString& text) {
    // Most texts have none: share the text rather than copy it.
    if (std::none_of(text.begin(), text.end(), IsIgnorable))
        return text;
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (!IsIgnorable(c))
            out.append(c);
    return out;
}

// Reads "&H1F" or "&O17" at the start; returns false when the text has no such prefix.
bool ReadRadixNumber(const QString& s, double& value) {
    if (s.size() < 2 || s[0] != u'&')
        return false;
    const QChar kind = s[1].toUpper();
    const int base = kind == u'H' ? 16 : kind == u'O' ? 8 : 0;
    if (base == 0)
        return false;
    qint64 n = 0;
    int i = 2;
    for (; i < s.size(); ++i) {
        const int digit = s[i].isDigit() ? s[i].digitValue()
                          : (base == 16 && s[i].toUpper() >= u'A' && s[i].toUpper() <= u'F')
                              ? s[i].toUpper().unicode() - u'A' + 10
                              : -1;
        if (digit < 0 || digit >= base)
            break;
        n = n * base + digit;
        if (n > std::numeric_limits<qint32>::max() * 2LL)
            break;
    }
    value = static_cast<double>(n);
    return true;
}

// The longest leading decimal number of a blank-free text: its length, or 0 when there is none.
int DecimalPrefixLength(const QString& s) {
    int i = 0;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
        ++i;
    int digits = 0;
    while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) {
        ++i;
        ++digits;
    }
    if (i < s.size() && s[i] == u'.') {
        int j = i + 1;
        int fraction = 0;
        while (j < s.size() && s[j].isDigit() && s[j].unicode() < 128) {
            ++j;
            ++fraction;
        }
        if (digits + fraction > 0) {
            i = j;
            digits += fraction;
        }
    }
    if (digits == 0)
        return 0;
    if (i < s.size() && (s[i] == u'E' || s[i] == u'e' || s[i] == u'D' || s[i] == u'd')) {
        int j = i + 1;
        if (j < s.size() && (s[j] == u'+' || s[j] == u'-'))
            ++j;
        const int start = j;
        while (j < s.size() && s[j].isDigit() && s[j].unicode() < 128)
            ++j;
        if (j > start)
            i = j;
    }
    return i;
}

// The value of a decimal number as DecimalPrefixLength measures it, read by the standard
// library (exact to the nearest double, no locale): far cheaper than a QString conversion on
// every field of a large text file.
bool ReadDecimal(QStringView number, double& value) {
    std::array<char, 64> ascii{};
    if (number.size() >= static_cast<qsizetype>(ascii.size()))
        return false;
    qsizetype length = 0;
    for (const QChar c : number) {
        if (c == u'+')
            continue; // a leading plus, which the reader does not take
        ascii[length++] = (c == u'D' || c == u'd') ? 'E' : static_cast<char>(c.unicode());
    }
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + length, value);
    return error == std::errc() && end == ascii.data() + length;
}

} // namespace

double NumericValue(const QString& text) {
    const QString s = WithoutBlanks(text);
    double radix = 0;
    if (ReadRadixNumber(s, radix))
        return radix;
    const int length = DecimalPrefixLength(s);
    if (length == 0)
        return 0;
    double value = 0;
    if (ReadDecimal(QStringView(s).left(length), value) && std::isfinite(value))
        return value;
    bool ok = false; // a number too long for the buffer
    QString number = s.left(length);
    number.replace(QChar(u'D'), QChar(u'E'), Qt::CaseInsensitive);
    value = number.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

QString NumericDigits(const QString& text) {
    const QString s = WithoutBlanks(text);
    double radix = 0;
    if (ReadRadixNumber(s, radix))
        return NumberText(radix);
    const int length = DecimalPrefixLength(s);
    if (length == 0)
        return QStringLiteral("0");
    QString number = s.left(length);
    if (number.contains(u'E', Qt::CaseInsensitive) || number.contains(u'D', Qt::CaseInsensitive))
        return NumberText(NumericValue(number));
    if (number.startsWith(u'+'))
        number.remove(0, 1);
    return number;
}

bool IsNumeric(const QString& text) {
    const QString s = text.trimmed();
    if (s.isEmpty())
        return false;
    if (s.size() > 2 && s[0] == u'&') {
        const int base = s[1].toUpper() == u'H' ? 16 : s[1].toUpper() == u'O' ? 8 : 0;
        bool ok = false;
        s.mid(2).toLongLong(&ok, base == 0 ? 10 : base);
        return base != 0 && ok;
    }
    return DecimalPrefixLength(s) == s.size();
}

qint32 RoundToInt32(double value) {
    if (std::isnan(value))
        return 0;
    const double rounded = std::nearbyint(value);
    if (rounded >= std::numeric_limits<qint32>::max())
        return std::numeric_limits<qint32>::max();
    if (rounded <= std::numeric_limits<qint32>::min())
        return std::numeric_limits<qint32>::min();
    return static_cast<qint32>(rounded);
}

qint32 WholeNumberValue(const QString& text) {
    return RoundToInt32(NumericValue(text));
}

QString NumberText(double value) {
    if (!std::isfinite(value))
        return QStringLiteral("0");
    if (value == 0)
        return QStringLiteral("0");
    // Whole numbers, the most common, without the costly general conversion (same text).
    if (std::fabs(value) < 1e15 && value == std::trunc(value))
        return QString::number(static_cast<qint64>(value));
    // 15 significant digits, as a double's text is read back by people.
    QString text = QString::number(value, 'g', 15);
    if (text.contains(u'e')) {
        const double magnitude = std::fabs(value);
        if (magnitude >= 1e-6 && magnitude < 1e15) {
            text = QString::number(value, 'f', 15);
            while (text.endsWith(u'0'))
                text.chop(1);
            if (text.endsWith(u'.'))
                text.chop(1);
        } else {
            text = text.toUpper();
        }
    }
    return text;
}

} // namespace korv
