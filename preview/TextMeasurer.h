#pragma once

#include <QString>
#include <array>

namespace preview {

// Widths of report texts in "Courier New" (Liberation Mono here, with the same widths), in
// twips of the page. The spool writer centres texts with it, and the page renderer and the
// printer place right-aligned texts with it, so a text ends where the writer meant it to
// whatever the resolution of the surface: widths come from the font's design metrics, not
// from hinted pixels.
//
// Fonts are found through the application's font database, which needs a QGuiApplication
// (the report program has one, being a window program). Without one the design width of the
// font, 1229/2048 of the size for every character, is used. A letter outside Latin-1 takes its
// columns (PrintColumns) of that width: two for a wide letter of Chinese, Japanese or Korean.
class TextMeasurer {
public:
    TextMeasurer();

    double WidthInTwips(QStringView text, int points, bool bold) const;
    // The family a surface draws report texts in.
    static QString FamilyName();

private:
    // Advance of one Latin-1 character in ems, for the normal and the bold weight.
    double AdvanceInEms(char16_t character, bool bold) const;

    bool m_fontDatabase = false;
    mutable std::array<std::array<double, 256>, 2> m_latin{};
};

} // namespace preview
