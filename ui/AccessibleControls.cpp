#include "AccessibleControls.h"

#include <QAccessibleWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

namespace {

// A list is named by its accessible name (its label's text) and read by its entry as value;
// the toolkit would name it by its entry on this platform, hiding what it is for.
class ComboBoxAccessible : public QAccessibleWidget {
public:
    explicit ComboBoxAccessible(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value ||
            (kind == QAccessible::Name && List()->accessibleName().isEmpty()))
            return Entry();
        return QAccessibleWidget::text(kind);
    }
    QStringList actionNames() const override {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& actionName) override {
        if (actionName == showMenuAction())
            List()->showPopup();
        else
            QAccessibleWidget::doAction(actionName);
    }

private:
    QComboBox* List() const { return static_cast<QComboBox*>(widget()); }
    QString Entry() const {
        return List()->isEditable() && List()->lineEdit() ? List()->lineEdit()->text()
                                                          : List()->currentText();
    }
};

// A label is read by its text. One that shows a figure carries the caption beside it as its
// accessible name; the figure it shows is then its value. Either way its text is its text.
// Decided when read: a label may be named after it was first looked at.
class FigureLabelAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit FigureLabelAccessible(QLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override {
        const bool named = !widget()->accessibleName().isEmpty();
        if (kind == QAccessible::Name && !named)
            return Figure();
        if (kind == QAccessible::Value)
            return named ? Figure() : QString();
        return QAccessibleWidget::text(kind);
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // Read-only text: no selection, no cursor.
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override {
        return Figure().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Figure().size()); }
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

private:
    QString Figure() const { return static_cast<QLabel*>(widget())->text().trimmed(); }
};

QAccessibleInterface* CreateAccessible(const QString&, QObject* object) {
    if (auto* list = qobject_cast<QComboBox*>(object))
        return new ComboBoxAccessible(list);
    if (auto* label = qobject_cast<QLabel*>(object))
        return new FigureLabelAccessible(label);
    return nullptr;
}

} // namespace

namespace korv {

void InstallAccessibleControls() {
    QAccessible::removeFactory(CreateAccessible);
    QAccessible::installFactory(CreateAccessible);
}

} // namespace korv

namespace {

// The factory installed last is asked first, and the application installs the toolkit's own
// while it is made: ours goes in at the first event of the first widget, which comes after.
class InstallAtTheFirstWidget : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent*) override {
        if (watched->isWidgetType()) {
            QCoreApplication::instance()->removeEventFilter(this);
            korv::InstallAccessibleControls();
            deleteLater();
        }
        return false;
    }
};

void WatchForTheFirstWidget() {
    QCoreApplication::instance()->installEventFilter(new InstallAtTheFirstWidget);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(WatchForTheFirstWidget)
