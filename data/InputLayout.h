#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

// One input field of a text file as the text import wizard describes it.
struct InputField {
    QString Name;     // the wizard's own name for the field
    QString Value;    // the wizard's working value
    QString Format;   // the wizard's working format
    qint16 Width = 0; // characters of a fixed-length field; fields lie end to end from column 1
    // "<Not Assigned>", or the target fields that receive the value, joined by "," without
    // blanks.
    QString MapTo;
};

inline const QString kNotAssigned = QStringLiteral("<Not Assigned>");

// The text import wizard's description of its input file, handed whole to the import.
struct InputLayout {
    qint16 NumFields = 0; // entries 0 to NumFields - 1 of Fields are in use
    QString RecType;      // "FIXED" for fixed-length records; "VARIABLE" or "" for delimited
    QString Delim;        // the delimiter character; "T" stands for Tab
    std::vector<InputField> Fields;
};
