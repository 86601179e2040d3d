#pragma once

#include "OwnerForm.h"
#include "SearchDialog.h"

#include <QString>
#include <array>
#include <memory>

class ComboList;
class FlexGrid;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class TextBox;
class clsTable;
namespace PelButtons {
class CstmBtn;
}
struct SearchLayout;

// "Search": finds records of any table through one criteria row per field (include box,
// caption, operator, value) and hands back the chosen record. The rows turn into structured
// criteria with bound values; the result list holds the first 500 matches by key.
class frmSearch : public SearchDialog, public OwnerForm {
    Q_OBJECT
public:
    static constexpr int kRows = 19;

    // What a row offers, from the catalogue and the table's layout.
    enum class RowKind { Hidden, Key, Text, Number, PlainNumber, Date, Lookup, Boolean };

    frmSearch();
    ~frmSearch() override;

    void ShowModal(QWidget* owner) override;
    RowKind KindOf(int row) const { return m_kind[row]; }

    // The rows and the result list as the data layer reads them.
    QString Text1(int index) const override;
    void SetText1(int index, const QString& text) override;
    void SetText1Visible(int index, bool visible) override;
    int Check2(int index) const override;
    QString Combo2(int index) const override;
    GridControl* MSFlexGrid1() override;
    ListControl* Combo1(int index) override;
    QWidget* Window() const override { return const_cast<frmSearch*>(this); }
    void Refresh() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    struct Row {
        QCheckBox* Check2 = nullptr;        // include box
        QLabel* Label1 = nullptr;           // caption
        QComboBox* Combo2 = nullptr;        // operator
        TextBox* Text1 = nullptr;           // value as text, what the search reads
        ComboList* Combo1 = nullptr;        // lookup list, rows 1-4 and 13
        QCheckBox* Check1 = nullptr;        // Yes/No box, rows 6, 9 and 14
        QPushButton* cmdCalendar = nullptr; // beside date rows 1, 3, 5-8 and 12
    };

    void BuildWindow();
    void BuildRow(int i);
    void ConnectRow(int i);
    void Form_Load();
    void InitForm();
    void ShowRows();
    void ApplyLayout(const SearchLayout* layout);
    void ArrangeRows(const SearchLayout* layout);
    void SetTabChain();
    void SetWindowHeight(const SearchLayout* layout);
    int LastShownRow() const;

    void Text1_Change(int i);
    void Text1_KeyPress(int i, char16_t& keyAscii);
    void cmdCalendar_Click(int i);
    void ShowPickedTime(int i);
    void Combo1_Click(int i);
    void Check1_Click(int i, bool ticked);
    void Check2_Click(int i, bool ticked);
    void cmdFind_Click();
    void cmdClear_Click();
    void MSFlexGrid1_Click();
    void MSFlexGrid1_DblClick();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    void PrepareBoolCriteria(bool before);
    void GetShipTo(int row);
    void Finish(qint16 userKeyPressed);
    QString RowFormat(int i) const;

    QString ConnStr;
    std::unique_ptr<clsTable> TableObj;
    qint32 CurRow = 0;

    QWidget* m_page = nullptr; // every control of one load; a new load builds a fresh one
    std::array<Row, kRows> m_rows;
    std::array<RowKind, kRows> m_kind{};
    QFrame* Shape1 = nullptr;
    QLabel* lblTableName = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* cmdHelp = nullptr;
    PelButtons::CstmBtn* cmdFind = nullptr;
    PelButtons::CstmBtn* cmdClear = nullptr;
    FlexGrid* Grid = nullptr; // MSFlexGrid1
    PelButtons::CstmBtn* cmdOK = nullptr;
    PelButtons::CstmBtn* cmdCancel = nullptr;
};
