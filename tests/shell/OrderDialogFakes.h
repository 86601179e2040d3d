#pragma once

#include "DialogRegistry.h"
#include "GoToPrompt.h"
#include "SearchDialog.h"
#include "ShellTestSupport.h"

#include <functional>
#include <vector>

// A record dialog that also takes the members of a dialog of a later version (the order of a
// sale line, the supplier of a purchase order). At each load it keeps the members and the
// criteria it was given; its OK runs onSave (a test writes there what the dialog would write).
template <class Members> class FakeDialogWith : public FakeRecordDialog, public Members {
public:
    using FakeRecordDialog::FakeRecordDialog;

    struct Given {
        Members members;
        qint16 curTable;
        qint32 recordID;
        bool addNew;
        QString criteria;
    };
    std::vector<Given> given;
    std::function<void(FakeDialogWith&)> onSave;

protected:
    void Form_Load() override {
        FakeRecordDialog::Form_Load();
        given.push_back(
            {*static_cast<Members*>(this), CurTable, RecordID, AddNew, SqlCriteria.Text()});
    }
    bool SaveRecord() override {
        FakeRecordDialog::SaveRecord();
        if (onSave)
            onSave(*this);
        return true;
    }
};

// For a record dialog that takes nothing beyond the protocol.
struct NoMembers {
    virtual ~NoMembers() = default;
};

template <class Members>
FakeDialogWith<Members>& RegisterFakeWith(const QString& formName, bool pressOK = true) {
    Dialogs().Register(formName, [formName, pressOK] {
        auto dialog = std::make_unique<FakeDialogWith<Members>>(pressOK);
        dialog->setObjectName(formName);
        return dialog;
    });
    return *static_cast<FakeDialogWith<Members>*>(Dialogs().Form(formName));
}

// The search dialog as a person would leave it: OK with the scripted choice, or Cancel. It
// keeps the table and parent form of every search.
class FakeSearch : public SearchDialog {
public:
    struct Choice {
        QString srchID;
        ::SqlCriteria criteria;
        QString customerID;
        QString shipTo;
        QString supplierID;
    };
    std::optional<Choice> choice; // none: Cancel
    std::vector<qint16> tables;
    std::vector<QWidget*> parents;

    void ShowModal(QWidget*) override {
        tables.push_back(CurTable);
        parents.push_back(ParentForm);
        ParentForm = nullptr;
        UserKeyPressed = choice ? 1 : 0;
        const Choice made = choice.value_or(Choice{});
        SrchID = made.srchID;
        SqlCriteria = made.criteria;
        CustomerID = made.customerID;
        ShipTo = made.shipTo;
        SupplierID = made.supplierID;
    }
};

// The go-to prompt answered with a scripted key (none: Cancel).
class FakeGoTo : public GoToPrompt {
public:
    std::optional<qint32> key;
    std::vector<qint16> tables;

    void ShowModal(QWidget*) override {
        tables.push_back(CurTable);
        UserKeyPressed = key ? 1 : 0;
        NewRecordID = key.value_or(0);
    }
};

template <class Fake> Fake& RegisterFakeNamed(const QString& formName) {
    Dialogs().Register(formName, [] { return std::make_unique<Fake>(); });
    return *static_cast<Fake*>(Dialogs().Form(formName));
}
