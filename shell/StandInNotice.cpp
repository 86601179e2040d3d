#include "StandInNotice.h"

#include "ClickKeys.h"
#include "CstmBtn.h"
#include "Placement.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

StandInNotice::StandInNotice(const QString& formName, const QString& caption,
                             std::function<void()> onClose)
    : m_onClose(std::move(onClose)) {
    setObjectName(formName);
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(caption + QStringLiteral("\n\nThis part of Korvane Pro is not "
                                                     "available in this version yet."),
                            this);
    text->setObjectName(QStringLiteral("lblNotice"));
    layout->addWidget(text);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* close = new PelButtons::CstmBtn(this, QStringLiteral("cmdClose"));
    close->SetCaption(QStringLiteral("Close"));
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(close, &PelButtons::CstmBtn::Click, this, [this] { cmdCancel_Click(); });
    PelButtons::ForwardClickKeys(close, this, std::function<void()>([this] { cmdCancel_Click(); }));
}

void StandInNotice::Form_Load() {
    adjustSize();
    korv::PlaceWindow(*this, korv::Placement::RecordDialog);
}

void StandInNotice::Form_Unload() {
    if (m_onClose)
        m_onClose();
}
