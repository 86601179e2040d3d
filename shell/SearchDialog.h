#pragma once

#include "SqlCriteria.h"

#include <QDialog>
#include <QString>

// What the main window needs of the search dialog frmSearch: it searches the records of
// CurTable and hands back the one chosen with the criteria of the search.
class SearchDialog : public QDialog {
public:
    using QDialog::QDialog;

    // In, set before the show.
    qint16 CurTable = 0;
    QWidget* ParentForm = nullptr; // a form repainted when the search closes

    // Out, read after it closed.
    qint16 UserKeyPressed = 0; // 1 after OK
    QString SrchID;            // key of the chosen record; "" when none
    ::SqlCriteria SqlCriteria; // the criteria of the last search; empty when none
    QString CustomerID;        // sale orders: the chosen order's customer
    QString ShipTo;            // sale orders: its shipping block, each line "  " + value + CR LF
    QString SupplierID;        // purchase orders: its supplier when above 0, else ""

    // Shows the search modally over owner.
    virtual void ShowModal(QWidget* owner) = 0;
};
