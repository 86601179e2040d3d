/*
 * Carries out a box's FigureRule. Typed keys and pasted text are adjusted before they go in. The
 * box's whole text is then read as a regional figure of the rule's kind, and a refusal is
 * explained by a note with an example. Each step first asks ReadsFigures, so a box of picked dates
 * passes text through unchanged.
 */
#include "FigureRule.h"

#include <QKeyEvent>

namespace {

// The keypad's decimal key reports Period or Comma with the keypad modifier, while the main
// keyboard's point and comma carry no such modifier.
bool IsKeypadDecimal(const QKeyEvent& key) {
    return key.modifiers().testFlag(Qt::KeypadModifier) &&
           (key.key() == Qt::Key_Period || key.key() == Qt::Key_Comma);
}

// Money is held to four places: a figure with more would be stored as another.
constexpr qsizetype kUnitFigurePlaces = 4;

// Counts the digits after the point: "0.09331" has its point at index 1 and size 7, giving 7 - 1 -
// 1 = 5, which fails for 4 places. A figure with no point always passes.
bool HasAtMostPlaces(const QString& figure, qsizetype places) {
    const qsizetype point = figure.indexOf(u'.');
    return point < 0 || figure.size() - point - 1 <= places;
}

} // namespace

QString FigureRule::Typed(const QKeyEvent& key) const {
    if (ReadsFigures() && IsKeypadDecimal(key))
        return korv::RegionalDecimalMark();
    return key.text();
}

QString FigureRule::Pasted(const QString& pasted) const {
    return ReadsFigures() ? korv::WithoutDirectionMarks(pasted).trimmed() : pasted.trimmed();
}

std::optional<QString> FigureRule::Figure(const QString& text) const {
    if (!ReadsFigures())
        return text;
    if (m_takes == Takes::WholeNumbers)
        return korv::ReadRegionalFigure(text, korv::FigureKind::WholeNumber);
    auto amount = korv::ReadRegionalFigure(text, korv::FigureKind::Amount);
    // An amount outside the money range counts as no figure, while an empty text stays an empty
    // figure.
    if (amount && !amount->isEmpty() && !korv::Money::FromTextWithin(*amount))
        return std::nullopt;
    if (amount && m_takes == Takes::UnitFigures && !HasAtMostPlaces(*amount, kUnitFigurePlaces))
        return std::nullopt;
    return amount;
}

QString FigureRule::Shown(const QString& figure) const {
    return ReadsFigures() ? korv::WriteRegionalFigure(figure) : figure;
}

QString FigureRule::Note(const QString& boxName) const {
    switch (m_takes) {
    case Takes::WholeNumbers:
        return QStringLiteral("%1 takes whole numbers only.").arg(boxName);
    case Takes::Amounts:
        return QStringLiteral("%1 takes an amount such as %2.")
            .arg(boxName, korv::WriteRegionalFigure(QStringLiteral("5.30")));
    case Takes::UnitFigures:
        return QStringLiteral("%1 takes an amount of up to four decimal places such as %2.")
            .arg(boxName, korv::WriteRegionalFigure(QStringLiteral("0.0933")));
    case Takes::PickedDates:
        break;
    }
    return QStringLiteral("%1 takes a date from the calendar.").arg(boxName);
}
