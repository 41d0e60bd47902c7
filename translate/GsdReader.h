#pragma once
// Reading GSD text: logical lines, keywords, values, value lists and the
// type line of a parameter definition. The GSD translator holds no parse
// tree; every pass re-reads the file through these functions.

#include <QString>
#include <QStringList>

class CTranslateGSDFile;

// Kinds that ParseGsdValueList reports.
enum : int {
    GSD_VALUES_RANGE = 1,  // two values: lower and upper bound
    GSD_VALUES_LIST = 2,
};

// The next logical line: continuation lines joined, comment removed.
QString ReadLogicalLine(CTranslateGSDFile& translator);
QString StripGsdComment(const QString& text);
QString GetGsdKeyword(const QString& line);
// What SplitGsdValues says of a line's quoted texts, as bits; 0 when
// every text read cleanly.
enum : int {
    // the quotes only paired up with a backslash-quote read as a closing quote
    GSD_SPLIT_PLAIN_QUOTES = 1,
    // a plain quote inside a text left its end unclear: the text was cut there
    GSD_SPLIT_STRAY_QUOTE = 2,
};

// Appends the values of the line; a quoted value runs to its closing
// quote, has its escaped quotes resolved and keeps doubled quotes and
// stray quotes as written (QuotedText.h). Returns GSD_SPLIT_ bits.
int SplitGsdValues(const QString& line, QStringList& values);
QString GetValueAt(const QStringList& values, qsizetype index);
void ParseGsdValueList(const QString& text, QStringList& values, int& kind);
// 1 for a type line of a parameter definition, 0 otherwise.
int ParseTypeLine(const QString& line, QStringList& values);
// Whether any line of the file places a parameter definition.
int HasParameterReferences(CTranslateGSDFile& translator);
