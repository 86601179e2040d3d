#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

namespace korv {

// The help window: HTML pages shown at the topic a keyword names. A help file is the contents
// page of a folder of pages; each topic is an anchor whose name is its keyword in lower case
// with every run of other characters than letters and digits written as one "-"
// ("Reset Sales Command" is "reset-sales-command").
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

private:
    void Present(const QUrl& url);
    QString PageWithAnchor(const QString& helpFile, const QString& anchor) const;

    QTextBrowser* m_browser;
};

} // namespace korv
