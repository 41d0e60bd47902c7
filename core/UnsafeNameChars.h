#pragma once
// The one table of the characters no name the program writes may hold,
// whoever made the name: a name the user gave (Save As, the exports, the
// archive, the batch mode's output paths) is refused with them, a name the
// program builds from profile values (the proposed profile file name, the
// archive's vendor folders) loses them. They are the characters that break
// the line of every list showing the name, and the invisible marks that
// change the direction a name reads in, so that it shows as another name
// (U+202E shows "exe.txt" for "txt.exe").

#include <QChar>
#include <QString>
#include <QStringView>

#include <span>

// A range of UTF-16 code units, both ends included.
struct ST_UNSAFE_NAME_CHARS {
    char16_t first;
    char16_t last;
    const char* what;
};

std::span<const ST_UNSAFE_NAME_CHARS> UnsafeNameChars();

bool IsUnsafeNameChar(QChar ch);
bool HoldsUnsafeNameChar(QStringView text);
void RemoveUnsafeNameChars(QString& name);
