#include "ColumnLayout.h"

#include "PrintColumns.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace preview {
namespace {

// What a letter, with the marks on it, is to the layout: the reading direction it has of its
// own, or the part it takes in a number.
enum class Kind { Blank, Wide, LeftToRight, RightToLeft, Digit, Terminator, Separator, Other };

// A letter with the marks on it, and the columns it takes as the lines were padded.
struct Cluster {
    qsizetype from = 0;
    qsizetype to = 0;
    int column = 0;
    int columns = 0;
    Kind kind = Kind::Other;

    int End() const { return column + columns; }
};

Kind KindOf(char32_t letter, int columns, qsizetype units) {
    if (letter == u' ' && units == 1)
        return Kind::Blank;
    // A wide letter keeps its two columns whatever is around it.
    if (columns == 2)
        return Kind::Wide;
    switch (QChar::direction(letter)) {
    case QChar::DirL:
        return Kind::LeftToRight;
    case QChar::DirR:
    case QChar::DirAL:
        return Kind::RightToLeft;
    case QChar::DirEN:
    case QChar::DirAN:
        return Kind::Digit;
    case QChar::DirET:
        return Kind::Terminator;
    case QChar::DirES:
    case QChar::DirCS:
        return Kind::Separator;
    default:
        return Kind::Other;
    }
}

std::vector<Cluster> Clusters(QStringView text) {
    std::vector<Cluster> clusters;
    int column = 0;
    for (qsizetype at = 0; at < text.size();) {
        Cluster cluster;
        cluster.from = at;
        const char32_t letter = NextCharacter(text, at);
        at = AfterMarks(text, at);
        cluster.to = at;
        cluster.column = column;
        cluster.columns = PrintColumns(letter);
        cluster.kind = KindOf(letter, cluster.columns, at - cluster.from);
        column = cluster.End();
        clusters.push_back(cluster);
    }
    return clusters;
}

// Clusters [first, last) drawn whole in one direction, on the columns from column on.
struct Piece {
    size_t first = 0;
    size_t last = 0;
    int column = 0;
    bool rightToLeft = false;
};

// The end of a number that starts at cluster at ("12", "$12.50", "3%"), or at when none does.
size_t NumberEnd(const std::vector<Cluster>& clusters, size_t at, size_t end) {
    size_t next = at;
    while (next < end && clusters[next].kind == Kind::Terminator)
        ++next;
    if (next == end || clusters[next].kind != Kind::Digit)
        return at;
    for (++next; next < end;) {
        const Kind kind = clusters[next].kind;
        if (kind == Kind::Digit || kind == Kind::Terminator)
            ++next;
        else if (kind == Kind::Separator && next + 1 < end &&
                 clusters[next + 1].kind == Kind::Digit)
            next += 2;
        else
            break;
    }
    return next;
}

// True for what ends a stretch of right-to-left words: a blank between words, or a letter that
// reads left to right of its own.
bool EndsAWord(Kind kind) {
    return kind == Kind::Blank || kind == Kind::LeftToRight || kind == Kind::Wide;
}

// Where the next stretch of right-to-left words from cluster at starts: at the start of the word
// of its first right-to-left letter, so that a bracket or a number just before that letter reads
// with it.
size_t NextStretch(const std::vector<Cluster>& clusters, size_t at) {
    size_t first = at;
    while (first < clusters.size() && clusters[first].kind != Kind::RightToLeft)
        ++first;
    while (first > at && first < clusters.size() && !EndsAWord(clusters[first - 1].kind))
        --first;
    return first;
}

// The words and wide letters of clusters [at, end), each a piece on its own columns.
void AddLeftToRight(const std::vector<Cluster>& clusters, size_t at, size_t end,
                    std::vector<Piece>& pieces) {
    while (at < end) {
        const Kind kind = clusters[at].kind;
        size_t after = at + 1;
        if (kind != Kind::Blank && kind != Kind::Wide)
            while (after < end && clusters[after].kind != Kind::Blank &&
                   clusters[after].kind != Kind::Wide)
                ++after;
        if (kind != Kind::Blank)
            pieces.push_back({at, after, clusters[at].column, false});
        at = after;
    }
}

// The stretch of right-to-left words that starts at cluster first: up to the end of the word of
// its last right-to-left letter before a left-to-right or wide one. Its words are drawn right to
// left as one piece, the numbers among them left to right as pieces of their own, the pieces in
// mirrored order in the stretch's columns as a right-to-left line orders them. Gives the cluster
// after the stretch.
size_t AddRightToLeftStretch(const std::vector<Cluster>& clusters, size_t first,
                             std::vector<Piece>& pieces) {
    size_t last = first;
    for (size_t at = first; at < clusters.size(); ++at) {
        const Kind kind = clusters[at].kind;
        if (kind == Kind::LeftToRight || kind == Kind::Wide)
            break;
        if (kind == Kind::RightToLeft)
            last = at;
    }
    while (last + 1 < clusters.size() && !EndsAWord(clusters[last + 1].kind))
        ++last;
    const size_t end = last + 1;
    const int mirror = clusters[first].column + clusters[last].End();
    for (size_t at = first; at < end;) {
        size_t after = NumberEnd(clusters, at, end);
        const bool number = after > at;
        if (!number)
            for (after = at + 1; after < end && NumberEnd(clusters, after, end) == after;)
                ++after;
        pieces.push_back({at, after, mirror - clusters[after - 1].End(), !number});
        at = after;
    }
    return end;
}

std::vector<Piece> Pieces(const std::vector<Cluster>& clusters) {
    std::vector<Piece> pieces;
    for (size_t at = 0; at < clusters.size();) {
        const size_t stretch = NextStretch(clusters, at);
        AddLeftToRight(clusters, at, stretch, pieces);
        at = stretch < clusters.size() ? AddRightToLeftStretch(clusters, stretch, pieces) : stretch;
    }
    return pieces;
}

} // namespace

