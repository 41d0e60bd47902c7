#pragma once
// What the creation and property dialogs share when they check a section or
// part name the user typed: the message and caption ids, the caption of the
// reason a label check gives, and the ASCII test.

#include <QString>

enum : unsigned {
    IDS_NEW_LINE = 109,
    IDS_BAD_CHARACTER = 121,
    IDS_LEADING_DIGIT = 126,
    IDS_RESERVED_WORD = 127,
    IDS_NAME_USED = 10017,
    IDS_NOT_ASCII = 10047,
    IDS_LABEL_RULES = 63354,
    IDS_BUTTON_OK = 9001,
    IDS_BUTTON_CANCEL = 9002,
    IDS_BUTTON_CREATE = 9003,
};

// Caption of why a label check refused a name: 2 a prohibited character,
// 3 a leading digit, anything else a reserved word.
inline unsigned NameRuleReasonId(int result)
{
    return result == 2 ? IDS_BAD_CHARACTER : result == 3 ? IDS_LEADING_DIGIT : IDS_RESERVED_WORD;
}

inline bool HasNonAscii(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() > 0x7F)
            return true;
    return false;
}
