#pragma once

#include "OwnerForm.h"
#include "RecordDialog.h"

#include <memory>
#include <vector>

class QFormLayout;
class QLabel;
class TextBox;
class clsTable;
namespace PelButtons {
class CstmBtn;
}

// Stand-in for the sale order dialog until its own comes: one box per catalogue field of
// CurTable, with the field input helpers, written through the data object's AddRecord and
// UpdateRecord.
class StandInRecordDialog : public RecordDialog, public OwnerForm {
    Q_OBJECT
public:
    explicit StandInRecordDialog(const QString& formName);
    ~StandInRecordDialog() override;

    QString Text1(int index) const override;
    void SetText1(int index, const QString& text) override;
    void SetText1Visible(int index, bool visible) override;

protected:
    void Form_Load() override;
    bool SaveRecord() override;
    void Form_Unload() override;

private:
    void BuildBoxes(qint16 table);
    TextBox* Box(int index) const;
    bool AllBoxesEmpty() const;

    QLabel* lblTitle;
    QWidget* m_fields = nullptr;
    QFormLayout* m_layout = nullptr;
    std::vector<TextBox*> m_boxes;
    PelButtons::CstmBtn* cmdOK;
    PelButtons::CstmBtn* cmdCancel;
    std::unique_ptr<clsTable> m_data;
    qint16 m_table = 0;
    bool m_adding = false;
};
