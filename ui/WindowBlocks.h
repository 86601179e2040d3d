#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <vector>

// The program's own modality. Every window shown over the others (a modal dialog, a picker, a
// question, a file dialog, the calendar) begins a block: while it is open, no control of a window
// that was showing under it gives a command, however it is pressed: a click, a key, a shortcut,
// a menu item, a screen reader's action, a press animated or queued before the block; and no
// box or list there changes but by the program itself (a screen reader's edit is refused). The
// toolkit's modality stops only input; a screen reader's press passes it, and a dialog unloaded
// under a picker its own handler still waits in would be used after it is gone.
//
// Blocks nest (a question over a picker over a dialog over the main window) and may end in any
// order; a control made or shown in a blocked window after the block began, and a window of a
// blocked window shown after it, are silenced too. A modal window begins its block as it shows
// and ends it once the program hides it (the window manager's minimizing leaves it open); a
// window the toolkit does not hold modal (the calendar, which blocks the others' input itself)
// begins and ends its own.
class WindowBlocks : public QObject {
public:
    // The program's one set of blocks, watching every window shown from its first use on.
    static WindowBlocks& Program();

    // Blocks every window showing now but over and the windows it owns, until End.
    void Begin(QWidget& over);
    void End(QWidget& over);

    // Whether a block runs over the control's window: a screen reader's press, edit or choice
    // there is refused where it comes in.
    bool HoldsBack(const QObject& control) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Silenced {
        QPointer<QObject> control;
        QPointer<QWidget> window;
    };
    struct Block {
        const QWidget* overAddress = nullptr; // still known while the window is destroyed
        QPointer<QWidget> over;
        bool endsWhenHidden = false; // begun by a modal window's showing, not by Begin
        std::vector<QPointer<QWidget>> windows;
        QMetaObject::Connection destroyed;
    };

    WindowBlocks();
    // Whether a block runs over the window (a top-level one).
    bool IsBlocked(const QWidget* window) const;
    Block* BlockOver(const QWidget* window);
    bool BlocksWindow(const Block& block, const QWidget* window) const;
    void BeginBlock(QWidget& over, bool endsWhenHidden);
    void EndBlock(const QWidget* over);
    void BlockWindow(Block& block, QWidget& window);
    void Silence(QObject& control, QWidget& window);
    void ReleaseWhatNoBlockCovers();
    bool IsOver(const QWidget* window) const;
    QWidget* BlockedWindowOwning(QObject* object) const;
    void Shown(QWidget& widget);

    std::vector<Block> m_blocks;
    // Every control the blocks hold back, with the window it is held back for.
    std::vector<Silenced> m_silenced;
};

namespace korv {

// Starts the watch of the windows shown over others; every program's main calls it once, right
// after making its QApplication.
void InstallWindowBlocks();

} // namespace korv
