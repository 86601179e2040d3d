#include "DialogRegistry.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaMethod>
#include <QWindow>

namespace {

void ClearDialogs() {
    Dialogs().Clear();
}

// Closing a dialog destroys its native window, and Qt then forgets it as the focus window
// without undoing its focus-object connection to the application; each showing connects it again.
// A hidden dialog has no focus to report: what is left over goes before it shows.
void DropStaleFocusConnections(QDialog& dialog) {
    QWindow* window = dialog.windowHandle();
    if (window && !dialog.isVisible())
        QObject::disconnect(window, QMetaMethod::fromSignal(&QWindow::focusObjectChanged), qApp,
                            QMetaMethod());
}

void KeepInFrontOf(QDialog& dialog, QWidget* owner) {
    DropStaleFocusConnections(dialog);
    dialog.winId();
    if (owner && owner->window()->windowHandle())
        dialog.windowHandle()->setTransientParent(owner->window()->windowHandle());
}

} // namespace

DialogRegistry& Dialogs() {
    static DialogRegistry registry;
    static const bool cleanUp = [] {
        // Widgets must go while the application object still exists.
        qAddPostRoutine(ClearDialogs);
        return true;
    }();
    Q_UNUSED(cleanUp);
    return registry;
}

void DialogRegistry::Register(const QString& formName, Factory factory) {
    m_dialogs.erase(formName);
    m_factories[formName] = std::move(factory);
}

QDialog* DialogRegistry::Form(const QString& formName) {
    if (auto made = m_dialogs.find(formName); made != m_dialogs.end())
        return made->second.get();
    const auto factory = m_factories.find(formName);
    if (factory == m_factories.end())
        return nullptr;
    std::unique_ptr<QDialog> dialog = factory->second();
    if (!dialog)
        return nullptr;
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(formName);
    return (m_dialogs[formName] = std::move(dialog)).get();
}

QStringList DialogRegistry::FormNames() const {
    QStringList names;
    for (const auto& [name, factory] : m_factories)
        names << name;
    return names;
}

void DialogRegistry::Clear() {
    m_dialogs.clear();
    m_factories.clear();
}

int ShowModal(QDialog& dialog, QWidget* owner) {
    if (dialog.isVisible())
        return QDialog::Rejected;
    KeepInFrontOf(dialog, owner);
    dialog.setWindowModality(Qt::ApplicationModal);
    const int result = dialog.exec();
    // The owner takes the keyboard back, also where no window manager hands it back.
    if (owner && owner->isVisible())
        owner->window()->activateWindow();
    return result;
}

int ShowBlockingOthers(QDialog& dialog, QWidget* owner, WindowBlock::KeyTaker keys) {
    KeepInFrontOf(dialog, owner);
    dialog.setWindowModality(Qt::NonModal);
    dialog.setResult(0);
    WindowBlock block(dialog, std::move(keys));
    block.Run();
    if (owner && owner->isVisible())
        owner->window()->activateWindow();
    return dialog.result();
}

void ShowWithoutWaiting(QDialog& dialog, QWidget* owner) {
    KeepInFrontOf(dialog, owner);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}
