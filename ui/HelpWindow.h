#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QTextBrowser;

namespace korv {

// The help window: HTML pages shown at the topic a keyword names. A help file is the contents
// page of a folder of pages; each topic is an anchor whose name is its keyword in lower case
// with every run of other characters than letters and digits written as one "-"
// ("Reset Sales Command" is "reset-sales-command").
// Opened while a dialog is modal, it stands over that dialog, which would otherwise shut it out.
// It opens with the keyboard in the page; Tab reaches Close, Esc closes it, and the keyboard
// goes back to the window it was opened from.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    void ShowContents(const QString& helpFile);
    // The topic of the keyword; the contents when no page has it.
    void ShowKeyword(const QString& helpFile, const QString& keyword);

    // The anchor shown ("" for the top of a page) and the page.
    QString CurrentAnchor() const;
    QString CurrentPage() const;

    static QString AnchorName(const QString& keyword);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Present(const QUrl& url);
    void StandOverModalDialog();
    QString PageWithAnchor(const QString& helpFile, const QString& anchor) const;

    QTextBrowser* m_browser;
    QPointer<QWidget> m_opener; // the window active when it opened
};

} // namespace korv
