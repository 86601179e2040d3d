// Every reader of text answers every question a screen reader asks (text at, before and after any
// offset, by character, word, sentence, paragraph and line) at once, for any text, and answers as
// the toolkit's own reader of that control does wherever that one answers: a box and a label as
// the toolkit's reader of a box, a block of lines as its block reader, attributes and states
// included. The toolkit's answers are taken first, before the programs' readers are installed,
// each in a child process that is ended when it does not answer: the toolkit's reader of a box
// searches for ever for a word or a sentence at a text's end, or for a word at the start of a
// text that opens with a blank, a quote or a sign.
#include "AccessibleControls.h"
#include "QStringPrinting.h"
#include "ReaderQuestions.h"
#include "TextBox.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextBrowser>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

enum class Kind { Box, Block, Label };

const char* NameOf(Kind kind) {
    switch (kind) {
    case Kind::Box:
        return "box";
    case Kind::Block:
        return "block";
    case Kind::Label:
        return "label";
    }
    return "";
}

// Texts as the screens show them: none, blanks only, a leading blank, quote or sign, a sentence
// and a second line, lines with an empty one between, a trailing blank.
const QStringList kTexts = {
    "",
    " ",
    "   ",
    " 12",
    "\"Quoted\" text",
    "'a' b",
    "-5",
    "+1.5%",
    "%",
    "12 ",
    "Lee, Ann",
    "Hello world. Second one.\nNew line",
    " Ann Lee\n1 Main St\n\nSpringfield\n",
    "x.  Y? z",
    "2026",
};

// A label shows its text without its surrounding blanks.
bool LabelShows(const QString& text) {
    return text == text.trimmed();
}

std::unique_ptr<QWidget> Control(Kind kind, const QString& text) {
    std::unique_ptr<QWidget> control;
    switch (kind) {
    case Kind::Box:
        control = std::make_unique<TextBox>();
        static_cast<TextBox*>(control.get())->setText(text);
        break;
    case Kind::Block:
        control = std::make_unique<QPlainTextEdit>(text);
        break;
    case Kind::Label:
        control = std::make_unique<QLabel>(text);
        break;
    }
    control->resize(400, 160);
    control->show();
    return control;
}

using Key = std::pair<Kind, QString>;
struct ToolkitReading {
    std::vector<std::optional<Reply>> replies; // by question; none where it did not answer
    QString attributes;                        // a block's, at each offset, one a line
    bool editableWhenReadOnly = false;
};
std::map<Key, ToolkitReading> toolkit;

QByteArray Encoded(const Reply& reply) {
    return QByteArray::number(reply.start) + ' ' + QByteArray::number(reply.end) + ' ' +
           reply.text.toUtf8().toBase64() + '\n';
}

Reply Decoded(const QByteArray& line) {
    const QList<QByteArray> parts = line.trimmed().split(' ');
    Reply reply;
    reply.start = parts.value(0).toInt();
    reply.end = parts.value(1).toInt();
    reply.text = QString::fromUtf8(QByteArray::fromBase64(parts.value(2)));
    return reply;
}

// Reads one line from the child, waiting at most `limitMs`; false when none came.
bool ReadLine(int fd, QByteArray& buffer, QByteArray& line, int limitMs) {
    for (;;) {
        if (const qsizetype end = buffer.indexOf('\n'); end >= 0) {
            line = buffer.left(end + 1);
            buffer.remove(0, end + 1);
            return true;
        }
        pollfd wait{fd, POLLIN, 0};
        if (poll(&wait, 1, limitMs) <= 0)
            return false;
        char chunk[4096];
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got <= 0)
            return false;
        buffer.append(chunk, got);
    }
}

// Asks the toolkit's reader the questions from `first` on in a child process, which writes each
// answer as it comes; returns the index of the first question left unanswered, or the count.
std::size_t AskInChild(QAccessibleTextInterface& reader, const std::vector<Question>& questions,
                       std::size_t first, std::vector<std::optional<Reply>>& replies) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return questions.size();
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        for (std::size_t i = first; i < questions.size(); ++i) {
            const QByteArray line = Encoded(Ask(reader, questions[i]));
            if (write(pipeEnds[1], line.constData(), line.size()) != line.size())
                _exit(1);
        }
        _exit(0);
    }
    close(pipeEnds[1]);
    QByteArray buffer;
    QByteArray line;
    std::size_t i = first;
    for (; i < questions.size() && ReadLine(pipeEnds[0], buffer, line, 250); ++i)
        replies[i] = Decoded(line);
    close(pipeEnds[0]);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return i;
}

