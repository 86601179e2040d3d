#pragma once

#include "DialogRegistry.h"
#include "Failure.h"

// A form the program asked for that is not registered, or is not of the kind the caller drives.
class FormNotAvailable : public korv::Failure {
public:
    explicit FormNotAvailable(const QString& formName)
        : korv::Failure(QStringLiteral("The form %1 is not available").arg(formName)) {}
};

// The form of a name as the kind of dialog the caller drives; throws FormNotAvailable when no
// such form is registered or the form is of another kind.
template <class Kind> Kind& FormNamed(const QString& formName) {
    if (Kind* form = Dialogs().Get<Kind>(formName))
        return *form;
    throw FormNotAvailable(formName);
}

// The members a dialog takes beyond the record-dialog protocol (the order of a sale line, the
// customer of a saved sale order); throws FormNotAvailable when the dialog has none of them.
template <class Members> Members& MembersOf(QDialog& dialog) {
    if (auto* members = dynamic_cast<Members*>(&dialog))
        return *members;
    throw FormNotAvailable(dialog.objectName());
}
