#pragma once

#include "FormToolkit.h"

#include <QFrame>
#include <QLabel>

// Small pieces the wizard's pages are built from.
namespace import::form {

inline QLabel* Named(QLabel* label, const char* name) {
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    return label;
}

inline QFrame* GreyLine(QWidget* parent, int left, int top, int width) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: #808080"));
    korv::form::Place(line, left, top, width, 15);
    return line;
}

// An overlay of the wizard: a bordered frame at the top of the form, hidden until opened, with
// its title in white on the highlight colour.
inline QFrame* Overlay(QWidget* form, const char* name, const QString& title, int left, int width,
                       int height, int titleLeft, int titleWidth) {
    auto* frame = new QFrame(form);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameShape(QFrame::Box);
    frame->setAutoFillBackground(true);
    korv::form::Place(frame, left, 240, width, height);
    auto* label = korv::form::Caption(frame, title, titleLeft, 120, titleWidth, 375);
    label->setAutoFillBackground(true);
    QPalette colours = label->palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Highlight));
    colours.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(colours);
    QFont font = label->font();
    font.setPointSizeF(9.75);
    label->setFont(font);
    frame->hide();
    return frame;
}

} // namespace import::form
