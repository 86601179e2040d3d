#pragma once

#include <QtCore/qglobal.h>

namespace PelButtons {

// Hosts store these values in their saved form data, so they never change.
enum enumBtnStatus : int {
    btnStatusEmpty = 0,
    btnStatusHover = 1,
    btnStatusDown = 2,
    btnStatusDisabled = 3,
};

enum enumBtnSize : int {
    btnSizeSmall = 0,
    btnSizeBig = 1,
    btnSizeLong = 2,
};

// The five faces a button can show.
enum class BtnFace {
    Empty,
    Focus,
    Hover,
    Down,
    Disabled,
};

// A colour as forms store it: 0x00BBGGRR, or 0x800000nn for system colour nn.
using OleColor = quint32;

} // namespace PelButtons
