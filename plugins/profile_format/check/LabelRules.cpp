#include "plugins/profile_format/check/LabelRules.h"

#include "model/ProfileModel.h"
#include "model/RegexMatch.h"
#include "plugins/profile_format/FormatTables.h"
#include "plugins/profile_format/PluginStringTable.h"
#include "plugins/profile_format/check/ItemRuleSupport.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <bitset>
#include <cstring>
#include <span>
#include <utility>

namespace {

enum : qint32 {
    MSG_DUPLICATE_LABEL = 40012,
    MSG_RESERVED_WORD = 40013,
    MSG_PROHIBITED_CHARACTER = 40014,
    MSG_FORBIDDEN_FIRST_CHARACTER = 40015,
    MSG_NON_ASCII = 40016,
    MSG_TOO_LONG = 40017,
};

constexpr qsizetype MAX_LABEL_LENGTH = 32;

// In the order they are looked for: the first one found is reported.
// The ideographic space from the string table follows them.
constexpr const char* kProhibitedAscii[] = {
    "!", "\"", "#", "$", "%", "&", "'", "(", ")", "*", "+", ",", "-", ".", "/", ":",
    ";", "<", "=", ">", "?", "@", "[", "\\", "]", "^", "`", "{", "|", "}", "~", " ",
};

constexpr char kForbiddenFirst[] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '_'};

// Names of the numbered items (CONDITIONn, RESULTn, COMMENTn) are reserved
// for every n above 0.
constexpr const char* kNumberedPrefixes[] = {"CONDITION", "RESULT", "COMMENT"};
constexpr const char* NUMBER_PATTERN = "^-?([1-9][0-9]*)|0$";

const QStringList& ProhibitedCharacters()
{
    static const QStringList table = [] {
        QStringList characters;
        for (const char* c : kProhibitedAscii)
            characters.append(QString::fromLatin1(c));
        characters.append(LoadResourceString(IDS_IDEOGRAPHIC_SPACE));
        return characters;
    }();
    return table;
}

// Whether the value, ASCII letters folded, is one of the reserved words: one
// lookup per label, before the table is searched in its order for the word
// to name.
bool MayBeReserved(const QString& value)
{
    static const QSet<QString> folded = [] {
        QSet<QString> words;
        for (const char* word : GetReservedLabels())
            words.insert(QString::fromLatin1(word).toLower());
        return words;
    }();
    QString text(value.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t c = value[i].unicode();
        if (c >= 0x80)
            return false;  // the compare takes ASCII alone
        text[i] = QChar(c >= 'A' && c <= 'Z' ? char16_t(c + ('a' - 'A')) : c);
    }
    return folded.contains(text);
}

bool IsNumberedItemName(const QString& value)
{
    for (const char* prefix : kNumberedPrefixes) {
        const qsizetype length = qsizetype(std::strlen(prefix));
        if (value.size() <= length || !StartsWithIgnoringAsciiCase(value, prefix))
            continue;
        const QString number = value.mid(length);
        if (RegexMatch(number, QLatin1String(NUMBER_PATTERN)) && !number.startsWith(u'-') && number != u"0")
            return true;
    }
    return false;
}

}  // namespace

bool CCheckRepetitionLabel::CLabelsMet::Insert(const CMSF_Profile_PartInfo* pPart, const QString& label)
{
    if (pPart != m_pPart) {
        m_pPart = pPart;
        const QString& section = pPart->m_pParentSection->m_strLabel;
        m_strPrefix = section + u',' + pPart->m_strLabel + u',';
        m_nPrefix = -1;
        if (!section.contains(u',') && !pPart->m_strLabel.contains(u',')) {
            const std::pair<QString, QString> key{section, pPart->m_strLabel};
            const auto found = m_prefixes.constFind(key);
            const qsizetype nNext = m_prefixes.size();
            m_nPrefix = found != m_prefixes.cend() ? *found : *m_prefixes.insert(key, nNext);
        }
    }
    if (m_nPrefix >= 0 && !label.contains(u','))
        return m_byPrefix.Add(ST_PART_LABEL{m_nPrefix, label});
    return m_whole.Add(m_strPrefix + label);
}

