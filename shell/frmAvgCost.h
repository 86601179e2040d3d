#pragma once

#include "AverageCostPrompt.h"
#include "RecordDialog.h"

class QLabel;
class TextBox;
namespace PelButtons {
class CstmBtn;
}

// Puts the form registered as "frmAvgCost" behind the data layer's average-cost question, so
// that receiving asks through it.
void InstallAverageCostPrompt();

// "Avarage Cost": asks whether a product's cost becomes the proposed average after goods were
// received or a receipt was taken back. Yes keeps the proposal at its full precision unless a
// new cost was typed.
class frmAvgCost : public RecordDialog, public AverageCostPrompt {
    Q_OBJECT
public:
    explicit frmAvgCost(QWidget* parent = nullptr);

    double dCost = 0;
    double dAvgCost = 0;
    QLabel* lblMsg = nullptr;

    std::optional<double> Ask(const AverageCostQuestion& question) override;

protected:
    void Form_Load() override;
    bool SaveRecord() override;

private:
    void txtAvgCost_LostFocus();

    QLabel* lblCost = nullptr;
    QLabel* lblAvgCost = nullptr;
    TextBox* txtCost = nullptr;
    TextBox* txtAvgCost = nullptr;
    PelButtons::CstmBtn* cmdOK = nullptr;
    PelButtons::CstmBtn* cmdCancel = nullptr;
    bool CostEdited = false;
};
