#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <vector>

class QKeyEvent;

// Keys typed into another window while a window opens over it, kept in order and handed, once
// the window runs, to whichever of its controls has the focus then, as if typed there. Keys
// that reach the window itself before then wait their turn behind them. Deleting it ends the
// holding.
class HeldKeys : public QObject {
public:
    explicit HeldKeys(QWidget* window, QObject* parent = nullptr);
    ~HeldKeys() override;

    // A key typed into the other window: held until Release, handed on at once after it.
    void Take(const QKeyEvent& key);
    // Hands the keys held so far on, in order, while the window is shown.
    void Release();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Key {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
    };
    static Key Read(const QKeyEvent& event);
    void HandOn(const Key& key);

    QPointer<QWidget> m_window;
    std::vector<Key> m_keys;
    bool m_released = false;
};
