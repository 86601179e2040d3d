/*
 * Shows a logo window drawn at run time. It closes once both a one-second timer has fired and
 * ReadyToWork has been called, in either order, or at once on a key or a click. CloseSplash emits
 * Closed before closing, and the window deletes itself once closed.
 */
#include "frmSplash.h"

#include "ClickLabel.h"
#include "FormHelpers.h"
#include "Placement.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmSplash"));
    // Closing the splash does not count as the last window closing, so the application does not
    // quit with it.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The window is deleted once closed, so no pointer to it may be used after CloseSplash.
    setAttribute(Qt::WA_DeleteOnClose);
    korv::form::FixSize(*this, 7425, 4350);
    imgLogo = new ClickLabel(QString(), this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setGeometry(rect());
    // The logo is drawn at the window's own size, so it fills the label exactly.
    imgLogo->setPixmap(Logo(size()));
    imgLogo->setAccessibleName(QStringLiteral("Korvane Pro"));
    connect(imgLogo, &ClickLabel::Click, this, &frmSplash::CloseSplash);
    SplashTimer = new QTimer(this);
    connect(SplashTimer, &QTimer::timeout, this, &frmSplash::SplashTimer_Timer);
}

QPixmap frmSplash::Logo(QSize size) {
    QPixmap logo(size);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(0x1F, 0x3A, 0x68));
    sky.setColorAt(1, QColor(0x0B, 0x17, 0x2E));
    painter.fillRect(logo.rect(), sky);

    // A stack of three cartons: the stock the program keeps.
    const int unit = size.height() / 7;
    // The stack's bottom sits at 68% of the height, and each carton is a square one seventh of the
    // height on a side.
    const QPointF base(size.width() * 0.16, size.height() * 0.68);
    const QColor carton(0xE8, 0xA8, 0x3A);
    painter.setPen(QPen(QColor(0x6B, 0x45, 0x12), 2));
    for (const QPointF offset :
         {QPointF(0, 0), QPointF(unit * 1.1, 0), QPointF(unit * 0.55, -unit)}) {
        // The offsets put two cartons side by side with a tenth of a unit between them and a third
        // centred on top, one unit up. Each square's bottom lies on its offset's y.
        const QRectF box(base + offset - QPointF(0, unit), QSizeF(unit, unit));
        painter.setBrush(carton);
        painter.drawRect(box);
        // A short seam runs from the top centre of each carton down three tenths of a unit.
        painter.drawLine(QPointF(box.center().x(), box.top()),
                         QPointF(box.center().x(), box.top() + unit * 0.3));
    }

    painter.setPen(Qt::white);
    QFont title(QStringLiteral("Liberation Sans"));
    title.setPixelSize(size.height() / 7);
    title.setBold(true);
    painter.setFont(title);
    const QRectF words(size.width() * 0.42, size.height() * 0.22, size.width() * 0.55,
                       size.height() * 0.3);
    painter.drawText(words, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Korvane Pro"));
    QFont line = title;
    line.setBold(false);
    line.setPixelSize(size.height() / 16);
    painter.setFont(line);
    painter.setPen(QColor(0xC8, 0xD4, 0xE8));
    painter.drawText(QRectF(words.left(), words.bottom(), words.width(), size.height() * 0.2),
                     Qt::AlignLeft | Qt::AlignTop,
                     QStringLiteral("Inventory, point of sale\nand purchasing"));
    painter.setPen(QPen(carton, 3));
    painter.drawLine(QPointF(words.left(), words.bottom()),
                     QPointF(words.right() - size.width() * 0.05, words.bottom()));
    return logo;
}

void frmSplash::ShowSplash() {
    // The one-second minimum starts before the window shows.
    SplashTimer->start(1000);
    korv::PlaceWindow(*this, korv::Placement::Centred);
    show();
}

void frmSplash::SplashTimer_Timer() {
    // Whichever of this and ReadyToWork comes second closes the splash.
    m_timerFired = true;
    SplashTimer->stop();
    if (m_ready)
        CloseSplash();
}

void frmSplash::ReadyToWork() {
    m_ready = true;
    if (m_timerFired)
        CloseSplash();
}

void frmSplash::CloseSplash() {
    // Stopping the timer keeps a close by key or click from being followed by a second close from
    // the timeout.
    SplashTimer->stop();
    emit Closed();
    close();
}

void frmSplash::keyPressEvent(QKeyEvent* event) {
    // Any key closes the splash, and accepting the key keeps it from going on to the parent.
    event->accept();
    CloseSplash();
}
