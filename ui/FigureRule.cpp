#include "FigureRule.h"

#include "RegionalSettings.h"

#include <QKeyEvent>

namespace {

bool IsDigit(const QString& text, qsizetype at) {
    return at >= 0 && at < text.size() && text[at].isDigit();
}

// A separator between a digit and a group of exactly three digits groups thousands ("1,000.50");
// any other ("1,5") stays, and is refused unless a key types it.
bool IsGrouping(const QString& text, qsizetype at, const QString& separator) {
    if (separator.isEmpty() || !QStringView(text).sliced(at).startsWith(separator) ||
        !IsDigit(text, at - 1))
        return false;
    const qsizetype group = at + separator.size();
    for (qsizetype i = group; i < group + 3; ++i)
        if (!IsDigit(text, i))
            return false;
    return !IsDigit(text, group + 3);
}

QString WithoutGrouping(const QString& text, const QString& separator) {
    QString figure;
    for (qsizetype at = 0; at < text.size();) {
        if (IsGrouping(text, at, separator)) {
            at += separator.size();
            continue;
        }
        figure += text[at++];
    }
    return figure;
}

bool IsKeypadDecimal(const QKeyEvent& key) {
    return key.modifiers().testFlag(Qt::KeypadModifier) &&
           (key.key() == Qt::Key_Period || key.key() == Qt::Key_Comma);
}

} // namespace

QString FigureRule::Typed(const QKeyEvent& key) const {
    const QString text = key.text();
    if (m_takes != Takes::Amounts || (text.size() == 1 && text[0].isDigit()))
        return text;
    if (IsKeypadDecimal(key) || text == korv::ReadUserRegionalSettings().decimalSeparator)
        return QStringLiteral(".");
    return text;
}

QString FigureRule::Pasted(const QString& pasted) const {
    const korv::RegionalSettings region = korv::ReadUserRegionalSettings();
    QString figure = WithoutGrouping(pasted.trimmed(), region.groupSeparator);
    if (m_takes == Takes::Amounts && !region.decimalSeparator.isEmpty())
        figure.replace(region.decimalSeparator, QStringLiteral("."));
    return figure;
}

QString FigureRule::Note(const QString& boxName) const {
    switch (m_takes) {
    case Takes::WholeNumbers:
        return QStringLiteral("%1 takes whole numbers only.").arg(boxName);
    case Takes::Amounts:
        return QStringLiteral("%1 takes an amount such as 5.30.").arg(boxName);
    case Takes::PickedDates:
        break;
    }
    return QStringLiteral("%1 takes a date from the calendar.").arg(boxName);
}
