#pragma once

#include <QPoint>
#include <QSize>

class QWidget;

namespace korv {

// Where the programs' windows sit on the screen, each kind by its own formula in twips.
enum class Placement {
    Centred,           // the splash and the main window
    RecordDialog,      // record, order and wizard dialogs, the higher of their two places
    RecordDialogLevel, // the same across, at the middle of the screen's height
    SmallPrompt,       // one-name lookups, go to, stock reconciliation, average cost
    AutoOrder,         // the automatic purchase order
    ReportDialog,      // the report parameter dialog
    AboutBox,          // the About box
};

// The top left corner in twips of a window of windowTwips on a screen of screenTwips.
QPoint PlacementOrigin(Placement placement, QSize screenTwips, QSize windowTwips);

// Moves a top-level window to its place on its screen, kept wholly on the screen.
void PlaceWindow(QWidget& window, Placement placement);

} // namespace korv
