#pragma once

#include "PictureButtons.h"

#include <QString>
#include <memory>
#include <optional>

class QGroupBox;
class QLabel;
class QToolButton;
class QWidget;
class TextBox;
class clsTable;
namespace PelButtons {
class CstmBtn;
}

// What the forms of stock control share: their framed groups, picture buttons and locked boxes,
// and the product shown with its stored count in the two reconciliation dialogs.
namespace korv::stock {

// A frame with its caption in bold and the system's highlight colour.
QGroupBox* BoldFrame(QWidget* parent, const QString& caption, int left, int top, int width,
                     int height);

// Gives the controls inside the frames of a form the form's own font and text colour again:
// only the frames' captions are bold and coloured.
void PlainFrameContents(QWidget& form);

// The confirming button, "Cancel " beside it on one row, and the help button at the top right,
// opening the form's help.
struct FormButtons {
    PelButtons::CstmBtn* cmdOK = nullptr;
    PelButtons::CstmBtn* cmdCancel = nullptr;
    QToolButton* cmdHelp = nullptr;
};
FormButtons StockFormButtons(QWidget* form, const QString& okCaption, int top);

// The form's own data object, bound to the open inventory (connStr becomes its connection
// string), and its release when the form closes.
std::unique_ptr<clsTable> BindData(QString& connStr);
void ReleaseData(std::unique_ptr<clsTable>& data);

// The product fields of a reconciliation dialog.
struct ProductFields {
    TextBox* id = nullptr;     // Text1(0)
    TextBox* name = nullptr;   // Text5(0)
    QLabel* stocked = nullptr; // lblStocked(1): the units in stock stored now
    TextBox* count = nullptr;  // the new count
    qint64 unitsInStock = 0;   // what stocked shows
};

// The stored units in stock, kept and shown.
void ShowStocked(ProductFields& fields, qint64 units);

// Where the product fields stand in their frame: the id and name on one row, the new count
// and the stored count on another. The count box takes digits only.
struct ProductFieldsPlace {
    const char* idLabelName;
    int idTop;
    int nameWidth;
    const char* countBoxName;
    int countTop;
};
ProductFields BuildProductFields(QWidget* frame, const ProductFieldsPlace& place);

// The product whose id stands in the id box: its stored units in stock, proposed as the new
// count, and its name; stocked "0" and no name when it cannot be read (false).
bool ShowProduct(clsTable& data, ProductFields& fields);

// The product chosen in the search dialog over form, shown in the fields. None after Cancel or
// nothing chosen; else whether it could be read (as ShowProduct).
std::optional<bool> FindProduct(QWidget& form, clsTable& data, ProductFields& fields);

// The fields emptied, stocked "0"; then the product a caller asked for at opening, if any.
void OpenWithProduct(clsTable& data, ProductFields& fields, qint32 recordID);

// A count as the fields show it when it is read: what a reconciliation books.
struct Reconciliation {
    QString productID;
    QString newUnits;
    QString oldUnits;
};
Reconciliation ReconciliationShown(const ProductFields& fields);

// Books the counted figure against the stored one. False after a refusing message (no product,
// a count below 0) or a failed write: the dialog keeps what the user typed.
bool ApplyReconcile(clsTable& data, const Reconciliation& count);

} // namespace korv::stock
