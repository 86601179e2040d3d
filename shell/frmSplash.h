#pragma once

#include <QWidget>

class QTimer;
class ClickLabel;

// The splash window: the logo, shown for at least one second while the main window gets
// ready, and closed early by a key or a click on it.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);

    void ShowSplash();
    void ReadyToWork();
    void CloseSplash();

    // The logo as the window shows it.
    static QPixmap Logo(QSize size);

signals:
    void Closed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SplashTimer_Timer();

    ClickLabel* imgLogo;
    QTimer* SplashTimer;
    bool m_ready = false;
    bool m_timerFired = false;
};
