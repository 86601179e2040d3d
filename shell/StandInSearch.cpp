#include "StandInSearch.h"

#include "ClickKeys.h"
#include "CstmBtn.h"
#include "DialogRegistry.h"
#include "Placement.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

StandInSearch::StandInSearch() {
    setObjectName(QStringLiteral("frmSearch"));
    setWindowTitle(QStringLiteral("Search"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral("Search\n\nThis part of Korvane Pro is not available in "
                                           "this version yet."),
                            this);
    text->setObjectName(QStringLiteral("lblNotice"));
    layout->addWidget(text);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* close = new PelButtons::CstmBtn(this, QStringLiteral("cmdClose"));
    close->SetCaption(QStringLiteral("Close"));
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(close, &PelButtons::CstmBtn::Click, this, &StandInSearch::cmdClose_Click);
    PelButtons::ForwardClickKeys(close, this, &StandInSearch::cmdClose_Click);
}

void StandInSearch::ShowModal(QWidget* owner) {
    UserKeyPressed = 0;
    SrchID.clear();
    // The criteria are reset to a default-constructed value, which is the empty criteria the main
    // window reads after the close.
    SqlCriteria = ::SqlCriteria();
    CustomerID.clear();
    ShipTo.clear();
    SupplierID.clear();
    adjustSize();
    korv::PlaceWindow(*this, korv::Placement::RecordDialog);
    ::ShowModal(*this, owner);
}

void StandInSearch::cmdClose_Click() {
    // ParentForm is repainted and then forgotten, so the next opener must set it again, and a
    // second close does not repaint it.
    done(Rejected);
    if (ParentForm) {
        ParentForm->update();
        ParentForm = nullptr;
    }
}

void StandInSearch::keyPressEvent(QKeyEvent* event) {
    // Escape is accepted and dropped, so it neither closes the search nor reaches QDialog's own
    // Escape handling.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void StandInSearch::reject() {
    cmdClose_Click();
}
