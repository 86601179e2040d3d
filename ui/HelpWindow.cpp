/*
 * Shows help pages in a text browser inside a window of its own, which does not quit the program
 * when it closes. A keyword becomes an anchor name, and the help file's folder is searched for an
 * HTML page holding that anchor. Present then loads that page, or the contents page when none
 * holds it, and brings the window forward with the keyboard in the page. Present also remembers
 * the window that was active, so closeEvent can hand the keyboard back to it. It re-parents the
 * help window under any modal dialog so that the help stays usable.
 */
#include "HelpWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace korv {
namespace {

QUrl PageUrl(const QString& path) {
    // A leading ':' marks a resource path, so ":/help/index.html" becomes "qrc:/help/index.html".
    // Any other path is a local file.
    return path.startsWith(u':') ? QUrl(QStringLiteral("qrc") + path) : QUrl::fromLocalFile(path);
}

} // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    // Closing help does not end the program, even when help is the last window shown.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("Korvane Pro Help"));
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("helpText"));
    m_browser->setAccessibleName(QStringLiteral("Help text"));
    m_browser->setOpenLinks(true);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    close->setAutoDefault(true); // Return presses it as Space does
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* commands = new QHBoxLayout;
    commands->addStretch();
    commands->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->addWidget(m_browser);
    layout->addLayout(commands);
    resize(560, 480);
}

QString HelpWindow::AnchorName(const QString& keyword) {
    static const QRegularExpression others(QStringLiteral("[^a-z0-9]+"));
    // Lower-case the keyword and turn each run of other characters into one "-", then trim the
    // ends. For example, " Tax/Rate " becomes "-tax-rate-", which becomes "tax-rate".
    QString name = keyword.toLower().replace(others, QStringLiteral("-"));
    while (name.startsWith(u'-'))
        name.remove(0, 1);
    while (name.endsWith(u'-'))
        name.chop(1);
    return name;
}

void HelpWindow::ShowContents(const QString& helpFile) {
    Present(PageUrl(helpFile));
}

void HelpWindow::ShowKeyword(const QString& helpFile, const QString& keyword) {
    const QString anchor = AnchorName(keyword);
    // A keyword made only of other characters gives an empty anchor and goes to the contents.
    const QString page = anchor.isEmpty() ? QString() : PageWithAnchor(helpFile, anchor);
    if (page.isEmpty()) {
        ShowContents(helpFile);
        return;
    }
    QUrl url = PageUrl(page);
    url.setFragment(anchor);
    Present(url);
}

QString HelpWindow::PageWithAnchor(const QString& helpFile, const QString& anchor) const {
    const QString wanted = QStringLiteral("name=\"%1\"").arg(anchor);
    const QDir folder = QFileInfo(helpFile).dir();
    // The first page in the folder's listing whose text holds the name wins. Pages that fail to
    // open are passed over.
    for (const QString& name : folder.entryList({QStringLiteral("*.html")}, QDir::Files)) {
        QFile page(folder.filePath(name));
        if (page.open(QIODevice::ReadOnly) && QString::fromUtf8(page.readAll()).contains(wanted))
            return folder.filePath(name);
    }
    return QString();
}

void HelpWindow::Present(const QUrl& url) {
    // When help itself is active, as on a second keyword, the earlier opener is kept.
    if (QApplication::activeWindow() != this)
        m_opener = QApplication::activeWindow();
    StandOverModalDialog();
    // On the same page, whatever the anchor, the page is reloaded before setSource is called.
    if (m_browser->source().adjusted(QUrl::RemoveFragment) == url.adjusted(QUrl::RemoveFragment))
        m_browser->reload();
    m_browser->setSource(url);
    if (!url.fragment().isEmpty())
        m_browser->scrollToAnchor(url.fragment());
    show();
    raise();
    activateWindow();
    m_browser->setFocus(Qt::ActiveWindowFocusReason);
}

// A window of the modal dialog's own is the one other window the dialog lets the person use.
void HelpWindow::StandOverModalDialog() {
    QWidget* modal = QApplication::activeModalWidget();
    // Passing windowFlags keeps the help a separate window under its new parent. A null modal
    // widget makes it top-level again.
    if (parentWidget() != modal)
        setParent(modal, windowFlags());
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
    // Only a bare Esc closes the window; Esc with a modifier goes to the base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void HelpWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // The opener gets the keyboard back only if it is still shown.
    if (m_opener && m_opener->isVisible())
        m_opener->activateWindow();
}

QString HelpWindow::CurrentAnchor() const {
    return m_browser->source().fragment();
}

QString HelpWindow::CurrentPage() const {
    // Only the file name is kept: "qrc:/help/sales.html#tax" gives "sales.html".
    return QFileInfo(m_browser->source().path()).fileName();
}

} // namespace korv
