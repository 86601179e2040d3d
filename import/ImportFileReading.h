#pragma once

#include "TextRecordReader.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// How the wizard's pages read the input file. Lines end at CR LF, a lone LF or a lone CR, and a
// last line without an end counts too: the line count, the file view and the analysis share
// this rule. The test run and the preview read records as the import does, through the text
// layer's reader, so that what they show is what the import will write.
namespace import {

// Calls take(line) for each line of the file, decoded, without its end, until take returns
// false. The file is read in blocks: memory does not grow with the file. Throws db::Error when
// the file cannot be read.
void ForEachLine(const QString& path, const std::function<bool(const QString& line)>& take);

// What the analysis reports of a file.
struct FileAnalysis {
    qint64 records = 0; // lines
    qint64 longest = 0; // characters of the longest line
    QString delimiter;  // the delimiter found ("T" for Tab), "" when none
    QStringList parts;  // the fields of the last line split, parts(0) unused
    bool Fixed() const { return parts.size() - 1 == 1; }
};

// Reads the file line by line: every line is counted and measured, and lines 1 to 99 are split
// with SplitRecord under one delimiter the first of them fixes. An empty file
// gives 0 records and one empty field, as an empty line would.
FileAnalysis AnalyzeFile(const QString& path);

// Where the test run and the preview read: delimited records cut at delimiter, or fixed-length
// records of the widths; records that start before startLine are dropped.
struct RecordSource {
    QString path;
    bool fixed = false;
    QChar delimiter = u',';
    std::vector<int> widths;
    qint64 startLine = 1;
    int maxRecords = 100;
};

// The first records of the source, each with the file line it starts on. Only as much of the
// file is read as those records need. A record the reader cannot cut (a quoted field with no
// end) ends the list and its description goes to failure.
std::vector<db::TextRecord> FirstRecords(const RecordSource& source, QString& failure);

} // namespace import
