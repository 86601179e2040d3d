#pragma once

#include "CstmBtnEnums.h"
#include "PelBtnExport.h"

class QPainter;
class QRect;

namespace PelButtons {

// Draws the five faces of a button at any of its sizes: a bevelled, rounded face whose shading
// tells resting, focused, hovered, pressed and disabled apart.
class PELBTN_EXPORT ButtonFacePainter {
public:
    static void Paint(QPainter& painter, const QRect& area, BtnFace face);
};

} // namespace PelButtons
