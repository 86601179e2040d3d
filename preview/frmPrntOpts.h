#pragma once

#include <QDialog>
#include <array>

class QPushButton;
class QRadioButton;
class TextBox;

namespace preview {
class PagePrinter;
class PreviewState;
class SpoolFile;
} // namespace preview

// "Print": all pages, the current page or a range of the report, in a number of copies, sent
// as one job. Printing leaves the dialog open; Close stops a job at its next page boundary.
class frmPrntOpts : public QDialog {
    Q_OBJECT
public:
    frmPrntOpts(preview::PreviewState& state, preview::SpoolFile& spool,
                preview::PagePrinter& printer, QWidget* owner = nullptr);

    // Fills the page boxes from the preview's pages; false, after saying so, when the report
    // has no page to print.
    bool Form_Load();
    // Loads the dialog and shows it modally over its owner; false when it was not shown.
    bool ShowModal();

    bool PrintCancelled = false;

private:
    void FocusCheckedOption();
    void optPages_Click(int index);
    void cmdPrint_Click();
    void cmdClose_Click();
    void Box_GotFocus(TextBox& box);
    void Box_LostFocus(TextBox& box);
    QString RangeRefusal(int start, int end) const;
    void PrintCopies(int start, int end, int copies);

    preview::PreviewState& m_state;
    preview::SpoolFile& m_spool;
    preview::PagePrinter& m_printer;

    std::array<QRadioButton*, 3> optPages{};
    TextBox* txtStartPage = nullptr;
    TextBox* txtEndPage = nullptr;
    TextBox* txtCopies = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;

    QString FirstPage;
    QString LastPage;
    QString CurrentPage;
};