// The toolkit's block reader's attributes at each offset: "start end attributes" a line.
QString AttributesAtEachOffset(QAccessibleTextInterface& reader, int length) {
    QString all;
    for (int offset = -2; offset <= length + 1; ++offset) {
        int start = -9;
        int end = -9;
        const QString attributes = reader.attributes(offset, &start, &end);
        all += QStringLiteral("%1: %2 %3 %4\n").arg(offset).arg(start).arg(end).arg(attributes);
    }
    return all;
}

// The toolkit's answers for a box and a block of each text; a label has no reader of the
// toolkit's and is held to its reader of a box.
void ReadAsTheToolkitDoes() {
    for (const Kind kind : {Kind::Box, Kind::Block})
        for (const QString& text : kTexts) {
            const auto control = Control(kind, text);
            QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(control.get());
            QAccessibleTextInterface* textReader = reader->textInterface();
            const std::vector<Question> questions = EveryQuestion(static_cast<int>(text.size()));
            ToolkitReading& reading = toolkit[{kind, text}];
            reading.replies.assign(questions.size(), std::nullopt);
            for (std::size_t next = 0; next < questions.size();)
                next = AskInChild(*textReader, questions, next, reading.replies) + 1;
            if (kind == Kind::Block)
                reading.attributes =
                    AttributesAtEachOffset(*textReader, static_cast<int>(text.size()));
            if (auto* box = qobject_cast<QLineEdit*>(control.get()))
                box->setReadOnly(true);
            else
                static_cast<QPlainTextEdit*>(control.get())->setReadOnly(true);
            reading.editableWhenReadOnly = reader->state().editable;
        }
}

// Each answer of the reader that is not the toolkit's, and each of its answers where the toolkit
// gave none that is no piece of the text. Without a cursor, -2 is not asked.
QStringList DifferencesOf(QAccessibleInterface& reader, const QString& name,
                          const ToolkitReading& theirs, bool hasCursor) {
    QAccessibleTextInterface* ours = reader.textInterface();
    if (!ours)
        return {name + QStringLiteral(": no text reader")};
    const std::vector<Question> questions = EveryQuestion(ours->characterCount());
    QStringList differences;
    AnswerWatch watch;
    for (std::size_t i = 0; i < questions.size(); ++i) {
        if (!hasCursor && questions[i].offset == -2)
            continue;
        const Reply reply = watch.Ask(*ours, questions[i], name);
        std::optional<Reply> expected = theirs.replies[i];
        // Nothing comes before where the toolkit's reader gives a start of -1: no piece.
        if (expected && expected->start == -1 && expected->end >= 0)
            expected = Reply{QString(), -1, -1};
        if (expected && reply != *expected)
            differences << name + QStringLiteral(" ") + Describe(questions[i]) +
                               QStringLiteral(": ") + Describe(reply) +
                               QStringLiteral(", the toolkit's ") + Describe(*expected);
    }
    differences << AnswersThatAreNoPiece(reader, name);
    return differences;
}

QStringList Differences(Kind kind, const QString& text) {
    const auto control = Control(kind, text);
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(control.get());
    return DifferencesOf(*reader, QStringLiteral("%1 \"%2\"").arg(NameOf(kind), text),
                         toolkit.at({kind == Kind::Block ? Kind::Block : Kind::Box, text}),
                         kind != Kind::Label);
}

TEST(TextReaders, AnswerEveryQuestionAtOnceAsTheToolkitsReaderDoes) {
    QStringList differences;
    for (const Kind kind : {Kind::Box, Kind::Block, Kind::Label})
        for (const QString& text : kTexts)
            if (kind != Kind::Label || LabelShows(text))
                differences << Differences(kind, text);
    EXPECT_EQ(differences, QStringList());
}

// Where the toolkit's reader of a box never answers, ours gives the piece the search would have
// found, stopped at the text's edge: the blank, quote or sign a text opens with, and nothing at
// its end.
TEST(TextReaders, AWordAtAnEdgeIsThePieceThere) {
    struct Case {
        const char* text;
        QAccessible::TextBoundaryType boundary;
        int offset;
        Reply expected;
    };
    const Case cases[] = {
        {" 12", QAccessible::WordBoundary, 0, {" ", 0, 1}},
        {"\"Quoted\" text", QAccessible::WordBoundary, 0, {"\"", 0, 1}},
        {"-5", QAccessible::WordBoundary, 0, {"-", 0, 1}},
        {"   ", QAccessible::WordBoundary, 0, {"   ", 0, 3}},
        {"Lee, Ann", QAccessible::WordBoundary, -1, {"", 8, 8}},
        {"12 ", QAccessible::WordBoundary, 3, {" ", 2, 3}},
        {"Lee, Ann", QAccessible::SentenceBoundary, 8, {"", 8, 8}},
    };
    AnswerWatch watch;
    for (const Case& c : cases)
        for (const Kind kind : {Kind::Box, Kind::Label}) {
            if (kind == Kind::Label && !LabelShows(c.text))
                continue;
            const auto control = Control(kind, c.text);
            QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(control.get());
            EXPECT_EQ(
                watch.Ask(*reader->textInterface(), {Side::At, c.boundary, c.offset}, NameOf(kind)),
                c.expected)
                << NameOf(kind) << " \"" << c.text << "\" " << c.offset;
        }
}

