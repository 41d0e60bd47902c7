/*
 * Checks UTF-16 code units against one table of ranges; the text test and the removal both go
 * through the single-character test, so a range added here reaches them all.
 */
#include "core/UnsafeNameChars.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr ST_UNSAFE_NAME_CHARS kUnsafeNameChars[] = {
    {0x0000, 0x001F, "C0 controls (TAB, LF, CR among them)"},
    {0x007F, 0x009F, "DEL and the C1 controls (NEL among them)"},
    {0x061C, 0x061C, "Arabic letter mark"},
    {0x200E, 0x200F, "left-to-right and right-to-left marks"},
    {0x2028, 0x2029, "line and paragraph separators"},
    {0x202A, 0x202E, "direction embeddings and overrides"},
    {0x2066, 0x2069, "direction isolates"},
};

}  // namespace

std::span<const ST_UNSAFE_NAME_CHARS> UnsafeNameChars()
{
    return kUnsafeNameChars;
}

bool IsUnsafeNameChar(QChar ch)
{
    const char16_t u = ch.unicode();
    // Surrogate halves (D800 to DFFF) lie in no range, so a character beyond U+FFFF is never split
    // by the removal.
    return std::any_of(std::begin(kUnsafeNameChars), std::end(kUnsafeNameChars),
                       [u](const ST_UNSAFE_NAME_CHARS& range) { return range.first <= u && u <= range.last; });
}

bool HoldsUnsafeNameChar(QStringView text)
{
    return std::any_of(text.begin(), text.end(), IsUnsafeNameChar);
}

void RemoveUnsafeNameChars(QString& name)
{
    // Edits the caller's string in place; a name made only of such characters ends up empty.
    name.removeIf(IsUnsafeNameChar);
}
