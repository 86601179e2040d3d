#pragma once

#include "DbError.h"
#include "DialogRegistry.h"

// The form of a name as the kind of dialog the caller drives; throws db::Error when no such
// form is registered or the form is of another kind.
template <class Kind> Kind& FormNamed(const QString& formName) {
    if (Kind* form = Dialogs().Get<Kind>(formName))
        return *form;
    throw db::Error(QStringLiteral("The form %1 is not available").arg(formName));
}

// The members a dialog takes beyond the record-dialog protocol (the order of a sale line, the
// customer of a saved sale order); throws db::Error when the dialog has none of them.
template <class Members> Members& MembersOf(QDialog& dialog) {
    if (auto* members = dynamic_cast<Members*>(&dialog))
        return *members;
    throw db::Error(QStringLiteral("The form %1 is not available").arg(dialog.objectName()));
}
