/*
 * Builds a frameless, fixed-size picker for a card's expiry month and year and runs it modally
 * over its owner. Before each showing, the lists select the month and year of LoadDate, or of now
 * when LoadDate is invalid. LoadDate, ExpiryDate and UserKeyPressed are then cleared, so a later
 * showing without a new LoadDate opens at the current date. OK stores the first day of the chosen
 * month as ExpiryDate with UserKeyPressed 1; Cancel leaves ExpiryDate invalid and UserKeyPressed
 * 0.
 */
#include "frmCCExpDate.h"

#include "DataGuard.h"
#include "DialogRegistry.h"
#include "FormHelpers.h"
#include "Placement.h"
#include "Twips.h"

#include <QComboBox>
#include <QFrame>

namespace {

// A year outside 1900 to 2100 has no item: findData gives -1 and setCurrentIndex(-1) leaves the
// year list with no selection.
constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2100;
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Both lists share the top 120 and height 315 twips, so they sit on one row above Line1; only left
// and width differ.
QComboBox* DropDownList(QWidget* parent, const QString& name, const QString& accessibleName,
                        int left, int width) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setAccessibleName(accessibleName);
    korv::form::Place(list, left, 120, width, 315);
    return list;
}

// Selects by item data, not by text: month 3 selects "Mar", and year 2027 selects the item whose
// data is 2027.
void SelectItemData(QComboBox& list, int value) {
    list.setCurrentIndex(list.findData(value));
}

} // namespace

frmCCExpDate::frmCCExpDate() {
    setObjectName(QStringLiteral("frmCCExpDate"));
    // A tool window with no caption and no close box, which cannot be moved.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    // With no caption, the window is named by the payment box it fills.
    setAccessibleName(QStringLiteral("CreditCard Exp Date"));
    korv::form::FixSize(*this, 4365, 1290);
    auto* border = new QFrame(this);
    korv::form::Place(border, 0, 0, 4365, 1290);
    border->setFrameShape(QFrame::Box);
    cmbDate_0 =
        DropDownList(this, QStringLiteral("cmbDate(0)"), QStringLiteral("Month"), 120, 1935);
    // Item data runs 1 to 12, the same numbering as QDate::month(), so a date's month maps
    // straight to its item.
    for (int month = 1; month <= 12; ++month)
        cmbDate_0->addItem(QString::fromLatin1(kMonths[month - 1]), month);
    cmbDate_1 =
        DropDownList(this, QStringLiteral("cmbDate(1)"), QStringLiteral("Year"), 2190, 2055);
    for (int year = kFirstYear; year <= kLastYear; ++year)
        cmbDate_1->addItem(QString::number(year), year);
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    korv::form::Place(line, 0, 540, 4365, 30);
    // Made one after the other, so that Tab reaches OK before Cancel.
    auto* ok = korv::form::Button(this, QStringLiteral("cmdOK"), QStringLiteral("OK"),
                                  PelButtons::btnSizeBig, 1860, 690);
    auto* cancel = korv::form::Button(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"),
                                      PelButtons::btnSizeBig, 3075, 690);
    UseButtons(ok, cancel);
}

void frmCCExpDate::ShowModal(QWidget* owner) {
    // A call while the window is already showing returns at once, so the selection and state are
    // not reset in the middle of a choice.
    if (isVisible())
        return;
    RunGuarded([this] { Form_Activate(); });
    CentreOn(owner);
    ::ShowModal(*this, owner);
}

// Every showing starts at the date given, not at the last choice.
void frmCCExpDate::Form_Activate() {
    // With LoadDate 14 May 2027 the lists show May and 2027; with no LoadDate they show the
    // current month and year.
    const QDate start = LoadDate.isValid() ? LoadDate : korv::Now().date();
    SelectItemData(*cmbDate_0, start.month());
    SelectItemData(*cmbDate_1, start.year());
    // Clearing the given date here is why the next showing opens at today unless a new LoadDate is
    // set first.
    LoadDate = QDate();
    ExpiryDate = QDate();
    UserKeyPressed = 0;
    cmbDate_0->setFocus();
}

void frmCCExpDate::CentreOn(QWidget* owner) {
    if (!owner) {
        korv::PlaceWindow(*this, korv::Placement::Centred);
        return;
    }
    // Centres on the owner's whole frame, caption included, using this window's own width and
    // height.
    const QRect area = owner->frameGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
}

void frmCCExpDate::cmdOK_Click() {
    const int month = cmbDate_0->currentData().toInt();
    const int year = cmbDate_1->currentData().toInt();
    // The day is always 1, since only month and year are chosen: Nov and 2026 give 1 Nov 2026.
    ExpiryDate = QDate(year, month, 1);
    UserKeyPressed = 1;
    done(Accepted);
}

void frmCCExpDate::cmdCancel_Click() {
    UserKeyPressed = 0;
    done(Rejected);
}
