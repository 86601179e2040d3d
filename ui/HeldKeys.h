#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <vector>

class QKeyEvent;

// Keys typed into one window while another opens over it, kept in order and handed to a box in
// the new window once it can take them. Until then the first window's mouse clicks are dropped,
// as the window opening over it would drop them. Made when the opening starts; deleting it
// ends the holding.
class HeldKeys : public QObject {
public:
    HeldKeys(QWidget* typedIn, QWidget* box, QObject* parent = nullptr);
    ~HeldKeys() override;

    // Hands the keys held so far to the box, in order, while the box is shown, and from then on
    // every key still addressed to the first window at once.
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

    QPointer<QWidget> m_typedIn;
    QPointer<QWidget> m_box;
    std::vector<Key> m_keys;
    bool m_released = false;
};
