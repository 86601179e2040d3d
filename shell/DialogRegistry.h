#pragma once

#include "WindowBlock.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>

// Every dialog the main program opens comes from here, by the name of its form ("frmCompany").
// Each is one object for the whole run, made by its factory on first use and kept: closing a
// dialog only hides it. A subsystem registers its dialogs at start; a test registers fakes.
class DialogRegistry {
public:
    using Factory = std::function<std::unique_ptr<QDialog>()>;

    // Replaces the form's factory; a dialog already made by the old one is dropped.
    void Register(const QString& formName, Factory factory);

    // The form's dialog, made on first use; nullptr when no factory is registered.
    QDialog* Form(const QString& formName);
    // The same as the kind of dialog the caller drives; nullptr when it is of another kind.
    template <class Kind> Kind* Get(const QString& formName) {
        return dynamic_cast<Kind*>(Form(formName));
    }

    // The names of the forms registered, in name order.
    QStringList FormNames() const;

    // Drops every dialog and factory (before the application object goes).
    void Clear();

private:
    std::map<QString, Factory> m_factories;
    std::map<QString, std::unique_ptr<QDialog>> m_dialogs;
};

// The program's one registry.
DialogRegistry& Dialogs();

// Shows a dialog modally over its owner and returns when it has closed. The dialog belongs to
// the registry, so the owner only keeps it in front. A dialog already open is left as it is:
// Rejected at once.
int ShowModal(QDialog& dialog, QWidget* owner);
// Shows a dialog in front of its owner and returns at once; while it is open the other
// windows take no input, as with a modal dialog.
void ShowWithoutWaiting(QDialog& dialog, QWidget* owner);
// Shows a dialog over its owner and returns when it has closed, the other windows blocked by
// the program itself (WindowBlock) rather than by the toolkit's modality, so that the keys
// typed into them as it opens go to keys.
int ShowBlockingOthers(QDialog& dialog, QWidget* owner, WindowBlock::KeyTaker keys);
