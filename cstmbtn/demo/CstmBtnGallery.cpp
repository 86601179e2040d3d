// Shows every face of the button in each of its three sizes, taken from real buttons driven by
// the events a person would cause, and a row of live buttons to try by hand.
// Usage: CstmBtnGallery [--save picture.png]

#include "ClickKeys.h"
#include "CstmBtn.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>

#include <array>
#include <cstdio>

using namespace PelButtons;

namespace {

// One column of the face grid: the button size it shows, its heading, and the caption its sample
// buttons carry.
struct SizeColumn {
    enumBtnSize size;
    const char* heading;
    const char* caption;
};

constexpr std::array<SizeColumn, 3> kSizes = {{
    {btnSizeSmall, "Small", "Cancel"},
    {btnSizeBig, "Big", "Add Item..."},
    {btnSizeLong, "Long", "Record PO Received..."},
}};

// These are the grid rows in order; the text is each row's heading.
constexpr std::array<std::pair<BtnFace, const char*>, 5> kFaces = {{
    {BtnFace::Empty, "Normal"},
    {BtnFace::Focus, "Focus"},
    {BtnFace::Hover, "Hover"},
    {BtnFace::Down, "Pressed"},
    {BtnFace::Disabled, "Disabled"},
}};

void Send(QWidget* target, QEvent* event) {
    QApplication::sendEvent(target, event);
}

// Brings a button to a face with the same events the pointer and the keyboard would send.
void DriveTo(CstmBtn& button, BtnFace face) {
    // The events aim at the button's centre, in local coordinates and through mapToGlobal in
    // screen ones, so the press lands inside the button.
    const QPointF centre = QRectF(button.rect()).center();
    QEnterEvent enter(centre, centre, button.mapToGlobal(centre));
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    QMouseEvent press(QEvent::MouseButtonPress, centre, button.mapToGlobal(centre), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // Each case sends only the events of its own face to a fresh button. Down sends the enter
    // first, so the press follows a hover as a real pointer's would. Empty sends nothing.
    switch (face) {
    case BtnFace::Empty:
        break;
    case BtnFace::Focus:
        Send(&button, &focusIn);
        break;
    case BtnFace::Hover:
        Send(&button, &enter);
        break;
    case BtnFace::Down:
        Send(&button, &enter);
        Send(&button, &press);
        break;
    case BtnFace::Disabled:
        button.SetEnabled(false);
        break;
    }
}

// Each picture comes from a new button without a parent that is built, driven and grabbed inside
// this call, so one face's events never carry into another's picture.
QPixmap FacePicture(const SizeColumn& column, BtnFace face) {
    CstmBtn button(nullptr, QStringLiteral("cmdSample"));
    button.SetCaption(QString::fromLatin1(column.caption));
    button.SetButtonSize(column.size);
    DriveTo(button, face);
    return button.grab();
}

QLabel* Heading(const QString& text) {
    auto* label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("font-weight: bold"));
    return label;
}

// Row 0 holds the size headings and column 0 the face headings, so face row r and size c sit at
// grid cell (r+1, c+1).
void AddFaceGrid(QGridLayout* grid) {
    for (int col = 0; col < static_cast<int>(kSizes.size()); ++col)
        grid->addWidget(Heading(QString::fromLatin1(kSizes[col].heading)), 0, col + 1);
    for (int row = 0; row < static_cast<int>(kFaces.size()); ++row) {
        grid->addWidget(Heading(QString::fromLatin1(kFaces[row].second)), row + 1, 0);
        for (int col = 0; col < static_cast<int>(kSizes.size()); ++col) {
            auto* picture = new QLabel;
            picture->setPixmap(FacePicture(kSizes[col], kFaces[row].first));
            grid->addWidget(picture, row + 1, col + 1);
        }
    }
}

void AddLiveRow(QGridLayout* grid, QLabel* status, QWidget* host) {
    // The live row comes right after the last face row: with five faces it is row 6.
    const int row = static_cast<int>(kFaces.size()) + 1;
    grid->addWidget(Heading(QStringLiteral("Try")), row, 0);
    for (int col = 0; col < static_cast<int>(kSizes.size()); ++col) {
        auto* button = new CstmBtn(host, QStringLiteral("cmdLive%1").arg(col));
        button->SetCaption(QString::fromLatin1(kSizes[col].caption));
        button->SetButtonSize(kSizes[col].size);
        // The caption is read back from the button and copied into the lambda, so the report shows
        // the text the button holds.
        const QString caption = button->Caption();
        const auto report = [status, caption] {
            status->setText(QStringLiteral("Clicked: %1").arg(caption));
        };
        // A mouse click and the keys forwarded by ForwardClickKeys both end in the same status
        // report.
        QObject::connect(button, &CstmBtn::Click, host, report);
        ForwardClickKeys(button, host, report);
        grid->addWidget(button, row, col + 1);
    }
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    // When "--save" is the last argument, value() gives an empty string, and the program runs by
    // hand as though no path were given.
    const qsizetype saveAt = arguments.indexOf(QStringLiteral("--save"));
    const QString savePath = saveAt >= 0 ? arguments.value(saveAt + 1) : QString();

    QWidget window;
    window.setWindowTitle(QStringLiteral("CstmBtn gallery"));
    auto* layout = new QVBoxLayout(&window);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(10);
    auto* status = new QLabel(QStringLiteral("Click a button in the last row, or Tab to it and "
                                             "press Space or Enter."));
    AddFaceGrid(grid);
    AddLiveRow(grid, status, &window);
    layout->addLayout(grid);
    layout->addWidget(status);
    window.show();

    if (savePath.isEmpty())
        return QApplication::exec();
    // With a path, the window is grabbed 200 ms after it is shown, which gives it time to lay out.
    // The process then exits with 0 when the picture was saved and 1 when it was not.
    QTimer::singleShot(200, &window, [&window, &savePath] {
        const bool saved = window.grab().save(savePath);
        std::fprintf(saved ? stdout : stderr, "%s %s\n", saved ? "Saved" : "Cannot save",
                     qPrintable(savePath));
        QApplication::exit(saved ? 0 : 1);
    });
    return QApplication::exec();
}
