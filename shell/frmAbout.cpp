/*
 * Builds the About box, a fixed-size dialog laid out in twips: an icon, four wrapping labels, an
 * etched rule and two buttons. The labels are created empty, and Form_Load fills them from
 * showEvent each time the box is shown. OK accepts the dialog. System Info shows a
 * SystemInformation view modally over the box, or a message if building or showing it throws.
 * Escape does nothing, so the box is left through OK.
 */
#include "frmAbout.h"

#include "ClickKeys.h"
#include "CstmBtn.h"
#include "DialogRegistry.h"
#include "FormHelpers.h"
#include "MessageService.h"
#include "Placement.h"
#include "SystemInformation.h"
#include "Twips.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

using korv::TwipsToPixels;

namespace {

// The program's version information.
const QString kCompanyName = QStringLiteral("Korvane Software");
// The version parts come from the build's KORV_VERSION_* macros, and VersionText joins them: 2, 1
// and 0 give "Version 2.1.0".
constexpr int kVersionMajor = KORV_VERSION_MAJOR;
constexpr int kVersionMinor = KORV_VERSION_MINOR;
constexpr int kVersionRevision = KORV_VERSION_PATCH;

// The dialog's size in twips; kWidth also sets the etched rule's width, so the rule spans the
// whole dialog.
constexpr int kWidth = 6120;
constexpr int kHeight = 3555;

// A text that wraps within its place, from the top left.
QLabel* Label(QWidget* parent, const char* name, int left, int top, int width, int height) {
    // The caption starts empty because Form_Load sets each label's text on every show.
    auto* label = korv::form::Caption(parent, QString(), left, top, width, height);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

// The application's icon, or a plain badge when it has none.
QPixmap ProgramIcon(int size) {
    // An icon set on the application wins; only when none is set is the badge drawn.
    const QIcon icon = QApplication::windowIcon();
    if (!icon.isNull())
        return icon.pixmap(size, size);
    QPixmap badge(size, size);
    badge.fill(Qt::transparent);
    QPainter painter(&badge);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0x00, 0x00, 0x80));
    painter.setPen(Qt::NoPen);
    // The rectangle is inset one pixel on each side so that the antialiased rounded edge is not
    // clipped.
    painter.drawRoundedRect(badge.rect().adjusted(1, 1, -1, -1), 5, 5);
    QFont font = painter.font();
    font.setBold(true);
    // The letter is two thirds of the badge, by integer division: a 32-pixel badge gets a 21-pixel
    // letter.
    font.setPixelSize(size * 2 / 3);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(badge.rect(), Qt::AlignCenter, QStringLiteral("K"));
    return badge;
}

// An etched rule: a grey line over a white one.
void EtchedRule(QWidget* parent, int top) {
    auto* grey = new QFrame(parent);
    grey->setAutoFillBackground(true);
    grey->setPalette(QPalette(QColor(0x80, 0x80, 0x80)));
    // A one-pixel grey line with a two-pixel white line directly under it (top + 1) gives the
    // etched look.
    grey->setGeometry(0, TwipsToPixels(top), TwipsToPixels(kWidth), 1);
    auto* white = new QFrame(parent);
    white->setAutoFillBackground(true);
    white->setPalette(QPalette(Qt::white));
    white->setGeometry(0, TwipsToPixels(top) + 1, TwipsToPixels(kWidth), 2);
}

// Every button is the same big size at left 4680; only its top differs.
PelButtons::CstmBtn* Button(QWidget* parent, const char* name, const char* caption, int top) {
    return korv::form::Button(parent, QString::fromLatin1(name), QString::fromLatin1(caption),
                              PelButtons::btnSizeBig, 4680, top);
}

} // namespace

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    korv::form::MakeFixedDialog(*this, kWidth, kHeight);

    // The pixmap is scaled to the label's own 480 twips, so the icon fills its square.
    picIcon = Label(this, "picIcon", 240, 120, 480, 480);
    picIcon->setPixmap(ProgramIcon(TwipsToPixels(480)));
    picIcon->setAccessibleName(QStringLiteral("Program icon"));

    lblCompanyName = Label(this, "lblCompanyName", 960, 120, 5085, 330);
    QFont companyFont(QStringLiteral("MS Sans Serif"));
    companyFont.setPointSizeF(9.75);
    companyFont.setBold(true);
    lblCompanyName->setFont(companyFont);

    lblTitle = Label(this, "lblTitle", 960, 600, 5085, 720);
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPointSizeF(8.25);
    lblTitle->setFont(titleFont);

    lblVersion = Label(this, "lblVersion", 960, 1680, 5085, 255);
    lblDisclaimer = Label(this, "lblDisclaimer", 255, 2625, 4140, 780);
    EtchedRule(this, 2445);

    cmdOK = Button(this, "cmdOK", "OK", 2640);
    cmdSysInfo = Button(this, "cmdSysInfo", "&System Info...", 3120);
    PelButtons::OnClick(cmdOK, this, &frmAbout::cmdOK_Click);
    PelButtons::OnClick(cmdSysInfo, this, &frmAbout::StartSysInfo);
}

QString frmAbout::VersionText(int major, int minor, int revision) {
    return QStringLiteral("Version %1.%2.%3").arg(major).arg(minor).arg(revision);
}

// Form_Load runs before the base show on every showing, so placement, texts and OK's focus are set
// again each time.
void frmAbout::showEvent(QShowEvent* event) {
    Form_Load();
    QDialog::showEvent(event);
}

void frmAbout::Form_Load() {
    korv::PlaceWindow(*this, korv::Placement::AboutBox);
    setWindowTitle(QStringLiteral("About ") + korv::ApplicationTitle());
    lblCompanyName->setText(kCompanyName);
    lblTitle->setText(korv::ApplicationTitle().trimmed() + QStringLiteral("\u2122\n\n") +
                      QStringLiteral("Copyright \u00A9 ") + kCompanyName +
                      QStringLiteral(". All rights reserved."));
    lblVersion->setText(VersionText(kVersionMajor, kVersionMinor, kVersionRevision));
    lblDisclaimer->setText(QStringLiteral(
        "Warning: this program is protected by copyright law. Copying it or passing it on, "
        "whole or in part, without the maker's permission may lead to civil and criminal "
        "penalties."));
    cmdOK->setFocus();
}

void frmAbout::cmdOK_Click() {
    accept();
}

// The system information is a view of the program's own; no other program is started.
void frmAbout::StartSysInfo() {
    // The view is a child of this box on the stack; ShowModal returns when it closes, and it is
    // destroyed as the try block ends. Only std::exception is caught.
    try {
        SystemInformation view(this);
        ShowModal(view, this);
    } catch (const std::exception&) {
        korv::ShowMessage(QStringLiteral("System Information Is Unavailable At This Time"));
    }
}

void frmAbout::keyPressEvent(QKeyEvent* event) {
    // Escape is accepted and dropped so that QDialog does not reject the box.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
