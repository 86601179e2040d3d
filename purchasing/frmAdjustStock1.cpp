#include "frmAdjustStock1.h"

#include "BusyPointer.h"
#include "CstmBtn.h"
#include "DataGuard.h"
#include "DialogMembers.h"
#include "DisplayFormat.h"
#include "FormToolkit.h"
#include "Globals.h"
#include "NumericText.h"
#include "Placement.h"
#include "SearchDialog.h"
#include "SharedHelpers.h"
#include "Tables.h"
#include "TextBox.h"
#include "basZentra.h"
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
        cmdTab[i]->setAutoDefault(false);
        form::Place(cmdTab[i], 120 + i * 1560, 300, 1500, 345);
        connect(cmdTab[i], &QPushButton::clicked, this,
                [this, i] { cmdTab_Click(static_cast<qint16>(i)); });
    }
    form::Caption(frame, QStringLiteral("Product ID"), 120, 810, 1095)
        ->setObjectName(QStringLiteral("Label1(0)"));
    Text1_0 = GreyBox(frame, QStringLiteral("Text1(0)"), 1320, 780, 900);
    Text1_0->setAccessibleName(QStringLiteral("Product ID"));
    Text5_0 = GreyBox(frame, QStringLiteral("Text5(0)"), 2280, 780, 3135);
    Text5_0->setAccessibleName(QStringLiteral("Product Name"));
    cmdProdSrch = PictureButton(frame, QStringLiteral("cmdProdSrch"), ToolIcon::Find,
                                QStringLiteral("Find Product"), 5580, 750);
    form::Caption(frame, QStringLiteral("Serial #"), 120, 1230, 1095)
        ->setObjectName(QStringLiteral("Label1(1)"));
    Text1_1 =
        InputBox(frame, QStringLiteral("Text1(1)"), QStringLiteral("Serial #"), 1320, 1200, 4095);
    form::Caption(frame, QStringLiteral("Units in Stock"), 120, 1650, 1155)
        ->setObjectName(QStringLiteral("Label2"));
    Text1_2 = InputBox(frame, QStringLiteral("Text1(2)"), QStringLiteral("Units in Stock"), 1320,
                       1620, 900);
    form::Caption(frame, QStringLiteral("Stocked"), 2400, 1650, 735)
        ->setObjectName(QStringLiteral("lblStocked(0)"));
    lblStocked_1 = form::Caption(frame, QStringLiteral("0"), 3180, 1620, 900, 300);
    lblStocked_1->setObjectName(QStringLiteral("lblStocked(1)"));
    lblStocked_1->setFrameShape(QFrame::Box);
    lblStocked_1->setAccessibleName(QStringLiteral("Stocked"));

    cmdHelp = PictureButton(this, QStringLiteral("cmdHelp"), ToolIcon::Help,
                            QStringLiteral("Help..."), 6360, 120);
    const auto buttons = form::OkCancelPair(this, 4020, 5160, 2160, QStringLiteral("Apply"),
                                            QStringLiteral("Cancel "));
    cmdOK = buttons.cmdOK;
    cmdCancel = buttons.cmdCancel;
    UseButtons(cmdOK, cmdCancel);
    m_product = {Text1_0, Text5_0, lblStocked_1, Text1_2};

    setTabOrder(Text1_1, Text1_2);
    setTabOrder(Text1_2, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    setTabOrder(cmdCancel, cmdTab[0]);
    setTabOrder(cmdTab[0], cmdTab[1]);
    setTabOrder(cmdTab[1], cmdTab[2]);
    setTabOrder(cmdTab[2], cmdHelp);

    for (TextBox* box : {Text1_1, Text1_2})
        connect(box, &TextBox::GotFocus, this, [box] { HighlightField(*box); });
    connect(Text1_1, &TextBox::LostFocus, this, &frmAdjustStock1::Text1_1_LostFocus);
    connect(Text1_1, &TextBox::KeyPress, this, &frmAdjustStock1::Text1_1_KeyPress);
    connect(Text1_2, &TextBox::LostFocus, this, [this] { Text1_2->SetBackColor(Qt::white); });
    connect(Text1_2, &TextBox::KeyPress, this,
            [this](short& keyAscii) { FilterKey(korv::kFormatWhole, keyAscii, *Text1_2, this); });
    connect(cmdProdSrch, &QToolButton::clicked, this, &frmAdjustStock1::cmdProdSrch_Click);
    connect(cmdHelp, &QToolButton::clicked, this, [this] { ShowHelp(*this, QString()); });
    PlainFrameContents(*this);
}

