#pragma once

#include "CstmBtnEnums.h"
#include "PelBtnExport.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

namespace PelButtons {

class PropertyBag;

// The push button of the program's forms: one of five faces in one of three fixed sizes, with
// its caption centred on it. Its events are signals; connect them directly (the by-reference
// arguments cannot be queued). It never turns a key into a click: hosts do that, see ClickKeys.h.
class PELBTN_EXPORT CstmBtn : public QWidget {
    Q_OBJECT

public:
    // name is the host's name for the instance; a new button shows it as its caption.
    explicit CstmBtn(QWidget* parent = nullptr, const QString& name = QString());

    enumBtnSize ButtonSize() const;
    void SetButtonSize(enumBtnSize size);
    QString Caption() const { return m_Caption; }
    void SetCaption(const QString& caption);
    QFont Font() const { return font(); }
    void SetFont(const QFont& captionFont);
    OleColor ForeColor() const { return m_ForeColor; }
    void SetForeColor(OleColor color);
    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);

    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag);

    // What the button shows now.
    enumBtnStatus ButtonStatus() const { return m_ButtonStatus; }
    bool HasFocus() const { return m_HasFocus; }
    BtnFace Face() const { return m_Face; }
    QColor CaptionColor() const { return m_LabelColor; }

    QSize sizeHint() const override { return size(); }

signals:
    void Click();
    void MouseDown(short& Button, short& Shift, float& X, float& Y);
    void MouseMove(short& Button, short& Shift, float& X, float& Y);
    void MouseUp(short& Button, short& Shift, float& X, float& Y);
    void KeyPress(short& KeyAscii);
    void KeyDown(short& KeyCode, short& Shift);
    void KeyUp(short& KeyCode, short& Shift);

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void InitProperties();
    void RefreshButton();
    void SetSmall();
    void SetBig();
    void SetLong();
    void ApplySize(enumBtnSize size);
    void RefreshCaption();
    void UpdateAccessKey();
    void ShowFace(BtnFace face);
    BtnFace RestingFace() const;
    void FollowPointer(bool pointerOver);
    using MouseSignal = void (CstmBtn::*)(short&, short&, float&, float&);
    void RaiseMouseEvent(MouseSignal signal, Qt::MouseButtons buttons, const QMouseEvent& event);
    bool IsOver(const QMouseEvent& event) const;
    bool MoveBelongsToCaption(const QMouseEvent& event) const;
    QString AmbientDisplayName() const;
    QFont AmbientFont() const;

    float m_ButtonSize = btnSizeBig; // kept as saved, so an unknown size reads back unchanged
    QString m_Caption;
    OleColor m_ForeColor = 0;
    bool m_Enabled = true;

    enumBtnStatus m_ButtonStatus = btnStatusEmpty;
    bool m_HasFocus = false;
    BtnFace m_Face = BtnFace::Empty;
    QColor m_LabelColor;
    QRect m_LabelRect;
    int m_AccessKeyId = 0;
    bool m_PressedOnCaption = false;
    bool m_LeftPressed = false;
};

} // namespace PelButtons
