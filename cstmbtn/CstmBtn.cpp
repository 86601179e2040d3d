#include "CstmBtn.h"

#include "ButtonFacePainter.h"
#include "CstmBtnAccessible.h"
#include "InputCodes.h"
#include "OleColor.h"
#include "PropertyBag.h"
#include "Twips.h"

#include <QAccessible>
#include <QApplication>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QShortcutEvent>

#include <cmath>
#include <optional>

namespace PelButtons {

namespace {

constexpr int kHeightTwips = 315;

std::optional<int> WidthTwips(enumBtnSize size) {
    switch (size) {
    case btnSizeSmall:
        return 1095;
    case btnSizeBig:
        return 1170;
    case btnSizeLong:
        return 2070;
    }
    return std::nullopt;
}

std::optional<QSize> PixelSize(enumBtnSize size) {
    if (const auto width = WidthTwips(size))
        return QSize(korv::TwipsToPixels(*width), korv::TwipsToPixels(kHeightTwips));
    return std::nullopt;
}

// Saved data may hold any number; only the big and the long size are taken from it.
float LoadedButtonSize(std::optional<float> saved) {
    if (saved && (*saved == 1.0f || *saved == 2.0f))
        return *saved;
    return 0.0f;
}

float ToTwips(qreal pixels) {
    return static_cast<float>(pixels * korv::kTwipsPerPixel);
}

} // namespace

CstmBtn::CstmBtn(QWidget* parent, const QString& name) : QWidget(parent) {
    InstallCstmBtnAccessibility();
    setObjectName(name);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    InitProperties();
}

enumBtnSize CstmBtn::ButtonSize() const {
    return static_cast<enumBtnSize>(std::lrint(m_ButtonSize));
}

void CstmBtn::SetButtonSize(enumBtnSize size) {
    m_ButtonSize = static_cast<float>(size);
    RefreshButton();
}

void CstmBtn::SetCaption(const QString& caption) {
    m_Caption = caption;
    RefreshCaption();
    QAccessibleEvent nameChanged(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nameChanged);
}

void CstmBtn::SetFont(const QFont& captionFont) {
    setFont(captionFont);
    RefreshButton();
}

void CstmBtn::SetForeColor(OleColor color) {
    m_ForeColor = color;
    RefreshButton();
}

void CstmBtn::SetEnabled(bool enabled) {
    m_Enabled = enabled;
    RefreshButton();
}

void CstmBtn::InitProperties() {
    m_ButtonSize = btnSizeBig;
    m_Caption = AmbientDisplayName();
    m_Enabled = true;
    m_ForeColor = 0;
    m_ButtonStatus = btnStatusEmpty;
    RefreshButton();
}

// Each property is read by itself: one that cannot be read keeps its value and the rest still
// load.
void CstmBtn::ReadProperties(const PropertyBag& bag) {
    if (const auto caption = bag.ReadText(QStringLiteral("Caption"), AmbientDisplayName()))
        m_Caption = *caption;
    if (const auto enabled = bag.ReadBool(QStringLiteral("Enabled"), true))
        m_Enabled = *enabled;
    if (const auto font = bag.ReadFont(QStringLiteral("Font"), AmbientFont()))
        setFont(*font == AmbientFont() ? QFont() : *font); // an empty font keeps following the form
    if (const auto color = bag.ReadColor(QStringLiteral("ForeColor"), 0))
        m_ForeColor = *color;
    m_ButtonSize = LoadedButtonSize(bag.ReadSingle(QStringLiteral("ButtonSize"), 1.0f));
    RefreshButton();
}

void CstmBtn::WriteProperties(PropertyBag& bag) {
    bag.WriteProperty(QStringLiteral("Caption"), m_Caption, AmbientDisplayName());
    bag.WriteProperty(QStringLiteral("Enabled"), m_Enabled, true);
    bag.WriteProperty(QStringLiteral("Font"), font(), AmbientFont());
    bag.WriteProperty(QStringLiteral("ForeColor"), m_ForeColor, OleColor{0});
    bag.WriteProperty(QStringLiteral("ButtonSize"), m_ButtonSize, static_cast<float>(btnSizeBig));
    RefreshButton();
}

void CstmBtn::RefreshButton() {
    switch (ButtonSize()) {
    case btnSizeSmall:
        SetSmall();
        break;
    case btnSizeBig:
        SetBig();
        break;
    case btnSizeLong:
        SetLong();
        break;
    }
    if (m_Enabled) {
        setEnabled(true);
        m_ButtonStatus = btnStatusEmpty;
        ShowFace(RestingFace());
    } else {
        // Face and status first: disabling moves the focus away and the face must not follow.
        ShowFace(BtnFace::Disabled);
        m_ButtonStatus = btnStatusDisabled;
        setEnabled(false);
    }
    RefreshCaption();
    FollowPointer(underMouse());
}

void CstmBtn::SetSmall() {
    ApplySize(btnSizeSmall);
}

void CstmBtn::SetBig() {
    ApplySize(btnSizeBig);
}

void CstmBtn::SetLong() {
    ApplySize(btnSizeLong);
}

void CstmBtn::ApplySize(enumBtnSize size) {
    setFixedSize(*PixelSize(size));
    RefreshCaption();
}

void CstmBtn::RefreshCaption() {
    // ForeColor itself is kept, so it shows again once the button is enabled.
    m_LabelColor = ToQColor(m_Enabled ? m_ForeColor : kColorAppWorkspace);
    const QSize labelSize = fontMetrics().size(Qt::TextShowMnemonic, m_Caption);
    m_LabelRect = QRect(
        QPoint((width() - labelSize.width()) / 2, (height() - labelSize.height()) / 2), labelSize);
    UpdateAccessKey();
    update();
}

// An ampersand in the caption marks a letter; Alt with that letter brings the focus here, so the
// keyboard reaches the button without clicking it.
void CstmBtn::UpdateAccessKey() {
    if (m_AccessKeyId != 0)
        releaseShortcut(m_AccessKeyId);
    const QKeySequence accessKey = QKeySequence::mnemonic(m_Caption);
    m_AccessKeyId = accessKey.isEmpty() ? 0 : grabShortcut(accessKey);
}

void CstmBtn::ShowFace(BtnFace face) {
    if (m_Face == face)
        return;
    m_Face = face;
    update();
}

BtnFace CstmBtn::RestingFace() const {
    return m_HasFocus ? BtnFace::Focus : BtnFace::Empty;
}

// The face follows the pointer: hover over a resting button, pressed while a press is held over
// it, back to resting when the pointer leaves.
void CstmBtn::FollowPointer(bool pointerOver) {
    switch (m_ButtonStatus) {
    case btnStatusEmpty:
        if (pointerOver) {
            ShowFace(BtnFace::Hover);
            m_ButtonStatus = btnStatusHover;
        }
        break;
    case btnStatusHover:
        if (!pointerOver) {
            ShowFace(RestingFace());
            m_ButtonStatus = btnStatusEmpty;
        }
        break;
    case btnStatusDown:
        ShowFace(pointerOver ? BtnFace::Down : RestingFace());
        break;
    case btnStatusDisabled:
        if (!pointerOver)
            ShowFace(BtnFace::Disabled);
        break;
    }
}

bool CstmBtn::IsOver(const QMouseEvent& event) const {
    return rect().contains(event.position().toPoint());
}

// The caption answers for itself: moves over it are not the button's, and while a press that
// began on it is held, neither are the moves that follow.
bool CstmBtn::MoveBelongsToCaption(const QMouseEvent& event) const {
    if (event.buttons() != Qt::NoButton)
        return m_PressedOnCaption;
    return m_LabelRect.contains(event.position().toPoint());
}

void CstmBtn::RaiseMouseEvent(MouseSignal signal, Qt::MouseButtons buttons,
                              const QMouseEvent& event) {
    short button = ButtonStateOf(buttons);
    short shift = ShiftStateOf(event.modifiers());
    float x = ToTwips(event.position().x());
    float y = ToTwips(event.position().y());
    (this->*signal)(button, shift, x, y);
}

QString CstmBtn::AmbientDisplayName() const {
    return objectName();
}

QFont CstmBtn::AmbientFont() const {
    return parentWidget() ? parentWidget()->font() : QApplication::font();
}

bool CstmBtn::event(QEvent* event) {
    if (event->type() == QEvent::Shortcut &&
        static_cast<QShortcutEvent*>(event)->shortcutId() == m_AccessKeyId) {
        if (m_Enabled)
            setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    return QWidget::event(event);
}

void CstmBtn::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        RefreshCaption();
    } else if (event->type() == QEvent::EnabledChange &&
               testAttribute(Qt::WA_ForceDisabled) == m_Enabled) {
        // A host that used QWidget::setEnabled gets the same as through the Enabled property.
        SetEnabled(!testAttribute(Qt::WA_ForceDisabled));
    }
}

