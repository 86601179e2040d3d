#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QPlainTextEdit;

namespace preview {
class PreviewState;
class SpoolFile;
struct SpoolRecord;
} // namespace preview

// The lines of text a page shows, top to bottom: the texts of one height joined on one line
// of the report's width, left texts from the left edge, right texts ending at the right edge.
QStringList PageTextLines(const std::vector<preview::SpoolRecord>& records);

// A plain preview: the finished pages as text, one page at a time, with the page list and
// the page information. Its caption and visibility follow the preview state; closing it (its
// close box or Esc) is handed to onClose, which decides what the close does.
class ReportWindow : public QWidget {
    Q_OBJECT
public:
    ReportWindow(preview::PreviewState& state, preview::SpoolFile& spool,
                 std::function<void()> onClose);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowPages();
    void ShowCurrentPage();

    preview::PreviewState& m_state;
    preview::SpoolFile& m_spool;
    std::function<void()> m_onClose;
    QComboBox* m_pages;
    QPlainTextEdit* m_page;
    QLabel* m_info;
    bool m_closing = false;
};