// Every reader of text the program makes, over a text it shows.
struct ReaderOf {
    const char* name;
    std::function<std::unique_ptr<QWidget>(const QString&)> make;
};

template <class Control> std::unique_ptr<QWidget> Shown(std::unique_ptr<Control> control) {
    control->resize(400, 160);
    control->show();
    return control;
}

// A list is read as a list inside a window; on its own it would be a window.
std::unique_ptr<QWidget> ListInAWindow(const std::function<void(QComboBox&)>& fill) {
    auto window = std::make_unique<QWidget>();
    auto* list = new QComboBox(window.get());
    fill(*list);
    list->setObjectName("read");
    list->resize(300, 30);
    window->resize(400, 160);
    window->show();
    return window;
}

QWidget* ReadControl(QWidget& shown) {
    auto* inside = shown.findChild<QWidget*>("read");
    return inside ? inside : &shown;
}

const ReaderOf kEveryReader[] = {
    {"box", [](const QString& text) { return Control(Kind::Box, text); }},
    {"password box",
     [](const QString& text) {
         auto box = Control(Kind::Box, text);
         static_cast<QLineEdit*>(box.get())->setEchoMode(QLineEdit::Password);
         return box;
     }},
    {"block", [](const QString& text) { return Control(Kind::Block, text); }},
    {"rich block", [](const QString& text) { return Shown(std::make_unique<QTextEdit>(text)); }},
    {"browser",
     [](const QString& text) {
         auto browser = std::make_unique<QTextBrowser>();
         browser->setPlainText(text);
         return Shown(std::move(browser));
     }},
    {"label", [](const QString& text) { return Control(Kind::Label, text); }},
    {"list",
     [](const QString& text) {
         return ListInAWindow([&](QComboBox& list) { list.addItem(text); });
     }},
    {"editable list",
     [](const QString& text) {
         return ListInAWindow([&](QComboBox& list) {
             list.setEditable(true);
             list.setEditText(text);
         });
     }},
    {"spin box",
     [](const QString& text) {
         auto spin = std::make_unique<QSpinBox>();
         spin->setRange(-99999, 99999);
         spin->setValue(text.toInt());
         return Shown(std::move(spin));
     }},
};

// The run of attributes a screen reader asks for at an offset holds that offset: it starts at
// or before it and ends after it, or at it where it is the text's end. A screen reader reads a
// box by its runs, so an empty run drops what it leaves out.
TEST(TextReaders, EveryAttributeRunHoldsTheOffsetAsked) {
    QStringList wrong;
    for (const ReaderOf& kind : kEveryReader)
        for (const QString& text : kTexts) {
            const auto control = kind.make(text);
            QAccessibleTextInterface* reader =
                QAccessible::queryAccessibleInterface(ReadControl(*control))->textInterface();
            if (!reader) {
                wrong << QStringLiteral("%1: no text reader").arg(kind.name);
                continue;
            }
            const int count = reader->characterCount();
            for (int offset = 0; offset <= count; ++offset) {
                int start = -9;
                int end = -9;
                reader->attributes(offset, &start, &end);
                const bool holds =
                    start >= 0 && start <= offset && (offset < end || end == count) && end <= count;
                if (!holds)
                    wrong << QStringLiteral("%1 \"%2\" at %3: (%4,%5)")
                                 .arg(QLatin1String(kind.name), reader->text(0, count))
                                 .arg(offset)
                                 .arg(start)
                                 .arg(end);
            }
        }
    EXPECT_EQ(wrong, QStringList());
}

// Where a control's drawing has ink, in its own coordinates: the pixels that differ from its
// top-left corner.
QRect InkOf(QWidget& control) {
    const QImage picture = control.grab().toImage();
    const QRgb ground = picture.pixel(0, 0);
    QRect ink;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != ground)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// Every character of a label's or a list's text has its place where it is drawn, as flat review
