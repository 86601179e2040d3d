#include "frmAdjustStock.h"

#include "BusyPointer.h"
#include "CstmBtn.h"
#include "DataGuard.h"
#include "DialogMembers.h"
#include "DisplayFormat.h"
#include "FormToolkit.h"
#include "Globals.h"
#include "MessageService.h"
#include "Placement.h"
#include "SearchDialog.h"
#include "SharedHelpers.h"
#include "Tables.h"
#include "TextBox.h"
#include "basZentra.h"
#include "clsTable.h"

#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

using namespace korv::stock;
namespace form = korv::form;

frmAdjustStock::frmAdjustStock(QWidget* parent) : RecordDialog(parent) {
    setObjectName(QStringLiteral("frmAdjustStock"));
    setWindowTitle(QStringLiteral("Reconcile Stock"));
    form::MakeFixedDialog(*this, 6855, 2100);

    QGroupBox* frame = BoldFrame(this, QStringLiteral("Product"), 120, 60, 6135, 1335);
    form::Caption(frame, QStringLiteral("Product ID"), 120, 390, 1095)->setObjectName("Label1");
    Text1_0 = GreyBox(frame, QStringLiteral("Text1(0)"), 1320, 360, 900);
    Text1_0->setAccessibleName(QStringLiteral("Product ID"));
    Text5_0 = GreyBox(frame, QStringLiteral("Text5(0)"), 2280, 360, 2415);
    Text5_0->setAccessibleName(QStringLiteral("Product Name"));
    cmdProdEdit = PictureButton(frame, QStringLiteral("cmdProdEdit"), ToolIcon::Edit,
                                QStringLiteral("Modify Product"), 4800, 330);
    cmdProdAdd = PictureButton(frame, QStringLiteral("cmdProdAdd"), ToolIcon::Add,
                               QStringLiteral("Add Product"), 5190, 330);
    cmdProdSrch = PictureButton(frame, QStringLiteral("cmdProdSrch"), ToolIcon::Find,
                                QStringLiteral("Find Product"), 5580, 330);

    QLabel* label2 = form::Caption(frame, QStringLiteral("Units in Stock"), 120, 870, 1155);
    label2->setObjectName(QStringLiteral("Label2"));
    Text1_1 = new TextBox(frame);
    Text1_1->setObjectName(QStringLiteral("Text1(1)"));
    Text1_1->setAccessibleName(QStringLiteral("Units in Stock"));
    form::Place(Text1_1, 1320, 840, 900, 300);
    label2->setBuddy(Text1_1);
    form::Caption(frame, QStringLiteral("Stocked"), 2400, 870, 735)
        ->setObjectName(QStringLiteral("lblStocked(0)"));
    lblStocked_1 = form::Caption(frame, QStringLiteral("0"), 3180, 840, 900, 300);
    lblStocked_1->setObjectName(QStringLiteral("lblStocked(1)"));
    lblStocked_1->setFrameShape(QFrame::Box);
    lblStocked_1->setAccessibleName(QStringLiteral("Stocked"));

    cmdHelp = PictureButton(this, QStringLiteral("cmdHelp"), ToolIcon::Help,
                            QStringLiteral("Help..."), 6360, 120);
    const auto buttons =
        form::OkCancelPair(this, 4020, 5160, 1500, QStringLiteral("OK"), QStringLiteral("Cancel "));
    cmdOK = buttons.cmdOK;
    cmdCancel = buttons.cmdCancel;
    UseButtons(cmdOK, cmdCancel);
    m_product = {Text1_0, Text5_0, lblStocked_1, Text1_1};

    setTabOrder(Text1_1, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    connect(Text1_1, &TextBox::GotFocus, this, [this] { HighlightField(*Text1_1); });
    connect(Text1_1, &TextBox::LostFocus, this, [this] { Text1_1->SetBackColor(Qt::white); });
    connect(Text1_1, &TextBox::KeyPress, this,
            [this](short& keyAscii) { FilterKey(korv::kFormatWhole, keyAscii, *Text1_1, this); });
    connect(cmdProdSrch, &QToolButton::clicked, this, &frmAdjustStock::cmdProdSrch_Click);
    connect(cmdHelp, &QToolButton::clicked, this, [this] { ShowHelp(*this, QString()); });
    PlainFrameContents(*this);
}

frmAdjustStock::~frmAdjustStock() = default;

void frmAdjustStock::Form_Load() {
    korv::PlaceWindow(*this, korv::Placement::SmallPrompt);
    ConnStr = GetConnectString(InventoryPath);
    TableObj = std::make_unique<clsTable>();
    TableObj->Bind(nullptr, ConnStr);
    lblStocked_1->setText(QStringLiteral("0"));
    for (TextBox* box : {Text1_0, Text5_0, Text1_1})
        box->clear();
    cmdProdEdit->setEnabled(false);
    cmdProdAdd->setEnabled(false);
    cmdProdSrch->setEnabled(true);
    if (RecordID > 0) {
        Text1_0->setText(QString::number(RecordID));
        ShowProduct(*TableObj, m_product);
    }
    CurTable = kProducts;
    RecordID = 0;
    Text1_1->setFocus();
}

// The question comes first, so with no product shown it names no id.
bool frmAdjustStock::SaveRecord() {
    if (korv::ShowMessage(QStringLiteral("Are you sure you want to adjust the Units in Stock ") +
                              QStringLiteral("for ProdID ") + Text1_0->text() + u'?',
                          korv::MessageIcon::Exclamation,
                          korv::MessageButtons::YesNo) != korv::MessageAnswer::Yes)
        return false;
    return ApplyReconcile(*TableObj, m_product);
}

void frmAdjustStock::Form_Unload() {
    if (TableObj)
        TableObj->CloseRecordset();
    TableObj.reset();
}

void frmAdjustStock::cmdProdSrch_Click() {
    RunGuarded([this] {
        auto& search = FormNamed<SearchDialog>(QStringLiteral("frmSearch"));
        search.CurTable = kProducts;
        search.ParentForm = this;
        search.ShowModal(this);
        if (search.UserKeyPressed == 0)
            return;
        korv::BusyPointer busy;
        if (!search.SrchID.isEmpty()) {
            Text1_0->setText(search.SrchID);
            ShowProduct(*TableObj, m_product);
        }
    });
}
