#include "NumericText.h"

#include <QLocale>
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

// A decimal number split into what it says: sign, its digits, and where the decimal point
// stands among them once the exponent is applied ("-1.25e2": '-', "125", 3).
struct DecimalParts {
    bool negative = false;
    QString digits;
    qint64 point = 0;
};

DecimalParts SplitDecimal(QStringView number) {
    DecimalParts parts;
    qsizetype i = 0;
    if (i < number.size() && (number[i] == u'+' || number[i] == u'-'))
        parts.negative = number[i++] == u'-';
    for (; i < number.size() && number[i].isDigit(); ++i)
        parts.digits.append(number[i]);
    parts.point = parts.digits.size();
    if (i < number.size() && number[i] == u'.')
        for (++i; i < number.size() && number[i].isDigit(); ++i)
            parts.digits.append(number[i]);
    if (i >= number.size())
        return parts;
    ++i; // the exponent's letter, always followed by its digits
    const bool negativeExponent = number[i] == u'-';
    if (number[i] == u'+' || number[i] == u'-')
        ++i;
    // Beyond this bound every further power moves a value only further out of every range
    // (or further below a ten-thousandth): it changes nothing that is read from it.
    const qint64 bound = parts.digits.size() + 400;
    qint64 exponent = 0;
    for (; i < number.size(); ++i)
        exponent = std::min(bound, exponent * 10 + number[i].digitValue());
    parts.point += negativeExponent ? -exponent : exponent;
    return parts;
}

// The power of ten of the number's first significant digit, plus one: 3 for 125, 0 for
// 0.5, -2 for 0.005; a number with no significant digit gives the lowest value.
qint64 Magnitude(const DecimalParts& parts) {
    for (qsizetype first = 0; first < parts.digits.size(); ++first)
        if (parts.digits[first] != u'0')
            return parts.point - first;
    return std::numeric_limits<qint64>::min();
}

// The value of a decimal number as DecimalPrefixLength measures it, read by the standard
// library (exact to the nearest double, no locale): far cheaper than a QString conversion on
// every field of a large text file. A number too large for a double gives an infinity of its
// sign, one too small for a double 0.
double ReadDecimal(QStringView number) {
    std::array<char, 64> ascii{};
    if (number.size() < static_cast<qsizetype>(ascii.size())) {
        qsizetype length = 0;
        for (const QChar c : number) {
            if (c == u'+')
                continue; // a leading plus, which the reader does not take
            ascii[length++] = (c == u'D' || c == u'd') ? 'E' : static_cast<char>(c.unicode());
        }
        double value = 0;
        const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + length, value);
        if (error == std::errc() && end == ascii.data() + length)
            return value;
    }
    const DecimalParts parts = SplitDecimal(number);
    if (Magnitude(parts) > std::numeric_limits<double>::max_exponent10 + 1) {
        const double infinity = std::numeric_limits<double>::infinity();
        return parts.negative ? -infinity : infinity;
    }
    if (Magnitude(parts) < std::numeric_limits<double>::min_exponent10 - 20)
        return 0;
    QString text = number.toString(); // a number too long for the buffer
    text.replace(QChar(u'D'), QChar(u'E'), Qt::CaseInsensitive);
    return text.toDouble();
}

// The value of a blank-free text's leading decimal number: an infinity when it is too large
// for a double, 0 when the text starts with no number.
double LeadingDecimalValue(const QString& blankFree) {
    const int length = DecimalPrefixLength(blankFree);
    return length == 0 ? 0 : ReadDecimal(QStringView(blankFree).left(length));
}

// The plain decimal text of a decimal number: "-0.0000001" for "-1e-7", "1500" for
// "1.5E3"; no exponent, no leading zeros before the units, no trailing zeros after the point.
QString PlainDecimalText(QStringView number) {
    const DecimalParts parts = SplitDecimal(number);
    QString digits = parts.digits;
    qint64 point = parts.point;
    if (point > digits.size())
        digits += QString(point - digits.size(), u'0');
    if (point < 1) {
        digits.prepend(QString(1 - point, u'0'));
        point = 1;
    }
    QString whole = digits.left(point);
    QString fraction = digits.mid(point);
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    const QString text = fraction.isEmpty() ? whole : whole + u'.' + fraction;
    return parts.negative && text != u"0" ? u'-' + text : text;
}

// The value of a text that is nothing but a whole number of up to 15 digits, as ids and counts
// are: read directly, exactly as the general reading would. None for any other text.
std::optional<double> ShortWholeNumber(QStringView text) {
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        text = text.mid(1);
    if (text.isEmpty() || text.size() > 15)
        return std::nullopt;
    qint64 whole = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        whole = whole * 10 + (c.unicode() - u'0');
    }
    const auto value = static_cast<double>(whole);
    return negative ? -value : value;
}

} // namespace

double NumericValue(const QString& text) {
    if (const auto whole = ShortWholeNumber(text))
        return *whole;
    const QString s = WithoutBlanks(text);
    double radix = 0;
    if (ReadRadixNumber(s, radix))
        return radix;
    const double value = LeadingDecimalValue(s);
    return std::isfinite(value) ? value : 0;
}

QString NumericDigits(const QString& text) {
    const QString s = WithoutBlanks(text);
    double radix = 0;
    if (ReadRadixNumber(s, radix))
        return NumberText(radix);
    const int length = DecimalPrefixLength(s);
    if (length == 0)
        return QStringLiteral("0");
    const QStringView number = QStringView(s).left(length);
    const bool plain = std::none_of(number.begin(), number.end(), [](QChar c) {
        return c == u'E' || c == u'e' || c == u'D' || c == u'd';
    });
    // Most numbers have no exponent: their digits stand as they are, without a plus.
    if (plain)
        return number.startsWith(u'+') ? number.mid(1).toString() : number.toString();
    return PlainDecimalText(number);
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

bool IsWholeNumber(const QString& text) {
    if (!IsNumeric(text))
        return false;
    const double value = NumericValue(text);
    return std::isfinite(value) && value == std::trunc(value);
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

std::optional<qint64> WholeNumberWithin(const QString& text, qint64 lowest, qint64 highest) {
    const QString s = WithoutBlanks(text);
    double value = 0;
    if (!ReadRadixNumber(s, value))
        value = LeadingDecimalValue(s);
    const double rounded = std::nearbyint(value);
    if (!(rounded >= static_cast<double>(lowest) && rounded <= static_cast<double>(highest)))
        return std::nullopt;
    return static_cast<qint64>(rounded);
}

QString WholeNumberText(qint64 value) {
    // Straight into the text: reports write one for most fields of every row.
    std::array<char, 24> digits{};
    char* end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    std::array<QChar, 24> text{};
    std::transform(digits.data(), end, text.data(), QChar::fromLatin1);
    return QString(text.data(), end - digits.data());
}

QString NumberText(double value) {
    if (!std::isfinite(value))
        return QStringLiteral("0");
    if (value == 0)
        return QStringLiteral("0");
    // Whole numbers, the most common, without the costly general conversion (same text).
    if (std::fabs(value) < 1e15 && value == std::trunc(value))
        return WholeNumberText(static_cast<qint64>(value));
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

QString ExactNumberText(double value) {
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Inf") : QStringLiteral("-Inf");
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace korv
