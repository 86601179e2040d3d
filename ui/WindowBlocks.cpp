#include "WindowBlocks.h"

#include "AccessibleControls.h"
#include "ClickLabel.h"
#include "CstmBtn.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QShortcut>
#include <algorithm>

namespace {

// Marks a control held back by the blocks, apart from one the program holds back itself for a
// moment (a list refilled unheard), which the blocks leave as they find it.
constexpr char kHeldBack[] = "korvHeldBackByBlock";

// A control whose signal is a command: a button, a menu item, a shortcut. A list is held back
// where a choice comes in instead (the toolkit's modality for input, the screen reader's
// interfaces for the rest), as its signals also fill the boxes beside it when the program
// itself chooses its entry.
bool GivesCommands(const QObject& object) {
    return qobject_cast<const QAbstractButton*>(&object) ||
           qobject_cast<const PelButtons::CstmBtn*>(&object) ||
           qobject_cast<const ClickLabel*>(&object) || qobject_cast<const QAction*>(&object) ||
           qobject_cast<const QShortcut*>(&object);
}

QWidget* WindowOf(const QObject* control) {
    return control ? korv::WindowOf(*control) : nullptr;
}

bool Owns(const QWidget& owner, const QWidget* window) {
    for (const QWidget* up = window; up; up = up->parentWidget())
        if (up == &owner)
            return true;
    return false;
}

} // namespace

WindowBlocks& WindowBlocks::Program() {
    static QPointer<WindowBlocks> program;
    if (!program)
        program = new WindowBlocks;
    return *program;
}

WindowBlocks::WindowBlocks() : QObject(QCoreApplication::instance()) {
    QCoreApplication::instance()->installEventFilter(this);
    korv::SetHeldBackTest(
        [](const QObject& control) { return WindowBlocks::Program().HoldsBack(control); });
}

bool WindowBlocks::HoldsBack(const QObject& control) const {
    return !m_blocks.empty() && IsBlocked(WindowOf(&control));
}

void WindowBlocks::Begin(QWidget& over) {
    BeginBlock(over, false);
}

void WindowBlocks::End(QWidget& over) {
    EndBlock(&over);
}

bool WindowBlocks::IsBlocked(const QWidget* window) const {
    return std::any_of(m_blocks.begin(), m_blocks.end(),
                       [this, window](const Block& block) { return BlocksWindow(block, window); });
}

bool WindowBlocks::BlocksWindow(const Block& block, const QWidget* window) const {
    return std::any_of(block.windows.begin(), block.windows.end(),
                       [window](const QPointer<QWidget>& blocked) { return blocked == window; });
}

bool WindowBlocks::IsOver(const QWidget* window) const {
    return std::any_of(m_blocks.begin(), m_blocks.end(),
                       [window](const Block& block) { return block.overAddress == window; });
}

WindowBlocks::Block* WindowBlocks::BlockOver(const QWidget* window) {
    for (Block& block : m_blocks)
        if (block.overAddress == window)
            return &block;
    return nullptr;
}

void WindowBlocks::BeginBlock(QWidget& over, bool endsWhenHidden) {
    if (BlockOver(&over))
        return;
    m_blocks.push_back(Block{
        &over,
        &over,
        endsWhenHidden,
        {},
        connect(&over, &QObject::destroyed, this, [this, address = &over] { EndBlock(address); })});
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && !Owns(over, window))
            BlockWindow(m_blocks.back(), *window);
}

void WindowBlocks::EndBlock(const QWidget* over) {
    const auto ended =
        std::stable_partition(m_blocks.begin(), m_blocks.end(), [over](const Block& block) {
            return block.overAddress != over && block.over;
        });
    if (ended == m_blocks.end())
        return;
    for (auto block = ended; block != m_blocks.end(); ++block)
        disconnect(block->destroyed);
    m_blocks.erase(ended, m_blocks.end());
    ReleaseWhatNoBlockCovers();
}

void WindowBlocks::BlockWindow(Block& block, QWidget& window) {
    if (BlocksWindow(block, &window))
        return;
    block.windows.emplace_back(&window);
    Silence(window, window);
    // A window made a child of this one (a dialog, a message box) is a window of its own.
    for (QObject* control : window.findChildren<QObject*>())
        if (WindowOf(control) == &window)
            Silence(*control, window);
}

void WindowBlocks::Silence(QObject& control, QWidget& window) {
    if (!GivesCommands(control) || control.property(kHeldBack).toBool() || control.signalsBlocked())
        return;
    control.blockSignals(true);
    control.setProperty(kHeldBack, true);
    m_silenced.push_back(Silenced{&control, &window});
}

// Blocks may end in any order: a control is given back its commands only once no block runs
// over its window.
void WindowBlocks::ReleaseWhatNoBlockCovers() {
    std::vector<Silenced> kept;
    for (const Silenced& held : m_silenced) {
        if (!held.control)
            continue;
        if (held.window && IsBlocked(held.window)) {
            kept.push_back(held);
            continue;
        }
        held.control->setProperty(kHeldBack, QVariant());
        held.control->blockSignals(false);
    }
    m_silenced = std::move(kept);
}

// The window of the object when a block runs over it.
QWidget* WindowBlocks::BlockedWindowOwning(QObject* object) const {
    QWidget* window = WindowOf(object);
    return IsBlocked(window) ? window : nullptr;
}

// A modal window begins a block as it shows. A window of a blocked window shown after the
// block began is blocked with it, and a control shown there is silenced with it.
void WindowBlocks::Shown(QWidget& widget) {
    if (widget.isWindow() && widget.isModal()) {
        BeginBlock(widget, true);
        return;
    }
    if (m_blocks.empty() || IsOver(&widget))
        return;
    QWidget* blocked = BlockedWindowOwning(widget.isWindow() ? widget.parent() : &widget);
    if (!blocked)
        return;
    if (!widget.isWindow()) {
        Silence(widget, *blocked);
        return;
    }
    for (Block& block : m_blocks)
        if (BlocksWindow(block, blocked))
            BlockWindow(block, widget);
}

bool WindowBlocks::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
        if (!event->spontaneous() && watched->isWidgetType())
            Shown(*static_cast<QWidget*>(watched));
        return false;
    case QEvent::Hide:
        // Minimized or hidden by the window manager, the window is still open.
        if (Block* block = BlockOver(qobject_cast<QWidget*>(watched));
            block && block->endsWhenHidden && block->over->isHidden())
            EndBlock(block->overAddress);
        return false;
    case QEvent::ActionAdded:
        if (QWidget* blocked = m_blocks.empty() ? nullptr : BlockedWindowOwning(watched))
            Silence(*static_cast<QActionEvent*>(event)->action(), *blocked);
        return false;
    case QEvent::Shortcut:
        // A shortcut made after the block began, or held by a window of no widget.
        return !m_blocks.empty() && BlockedWindowOwning(watched);
    case QEvent::Close:
        // The window manager's close button on a blocked window; the program's own closing
        // goes on.
        if (event->spontaneous() && watched->isWidgetType() &&
            IsBlocked(static_cast<QWidget*>(watched))) {
            event->ignore();
            return true;
        }
        return false;
    default:
        return false;
    }
}

namespace korv {

void InstallWindowBlocks() {
    WindowBlocks::Program();
}

} // namespace korv