int CCheckRepetitionLabel::Check()
{
    CMSF_Profile_ItemInfo* pItem = CurrentItem();
    if (pItem->m_dwItemType != ITEMTYPE_LABEL)
        return 1;
    const QString& label = pItem->GetValueText();
    const CMSF_Profile_ElemInfo* pElem = pItem->m_pParentElem;
    const CMSF_Profile_PartInfo* pPart = pElem->m_pParentPart;

    int result = 1;
    if (!label.isEmpty()) {
        if (!m_labels.Insert(pPart, label)) {
            m_nMessageId = MSG_DUPLICATE_LABEL;
            m_strDuplicate = label;
            result = 0;
        }
    }

    // The element's LABEL2, possibly through its REF, is reported as a
    // message about the element; it does not decide this item. A LABEL2
    // without a value has nothing to compare and must not hide a
    // duplicated label.
    const CMSF_Profile_ItemInfo* pLabel2 = FindColumnItem(pElem, ITEMTYPE_LABEL2, 2);
    if (pLabel2 && pLabel2->GetDataCount() > 0) {
        const QString label2 = pLabel2->GetValueText();
        if (!m_labels2.Insert(pPart, label2))
            AddElementMessageWithArgs(pElem, ITEMTYPE_LABEL2, MSG_DUPLICATE_LABEL, {label2});
    }
    return result;
}

void CCheckRepetitionLabel::SetMessage()
{
    SetMessageId(m_nMessageId);
    AddArgument(m_strDuplicate);
}

int CCheckInvalidLabel::Check()
{
    const CMSF_Profile_ItemInfo* pItem = CurrentItem();
    const QString& value = pItem->GetValueText();

    // A label holds none of them nearly always: one pass over its units
    // tells, before the table is searched in its order for the one named.
    struct ST_FIRST_UNITS {
        std::bitset<128> ascii;
        QString other;
    };
    static const ST_FIRST_UNITS firstUnits = [] {
        ST_FIRST_UNITS units;
        for (const QString& character : ProhibitedCharacters()) {
            if (character.isEmpty())
                continue;
            if (character.front().unicode() < 128)
                units.ascii.set(character.front().unicode());
            else
                units.other.append(character.front());
        }
        return units;
    }();
    const bool bMayHold = std::any_of(value.cbegin(), value.cend(), [](QChar c) {
        return c.unicode() < 128 ? firstUnits.ascii.test(c.unicode()) : firstUnits.other.contains(c);
    });
    for (const QString& character : ProhibitedCharacters()) {
        if (bMayHold && !character.isEmpty() && value.contains(character))
            return Fail(MSG_PROHIBITED_CHARACTER, character);
    }
    if (!value.isEmpty()) {
        for (char first : kForbiddenFirst) {
            if (value[0] == QLatin1Char(first))
                return Fail(MSG_FORBIDDEN_FIRST_CHARACTER, QString(QLatin1Char(first)));
        }
    }
    for (const char* word : MayBeReserved(value) ? GetReservedLabels() : std::span<const char* const>()) {
        if (EqualsIgnoringAsciiCase(value, word))
            return Fail(MSG_RESERVED_WORD, QString::fromLatin1(word));
    }
    if (IsNumberedItemName(value))
        return Fail(MSG_RESERVED_WORD, value);
    // LABEL2 texts may hold any character; element labels are single-byte.
    if (pItem->m_dwItemType == ITEMTYPE_LABEL) {
        for (QChar c : value) {
            if (c.unicode() > 128)
                return Fail(MSG_NON_ASCII, QString(), false);
        }
    }
    if (value.size() > MAX_LABEL_LENGTH)
        return Fail(MSG_TOO_LONG, QString(), false);
    return 1;
}

void CCheckInvalidLabel::SetMessage()
{
    SetMessageId(m_nMessageId);
    if (m_bHasArgument)
        AddArgument(m_strArgument);
}

int CCheckInvalidLabel::Fail(qint32 messageId, const QString& argument, bool bHasArgument)
{
    m_nMessageId = messageId;
    m_strArgument = argument;
    m_bHasArgument = bHasArgument;
    return 0;
}
