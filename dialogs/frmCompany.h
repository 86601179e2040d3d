#pragma once

#include "RecordFrame.h"

// Adds and modifies the business's own details (table 3): name, address, the default tax
// rates and markup, the order notes and terms. While it adds, the only way out is OK with a
// company name, so a company record always exists afterwards.
class frmCompany : public RecordFrame {
    Q_OBJECT
public:
    frmCompany();

    void reject() override;

protected:
    void Form_Load() override;
    bool HasEmptyFormTest() const override { return false; }
    bool ValidateFields() override;

private:
    bool m_adding = false;
};
