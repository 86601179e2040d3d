#include "StockForms.h"

#include "BusyPointer.h"
#include "FormToolkit.h"
#include "MessageService.h"
#include "NumericText.h"
#include "TextBox.h"
#include "clsTable.h"

#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QToolButton>

namespace korv::stock {

namespace {

constexpr int kPictureWidth = 370;
constexpr int kPictureHeight = 360;

} // namespace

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

void PlainFrameContents(QWidget& form) {
    QFont plain = form.font();
    plain.setBold(false); // set, not inherited: the frames around are bold
    const QColor text = form.palette().color(QPalette::WindowText);
    for (QWidget* control : form.findChildren<QWidget*>()) {
        if (qobject_cast<QGroupBox*>(control))
            continue;
        control->setFont(plain);
        QPalette palette = control->palette();
        palette.setColor(QPalette::WindowText, text);
        control->setPalette(palette);
    }
}

QToolButton* PictureButton(QWidget* parent, const QString& name, ToolIcon icon, const QString& tip,
                           int left, int top) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(DrawToolIcon(icon));
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    form::Place(button, left, top, kPictureWidth, kPictureHeight);
    return button;
}

TextBox* GreyBox(QWidget* parent, const QString& name, int left, int top, int width) {
    TextBox* box = form::LockedBox(parent, name, left, top, width);
    box->SetBackColor(parent->palette().color(QPalette::Button));
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

bool ShowProduct(clsTable& data, const ProductFields& fields) {
    fields.stocked->setText(QStringLiteral("0"));
    fields.name->clear();
    QString cost, unitPrice, unitsInStock, productName;
    if (!data.GetProductPrices(fields.id->text(), cost, unitPrice, unitsInStock, productName))
        return false;
    const QString stored = NumberText(NumericValue(unitsInStock));
    fields.stocked->setText(stored);
    fields.count->setText(stored);
    fields.name->setText(productName);
    return true;
}

bool ApplyReconcile(clsTable& data, const ProductFields& fields) {
    const QString productID = fields.id->text();
    const QString newUnits = fields.count->text();
    const QString oldUnits = NumberText(NumericValue(fields.stocked->text()));
    if (productID.isEmpty()) {
        ShowMessage(QStringLiteral("You must enter a Product."), MessageIcon::Exclamation);
        return false;
    }
    if (NumericValue(newUnits) < 0) {
        ShowMessage(QStringLiteral("You must enter Units in Stock >= 0."),
                    MessageIcon::Exclamation);
        return false;
    }
    BusyPointer busy;
    return data.ReconcileStock(productID, oldUnits, newUnits);
}

} // namespace korv::stock
