/*
 * Puts a Yes/No dialog behind the data layer's average-cost question. InstallAverageCostPrompt
 * hands the data layer one static RegisteredPrompt. On each question, that prompt forwards to
 * whatever is registered as "frmAvgCost". Ask stores the current and proposed costs and the
 * message, then shows the dialog modally. Form_Load puts the two costs in their boxes. Yes runs
 * SaveRecord, which reads the new cost back into dAvgCost.
 */
#include "frmAvgCost.h"

#include "BusyPointer.h"
#include "CstmBtn.h"
#include "DialogRegistry.h"
#include "DisplayFormat.h"
#include "FormHelpers.h"
#include "MessageService.h"
#include "NumericText.h"
#include "Placement.h"
#include "Tables.h"
#include "TextBox.h"

#include <QLabel>
#include <cmath>

namespace {

// The data layer's question, answered by the registry's prompt (a test may register its own).
class RegisteredPrompt : public AverageCostPrompt {
public:
    // The registry is asked at every question, so a prompt registered later (a test's) is used;
    // with none registered there is no answer.
    std::optional<double> Ask(const AverageCostQuestion& question) override {
        auto* prompt = Dialogs().Get<AverageCostPrompt>(QStringLiteral("frmAvgCost"));
        return prompt ? prompt->Ask(question) : std::nullopt;
    }
};

} // namespace

void InstallAverageCostPrompt() {
    // A function-local static lives for the whole program, so calling this again installs the same
    // object.
    static RegisteredPrompt registered;
    SetAverageCostPrompt(&registered);
}

frmAvgCost::frmAvgCost(QWidget* parent) : RecordDialog(parent) {
    setObjectName(QStringLiteral("frmAvgCost"));
    setWindowTitle(QStringLiteral("Avarage Cost"));
    korv::form::MakeFixedDialog(*this, 4350, 2955);

    lblMsg = new QLabel(this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setGeometry(korv::form::TwipsRect(240, 240, 3855, 1215));
    lblMsg->setWordWrap(true);
    lblMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    lblCost = new QLabel(this);
    lblCost->setObjectName(QStringLiteral("lblCost"));
    lblCost->setGeometry(korv::form::TwipsRect(240, 1680, 1335, 255));
    txtCost = korv::form::LockedBox(this, QStringLiteral("txtCost"), 1680, 1680, 1515);
    txtCost->setAlignment(Qt::AlignRight);
    txtCost->setAccessibleName(QStringLiteral("Item Cost"));
    // Shown as the cost typed beside it is, so the two read alike: to the places it has.
    txtCost->SetKeyRule(KeyRuleOf(korv::kFormatRate));

    lblAvgCost = new QLabel(this);
    lblAvgCost->setObjectName(QStringLiteral("lblAvgCost"));
    lblAvgCost->setGeometry(korv::form::TwipsRect(240, 2040, 1335, 255));
    txtAvgCost = new TextBox(this);
    txtAvgCost->setObjectName(QStringLiteral("txtAvgCost"));
    txtAvgCost->setGeometry(korv::form::TwipsRect(1680, 2040, 1515, 300));
    txtAvgCost->setAlignment(Qt::AlignRight);
    lblCost->setBuddy(txtCost);
    lblAvgCost->setBuddy(txtAvgCost);

    // The OK/Cancel pair is captioned Yes and No.
    const auto buttons = korv::form::OkCancelPair(this, 1560, 3120, 2520, QStringLiteral("Yes"),
                                                  QStringLiteral("No"));
    cmdOK = buttons.cmdOK;
    cmdCancel = buttons.cmdCancel;
    UseButtons(cmdOK, cmdCancel);

    connect(txtAvgCost, &TextBox::GotFocus, this, [this] { HighlightField(*txtAvgCost); });
    connect(txtAvgCost, &TextBox::LostFocus, this, &frmAvgCost::txtAvgCost_LostFocus);
    // FilterKey lifts the box's length limit; which characters the box takes is left to the key
    // rule set below.
    connect(txtAvgCost, &TextBox::KeyPress, this, [this](char16_t& keyAscii) {
        FilterKey(korv::kFormatRate, keyAscii, *txtAvgCost, this);
    });
    txtAvgCost->SetKeyRule(KeyRuleOf(korv::kFormatRate));
    // QLineEdit emits textEdited only for the user's edits, so CostEdited marks a typed change.
    connect(txtAvgCost, &QLineEdit::textEdited, this, [this] { CostEdited = true; });
}

std::optional<double> frmAvgCost::Ask(const AverageCostQuestion& question) {
    // A question asked while the dialog is already open gets no answer instead of reopening it.
    if (isVisible())
        return std::nullopt;
    korv::RestoreDefaultPointer();
    dCost = question.currentCost;
    dAvgCost = question.proposedCost;
    lblMsg->setText(question.message);
    ShowModal(question.owner);
    // A zero UserKeyPressed is taken as no answer; otherwise dAvgCost is returned as SaveRecord
    // left it.
    if (UserKeyPressed == 0)
        return std::nullopt;
    return dAvgCost;
}

void frmAvgCost::Form_Load() {
    korv::PlaceWindow(*this, korv::Placement::SmallPrompt);
    // With a CurrencySymbol of "$", this reads "Item Cost ($)".
    lblCost->setText(QStringLiteral("Item Cost (") + CurrencySymbol + u')');
    lblAvgCost->setText(QStringLiteral("Item New Cost (") + CurrencySymbol + u')');
    // The figures the answer stores, to their places.
    txtCost->ShowFigure(korv::FormatRate(korv::Money::FromDouble(dCost)));
    txtAvgCost->ShowFigure(korv::FormatRate(korv::Money::FromDouble(dAvgCost)));
    txtAvgCost->SetBackColor(Qt::white);
    // Reset on each load, after the figures are shown, so only the user's typing counts.
    CostEdited = false;
    txtAvgCost->setFocus();
}

void frmAvgCost::txtAvgCost_LostFocus() {
    // An emptied box becomes 0.00, so leaving it blank asks the zero confirmation.
    if (txtAvgCost->text().trimmed().isEmpty())
        txtAvgCost->ShowFigure(QStringLiteral("0.00"));
    FormatOnExit(korv::kFormatRate, *txtAvgCost);
}

// Yes: a cost of 0 is confirmed first; the cost stored is the one the box shows.
bool frmAvgCost::SaveRecord() {
    // Unreadable figures keep the dialog open.
    if (!TextBox::ReadFigures({txtAvgCost}))
        return false;
    // This is run again so that a box still holding the focus is filled and formatted before it is
    // read.
    txtAvgCost_LostFocus();
    const korv::Money typed = korv::Money::FromText(txtAvgCost->Figure());
    // Answering No to the zero question keeps the dialog open.
    if (typed == korv::Money() &&
        korv::ShowMessage(QStringLiteral("Are you sure you want to change the cost to 0.00?"),
                          korv::MessageIcon::Question,
                          korv::MessageButtons::YesNo) != korv::MessageAnswer::Yes)
        return false;
    // An untouched box whose figure equals the proposal leaves dAvgCost at its full precision.
    if (CostEdited || typed != korv::Money::FromDouble(dAvgCost))
        dAvgCost = typed.ToDouble();
    return true;
}
