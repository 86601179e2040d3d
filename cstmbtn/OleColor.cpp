#include "OleColor.h"

#include <array>

namespace PelButtons {

namespace {

constexpr OleColor kSystemColorFlag = 0x80000000;

// Our stand-in for the system colours: the classic scheme, so that a saved form looks the same
// on every machine.
constexpr std::array<QRgb, 25> kSystemColors = {
    0xC0C0C0, 0x008080, 0x000080, 0x808080, 0xC0C0C0, 0xFFFFFF, 0x000000, 0x000000, 0x000000,
    0xFFFFFF, 0xC0C0C0, 0xC0C0C0, 0x808080, 0x000080, 0xFFFFFF, 0xC0C0C0, 0x808080, 0x808080,
    0x000000, 0xC0C0C0, 0xFFFFFF, 0x000000, 0xDFDFDF, 0x000000, 0xFFFFE1,
};

QColor SystemColor(OleColor index) {
    if (index >= kSystemColors.size())
        return Qt::black;
    return QColor::fromRgb(kSystemColors[index]);
}

} // namespace

QColor ToQColor(OleColor color) {
    if (color & kSystemColorFlag)
        return SystemColor(color & 0xFF);
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

} // namespace PelButtons
