#pragma once

#include "TextBox.h"

#include <QDate>
#include <QString>
#include <optional>

class PictureBox;
class QWidget;
class RecordDialog;

// The helpers every form of the main program uses.

// The record dialog of a table number; nullptr for tables without one (9, 13 and any other).
RecordDialog* GetRecordForm(qint16 tableNumber);
// The form name of that dialog ("frmCompany"); "" when the table has none.
QString RecordFormName(qint16 tableNumber);

// A percent strip in a picture box: the figure in the middle and a dark blue bar from the left,
// the figure white where the bar covers it. Unless exact, 0% shows as 1% and 100% as 99%.
void ShowProgress(PictureBox& box, float fraction, bool exact = false);

// Lets the user pick a day for the box in the calendar window, which opens at `start` when it
// is a date, else at the box's date, else today; the box then holds it as "dd-mmm-yy" and has
// the focus. Returns the whole day picked (none when the calendar could not be shown). The key
// that opened it, when a letter or digit, starts the day typed on the calendar.
QDate PickDate(TextBox& box, QWidget* ownerForm, const QDate& start = QDate(), QChar key = QChar());

// The input helpers of a box: its focus colour with the text selected, the key handling of its
// display format (a date format opens the calendar instead of typing), and the re-formatting
// and white background when it loses the focus.
void HighlightField(TextBox& box);
void FilterKey(const QString& format, char16_t& keyAscii, TextBox& box, QWidget* ownerForm);
void FormatOnExit(const QString& format, TextBox& box);
// Which characters a whole-number or amount (money, rate) box takes: whether `key` goes in at
// `position` of `text`; a date box takes none (its keys open the calendar), boxes of other
// formats any.
bool KeyAllowed(const QString& format, const QString& text, qsizetype position, QChar key);
// What a box of that format takes, as its key rule tells a person: a box of "##0.00##" (a rate,
// a unit figure) takes up to four places; none for free text.
std::optional<FigureRule::Takes> TakesOf(const QString& format);
// That rule as a box's key rule, given to the box once so that typing, pasting and a screen
// reader's edit follow it (a date box's takes no text: its keys open the calendar); none for
// formats that are not filtered.
TextBox::KeyRule KeyRuleOf(const QString& format);
// Sets a box's length limit without losing what is selected, so a key typed over a selected
// text still replaces it.
void SetMaxLengthKeepingSelection(TextBox& box, int limit);

// What a command that books or sells by serial says when the serial, looked up again just
// before it writes, no longer names the product shown: what was not done ("sold"), the figure
// to check ("quantity") and the button to press again ("Add Item").
QString SerialMovedText(const QString& serial, const QString& notDone, const QString& figure,
                        const QString& button);

// The help file, set at start-up, and the help window opened at the key for the calling form
// (its form name, and for the main window the topic).
void SetHelpFile(const QString& helpFile);
const QString& HelpFile();
void ShowHelp(const QWidget& form, const QString& topic);
// The help key ShowHelp opens for a form and topic; "" for the contents.
QString HelpKeyword(const QWidget& form, const QString& topic);
