#pragma once

#include "RecordDialog.h"

#include <QDate>
#include <array>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;
class TextBox;

// "Report": asks for what a report needs before it starts, a record of CurTable (chosen only
// through the record search) and a date range (chosen only through the calendar or the quick
// ranges), so that what it hands back is always an id of the table and dates as "dd-mmm-yy".
// The last range confirmed is offered again at the next opening.
class frmReport : public RecordDialog {
    Q_OBJECT
public:
    explicit frmReport(QWidget* parent = nullptr);

    // In, set before the show (with CurTable).
    bool NeedRecordID = false;
    bool NeedDateRange = false;
    QString DateRangeLabel;

    // Out, read after the show: after OK the boxes, otherwise "".
    QString RptRecordID;
    QString DateFrom;
    QString DateTo;

    // The From and To of the last OK that asked for dates; kept from one opening to the next.
    QString LastFrom;
    QString LastTo;

    // The quick ranges: From, the first day of the range, and To, its last day, for the button of
    // an index (0 "Today" to 9 "Last Year") on a given day.
    static std::pair<QDate, QDate> QuickRange(int index, const QDate& today);

protected:
    void Form_Load() override;
    bool SaveRecord() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildRecordRow();
    void BuildDateFrame();
    void SetupForm();
    bool ValidateFields();
    bool FunctionKey(int key);
    void cmdFind_Click();
    void cmdCalendar_Click(int index);
    void cmdSetDates_Click(int index);
    void Text1_KeyPress(int index, char16_t& keyAscii);

    QFrame* Shape1 = nullptr;
    QLabel* lblTableName = nullptr;
    QLabel* Label1_0 = nullptr;
    std::array<TextBox*, 3> Text1{};
    QToolButton* cmdFind = nullptr;
    QGroupBox* frameDate = nullptr;
    std::array<QToolButton*, 3> cmdCalendar{};
    std::array<QPushButton*, 10> cmdSetDates{};
    PelButtons::CstmBtn* cmdOK = nullptr;
    PelButtons::CstmBtn* cmdCancel = nullptr;
};