// A run drawn whole by the toolkit; a point x of its layout is drawn at origin + scale * x from
// the text's left end.
struct ColumnLayout::Run {
    qsizetype from = 0;
    qsizetype to = 0;
    std::unique_ptr<QTextLayout> layout;
    double origin = 0;
    double scale = 1;
    double natural = 0;

    QTextLine Line() const { return layout->lineAt(0); }
    double At(double x) const { return origin + scale * x; }
};

ColumnLayout::ColumnLayout(const QString& text, const QFont& font, QPaintDevice* device)
    : m_text(text), m_font(font), m_device(device) {
    m_column = QFontMetricsF(font, device).horizontalAdvance(u' ');
    if (IsPlainReportText(text)) {
        if (!text.isEmpty()) {
            AddRun(0, text.size(), 0, 0, false);
            m_width = m_runs.front().natural;
        }
        return;
    }
    const std::vector<Cluster> clusters = Clusters(text);
    m_columns.resize(size_t(text.size()));
    for (const Cluster& cluster : clusters)
        std::fill(m_columns.begin() + cluster.from, m_columns.begin() + cluster.to,
                  Span{cluster.column * m_column, cluster.End() * m_column});
    for (const Piece& piece : Pieces(clusters)) {
        const Cluster& first = clusters[piece.first];
        const Cluster& last = clusters[piece.last - 1];
        AddRun(first.from, last.to, piece.column * m_column, (last.End() - first.column) * m_column,
               piece.rightToLeft);
    }
    m_width = clusters.empty() ? 0 : clusters.back().End() * m_column;
}

ColumnLayout::~ColumnLayout() = default;

// Lays a run out and fits it to its columns: width 0 keeps the run's own advance.
void ColumnLayout::AddRun(qsizetype from, qsizetype to, double left, double width,
                          bool rightToLeft) {
    Run run;
    run.from = from;
    run.to = to;
    run.layout = std::make_unique<QTextLayout>(m_text.mid(from, to - from), m_font, m_device);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    run.layout->setTextOption(option);
    run.layout->beginLayout();
    run.layout->createLine();
    run.layout->endLayout();
    // The run's ends, by the cursor, which leaves out what a mark of another font hangs over.
    const double start = run.Line().cursorToX(0);
    const double end = run.Line().cursorToX(int(to - from));
    run.natural = std::abs(end - start);
    if (width > 0 && run.natural > width)
        run.scale = width / run.natural;
    else if (width > 0)
        left += (width - run.natural) / 2;
    run.origin = left - run.scale * std::min(start, end);
    m_runs.push_back(std::move(run));
}

void ColumnLayout::Paint(QPainter& painter, QPointF leftBaseline) const {
    for (const Run& run : m_runs) {
        const QPointF topLeft(leftBaseline.x() + run.origin,
                              leftBaseline.y() - run.Line().ascent());
        if (run.scale == 1) {
            run.layout->draw(&painter, topLeft);
            continue;
        }
        painter.save();
        painter.translate(topLeft);
        painter.scale(run.scale, 1);
        run.layout->draw(&painter, QPointF());
        painter.restore();
    }
}

std::vector<ColumnLayout::Span> ColumnLayout::Spans() const {
    std::vector<Span> spans = m_columns;
    spans.resize(size_t(m_text.size()));
    for (const Run& run : m_runs) {
        const QTextLine line = run.Line();
        for (qsizetype at = run.from; at < run.to;) {
            const qsizetype from = at;
            NextCharacter(m_text, at);
            at = AfterMarks(m_text, at);
            const double a = run.At(line.cursorToX(int(from - run.from)));
            const double b = run.At(line.cursorToX(int(at - run.from)));
            std::fill(spans.begin() + from, spans.begin() + at,
                      Span{std::min(a, b), std::max(a, b)});
        }
    }
    return spans;
}

} // namespace preview
