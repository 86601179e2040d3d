/*
 * Shared building blocks for the stock forms: bold frames, the OK, Cancel and Help row, opening
 * and closing a clsTable on the inventory database, and a group of product fields (ID, name, units
 * count and stocked figure). FindProduct and OpenWithProduct fill the fields through ShowProduct,
 * which reads the product's count from clsTable. ReconciliationShown reads the shown values back,
 * and ApplyReconcile checks them before writing through ReconcileStock. ProductFields remembers
 * the units last read, so the old count sent with a reconciliation is the one the user saw.
 */
#include "StockForms.h"

#include "BusyPointer.h"
#include "DialogMembers.h"
#include "DisplayFormat.h"
#include "FieldValues.h"
#include "FormHelpers.h"
#include "Globals.h"
#include "MessageService.h"
#include "NumericText.h"
#include "RegionalFigure.h"
#include "SharedHelpers.h"
#include "TextBox.h"
#include "clsTable.h"

#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QToolButton>

namespace korv::stock {

namespace {} // namespace

// The caption is bold and takes the palette's Highlight colour as its text colour; the controls
// inside get this style too, which PlainFrameContents undoes.
QGroupBox* BoldFrame(QWidget* parent, const QString& caption, int left, int top, int width,
                     int height) {
    auto* frame = new QGroupBox(caption, parent);
    QFont bold = frame->font();
    bold.setBold(true);
    frame->setFont(bold);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Highlight));
    frame->setPalette(palette);
    form::Place(frame, left, top, width, height);
    return frame;
}

// Only controls that exist when this runs are reached, so it belongs after every control of the
// form has been created.
void PlainFrameContents(QWidget& form) {
    QFont plain = form.font();
    plain.setBold(false); // set, not inherited: the frames around are bold
    const QColor text = form.palette().color(QPalette::WindowText);
    for (QWidget* control : form.findChildren<QWidget*>()) {
        // Group boxes are skipped so that their captions stay bold and highlighted.
        if (qobject_cast<QGroupBox*>(control))
            continue;
        control->setFont(plain);
        QPalette palette = control->palette();
        palette.setColor(QPalette::WindowText, text);
        control->setPalette(palette);
    }
}

FormButtons StockFormButtons(QWidget* form, const QString& okCaption, int top) {
    // OK and Cancel sit at fixed twips positions 4020 and 5160 at the given top; Help sits at 6360
    // by 120 and opens help with an empty topic.
    const auto pair =
        form::OkCancelPair(form, 4020, 5160, top, okCaption, QStringLiteral("Cancel "));
    QToolButton* help = PictureButton(form, QStringLiteral("cmdHelp"), ToolIcon::Help,
                                      QStringLiteral("Help..."), 6360, 120, picture::kStock);
    QObject::connect(help, &QToolButton::clicked, form, [form] { ShowHelp(*form, QString()); });
    return {pair.cmdOK, pair.cmdCancel, help};
}

std::unique_ptr<clsTable> BindData(QString& connStr) {
    // connStr is filled for the caller as well as passed to Bind.
    connStr = GetConnectString(InventoryPath);
    auto data = std::make_unique<clsTable>();
    data->Bind(nullptr, connStr);
    return data;
}

void ReleaseData(std::unique_ptr<clsTable>& data) {
    // The recordset is closed only if a table exists; the pointer is null afterwards, so a second
    // call only resets it again.
    if (data)
        data->CloseRecordset();
    data.reset();
}

