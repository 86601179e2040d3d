#include "basZentra.h"

#include "DataGuard.h"
#include "DateText.h"
#include "DialogMembers.h"
#include "DialogRegistry.h"
#include "DisplayFormat.h"
#include "HelpWindow.h"
#include "PictureBox.h"
#include "RecordDialog.h"
#include "RegionalFigure.h"
#include "TableInfo.h"
#include "TextBox.h"
#include "frmCalendar.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <array>

namespace {

const QColor kFocusBack(0xE0, 0xE0, 0xE0);
const QColor kStripFore(0x00, 0x00, 0x80); // &H800000: dark blue
constexpr int kNoLimit = 32767;

QPointer<frmCalendar> g_calendar;
QPointer<korv::HelpWindow> g_help;
QString g_helpFile;
QString g_lastKeyword;

void DeleteHelperWindows() {
    delete g_calendar;
    delete g_help;
}

void DeleteHelperWindowsAtExit() {
    static const bool registered = [] {
        qAddPostRoutine(DeleteHelperWindows);
        return true;
    }();
    Q_UNUSED(registered);
}

qsizetype DigitCount(const QString& text) {
    return std::count_if(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// Digits up to `places`, and the separators a figure may hold however many: a key alone cannot
// tell whether a point or a comma groups or divides, so they stay as typed and the box's whole
// text is read when it is left. The marks, bounded, cannot swell the box without end.
bool FigureCharacterAllows(const QString& text, QChar key, qsizetype places) {
    if (korv::IsRegionalSeparator(key))
        return text.length() < 2 * places;
    return key >= u'0' && key <= u'9' && DigitCount(text) < places;
}

// A whole-number box takes digits, as many as its format has places, and separators.
bool WholeNumberAllows(const QString& text, qsizetype, QChar key) {
    return FigureCharacterAllows(text, key, korv::kFormatWhole.length());
}

// Digits and separators; no letters; a minus (the keyboard's or the region's sign) only at the
// start, with or without the point yet, so a refund is typed as it is written ("-5.30"); nothing
// before that minus. So the box shows no sign or mark that the figure's value would not read as
// shown ("5.30-" reads as 5.30). No digit is refused for the figure's size: a key dropped would
// leave another figure, so the whole text is judged, within the money range, as a paste is.
bool MoneyAllows(const QString& text, qsizetype position, QChar key) {
    if (!text.isEmpty() && korv::IsMinusSign(text.front()) && position == 0)
        return false;
    if (korv::IsMinusSign(key))
        return position == 0;
    return (key >= u'0' && key <= u'9') || korv::IsRegionalSeparator(key);
}

} // namespace

bool KeyAllowed(const QString& format, const QString& text, qsizetype position, QChar key) {
    if (format == korv::kFormatWhole)
        return WholeNumberAllows(text, position, key);
    if (korv::IsAmountFormat(format))
        return MoneyAllows(text, position, key);
    // A date box's keys open the calendar: they type nothing.
    return !korv::IsDateFormat(format);
}

std::optional<FigureRule::Takes> TakesOf(const QString& format) {
    if (format == korv::kFormatWhole)
        return FigureRule::Takes::WholeNumbers;
    if (format == korv::kFormatRate)
        return FigureRule::Takes::UnitFigures;
    if (korv::IsAmountFormat(format))
        return FigureRule::Takes::Amounts;
    if (korv::IsDateFormat(format))
        return FigureRule::Takes::PickedDates;
    return std::nullopt;
}

TextBox::KeyRule KeyRuleOf(const QString& format) {
    const auto takes = TakesOf(format);
    if (!takes)
        return {};
    return {*takes, [format](const QString& text, qsizetype position, QChar key) {
                return KeyAllowed(format, text, position, key);
            }};
}

// Setting a box's length limit sets its text again, which drops what is selected: a key typed
// over a selected text must still replace it. So the limit is set only when it changes, and
// the selection is put back.
void SetMaxLengthKeepingSelection(TextBox& box, int limit) {
    if (box.maxLength() == limit)
        return;
    const int selectionStart = box.selectionStart();
    const int selectionLength = static_cast<int>(box.selectedText().length());
    const int cursor = box.cursorPosition();
    box.setMaxLength(limit);
    if (selectionStart >= 0 && selectionLength > 0)
        box.setSelection(cursor == selectionStart ? selectionStart + selectionLength
                                                  : selectionStart,
                         cursor == selectionStart ? -selectionLength : selectionLength);
    else
        box.setCursorPosition(cursor);
}

QString RecordFormName(qint16 tableNumber) {
    static const std::array<const char*, kTableCount> forms = {"frmSnglField",    "frmEmployee",
                                                               "frmPOrderDetail", "frmCompany",
                                                               "frmProd",         "frmPOrder",
                                                               "frmSnglField",    "frmSupplier",
                                                               "frmCustomer",     "",
                                                               "frmInvoice",      "frmPayment",
                                                               "frmSnglField",    ""};
    if (tableNumber < 0 || tableNumber >= kTableCount)
        return QString();
    return QString::fromLatin1(forms[tableNumber]);
}

RecordDialog* GetRecordForm(qint16 tableNumber) {
    RecordDialog* dialog = nullptr;
    RunGuarded([&] {
        const QString name = RecordFormName(tableNumber);
        if (name.isEmpty())
            return;
        dialog = &FormNamed<RecordDialog>(name);
    });
    return dialog;
}

void ShowProgress(PictureBox& box, float fraction, bool exact) {
    QImage& picture = box.Picture();
    picture.fill(Qt::white);
    int percent = static_cast<int>(std::floor(fraction * 100.0 + 0.5));
    if (!exact)
        percent = std::clamp(percent, 1, 99);
    const QString text = QString::number(percent) + u'%';
    QPainter painter(&picture);
    painter.setFont(box.font());
    const QSize textSize = painter.fontMetrics().size(Qt::TextSingleLine, text);
    const QPoint at(
        static_cast<int>(std::lround(picture.width() / 2.0 - textSize.width() / 2.0)),
        static_cast<int>(std::lround(picture.height() / 2.0 - textSize.height() / 2.0)));
    const QRect textRect(at, textSize);
    painter.fillRect(textRect, Qt::white);
    painter.setPen(kStripFore);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop, text);
    // Not-xor: white turns dark blue under the bar and the dark blue figure turns white.
    painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    if (fraction > 0)
        painter.fillRect(QRect(0, 0, static_cast<int>(std::lround(picture.width() * fraction)),
                               picture.height()),
                         kStripFore);
    painter.end();
    box.setAccessibleName(text);
    box.Refresh();
}

QDate PickDate(TextBox& box, QWidget* ownerForm, const QDate& start, QChar key) {
    QDate picked;
    RunGuarded([&] {
        const auto typed = korv::ParseDateText(box.text());
        const QDate opening = start.isValid() ? start : typed ? typed->date() : korv::Now().date();
        if (!g_calendar) {
            g_calendar = new frmCalendar;
            DeleteHelperWindowsAtExit();
        }
        g_calendar->SetDate(opening);
        g_calendar->StartTyping(key);
        g_calendar->adjustSize();
        if (ownerForm) {
            const QRect owner = ownerForm->window()->frameGeometry();
            g_calendar->move(owner.center() - g_calendar->rect().center());
        }
        g_calendar->Open(box.window(), ownerForm);
        picked = g_calendar->Date();
        box.setText(korv::FormatDay(picked));
        box.setFocus();
    });
    return picked;
}

// An empty box selects nothing: selecting nothing would tell a screen reader of a selection
// before the box's focus, and the reader would then name nothing (see TextBox::focusInEvent).
void HighlightField(TextBox& box) {
    RunGuarded([&] {
        box.SetBackColor(kFocusBack);
        if (!box.text().isEmpty())
            box.selectAll();
    });
}

// Lifts the box's length limit and, in a date box, swallows the key and opens the calendar.
// Which characters a figure box takes is its key rule's to say (KeyRuleOf), given to the box
// once so that typed, pasted and dropped text follow it alike; a free-text box takes every key.
void FilterKey(const QString& format, char16_t& keyAscii, TextBox& box, QWidget* ownerForm) {
    SetMaxLengthKeepingSelection(box, kNoLimit);
    if (korv::IsDateFormat(format)) {
        const QChar key(static_cast<char16_t>(keyAscii));
        keyAscii = 0;
        PickDate(box, ownerForm, QDate(), key);
    }
}

// A figure the box refused stays as typed, for the person to mend: formatted it would show a
// figure other than the one typed.
void FormatOnExit(const QString& format, TextBox& box) {
    RunGuarded([&] {
        if (korv::IsAmountFormat(format) && box.HoldsFigure())
            box.ShowFigure(korv::FormatText(box.Figure(), format));
        box.SetBackColor(Qt::white);
    });
}

void SetHelpFile(const QString& helpFile) {
    g_helpFile = helpFile;
}

const QString& HelpFile() {
    return g_helpFile;
}

namespace {

struct FormKeyword {
    const char* form;
    const char* keyword;
};

constexpr std::array<FormKeyword, 19> kFormKeywords = {{
    {"frmAdjustStock", "Reconcile Stock Level Popup"},
    {"frmAdjustStock1", "Reconcile Stock Level Popup"},
    {"frmAutoOrder", "Automated Purchase Order Popup"},
    {"frmCompany", "Company Information"},
    {"frmCustomer", "Customer Popup"},
    {"frmCustReturn", "Customer Return Popup"},
    {"frmEmployee", "Employee Popup"},
    {"frmGetRecordID", "Set Default Employee Popup"},
    {"frmGoTo", "Go to Popup"},
    {"frmImport", "Import Text Data"},
    {"frmImportDB", "Import Basic Inventory"},
    {"frmInvoice", "Invoice Popup"},
    {"frmPayment", "Payment Popup"},
    {"frmPayments", "Payments Popup"},
    {"frmPOrder", "Purchase Order Popup"},
    {"frmProd", "Product Popup"},
    {"frmRecordSales", "Sale Order Detail Popup"},
    {"frmSearch", "Search Tips"},
    {"frmSupplier", "Supplier Popup"},
}};

QString MainWindowKeyword(const QString& topic) {
    if (topic.contains(u"Reconcile Stock Level"))
        return QStringLiteral("Reconcile Stock Level Popup");
    if (topic.contains(u"Auto Purchase Order"))
        return QStringLiteral("Automated Purchase Order Popup");
    if (topic.contains(u"Reset Sales"))
        return QStringLiteral("Reset Sales Command");
    if (topic.contains(u"Set Default Employee"))
        return QStringLiteral("Set Default Employee Popup");
    return topic;
}

QString SingleFieldKeyword(const QString& caption) {
    if (caption.contains(u"Product Category"))
        return QStringLiteral("Product Category Popup");
    if (caption.contains(u"Payment Method"))
        return QStringLiteral("Payment Method Popup");
    if (caption.contains(u"Shipping Method"))
        return QStringLiteral("Shipping Method Popup");
    return g_lastKeyword;
}

} // namespace

QString HelpKeyword(const QWidget& form, const QString& topic) {
    const QString name = form.objectName();
    if (name == u"frmZentra")
        return topic == u"Contents" ? QString() : MainWindowKeyword(topic);
    if (name == u"frmPOrderDetail")
        return form.windowTitle() == u"Record Purchase Order Received"
                   ? QStringLiteral("Record PO Received Popup")
                   : QStringLiteral("Purchase Order Detail Popup");
    if (name == u"frmSnglField")
        return SingleFieldKeyword(form.windowTitle());
    for (const FormKeyword& entry : kFormKeywords)
        if (name == QLatin1String(entry.form))
            return QString::fromLatin1(entry.keyword);
    return g_lastKeyword;
}

void ShowHelp(const QWidget& form, const QString& topic) {
    if (!g_help) {
        g_help = new korv::HelpWindow;
        DeleteHelperWindowsAtExit();
    }
    const QString keyword = HelpKeyword(form, topic);
    if (form.objectName() == u"frmZentra" && topic == u"Contents") {
        g_help->ShowContents(HelpFile());
        return;
    }
    g_lastKeyword = keyword;
    g_help->ShowKeyword(HelpFile(), keyword);
}

QString SerialMovedText(const QString& serial, const QString& notDone, const QString& figure,
                        const QString& button) {
    return QStringLiteral("Serial # '%1' no longer names the product shown, so nothing was %2: "
                          "check the product and its %3, then press %4 again.")
        .arg(serial, notDone, figure, button);
}