frmAdjustStock1::~frmAdjustStock1() = default;

void frmAdjustStock1::Form_Load() {
    korv::PlaceWindow(*this, korv::Placement::SmallPrompt);
    ReconcileMode = Manual;
    ColourModeButtons();
    ConnStr = GetConnectString(InventoryPath);
    TableObj = std::make_unique<clsTable>();
    TableObj->Bind(nullptr, ConnStr);
    ClearProduct();
    cmdProdSrch->setEnabled(true);
    if (RecordID > 0) {
        Text1_0->setText(QString::number(RecordID));
        ShowProduct(*TableObj, m_product);
    }
    CurTable = kProducts;
    RecordID = 0;
    Text1_1->setFocus();
}

// Apply books the count and clears for the next product; the dialog stays open. A refused or
// failed count keeps every field, so the serial can be corrected.
bool frmAdjustStock1::SaveRecord() {
    if (ApplyReconcile(*TableObj, m_product)) {
        ClearProduct();
        Text1_1->setFocus();
    }
    return false;
}

void frmAdjustStock1::Form_Unload() {
    if (TableObj)
        TableObj->CloseRecordset();
    TableObj.reset();
}

void frmAdjustStock1::ClearProduct() {
    for (TextBox* box : {Text1_0, Text5_0, Text1_1, Text1_2})
        box->clear();
    lblStocked_1->setText(QStringLiteral("0"));
}

void frmAdjustStock1::ColourModeButtons() {
    for (int i = 0; i < 3; ++i) {
        QPalette palette = cmdTab[i]->palette();
        palette.setColor(QPalette::Button,
                         i == ReconcileMode ? kActiveMode : QPalette().color(QPalette::Button));
        cmdTab[i]->setPalette(palette);
    }
}

void frmAdjustStock1::cmdTab_Click(qint16 index) {
    ReconcileMode = index;
    ColourModeButtons();
    ProposeCount();
    Text1_1->setFocus();
}

void frmAdjustStock1::ProposeCount() {
    if (!korv::IsNumeric(Text1_0->text())) {
        Text1_2->clear();
        return;
    }
    Text1_2->setText(
        korv::NumberText(korv::NumericValue(lblStocked_1->text()) + kModeDelta[ReconcileMode]));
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
    lblStocked_1->setText(QStringLiteral("0"));
    if (!serial.isEmpty()) {
        QString found;
        TableObj->FindProductBySerial(serial, found);
        Text1_0->setText(korv::IsNumeric(found) ? found : QString());
        ShowProduct(*TableObj, m_product);
    }
    ProposeCount();
}

// A scanner ends each serial with Enter: in the automatic modes that counts it at once.
void frmAdjustStock1::Text1_1_KeyPress(short& keyAscii) {
    if (keyAscii != 13 || ReconcileMode == Manual)
        return;
    keyAscii = 0;
    Text1_1_LostFocus();
    cmdOK_Click();
}

void frmAdjustStock1::cmdProdSrch_Click() {
    RunGuarded([this] {
        auto& search = FormNamed<SearchDialog>(QStringLiteral("frmSearch"));
        search.CurTable = kProducts;
        search.ParentForm = this;
        search.ShowModal(this);
        if (search.UserKeyPressed == 0)
            return;
        korv::BusyPointer busy;
        if (search.SrchID.isEmpty())
            return;
        Text1_0->setText(search.SrchID);
        if (ShowProduct(*TableObj, m_product)) {
            QString serial;
            Text1_1->setText(TableObj->GetProductSerial(search.SrchID, serial) ? serial
                                                                               : QString());
        }
        ProposeCount();
    });
}
