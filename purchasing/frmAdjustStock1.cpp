#include "frmAdjustStock1.h"

#include "BusyPointer.h"
#include "CstmBtn.h"
#include "DataGuard.h"
#include "DisplayFormat.h"
#include "FormHelpers.h"
#include "MessageService.h"
#include "NumericText.h"
#include "Placement.h"
#include "Tables.h"
#include "TextBox.h"
#include "clsTable.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using namespace korv::stock;
namespace form = korv::form;

namespace {

const QColor kActiveMode(0xFF, 0xC0, 0xC0); // &HC0C0FF
constexpr std::array<const char*, 3> kModeCaptions = {"Manual", "Auto Increment", "Auto Decrement"};
constexpr std::array<int, 3> kModeDelta = {0, 1, -1};

TextBox* InputBox(QWidget* parent, const QString& name, const QString& label, int left, int top,
                  int width) {
    auto* box = new TextBox(parent);
    box->setObjectName(name);
    box->setAccessibleName(label);
    form::Place(box, left, top, width, 300);
    return box;
}

} // namespace

frmAdjustStock1::frmAdjustStock1(QWidget* parent) : RecordDialog(parent) {
    setObjectName(QStringLiteral("frmAdjustStock1"));
    setWindowTitle(QStringLiteral("Reconcile Stock"));
    form::MakeFixedDialog(*this, 6855, 2685);

    QGroupBox* frame = BoldFrame(this, QStringLiteral("Product"), 120, 60, 6135, 1935);
    for (int i = 0; i < 3; ++i) {
        cmdTab[i] = new QPushButton(QString::fromLatin1(kModeCaptions[i]), frame);
        cmdTab[i]->setObjectName(QStringLiteral("cmdTab(%1)").arg(i));
        cmdTab[i]->setAutoFillBackground(true);
        cmdTab[i]->setFlat(true);
        // Checked as well as coloured, so that the active mode is told by more than its colour.
        cmdTab[i]->setCheckable(true);
        cmdTab[i]->setAutoDefault(false);
        form::Place(cmdTab[i], 120 + i * 1560, 300, 1500, 345);
        connect(cmdTab[i], &QPushButton::clicked, this,
                [this, i] { cmdTab_Click(static_cast<qint16>(i)); });
    }
    m_product = BuildProductFields(frame, {"Label1(0)", 780, 3135, "Text1(2)", 1620});
    Text1_0 = m_product.id;
    Text5_0 = m_product.name;
    Text1_2 = m_product.count;
    lblStocked_1 = m_product.stocked;
    cmdProdSrch = PictureButton(frame, QStringLiteral("cmdProdSrch"), ToolIcon::Find,
                                QStringLiteral("Find Product"), 5580, 750, picture::kStock);
    form::Caption(frame, QStringLiteral("Serial #"), 120, 1230, 1095)
        ->setObjectName(QStringLiteral("Label1(1)"));
    Text1_1 =
        InputBox(frame, QStringLiteral("Text1(1)"), QStringLiteral("Serial #"), 1320, 1200, 4095);

    const FormButtons buttons = StockFormButtons(this, QStringLiteral("Apply"), 2160);
    cmdHelp = buttons.cmdHelp;
    cmdOK = buttons.cmdOK;
    cmdCancel = buttons.cmdCancel;
    UseButtons(cmdOK, cmdCancel);

    setTabOrder(Text1_1, Text1_2);
    setTabOrder(Text1_2, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    setTabOrder(cmdCancel, cmdTab[0]);
    setTabOrder(cmdTab[0], cmdTab[1]);
    setTabOrder(cmdTab[1], cmdTab[2]);
    setTabOrder(cmdTab[2], cmdHelp);

    connect(Text1_1, &TextBox::GotFocus, this, [this] { HighlightField(*Text1_1); });
    connect(Text1_1, &TextBox::LostFocus, this, &frmAdjustStock1::Text1_1_LostFocus);
    connect(Text1_1, &TextBox::KeyPress, this, &frmAdjustStock1::Text1_1_KeyPress);
    connect(cmdProdSrch, &QToolButton::clicked, this, &frmAdjustStock1::cmdProdSrch_Click);
    PlainFrameContents(*this);
}

frmAdjustStock1::~frmAdjustStock1() = default;

void frmAdjustStock1::Form_Load() {
    korv::PlaceWindow(*this, korv::Placement::SmallPrompt);
    ReconcileMode = Manual;
    ShowActiveMode();
    TableObj = BindData(ConnStr);
    Text1_1->clear();
    cmdProdSrch->setEnabled(true);
    OpenWithProduct(*TableObj, m_product, RecordID);
    CurTable = kProducts;
    RecordID = 0;
    Text1_1->setFocus();
}

// Apply books the count and clears for the next product; the dialog stays open. A refused or
// failed count keeps every field, so the serial can be corrected. The serial box, left before
// this however Apply was pressed, is looked up again: a product whose serial another computer
// changed meanwhile is not booked, and the box's rule shows what the serial names now.
bool frmAdjustStock1::SaveRecord() {
    if (!TextBox::ReadFigures(findChildren<TextBox*>()))
        return false;
    if (!Text1_0->text().isEmpty() &&
        !TableObj->SerialNamesProduct(Text1_1->text(), Text1_0->text())) {
        Text1_1_LostFocus();
        korv::ShowMessage(SerialMovedText(Text1_1->text(), QStringLiteral("booked"),
                                          QStringLiteral("count"), QStringLiteral("Apply")),
                          korv::MessageIcon::Exclamation);
        return false;
    }
    if (ApplyReconcile(*TableObj, ReconciliationShown(m_product))) {
        ClearProduct();
        Text1_1->setFocus();
    }
    return false;
}

void frmAdjustStock1::Form_Unload() {
    ReleaseData(TableObj);
}

void frmAdjustStock1::ClearProduct() {
    for (TextBox* box : {Text1_0, Text5_0, Text1_1, Text1_2})
        box->clear();
    korv::stock::ShowStocked(m_product, 0);
}

void frmAdjustStock1::ShowActiveMode() {
    for (int i = 0; i < 3; ++i) {
        QPalette palette = cmdTab[i]->palette();
        palette.setColor(QPalette::Button,
                         i == ReconcileMode ? kActiveMode : QPalette().color(QPalette::Button));
        cmdTab[i]->setPalette(palette);
        cmdTab[i]->setChecked(i == ReconcileMode);
    }
}

void frmAdjustStock1::cmdTab_Click(qint16 index) {
    ReconcileMode = index;
    ShowActiveMode();
    ProposeCount();
    Text1_1->setFocus();
}

void frmAdjustStock1::ProposeCount() {
    if (!korv::IsNumeric(Text1_0->text())) {
        Text1_2->clear();
        return;
    }
    Text1_2->ShowFigure(QString::number(m_product.unitsInStock + kModeDelta[ReconcileMode]));
}

// The product stays while the serial is exactly its own; any other text is looked up afresh.
void frmAdjustStock1::Text1_1_LostFocus() {
    Text1_1->SetBackColor(Qt::white);
    QString stored;
    if (korv::NumericValue(Text1_0->text()) > 0 &&
        TableObj->GetProductSerial(Text1_0->text(), stored) && Text1_1->text() == stored) {
        ProposeCount();
        return;
    }
    const QString serial = Text1_1->text().trimmed();
    for (TextBox* box : {Text1_0, Text5_0, Text1_2})
        box->clear();
    korv::stock::ShowStocked(m_product, 0);
    if (!serial.isEmpty())
        ShowSerialProduct(serial);
    ProposeCount();
}

// The one product with the serial, read once; its count is left to the mode to propose. A
// serial of several products or none leaves the fields empty, without a message.
void frmAdjustStock1::ShowSerialProduct(const QString& serial) {
    QString productID, unitsInStock, productName;
    if (!TableObj->GetProductBySerial(serial, productID, unitsInStock, productName))
        return;
    Text1_0->setText(productID);
    Text5_0->setText(productName);
    korv::stock::ShowStocked(m_product, korv::WholeNumberValue(unitsInStock));
}

// A scanner ends each serial with Enter: in the automatic modes that counts it at once.
void frmAdjustStock1::Text1_1_KeyPress(char16_t& keyAscii) {
    if (keyAscii != 13 || ReconcileMode == Manual)
        return;
    keyAscii = 0;
    Text1_1->LeaveNow();
    cmdOK_Click();
}

// A product chosen through Find brings its own serial number (empty when it has none).
void frmAdjustStock1::cmdProdSrch_Click() {
    RunGuarded([this] {
        const auto shown = FindProduct(*this, *TableObj, m_product);
        if (!shown)
            return;
        korv::BusyPointer busy;
        if (*shown) {
            QString serial;
            Text1_1->setText(TableObj->GetProductSerial(Text1_0->text(), serial) ? serial
                                                                                 : QString());
        }
        ProposeCount();
    });
}
