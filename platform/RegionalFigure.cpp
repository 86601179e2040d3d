#include "RegionalFigure.h"

#include "DisplayFormat.h"
#include "RegionalSettings.h"

#include <QRegularExpression>

namespace korv {
namespace {

const QString kPoint = QStringLiteral(".");
constexpr QChar kMinusSign(0x2212);

bool IsBlank(QChar c) {
    return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F) || c == QChar(0x2009);
}

// The marks a region writes around its sign so that it reads the right way among letters
// written right to left; a figure pasted as the region writes it may hold them.
bool IsDirectionMark(QChar c) {
    return c == QChar(0x200E) || c == QChar(0x200F) || c == QChar(0x061C);
}

bool IsApostrophe(QChar c) {
    return c == u'\'' || c == QChar(0x2019);
}

// A person types the grouping blank with the space bar and the Swiss grouping mark with the
// apostrophe key: each is taken as the mark the region writes.
QString WithRegionsGrouping(QString text, const QLocale& region) {
    const QString group = region.groupSeparator();
    if (group.size() != 1)
        return text;
    const bool blank = IsBlank(group[0]);
    const bool apostrophe = IsApostrophe(group[0]);
    for (QChar& c : text)
        if ((blank && IsBlank(c)) || (apostrophe && IsApostrophe(c)))
            c = group[0];
    return text;
}

// A figure as the programs write it: digits, a leading minus, at most one point.
bool IsPlainAmount(const QString& text) {
    static const QRegularExpression amount(QStringLiteral("^-?(\\d+\\.?\\d*|\\.\\d+)$"));
    return amount.match(text).hasMatch();
}

std::optional<QString> AsFigureOfKind(const QString& plain, FigureKind kind) {
    static const QRegularExpression whole(QStringLiteral("^-?\\d+$"));
    const bool ofKind =
        kind == FigureKind::WholeNumber ? whole.match(plain).hasMatch() : IsPlainAmount(plain);
    if (!ofKind)
        return std::nullopt;
    return plain;
}

// A grouped whole part must be written just as the region writes that number: the toolkit
// takes "0.125" for 125 where the point groups, but no region writes 125 so.
bool GroupedAsRegionWrites(const QString& text, const QLocale& region) {
    const QString group = region.groupSeparator();
    QString whole = text.section(region.decimalPoint(), 0, 0);
    if (whole.startsWith(u'-'))
        whole.remove(0, 1);
    if (group.isEmpty() || !whole.contains(group))
        return true;
    bool ok = false;
    const qulonglong value = QString(whole).remove(group).toULongLong(&ok);
    return ok && region.toString(value) == whole;
}

// The text in the region's own writing, its grouping checked by the toolkit's locale.
std::optional<QString> AsRegionWrites(const QString& text, const QLocale& region, FigureKind kind) {
    bool ok = false;
    region.toDouble(text, &ok);
    if (!ok || !GroupedAsRegionWrites(text, region))
        return std::nullopt;
    QString plain = text;
    if (!region.groupSeparator().isEmpty())
        plain.remove(region.groupSeparator());
    plain.replace(region.decimalPoint(), kPoint);
    return AsFigureOfKind(plain, kind);
}

// A point followed by exactly three digits groups thousands in many regions whose decimal mark
// is a comma, whatever this one groups with: a person there may mean either, so such a point is
// read neither way.
bool PointCouldGroup(const QString& text) {
    static const QRegularExpression thousands(QStringLiteral("\\d\\.\\d{3}(\\D|$)"));
    return thousands.match(text).hasMatch();
}

// A point where the region's decimal mark is another: the decimal point, when it is the only
// one, the text has no decimal mark of the region's, and the point cannot be a grouping.
std::optional<QString> WithPointAsDecimal(const QString& text, const QLocale& region,
                                          FigureKind kind) {
    const QString decimal = region.decimalPoint();
    if (decimal == kPoint || text.count(kPoint) != 1 || text.contains(decimal) ||
        PointCouldGroup(text))
        return std::nullopt;
    return AsRegionWrites(QString(text).replace(kPoint, decimal), region, kind);
}

// The sign as the programs write it: a minus sign as the hyphen-minus.
QString WithPlainMinus(QString text) {
    return text.replace(kMinusSign, u'-');
}

// The minus the region writes a negative figure with, without the direction marks some regions
// put around it (a box keeps to the figure alone); the hyphen-minus where it writes another.
QChar RegionalMinus(const QLocale& region) {
    const QString sign = WithoutDirectionMarks(region.negativeSign());
    return sign.size() == 1 && IsMinusSign(sign[0]) ? sign[0] : QChar(u'-');
}

} // namespace

std::optional<QString> ReadRegionalFigure(const QString& text, FigureKind kind) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QString();
    const QLocale region = RegionalLocale();
    const QString written = WithRegionsGrouping(WithPlainMinus(trimmed), region);
    if (auto figure = AsRegionWrites(written, region, kind))
        return figure;
    return WithPointAsDecimal(written, region, kind);
}

QString WriteRegionalFigure(const QString& figure) {
    if (!IsPlainAmount(figure.trimmed()))
        return figure;
    const QLocale region = RegionalLocale();
    return QString(figure)
        .replace(kPoint, region.decimalPoint())
        .replace(u'-', RegionalMinus(region));
}

QString RegionalMoneyText(Money amount) {
    return WriteRegionalFigure(FormatMoney(amount));
}

QString RegionalRateText(Money rate) {
    return WriteRegionalFigure(FormatRate(rate));
}

QString RegionalCountText(qint64 count) {
    return WriteRegionalFigure(QString::number(count));
}

bool IsRegionalSeparator(QChar character) {
    const QLocale region = RegionalLocale();
    const QString group = region.groupSeparator();
    if (character == u'.' || character == u',' || region.decimalPoint() == QString(character) ||
        group == QString(character))
        return true;
    if (group.size() != 1)
        return false;
    return (IsBlank(group[0]) && IsBlank(character)) ||
           (IsApostrophe(group[0]) && IsApostrophe(character));
}

bool IsMinusSign(QChar character) {
    return character == u'-' || character == kMinusSign;
}

QString WithoutDirectionMarks(QString text) {
    text.removeIf(IsDirectionMark);
    return text;
}

QString RegionalDecimalMark() {
    return RegionalLocale().decimalPoint();
}

} // namespace korv
