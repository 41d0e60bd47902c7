#pragma once
// Whole-text regular-expression match, shared by the program and every
// plug-in: the pattern tests on names and values of the checks.

#include <QString>

// 1 when the whole text matches the pattern (ECMAScript grammar of the
// standard library), both converted to the ANSI code page first; else 0.
// An invalid pattern throws std::regex_error.
int RegexMatch(const QString& text, const QString& pattern);
// The same for a pattern of the program's own, a text that lives as long as
// the program (a literal): the rules match the same few patterns against
// texts that repeat, and this form keeps the answers without converting
// either text again.
int RegexMatch(const QString& text, QLatin1String pattern);
