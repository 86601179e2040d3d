#pragma once

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QString>
#include <QStringList>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

// The questions a screen reader asks a reader of text, and a watch that ends the test program
// with a message when one goes unanswered: a reader that searches for ever fails its test
// rather than holding the suite.

enum class Side { At, Before, After };

struct Question {
    Side side;
    QAccessible::TextBoundaryType boundary;
    int offset;
};

struct Reply {
    QString text;
    int start = -9;
    int end = -9;
    bool operator==(const Reply&) const = default;
};

inline QString Describe(const Question& question) {
    static const char* const sides[] = {"at", "before", "after"};
    static const char* const boundaries[] = {"char",      "word", "sentence",
                                             "paragraph", "line", "none"};
    return QStringLiteral("%1 %2 %3")
        .arg(QLatin1String(sides[static_cast<int>(question.side)]),
             QLatin1String(boundaries[question.boundary]))
        .arg(question.offset);
}

inline QString Describe(const Reply& reply) {
    return QStringLiteral("(%1,%2) \"%3\"").arg(reply.start).arg(reply.end).arg(reply.text);
}

// Every question of a text of `length` characters: at, before and after each offset from -2
// (the cursor's place) to one past the end, by character, word, sentence, paragraph and line.
inline std::vector<Question> EveryQuestion(int length) {
    std::vector<Question> questions;
    for (const Side side : {Side::At, Side::Before, Side::After})
        for (const auto boundary :
             {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
              QAccessible::ParagraphBoundary, QAccessible::LineBoundary})
            for (int offset = -2; offset <= length + 1; ++offset)
                questions.push_back({side, boundary, offset});
    return questions;
}

inline Reply Ask(QAccessibleTextInterface& reader, const Question& question) {
    Reply reply;
    switch (question.side) {
    case Side::At:
        reply.text =
            reader.textAtOffset(question.offset, question.boundary, &reply.start, &reply.end);
        break;
    case Side::Before:
        reply.text =
            reader.textBeforeOffset(question.offset, question.boundary, &reply.start, &reply.end);
        break;
    case Side::After:
        reply.text =
            reader.textAfterOffset(question.offset, question.boundary, &reply.start, &reply.end);
        break;
    }
    return reply;
}

// While armed, ends the program with the question's description when the call it watches has
// not returned in time.
class AnswerWatch {
public:
    explicit AnswerWatch(std::chrono::seconds limit = std::chrono::seconds(20))
        : m_limit(limit), m_thread([this] { Watch(); }) {}
    ~AnswerWatch() {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    AnswerWatch(const AnswerWatch&) = delete;
    AnswerWatch& operator=(const AnswerWatch&) = delete;

    // Asks the question, the watch armed meanwhile.
    Reply Ask(QAccessibleTextInterface& reader, const Question& question, const QString& of) {
        Arm(of + QStringLiteral(": ") + Describe(question));
        const Reply reply = ::Ask(reader, question);
        Disarm();
        return reply;
    }

private:
    void Arm(const QString& what) {
        {
            std::lock_guard lock(m_mutex);
            m_what = what.toStdString();
            m_deadline = std::chrono::steady_clock::now() + m_limit;
            m_armed = true;
        }
        m_wake.notify_all();
    }
    void Disarm() {
        std::lock_guard lock(m_mutex);
        m_armed = false;
    }
    void Watch() {
        std::unique_lock lock(m_mutex);
        while (!m_done) {
            if (!m_armed) {
                m_wake.wait(lock);
                continue;
            }
            if (m_wake.wait_until(lock, m_deadline) == std::cv_status::timeout && m_armed &&
                std::chrono::steady_clock::now() >= m_deadline) {
                std::fprintf(stderr, "FAILED: the reader did not answer within %lld s: %s\n",
                             static_cast<long long>(m_limit.count()), m_what.c_str());
                std::fflush(stderr);
                std::_Exit(1);
            }
        }
    }

    std::chrono::seconds m_limit;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::string m_what;
    std::chrono::steady_clock::time_point m_deadline;
    bool m_armed = false;
    bool m_done = false;
    std::thread m_thread;
};

// Asks a reader every question of its text, each under the watch, and gives the answers that
// are no piece of the text: a start and end within it (or -1 for both), the text between them.
inline QStringList AnswersThatAreNoPiece(QAccessibleInterface& reader, const QString& name) {
    QStringList wrong;
    QAccessibleTextInterface* text = reader.textInterface();
    if (!text)
        return {name + QStringLiteral(": no text reader")};
    const int length = text->characterCount();
    const QString whole = text->text(0, length);
    AnswerWatch watch;
    for (const Question& question : EveryQuestion(length)) {
        const Reply reply = watch.Ask(*text, question, name);
        const bool none = reply.start == -1 && reply.end == -1 && reply.text.isEmpty();
        const bool piece = reply.start >= 0 && reply.start <= reply.end && reply.end <= length &&
                           reply.text == whole.mid(reply.start, reply.end - reply.start);
        if (!none && !piece)
            wrong << name + QStringLiteral(" ") + Describe(question) + QStringLiteral(": ") +
                         Describe(reply);
    }
    return wrong;
}