void CstmBtn::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    ButtonFacePainter::Paint(painter, rect(), m_Face);
    painter.setPen(m_LabelColor);
    painter.drawText(m_LabelRect, Qt::AlignCenter | Qt::TextShowMnemonic, m_Caption);
}

// A host cannot size the button: it snaps back to the size of ButtonSize. Qt also reports the
// size once when the button is first shown; that changes nothing and must not reset the face.
void CstmBtn::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const auto wanted = PixelSize(ButtonSize());
    if (wanted && size() != *wanted)
        RefreshButton();
}

void CstmBtn::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    FollowPointer(true);
}

void CstmBtn::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    FollowPointer(false);
}

void CstmBtn::mousePressEvent(QMouseEvent* event) {
    m_ButtonStatus = btnStatusDown;
    m_PressedOnCaption = m_LabelRect.contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        m_LeftPressed = true;
    QPointer<CstmBtn> alive(this);
    RaiseMouseEvent(&CstmBtn::MouseDown, event->button(), *event);
    if (alive)
        FollowPointer(IsOver(*event));
}

// The second press of a double click is no new press: a double click is one click.
void CstmBtn::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

void CstmBtn::mouseMoveEvent(QMouseEvent* event) {
    FollowPointer(IsOver(*event));
    if (!MoveBelongsToCaption(*event))
        RaiseMouseEvent(&CstmBtn::MouseMove, event->buttons(), *event);
}

