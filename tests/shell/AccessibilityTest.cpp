// What a screen reader reads: each list by its label with its entry as value, each figure by
// the caption beside it with the figure as value and text, and the pickers' windows and buttons
// that show no words of their own.
#include "ComboList.h"
#include "ShellTestSupport.h"
#include "frmCCExpDate.h"
#include "frmCalendar.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>

namespace {

struct Read {
    QString name;
    QString value;
};

Read ReadOut(QObject* control) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    if (!accessible)
        return {QStringLiteral("<none>"), QString()};
    return {accessible->text(QAccessible::Name), accessible->text(QAccessible::Value)};
}

void ExpectRead(QObject* control, const QString& name, const QString& value) {
    const Read read = ReadOut(control);
    EXPECT_EQ(read.name, name) << qPrintable(control->objectName());
    EXPECT_EQ(read.value, value) << qPrintable(control->objectName());
}

class ScreenReader : public ShellTest {};

TEST_F(ScreenReader, ListsAreNamedByTheirLabelsAndReadTheirEntryAsValue) {
    Execute("INSERT INTO [Shipping Methods] (ShippingMethod) VALUES ('Post'), ('Van')");
    Start();
    ClickTask("Point of Sale");
    auto* shipping = Control<ComboList>(*window, "Combo1(16)");
    ExpectRead(shipping, "Shipping Method", "");
    shipping->setFocus();
    QTest::keyClick(shipping, Qt::Key_Down);
    ExpectRead(shipping, "Shipping Method", shipping->currentText());
    EXPECT_FALSE(shipping->currentText().isEmpty());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(shipping)->role(), QAccessible::ComboBox);

    // Plain lists too: the expiry picker's month and year, and its window with no caption.
    frmCCExpDate picker;
    auto* month = picker.findChild<QComboBox*>("cmbDate(0)");
    month->setCurrentIndex(2);
    ExpectRead(month, "Month", "Mar");
    ExpectRead(picker.findChild<QComboBox*>("cmbDate(1)"), "Year", "1900");
    EXPECT_EQ(ReadOut(&picker).name, "CreditCard Exp Date");
}

TEST_F(ScreenReader, FiguresAreNamedByTheirCaptionAndReadTheirFigure) {
    Start();
    ClickTask("Point of Sale");
    // A screen reader starts at the window.
    ASSERT_NE(QAccessible::queryAccessibleInterface(window.get()), nullptr);
    for (const auto& [label, caption] : {std::pair{"lblSubTotal", "Sub Total"},
                                         {"lblSalesTax", "Sales Tax"},
                                         {"lblTotal", "Total"},
                                         {"lblBalance", "Balance"}}) {
        auto* figure = Control<QLabel>(*window, label);
        figure->setText("12.50 ");
        ExpectRead(figure, caption, "12.50");
        QAccessibleTextInterface* text =
            QAccessible::queryAccessibleInterface(figure)->textInterface();
        ASSERT_NE(text, nullptr) << label;
        EXPECT_EQ(text->text(0, text->characterCount()), "12.50");
    }
    // A caption is read as it shows.
    auto* caption = window->findChild<QLabel*>("lblTableName");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(ReadOut(caption).name, caption->text());
}

TEST(CalendarReader, TheMonthButtonsAreNamed) {
    frmCalendar calendar;
    QStringList names;
    for (const char* button : {"qt_calendar_prevmonth", "qt_calendar_nextmonth"})
        names << ReadOut(calendar.Calendar1()->findChild<QToolButton*>(button)).name;
    EXPECT_EQ(names, (QStringList{"Previous Month", "Next Month"}));
}

} // namespace