// finds text on the screen: each place lies in the control and the places together cover the
// text's ink, in reading order on each line.
TEST(TextReaders, EveryShownCharacterHasItsPlaceWhereItIsDrawn) {
    struct Case {
        const char* what;
        std::function<std::unique_ptr<QWidget>()> make;
    };
    const auto label = [](const char* text, Qt::Alignment alignment) {
        return [=] {
            auto shown = std::make_unique<QLabel>(QString::fromUtf8(text));
            shown->setAlignment(alignment);
            shown->resize(240, 60);
            shown->show();
            return std::unique_ptr<QWidget>(std::move(shown));
        };
    };
    const Case cases[] = {
        {"a figure at the right", label("324.75 ", Qt::AlignRight | Qt::AlignVCenter)},
        {"a caption at the left", label("Balance", Qt::AlignLeft | Qt::AlignTop)},
        {"two lines centred", label("Total\n12.50", Qt::AlignCenter)},
        {"a list's entry",
         [] { return ListInAWindow([](QComboBox& list) { list.addItem("Credit Card"); }); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto shown = c.make();
        QWidget* control = ReadControl(*shown);
        QAccessibleTextInterface* reader =
            QAccessible::queryAccessibleInterface(control)->textInterface();
        ASSERT_NE(reader, nullptr);
        const QPoint origin = control->mapToGlobal(QPoint(0, 0));
        QRect places;
        QRect previous;
        for (int offset = 0; offset < reader->characterCount(); ++offset) {
            const QRect place = reader->characterRect(offset).translated(-origin);
            const bool drawn = !reader->text(offset, offset + 1).trimmed().isEmpty();
            // A line's end has its place on its line, but no width.
            EXPECT_GT(place.height(), 0) << offset;
            EXPECT_TRUE(!drawn || place.width() > 0) << offset;
            EXPECT_TRUE(control->rect().contains(place.adjusted(0, 0, 1, 0))) << offset;
            if (!previous.isNull() && place.top() == previous.top()) {
                EXPECT_GE(place.left(), previous.left()) << offset;
            }
            if (drawn)
                places |= place;
            previous = place;
        }
        const QRect ink = InkOf(*control);
        // A list's arrow is ink of no character.
        const QRect inkOfText = qobject_cast<QComboBox*>(control)
                                    ? ink.intersected(places.adjusted(-2, -2, 2, 2))
                                    : ink;
        EXPECT_TRUE(places.adjusted(-2, -2, 2, 2).contains(inkOfText))
            << "ink " << inkOfText.x() << "," << inkOfText.y() << " " << inkOfText.width() << "x"
            << inkOfText.height() << ", places " << places.x() << "," << places.y() << " "
            << places.width() << "x" << places.height();
        EXPECT_LT(places.width(), inkOfText.width() + 12);
    }
}

// The calendar's year is a spin box: its figure is its value, set through the reader within its
// range, and its text is read as a box's, every question answered.
TEST(TextReaders, ASpinBoxIsReadAsItsBox) {
    QSpinBox spin;
    spin.setRange(1, 9999);
    spin.setValue(2026);
    spin.show();
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&spin);
    EXPECT_EQ(reader->role(), QAccessible::SpinBox);
    EXPECT_EQ(reader->text(QAccessible::Value), "2026");
    EXPECT_EQ(DifferencesOf(*reader, "spin box", toolkit.at({Kind::Box, "2026"}), false),
              QStringList());
    ASSERT_NE(reader->valueInterface(), nullptr);
    EXPECT_EQ(reader->valueInterface()->currentValue(), 2026);
    reader->valueInterface()->setCurrentValue(2027);
    EXPECT_EQ(spin.value(), 2027);
}

// A block tells its text's attributes (font, weight, style, position, alignment) over the run
// that shares them, as the toolkit's block reader does; a box read-only is still an editable
// text, as the toolkit reads it, and a block read-only is not. An empty block, where the
// toolkit's reader gives no run at all, is held to the run that holds its offset instead.
TEST(TextReaders, KeepTheAttributesAndStatesTheToolkitGave) {
    for (const QString& text : kTexts) {
        const auto block = Control(Kind::Block, text);
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(block.get());
        if (!text.isEmpty()) {
            EXPECT_EQ(
                AttributesAtEachOffset(*reader->textInterface(), static_cast<int>(text.size())),
                toolkit.at({Kind::Block, text}).attributes)
                << "block \"" << text.toStdString() << "\"";
        }
        static_cast<QPlainTextEdit*>(block.get())->setReadOnly(true);
        EXPECT_EQ(reader->state().editable, toolkit.at({Kind::Block, text}).editableWhenReadOnly);

        const auto box = Control(Kind::Box, text);
        static_cast<QLineEdit*>(box.get())->setReadOnly(true);
        QAccessibleInterface* boxReader = QAccessible::queryAccessibleInterface(box.get());
        EXPECT_TRUE(boxReader->state().readOnly);
        EXPECT_EQ(boxReader->state().editable, toolkit.at({Kind::Box, text}).editableWhenReadOnly);
    }
}

} // namespace

// The toolkit's answers are taken before the programs' readers are installed, which are then
// asked the same.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The toolkit's block reader warns of every offset outside the text it is asked about.
    const QtMessageHandler shown =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    ReadAsTheToolkitDoes();
    qInstallMessageHandler(shown);
    korv::InstallAccessibleControls();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