void CstmBtn::mouseReleaseEvent(QMouseEvent* event) {
    const bool clicked = event->button() == Qt::LeftButton && m_LeftPressed && IsOver(*event);
    if (event->button() == Qt::LeftButton)
        m_LeftPressed = false;
    m_ButtonStatus = btnStatusEmpty;
    QPointer<CstmBtn> alive(this);
    RaiseMouseEvent(&CstmBtn::MouseUp, event->button(), *event);
    if (!alive)
        return;
    FollowPointer(IsOver(*event));
    if (clicked)
        emit Click();
}

// Keys are passed on and kept: a key typed on the button is the button's, not its form's.
void CstmBtn::keyPressEvent(QKeyEvent* event) {
    event->accept();
    short keyCode = KeyCodeOf(event->key());
    short shift = ShiftStateOf(event->modifiers());
    QPointer<CstmBtn> alive(this);
    emit KeyDown(keyCode, shift);
    for (short keyAscii : KeyAsciiOf(*event)) {
        if (!alive)
            return;
        emit KeyPress(keyAscii);
    }
}

void CstmBtn::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
    if (event->isAutoRepeat())
        return; // a held key is released once, at the end
    short keyCode = KeyCodeOf(event->key());
    short shift = ShiftStateOf(event->modifiers());
    emit KeyUp(keyCode, shift);
}

void CstmBtn::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    m_HasFocus = true;
    ShowFace(BtnFace::Focus);
}

void CstmBtn::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    m_HasFocus = false;
    ShowFace(m_ButtonStatus == btnStatusDisabled ? BtnFace::Disabled : BtnFace::Empty);
}

} // namespace PelButtons
