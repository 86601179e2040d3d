#pragma once

#include "ClickKeys.h"
#include "CstmBtn.h"

#include <functional>

class QDialog;
class QLabel;
class TextBox;

// The controls of a small prompt with one id box: the table's name, the box labelled with the
// key's caption, and OK and Cancel, which Space and Enter click once.
struct IdBoxControls {
    QLabel* lblTableName = nullptr;
    QLabel* lblID = nullptr;
    TextBox* txtID = nullptr;
    PelButtons::CstmBtn* cmdOK = nullptr;
    PelButtons::CstmBtn* cmdCancel = nullptr;

    static IdBoxControls Build(QDialog& form, const std::function<void()>& ok,
                               const std::function<void()>& cancel);
    // The table's name and its key's caption over an empty box, the prompt placed on the
    // screen and the box given the focus.
    void Prepare(QDialog& form, qint16 table);
};
