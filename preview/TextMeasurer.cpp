#include "TextMeasurer.h"

#include "PrintColumns.h"

#include <QFont>
#include <QGuiApplication>
#include <QRawFont>

namespace preview {
namespace {

constexpr double kTwipsPerPoint = 20.0;
// Courier New and its metric twin give every character this advance.
constexpr double kDesignAdvance = 1229.0 / 2048.0;
// Large enough for the advances to carry the design metrics unrounded.
constexpr int kMeasurePixels = 2048;

double MeasureWithFont(char16_t character, bool bold) {
    QFont font(TextMeasurer::FamilyName());
    font.setPixelSize(kMeasurePixels);
    font.setBold(bold);
    font.setKerning(false);
    const QRawFont raw = QRawFont::fromFont(font);
    const QChar text(character);
    const QList<quint32> glyphs = raw.glyphIndexesForString(QString(text));
    if (glyphs.isEmpty())
        return kDesignAdvance;
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
    return advances.isEmpty() ? kDesignAdvance : advances.front().x() / kMeasurePixels;
}

} // namespace

TextMeasurer::TextMeasurer() : m_fontDatabase(qobject_cast<QGuiApplication*>(qApp) != nullptr) {
    for (auto& weight : m_latin)
        weight.fill(-1);
}

QString TextMeasurer::FamilyName() {
    return QStringLiteral("Courier New");
}

double TextMeasurer::AdvanceInEms(char16_t character, bool bold) const {
    if (!m_fontDatabase)
        return kDesignAdvance;
    double& advance = m_latin[bold ? 1 : 0][character];
    if (advance < 0)
        advance = MeasureWithFont(character, bold);
    return advance;
}

double TextMeasurer::WidthInTwips(QStringView text, int points, bool bold) const {
    double ems = 0;
    if (IsPlainReportText(text)) {
        for (const QChar c : text)
            ems += AdvanceInEms(c.unicode(), bold);
    } else {
        // Surfaces print every other letter in its columns of the font's advance (PaintPage).
        ems = PrintColumns(text) * kDesignAdvance;
    }
    return ems * points * kTwipsPerPoint;
}

} // namespace preview
