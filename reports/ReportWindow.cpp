/*
 * Shows a report's spooled pages as plain monospaced text. PageTextLines replays one page's spool
 * records, tracking the current x and y in twips. It gathers each y's left, right and centred
 * texts, and Joined lays each y's texts out across 100 columns. ReportWindow follows the preview
 * state's signals for caption, visibility, page list and current page, reads the current page from
 * the spool when it is shown, and hands every close to its onClose callback.
 */
#include "ReportWindow.h"

#include "PreviewState.h"
#include "SpoolFile.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <map>

namespace {

constexpr int kLineLength = 100;
constexpr float kTwipsPerCm = 567.0f;
// A right text drawn at x of at least this edge (20 cm) less one twip counts as aligned to the
// right edge.
constexpr float kRightEdgeTwips = 20.0f * kTwipsPerCm;

struct PageLine {
    QString left;
    QString right;
    QString centred;
};

QString Joined(const PageLine& line) {
    QString text = line.left;
    if (!line.centred.isEmpty()) {
        const qsizetype start =
            std::max<qsizetype>(text.size(), (kLineLength - line.centred.size()) / 2);
        text = text.leftJustified(start) + line.centred;
    }
    if (!line.right.isEmpty()) {
        const qsizetype start =
            std::max<qsizetype>(text.size() + 1, kLineLength - line.right.size());
        text = text.leftJustified(start) + line.right;
    }
    // A line of nothing but spaces becomes empty, so blank rows print as empty lines.
    return text.trimmed().isEmpty() ? QString() : text;
}

} // namespace

QStringList PageTextLines(const std::vector<preview::SpoolRecord>& records) {
    using preview::RecordKind;
    // Keyed by y, the map yields lines top to bottom; only texts drawn at exactly the same y share
    // a line.
    std::map<float, PageLine> lines;
    float y = 0;
    float x = 0;
    for (const auto& record : records) {
        // A record without values contributes an empty text; kinds other than the five handled are
        // skipped.
        QString value = record.values.empty() ? QString() : record.Value(0);
        switch (record.kind) {
        case RecordKind::SetCurrentY:
            y = preview::ValDecimal(value);
            break;
        case RecordKind::SetCurrentX:
            x = preview::ValDecimal(value);
            break;
        case RecordKind::TextLeft:
            // A text drawn further right on its line (a second column) follows the first.
            lines[y].left +=
                x > kTwipsPerCm * 1.5f && !lines[y].left.isEmpty() ? u' ' + value : value;
            break;
        case RecordKind::TextRight:
            // A right text short of the right edge is taken as an earlier column, so it goes in
            // front of what the line already holds, one space apart.
            lines[y].right = x >= kRightEdgeTwips - 1 ? value : value + u' ' + lines[y].right;
            break;
        case RecordKind::TextCentered:
            lines[y].centred = value;
            break;
        default:
            break;
        }
    }
    QStringList text;
    for (const auto& [height, line] : lines)
        text << Joined(line);
    return text;
}

ReportWindow::ReportWindow(preview::PreviewState& state, preview::SpoolFile& spool,
                           std::function<void()> onClose)
    : m_state(state), m_spool(spool), m_onClose(std::move(onClose)), m_pages(new QComboBox(this)),
      m_page(new QPlainTextEdit(this)), m_info(new QLabel(this)) {
    m_pages->setAccessibleName(QStringLiteral("Page"));
    m_page->setReadOnly(true);
    m_page->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_page->setAccessibleName(QStringLiteral("Report page"));
    QFont font(QStringLiteral("Liberation Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setPointSize(9);
    m_page->setFont(font);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("Page:"), this));
    bar->addWidget(m_pages);
    bar->addStretch();
    bar->addWidget(m_info);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_page);
    resize(900, 700);
    setWindowTitle(state.Caption());
    connect(&state, &preview::PreviewState::captionChanged, this, &QWidget::setWindowTitle);
    connect(&state, &preview::PreviewState::visibleChanged, this, &QWidget::setVisible);
    // The spool is read once the page being ended is complete: when the builder yields.
    connect(&state, &preview::PreviewState::pagesChanged, this, &ReportWindow::ShowPages,
            Qt::QueuedConnection);
    connect(&state, &preview::PreviewState::currentPageChanged, this,
            &ReportWindow::ShowCurrentPage, Qt::QueuedConnection);
    connect(&state, &preview::PreviewState::pageInfoChanged, this, [this] {
        m_info->setText(QStringLiteral("Page %1 of %2")
                            .arg(m_state.CurrentPageLabel(), m_state.PageCountLabel()));
    });
    connect(&state, &preview::PreviewState::closeRequested, this, [this] { hide(); });
    connect(m_pages, &QComboBox::activated, &state, &preview::PreviewState::SelectPage);
}

void ReportWindow::ShowPages() {
    // Signals are blocked while the list is refilled and its index set, so rebuilding it does not
    // reach the state as a selection.
    const QSignalBlocker blocker(m_pages);
    m_pages->clear();
    m_pages->addItems(m_state.Pages());
    m_pages->setCurrentIndex(m_state.CurrentIndex());
    ShowCurrentPage();
}

void ReportWindow::ShowCurrentPage() {
    const int index = m_state.CurrentIndex();
    if (index < 0) {
        m_page->clear();
        return;
    }
    const QSignalBlocker blocker(m_pages);
    m_pages->setCurrentIndex(index);
    // Spool pages are numbered from 1 while the state's index counts from 0; a page that cannot be
    // read shows empty.
    const auto records = preview::ReadPageRecords(m_spool, index + 1);
    m_page->setPlainText(records ? PageTextLines(*records).join(u'\n') : QString());
}

void ReportWindow::closeEvent(QCloseEvent* event) {
    // The close is the host's to carry out; the window only hands it on.
    event->ignore();
    if (m_onClose)
        m_onClose();
}

void ReportWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // close() goes through closeEvent, so Esc reaches onClose just as the close box does.
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
