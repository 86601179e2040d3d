#pragma once

#include "ClickKeys.h"
#include "CstmBtn.h"

#include <QKeyEvent>

// A small prompt over the contract its callers see: OK and Cancel clicked once by Space or
// Enter, Esc swallowed, and the window's close box taken as Cancel.
template <class Contract> class PromptDialog : public Contract {
protected:
    virtual void cmdOK_Click() = 0;
    virtual void cmdCancel_Click() = 0;

    void UseButtons(PelButtons::CstmBtn* ok, PelButtons::CstmBtn* cancel) {
        PelButtons::OnClick(ok, this, [this] { cmdOK_Click(); });
        PelButtons::OnClick(cancel, this, [this] { cmdCancel_Click(); });
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) {
            event->accept();
            return;
        }
        Contract::keyPressEvent(event);
    }
    void reject() override { cmdCancel_Click(); }
};
