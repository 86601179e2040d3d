#pragma once

#include <QLabel>

// A label that shows a refusal where a message box would take the focus away: a screen reader
// reads it as an alert, and is told of its text as it is told of a message box that opens.
class AlertLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    // Announces the text shown; nothing while the label shows no text. Called once the focus
    // has settled, since a screen reader breaks off what it reads when the focus moves.
    void Announce();

signals:
    // After each announcement, for whatever follows them besides a screen reader: the toolkit
    // hands its accessibility events only to a reader connected at the time.
    void Announced(const QString& text);
};
