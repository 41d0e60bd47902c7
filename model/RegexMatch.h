#pragma once
// Whole-text regular-expression match, shared by the program and every
// plug-in: the pattern tests on names and values of the checks.

#include <QString>

// 1 when the whole text matches the pattern (ECMAScript grammar of the
// standard library), both converted to the ANSI code page first; else 0.
// An invalid pattern throws std::regex_error.
int RegexMatch(const QString& text, const QString& pattern);
