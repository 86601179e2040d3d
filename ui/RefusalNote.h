#pragma once

#include <QLabel>
#include <QTimer>

// A short note under a box telling a person at once why what came into it was refused, as the
// platform's number boxes do with their balloon. It takes neither the focus, nor the keys, nor
// a click: typing goes on in the box, and a click where it lies reaches what lies under it as
// if it were not there. Screen readers announce it as they announce a message box. It stays a
// few seconds, whatever is typed next, or until the box is left or hidden or its window loses
// the keyboard.
class RefusalNote : public QLabel {
    Q_OBJECT
public:
    // Beeps and shows `text` under `box`, the box's earlier note replaced.
    static void Tell(QWidget& box, const QString& text);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit RefusalNote(QWidget& box);
    static RefusalNote* Of(QWidget& box);
    void ShowUnder(QWidget& box, const QString& text);
    void TakeNoInput();
    void Announce();
    void PassOn(const QMouseEvent& click);

    QTimer m_expiry;
};
