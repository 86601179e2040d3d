#pragma once

#include "BareForm.h"
#include "Inventory.h"
#include "InventorySchema.h"
#include "RecordingMessages.h"
#include "clsTable.h"

#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>

// A test inventory bound to a bare form, with the template a new inventory is made from beside
// it, as the program keeps them.
class InventoryBesideTemplate : public ::testing::Test {
protected:
    void SetUp() override {
        inventory = MakeTestInventory();
        folder = QFileInfo(inventory.path).absolutePath();
        templatePath = folder + "/Korpro.maina";
        CreateInventoryFile(templatePath, "8096");
        data.Bind(&form, inventory.connectString);
    }
    void TearDown() override { db::Connection::ReleaseAll(); }

    TestInventory inventory;
    QString folder;
    QString templatePath;
    BareForm form;
    clsTable data;
    RecordingMessages messages;
};
