#pragma once

// Sizes and places of forms and controls are given in twips; 15 twips make one logical pixel.
namespace korv {

constexpr int kTwipsPerPixel = 15;
constexpr double kTwipsPerInch = 1440.0;

constexpr int TwipsToPixels(int twips) {
    return (twips >= 0 ? twips + kTwipsPerPixel / 2 : twips - kTwipsPerPixel / 2) / kTwipsPerPixel;
}

constexpr int PixelsToTwips(int pixels) {
    return pixels * kTwipsPerPixel;
}

} // namespace korv
