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

} // namespace import::form