ProductFields BuildProductFields(QWidget* frame, const ProductFieldsPlace& place) {
    ProductFields fields;
    // Each caption sits 30 twips below the top of the box it labels.
    const int captionTop = place.idTop + 30;
    form::Caption(frame, QStringLiteral("Product ID"), 120, captionTop, 1095)
        ->setObjectName(QString::fromLatin1(place.idLabelName));
    fields.id = form::GreyBox(frame, QStringLiteral("Text1(0)"), QStringLiteral("Product ID"), 1320,
                              place.idTop, 900);
    fields.name = form::GreyBox(frame, QStringLiteral("Text5(0)"), QStringLiteral("Product Name"),
                                2280, place.idTop, place.nameWidth);

    QLabel* label2 =
        form::Caption(frame, QStringLiteral("Units in Stock"), 120, place.countTop + 30, 1155);
    label2->setObjectName(QStringLiteral("Label2"));
    fields.count = new TextBox(frame);
    fields.count->setObjectName(QString::fromLatin1(place.countBoxName));
    fields.count->setAccessibleName(QStringLiteral("Units in Stock"));
    form::Place(fields.count, 1320, place.countTop, 900, 300);
    label2->setBuddy(fields.count);
    TextBox* count = fields.count;
    // The count box is highlighted on focus, turns white when it loses focus, and accepts only
    // whole-number keys, through both the key filter and the key rule.
    QObject::connect(count, &TextBox::GotFocus, count, [count] { HighlightField(*count); });
    QObject::connect(count, &TextBox::LostFocus, count,
                     [count] { count->SetBackColor(Qt::white); });
    QObject::connect(count, &TextBox::KeyPress, count, [count](char16_t& keyAscii) {
        FilterKey(kFormatWhole, keyAscii, *count, count->window());
    });
    count->SetKeyRule(KeyRuleOf(kFormatWhole));
    form::Caption(frame, QStringLiteral("Stocked"), 2400, place.countTop + 30, 735)
        ->setObjectName(QStringLiteral("lblStocked(0)"));
    fields.stocked =
        form::FigureCaption(frame, QStringLiteral("0"), 3180, place.countTop, 900, 300);
    fields.stocked->setObjectName(QStringLiteral("lblStocked(1)"));
    fields.stocked->setFrameShape(QFrame::Box);
    fields.stocked->setAccessibleName(QStringLiteral("Stocked"));
    return fields;
}

void ShowStocked(ProductFields& fields, qint64 units) {
    // The units are remembered as well as shown, because ReconciliationShown sends them as the old
    // count.
    fields.unitsInStock = units;
    fields.stocked->setText(korv::RegionalCountText(units));
}

bool ShowProduct(clsTable& data, ProductFields& fields) {
    // The figure and name are reset before the lookup, so nothing from the previous product stays
    // on show.
    ShowStocked(fields, 0);
    fields.name->clear();
    // A product that does not exist shows as one with none in stock.
    const auto product = data.ProductCountOf(IdOf(fields.id->text()));
    const clsTable::ProductCount shown = product.value_or(clsTable::ProductCount());
    ShowStocked(fields, shown.unitsInStock);
    // The count box starts at the current stock, so a count left unchanged reconciles to the same
    // figure.
    fields.count->ShowFigure(QString::number(shown.unitsInStock));
    fields.name->setText(shown.productName);
    // The fields are filled either way; the result tells whether the product exists.
    return product.has_value();
}

std::optional<bool> FindProduct(QWidget& form, clsTable& data, ProductFields& fields) {
    // No value comes back only when the user picks nothing; otherwise the result is whether the
    // picked product was found.
    const auto chosen = choice::FindRecord(&form, kProducts);
    if (!chosen)
        return std::nullopt;
    BusyPointer busy;
    fields.id->setText(chosen->id);
    return ShowProduct(data, fields);
}

void OpenWithProduct(clsTable& data, ProductFields& fields, qint32 recordID) {
    ShowStocked(fields, 0);
    for (TextBox* box : {fields.id, fields.name, fields.count})
        box->clear();
    // A record ID of zero or below leaves all the fields empty.
    if (recordID <= 0)
        return;
    fields.id->setText(QString::number(recordID));
    ShowProduct(data, fields);
}

Reconciliation ReconciliationShown(const ProductFields& fields) {
    // The old count comes from the remembered units, not from the label's regional text.
    return {fields.id->text(), fields.count->Figure(), QString::number(fields.unitsInStock)};
}

bool ApplyReconcile(clsTable& data, const Reconciliation& count) {
    const QString& productID = count.productID;
    const QString& newUnits = count.newUnits;
    const QString& oldUnits = count.oldUnits;
    // The checks run in order; the first that fails shows its message and returns false without
    // writing anything.
    if (productID.isEmpty()) {
        ShowMessage(QStringLiteral("You must enter a Product."), MessageIcon::Exclamation);
        return false;
    }
    // A negative count, such as -3, is refused here.
    if (NumericValue(newUnits) < 0) {
        ShowMessage(QStringLiteral("You must enter Units in Stock >= 0."),
                    MessageIcon::Exclamation);
        return false;
    }
    // A count is whole units; an empty box counts as 0.
    if (!newUnits.trimmed().isEmpty() && !IsWholeNumber(newUnits)) {
        ShowMessage(QStringLiteral("You must enter a whole Units in Stock."),
                    MessageIcon::Exclamation);
        return false;
    }
    // The busy pointer lasts for the write, and the result is whatever ReconcileStock returns.
    BusyPointer busy;
    return data.ReconcileStock(productID, oldUnits, newUnits);
}

} // namespace korv::stock
