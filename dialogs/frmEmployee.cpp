/*
 * Lays out the employee record form and loads it for adding or modifying. When it modifies an
 * employee with both names filled, it asks the table object whether the record could be deleted.
 * If the answer is no, the first and last name boxes are disabled so they cannot change. Saving
 * requires both names.
 */
#include "frmEmployee.h"

#include "Tables.h"
#include "TextBox.h"
#include "clsTable.h"

frmEmployee::frmEmployee() : RecordFrame(QStringLiteral("frmEmployee"), 5700, 3900, kEmployees) {
    BuildBorder(120, 480, 5460, 2820, QStringLiteral("Employee Info"));
    constexpr int kWidth = 3600;
    AddRows({{0, "Employee ID", 720, 955},
             {1, "First Name", 1080, kWidth},
             {2, "Last Name", 1440, kWidth},
             {3, "Title", 1800, kWidth},
             {4, "Email Address", 2160, kWidth},
             {5, "Extension", 2520, kWidth},
             {6, "Work Phone", 2880, kWidth}},
            1560);
    BuildButtons(3330, 4485, 3420, 5210, 60);
}

void frmEmployee::Form_Load() {
    BeginLoad(kEmployees, korv::Placement::RecordDialogLevel);
    SetTabOrder({0, 1, 2, 3, 4, 5, 6});
    if (!LoadForEdit(QStringLiteral("Add Employee"), QStringLiteral("Modify Employee")))
        LockNamesWhenOnOrders();
    FocusFirstOpenBox();
}

// Only an employee with both names is looked for on orders; a failed look keeps them locked.
void frmEmployee::LockNamesWhenOnOrders() {
    // If either name is blank or only spaces, the check is skipped and both boxes stay open.
    if (Text1(1).trimmed().isEmpty() || Text1(2).trimmed().isEmpty())
        return;
    // The check is given the table, its key field name and the id as text; a true result leaves
    // the names editable.
    if (TableObj->CanDelete(Table().TableName, Table().FieldNames[0], QString::number(RecordID),
                            true))
        return;
    Box(1)->setEnabled(false);
    Box(2)->setEnabled(false);
}

bool frmEmployee::ValidateFields() {
    return RequireCaption(1) && RequireCaption(2);
}
