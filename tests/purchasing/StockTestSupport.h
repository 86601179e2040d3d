#pragma once

#include "Inventory.h"
#include "OrderDialogFakes.h"
#include "QStringPrinting.h"
#include "RecordingMessages.h"

#include <QWidget>
#include <gtest/gtest.h>

class TextBox;

// A fresh inventory open in the program, the stock forms registered with a scripted search
// dialog, the message boxes recorded. The forms are driven as a person drives them.
class StockFormTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The box, label or button of a form by its control name.
    static TextBox* Box(QWidget* form, const QString& name);
    static QString Shown(QWidget* form, const QString& name);
    // Clears the box and types text into it key by key.
    static void Type(QWidget* form, const QString& box, const QString& text);
    // A click on a button of the form, as a person clicks.
    static void Click(QWidget* form, const QString& name);

    QString Value(const QString& sql);
    QStringList Rows(const QString& sql);
    void Execute(const QString& sql);

    TestInventory inventory;
    RecordingMessages messages;
    QWidget owner;
    FakeSearch* search = nullptr;
};
