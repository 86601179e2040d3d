#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

class QEventLoop;
class QKeyEvent;

// One window open over the program's others, which take no input and give no command until it
// is hidden (the program's blocks hold their commands back), as under the toolkit's modality;
// but the block of their input is its own too. The toolkit
// drops a key typed into a window it blocks before any filter sees it, so the keys typed as a
// window opens, before the window system gives it the keyboard, would be lost; here they go to a
// taker instead.
class WindowBlock : public QObject {
public:
    // Takes a key pressed in a blocked window, given with that window.
    using KeyTaker = std::function<void(QWidget* window, const QKeyEvent& key)>;

    // Blocks every window shown now but over; the windows shown later (a message over it, a
    // menu) are not blocked. A key typed into a blocked window goes to keys, or nowhere.
    WindowBlock(QWidget& over, KeyTaker keys);
    ~WindowBlock() override;

    // Shows the window over the others and returns once the program has hidden it: minimized,
    // hidden or shown again by the window manager, it is still open.
    void Run();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BlockedWindowOf(QObject* object) const;
    bool Blocks(QObject* watched, QEvent* event);
    void GiveTheKeyboardBack();

    QPointer<QWidget> m_over;
    std::vector<QPointer<QWidget>> m_blocked;
    KeyTaker m_keys;
    QEventLoop* m_loop = nullptr;
};
