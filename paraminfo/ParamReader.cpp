#include "paraminfo/ParamReader.h"

#include "core/DataType.h"
#include "model/KeptContent.h"
#include "model/LabelIndex.h"
#include "model/NodeParents.h"
#include "model/ProfileException.h"
#include "model/ProfileReader.h"
#include "model/ProfileXmlWriter.h"
#include "model/RangeValue.h"
#include "model/ReferenceResolution.h"
#include "model/ValueNotation.h"
#include "paraminfo/ParamGenerator.h"
#include "paraminfo/ParamWriting.h"
#include "paraminfo/QordGenerator.h"
#include "platform/CheckedIndex.h"
#include "platform/Message.h"
#include "platform/NumberScan.h"

#include <algorithm>
#include <memory>
#include <tuple>

QString QuotedText(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

namespace {

const QString kAccessRW = QStringLiteral("RW");

enum { TEMPLATE_READ = 0, TEMPLATE_WRITE = 1, TEMPLATE_AUTO = 2 };

// The command sequences the generator writes, in checking order.
struct CommandRow {
    const char* label;  // null: the placeholder of the automatic-write template
    unsigned nameId;
    unsigned commentId;
    const char* messageType;
    int nMessagePattern;
    int nTemplate;
};

const CommandRow kCommands[] = {
    {"QORDRead_PInfo", IDS_PINFO_READ_NAME, IDS_PINFO_READ_COMMENT, "PARAMETER", 4, TEMPLATE_READ},
    {"QORDWrite_PInfo", IDS_PINFO_WRITE_NAME, IDS_PINFO_WRITE_COMMENT, "PARAMETER", 5, TEMPLATE_WRITE},
    {nullptr, 0, 0, nullptr, -1, TEMPLATE_AUTO},
    {"AutoWrite_PInfo", IDS_PINFO_AUTO_NAME, IDS_PINFO_AUTO_COMMENT, "AUTO_PARAMETER", 7, TEMPLATE_AUTO},
};

// The message templates; null means the item must be absent.
struct TemplateRow {
    const char* requestType;
    const char* requestDataTypeShort;
    const char* requestDataTypeLong;
    const char* responseType;
    const char* responseData;
    const char* responseDataType;
    int nLeastTokensShort, nLeastTokensLong;
    int nSizeTokenShort, nSizeTokenLong;
    int nAddressTokenShort, nAddressTokenLong;
};

const TemplateRow kTemplates[] = {
    {"rdReqMT_Binary", "<WORD><WORD><DWORD><WORD>", "<WORD><WORD><WORD><DWORD><WORD><BYTE><WORD><BYTE><WORD>",
     "rdResMT_Binary", "<$(*.VALUE)>", "<$(*.DATATYPE)>", 4, 9, 3, 8, 2, 3},
    {"wrReqMT_Binary", "<WORD><WORD><DWORD><WORD><$(*.DATATYPE)>",
     "<WORD><WORD><WORD><DWORD><WORD><BYTE><WORD><BYTE><WORD><$(*.DATATYPE)>", "wrResMT_Binary", nullptr, nullptr,
     5, 10, 3, 8, 2, 3},
    {nullptr, "<DWORD><WORD><$(*.DATATYPE)>", "<DWORD><WORD><$(*.DATATYPE)>", nullptr, nullptr, nullptr, 3, 3, 1, 1, 0,
     0},
};

// The kinds of generated member and the item types the regeneration writes
// for each: what the rows hold of such a member. Anything else a member of
// the kind holds is dropped when the rows are written back.
enum MemberKind {
    MEMBER_SEQUENCE,  // QORDRead_PInfo, QORDWrite_PInfo, AutoWrite_PInfo
    MEMBER_MESSAGE,   // the messages the sequences name
    MEMBER_GROUP,     // PInfo_C_Gr..
    MEMBER_BLANK,     // PInfo_C_Blank..
    MEMBER_STRUCT,    // PInfo_St_P.. of a structure part
    MEMBER_BLOCK,     // PInfo_B_Gr.. and PInfo_St_P.. of the block data
    MEMBER_ENUM,      // the entries of an enumeration part
    MEMBER_KIND_COUNT
};

const QList<quint32> kRewrittenItems[MEMBER_KIND_COUNT] = {
    {ITEMTYPE_NAME, ITEMTYPE_TARGET, ITEMTYPE_MESSAGE_TYPE, ITEMTYPE_RELATED_MESSAGE, ITEMTYPE_COMMENT},
    {ITEMTYPE_NAME, ITEMTYPE_TARGET, ITEMTYPE_MESSAGE_TYPE, ITEMTYPE_REQUEST_TYPE, ITEMTYPE_REQUEST_DATA,
     ITEMTYPE_REQUEST_DATATYPE, ITEMTYPE_RESPONSE_TYPE, ITEMTYPE_RESPONSE_DATA, ITEMTYPE_RESPONSE_DATATYPE},
    {ITEMTYPE_CATEGORY, ITEMTYPE_NAME, ITEMTYPE_DATATYPE, ITEMTYPE_ACCESS, ITEMTYPE_ASSIGN, ITEMTYPE_REF,
     ITEMTYPE_COMMENT},
    {ITEMTYPE_CATEGORY, ITEMTYPE_NAME, ITEMTYPE_DATATYPE, ITEMTYPE_DEFAULT, ITEMTYPE_ACCESS, ITEMTYPE_ASSIGN},
    {ITEMTYPE_NAME, ITEMTYPE_DATATYPE, ITEMTYPE_DEFAULT, ITEMTYPE_OFFSET, ITEMTYPE_COMMENT, ITEMTYPE_REF},
    {ITEMTYPE_NAME, ITEMTYPE_DATATYPE, ITEMTYPE_DEFAULT, ITEMTYPE_RANGE, ITEMTYPE_MIN_INC, ITEMTYPE_ENG_UNIT,
     ITEMTYPE_ACCESS, ITEMTYPE_COMMENT},
    {ITEMTYPE_NAME, ITEMTYPE_CODE},
};

// What the refusals say the form expects where it found something else.
const QString kNoItem = QStringLiteral("no such item");
const QString kMessageList = QStringLiteral("one or more \"<SEQ message>\"");
const QString kGroupTarget = QStringLiteral("the label of a COMM_IF_PARAMETER part PInfo_GrNN_CommIf_Data and \".*\"");
const QString kRequestTokens = QStringLiteral("the request as the generator writes it, \"<...>\" tokens");
const QString kKnownType = QStringLiteral("a data type of the data-type list or a PInfo_Struct_PNN part");
const QString kHexAddress = QStringLiteral("\"0x\" and hexadecimal digits");
const QString kStructLabel = QStringLiteral("the label of a STRUCT part PInfo_Struct_PNN of the first COMM_IF section");

QString Quoted(const QString& text)
{
    return QuotedText(text);
}

// What an item holds, as a refusal names it.
QString FoundText(const CMSF_Profile_ItemInfo* pItem)
{
    if (!pItem)
        return kNoItem;
    // An item element without a value (<x/>, or one empty value element)
    // holds none: the empty text the loader gives it is no value of the file.
    if (std::all_of(pItem->m_arrData.cbegin(), pItem->m_arrData.cend(),
                    [](const _ST_MSF_PROFILE_DATAINFO& value) { return value.strText.isEmpty(); }))
        return QStringLiteral("no value");
    QStringList values;
    for (const _ST_MSF_PROFILE_DATAINFO& value : pItem->m_arrData)
        values << Quoted(value.strText);
    return values.join(QStringLiteral(", "));
}

// An item's values as a refusal names them with their form: each text and
// the value element a file holds it in.
QString FormsShown(CMSF_Profile_ItemInfo* pItem)
{
    QStringList shown;
    for (const ST_PROFILE_XML_VALUE& value :
         GetProfileXmlValues(*pItem, XMLVALUE_CONDITION_REF | XMLVALUE_NAME_EACH)) {
        QString text = Quoted(value.strText);
        if (value.dwElement < 5)
            text += QStringLiteral(" as <%1>").arg(QString::fromLatin1(MSF_PROFILE_VALUE_ELEM_NAMES[value.dwElement]));
        shown << text;
    }
    return shown.join(QStringLiteral(", "));
}

// A value a refusal expects ("\"text\"" and what follows) in an item that
// holds its values in another element than the plain one, which the form
// asks there: what the item holds is named with its elements, the value
// expected as a plain one, so that put in as named it is the form's. Where
// the expected value names its element itself, or the item is plain, both
// stay as they are.
void ShowOtherElement(CMSF_Profile_ItemInfo* pItem, QString& found, QString& expected)
{
    if (!pItem || pItem->GetDataCount() == 0 || !expected.startsWith(u'"'))
        return;
    const qsizetype close = expected.indexOf(u'"', 1);
    if (close < 0 || expected.mid(close + 1).startsWith(QLatin1String(" as <")))
        return;
    const QList<ST_PROFILE_XML_VALUE> values =
        GetProfileXmlValues(*pItem, XMLVALUE_CONDITION_REF | XMLVALUE_NAME_EACH);
    if (std::all_of(values.cbegin(), values.cend(), [](const ST_PROFILE_XML_VALUE& value) {
            return value.dwElement == ProfileInnerConst::DATAKIND_ITEM;
        }))
        return;
    found = FormsShown(pItem);
    expected.insert(close + 1, QStringLiteral(" as <%1>").arg(QLatin1String(
                                   MSF_PROFILE_VALUE_ELEM_NAMES[ProfileInnerConst::DATAKIND_ITEM])));
}

// A reference the reading follows holds one value, as a plain value element.
bool IsOnePlainValue(CMSF_Profile_ItemInfo* pItem)
{
    if (pItem->GetDataCount() != 1)
        return false;
    const QList<ST_PROFILE_XML_VALUE> values =
        GetProfileXmlValues(*pItem, XMLVALUE_CONDITION_REF | XMLVALUE_NAME_EACH);
    return values.size() == 1 && values.first().dwElement == ProfileInnerConst::DATAKIND_ITEM;
}

// The group number a generated group part or group member label carries:
// "PInfo_GrNN_CommIf_Data", "PInfo_C_GrNN_MM"; -1 for another label.
qint64 GroupNumber(const QString& label)
{
    qsizetype at = -1;
    if (MatchPInfoPartName(label, 1))
        at = 8;
    else if (MatchPInfoAutoName(label, 2))
        at = 10;
    if (at < 0)
        return -1;
    bool ok = false;
    const qint64 n = label.mid(at, label.indexOf(u'_', at) - at).toLongLong(&ok);
    return ok ? n : -1;
}

// A name pattern as the user reads it: two or more digits shown as NN.
QString Shown(const char* pattern)
{
    return QString::fromLatin1(pattern).replace(QStringLiteral("[0-9]{2,}"), QStringLiteral("NN"));
}

QString AutoPatternShown(int index)
{
    return Shown(PINFO_AUTO_NAME_PATTERNS[index]);
}

// The member-label forms a part of the form holds.
QString LabelForms(int nPattern, int nOther = -1)
{
    QString text = QStringLiteral("a label ") + AutoPatternShown(nPattern);
    if (nOther >= 0)
        text += QStringLiteral(" or ") + AutoPatternShown(nOther);
    return text;
}

// A RANGE of a block member: the enumeration part of that pattern, or bounds.
QString EnumRange(int nPartPattern)
{
    return QStringLiteral("the label of an ENUM part %1 of the first BLOCK section, or \"[lower,upper]\"")
        .arg(Shown(PINFO_PART_NAME_PATTERNS[nPartPattern]));
}

bool IsEmptyRow(const CMSF_Profile_ElemInfo* pElem)
{
    return pElem->m_arrItems.isEmpty() && pElem->m_strLabel.isEmpty();
}

CMSF_Profile_ItemInfo* OwnItem(CMSF_Profile_ElemInfo* pElem, quint32 dwItemType)
{
    return pElem->FindItem(dwItemType, 0);
}

// The reading's texts: an absent item, or one without values, reads empty.
QString SafeText(CMSF_Profile_ElemInfo* pElem, quint32 dwItemType)
{
    CMSF_Profile_ItemInfo* pItem = pElem ? OwnItem(pElem, dwItemType) : nullptr;
    return pItem && pItem->GetDataCount() > 0 ? pItem->GetValueText() : QString();
}

bool IsHexDigits(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return DigitValue(c) < 16; });
}

// "[lo,hi]": the text between the first character and the first comma, and
// the text after that comma up to the first "]" after it. A text of one
// value ("[lo]") is its lower bound: the text up to the "]", or to the end.
void SplitRangeText(const QString& r, QString& lower, QString& upper)
{
    const qsizetype comma = r.indexOf(QLatin1Char(','));
    if (comma < 0) {
        const qsizetype bracket = r.indexOf(QLatin1Char(']'), 1);
        lower = r.mid(1, bracket < 0 ? -1 : bracket - 1);
        upper.clear();
        return;
    }
    const qsizetype bracket = r.indexOf(QLatin1Char(']'), comma + 1);
    lower = comma > 0 ? r.mid(1, comma - 1) : QString();
    upper = bracket < 0 ? QString() : r.mid(comma + 1, bracket - comma - 1);
}

// The group part a generated message's label names ("QORD_" or "Auto_",
// the group's label, then "_R" or "_W"); empty where it names none.
QString NumberedGroup(const QString& messageLabel)
{
    const qsizetype from = messageLabel.indexOf(QLatin1String("PInfo_Gr"));
    const QLatin1String tail("_CommIf_Data");
    const qsizetype to = from < 0 ? -1 : messageLabel.indexOf(tail, from);
    return to < 0 ? QString() : messageLabel.mid(from, to + tail.size() - from);
}

// Non-empty rows of an enumeration part: {code, name} in order.
QList<_ST_ENUM_INFO> EnumEntries(CMSF_Profile_PartInfo* pPart)
{
    QList<_ST_ENUM_INFO> entries;
    if (!pPart)
        return entries;
    CMSF_Profile_ElemArray elems;
    pPart->GetElems(elems);
    for (CMSF_Profile_ElemInfo* pElem : elems)
        if (!IsEmptyRow(pElem))
            entries.append({SafeText(pElem, ITEMTYPE_CODE), SafeText(pElem, ITEMTYPE_NAME)});
    return entries;
}

// A structure member's default of one blank, which an older editor wrote
// on the member's block member alone: it stands for none there, which OK
// writes on both now.
const QString kOneBlank = QStringLiteral(" ");

// The item holds the text the generator copies into it from another
// member, or the one blank that stands for none there; other white space
// the generation never writes back.
bool IsCopiedText(const CMSF_Profile_ItemInfo* pItem, const QString& copied)
{
    const QString text = pItem->GetValueText();
    return text == copied || (copied.isEmpty() && text == kOneBlank);
}

// What a member copies from another: that member's text and its place.
QString CopyText(CMSF_Profile_ElemInfo* pSource, quint32 dwItemType)
{
    const QString place = QStringLiteral("part %1, member %2")
                              .arg(Quoted(pSource && pSource->m_pParentPart ? pSource->m_pParentPart->m_strLabel
                                                                            : QString()),
                                   Quoted(pSource ? pSource->m_strLabel : QString()));
    const QString text = SafeText(pSource, dwItemType);
    if (text.isEmpty())
        return QStringLiteral("no such item, as its copy in %1 holds none").arg(place);
    return QStringLiteral("%1, as its copy in %2 says").arg(Quoted(text), place);
}

// A text in the form a typed cell commits it: without white space at its
// ends, on one line.
QString TypedForm(const QString& text)
{
    QString typed = text.trimmed();
    typed.remove(u'\t');
    typed.remove(u'\r');
    typed.remove(u'\n');
    return typed;
}

// Where the members of a group disagree on a value that OK writes for the
// group as one: the member whose value differs from the value taken for
// the group's, or, where nothing tells which of two values was changed,
// the first member of each.
struct ST_GROUP_SPLIT {
    CMSF_Profile_ElemInfo* pChanged = nullptr;  // null where the members agree
    QString changed;
    // Where nothing tells: the first member of the other value.
    const CMSF_Profile_ElemInfo* pOther = nullptr;
    // The value taken for the group's; where nothing tells, the other one.
    QString group;
};

ST_GROUP_SPLIT SplitGroupValues(const QList<std::pair<CMSF_Profile_ElemInfo*, QString>>& values)
{
    // The group's value is the one most members hold in any form; of its
    // forms the one the editor writes, typed as a cell takes it; then the
    // form most members hold. A value in another form (a blank at an end,
    // a break) is the one a hand changed, not the member that kept it.
    QHash<QString, int> exact;
    QHash<QString, int> anyForm;
    for (const auto& [pElem, value] : values) {
        ++exact[value];
        ++anyForm[TypedForm(value)];
    }
    const auto weight = [&](const QString& value) {
        return std::tuple(anyForm.value(TypedForm(value)), TypedForm(value) == value, exact.value(value));
    };
    QString group;
    for (const auto& [pElem, value] : values)
        if (group.isNull() || weight(value) > weight(group))
            group = value;
    ST_GROUP_SPLIT split;
    QString rival;
    for (const auto& [pElem, value] : values)
        if (value != group && weight(value) == weight(group)) {
            rival = value;
            break;
        }
    if (rival.isNull()) {
        for (const auto& [pElem, value] : values)
            if (value != group) {
                split.pChanged = pElem;
                split.changed = value;
                split.group = group;
                break;
            }
        return split;
    }
    // A tie: the first members of the two values, in their order.
    for (const auto& [pElem, value] : values) {
        if (value != group && value != rival)
            continue;
        if (!split.pChanged) {
            split.pChanged = pElem;
            split.changed = value;
        } else if (value != split.changed) {
            split.pOther = pElem;
            split.group = value;
            break;
        }
    }
    return split;
}

}  // namespace

int CompareItemText(CMSF_Profile_ElemInfo* pElem, quint32 dwItemType, const QString& text)
{
    CMSF_Profile_ItemInfo* pItem = OwnItem(pElem, dwItemType);
    if (!pItem)
        return -1;
    return pItem->GetValueText() == text ? 1 : 0;
}

int HasItemText(CMSF_Profile_ElemInfo* pElem, quint32 dwItemType, const QString& text)
{
    return CompareItemText(pElem, dwItemType, text) == 1 ? 1 : 0;
}

void SplitText(const QString& text, const QString& separator, QStringList& pieces, int& nSeparators)
{
    nSeparators = separator.isEmpty() ? 0 : static_cast<int>(text.count(separator));
    if (separator.isEmpty()) {
        if (!text.isEmpty())
            pieces.append(text);
        return;
    }
    for (const QString& piece : text.split(separator, Qt::SkipEmptyParts))
        pieces.append(piece);
}

int HasElementLabel(CMSF_Profile_PartInfo* pPart, const QString& label)
{
    if (!pPart)
        return 0;
    CMSF_Profile_ElemArray elems;
    pPart->GetElems(elems);
    for (CMSF_Profile_ElemInfo* pElem : elems)
        if (pElem->m_strLabel == label)
            return 1;
    return 0;
}

struct CParamReader::MessageEntry {
    CMSF_Profile_ElemInfo* pMessage = nullptr;  // null for the placeholder
    int nTemplate = TEMPLATE_AUTO;
    int nCommand = -1;
};

struct CParamReader::Lookups {
    QHash<std::pair<const CMSF_Profile_SectionInfo*, quint32>, CLabelIndex<CMSF_Profile_PartInfo>> typedParts;
    QHash<const CMSF_Profile_PartInfo*, CLabelIndex<CMSF_Profile_ElemInfo>> elems;
    // What a reference's section and part labels lead to.
    QHash<const CMSF_Profile_ProfileData*, QHash<std::pair<QString, QString>, CMSF_Profile_PartInfo*>> keptParts;
    // VerifyReference's answers.
    QHash<QString, int> references;
};

CParamReader::CParamReader(CParamRowSet& rows, const IParamOwnerGrid* pDialog) : m_rows(rows), m_pDialog(pDialog) {}

CParamReader::~CParamReader() = default;

CParamReader::Lookups& CParamReader::Lookup() const
{
    if (!m_pLookups)
        m_pLookups = std::make_unique<Lookups>();
    return *m_pLookups;
}

CMSF_Profile_PartInfo* CParamReader::TypedPart(const CMSF_Profile_SectionInfo* pSection, const QString& label,
                                               quint32 dwPartType) const
{
    if (!pSection)
        return nullptr;
    auto& parts = Lookup().typedParts;
    auto found = parts.find({pSection, dwPartType});
    if (found == parts.end()) {
        CMSF_Profile_PartArray typed;
        for (CMSF_Profile_PartInfo* pPart : ChangeableNodesOf(pSection->m_arrParts))
            if (pPart && pPart->m_dwPartType == dwPartType)
                typed.append(pPart);
        found = parts.insert({pSection, dwPartType}, CLabelIndex<CMSF_Profile_PartInfo>(typed));
    }
    return found->Find(label);
}

CMSF_Profile_ElemInfo* CParamReader::Elem(CMSF_Profile_PartInfo* pPart, const QString& label) const
{
    if (!pPart)
        return nullptr;
    auto& elems = Lookup().elems;
    auto found = elems.find(pPart);
    if (found == elems.end()) {
        CMSF_Profile_ElemArray members;
        pPart->GetElems(members);
        found = elems.insert(pPart, CLabelIndex<CMSF_Profile_ElemInfo>(members));
    }
    return found->Find(label);
}

int CParamReader::HasLabel(CMSF_Profile_PartInfo* pPart, const QString& label) const
{
    if (!pPart)
        return 0;
    Elem(pPart, label);
    return Lookup().elems.find(pPart)->HasExact(label) ? 1 : 0;
}

CMSF_Profile_ElemInfo* CParamReader::RefElem(CMSF_Profile_ItemInfo* pRef) const
{
    // What is not a reference, or not "section.part.member", the model
    // resolves (and refuses) itself.
    if (pRef->m_arrData.isEmpty() || pRef->GetValueKind() != VALUEKIND_ELEM_REF)
        return pRef->GetRefElem();
    QStringList path;
    ParseReferencePath(path, pRef->m_arrData.first());
    if (path.size() != 3 || path[1] == QLatin1String("#"))
        return pRef->GetRefElem();
    CMSF_Profile_ProfileData* pProfile = OwnProfile(*pRef);
    auto& keptParts = Lookup().keptParts[pProfile];
    const std::pair<QString, QString> key{path[0], path[1]};
    auto found = keptParts.find(key);
    if (found == keptParts.end())
        found = keptParts.insert(key, FindProfileFilePart(FindProfileFileSection(pProfile, path[0]), path[1]));
    return Elem(found.value(), path[2]);
}

int CParamReader::IsAutoSettingOn() const
{
    if (m_rows.m_arrCommIfSections.isEmpty() || !m_rows.m_arrCommIfSections.first())
        return 0;
    CMSF_Profile_PartArray infoParts;
    m_rows.m_arrCommIfSections.first()->Get(PARTTYPE_COMM_IF_INFO, infoParts);
    if (infoParts.isEmpty())
        return 0;
    CMSF_Profile_ElemInfo* pElem = infoParts.first()->FindElem(QStringLiteral("AutoSettingType"));
    CMSF_Profile_ItemInfo* pData = pElem ? OwnItem(pElem, ITEMTYPE_DATA) : nullptr;
    if (!pData || pData->GetDataCount() == 0)
        return 0;
    return pData->GetValueText() == QLatin1String("0x0001") ? 1 : 0;
}

int CParamReader::VerifyParamData()
{
    m_pCommIf = CheckedAt(m_rows.m_arrCommIfSections, 0);
    m_pBlock = CheckedAt(m_rows.m_arrBlockSections, 0);
    m_strFault.clear();
    m_pVerifiedElem = nullptr;
    m_rewritten.clear();
    m_written.clear();
    m_readParts.clear();
    m_readMembers.clear();
    m_bBlockDataVerified = false;
    m_verifiedGroupElems.clear();
    // About one entry of each per block member: room made once.
    if (const CMSF_Profile_PartInfo* pBlockData = m_rows.m_pBlockDataPart) {
        const qsizetype nMembers = pBlockData->m_arrElems.size();
        m_rewritten.reserve(nMembers);
        m_written.reserve(nMembers);
        m_readMembers.reserve(nMembers);
        m_verifiedGroupElems.reserve(nMembers);
    }
    m_groupNames = QSet<QString>(m_rows.m_arrGroupPartNames.cbegin(), m_rows.m_arrGroupPartNames.cend());
    m_requestAddress.clear();
    m_pLookups.reset();
    // An item without values or a bad index means the information is not what
    // the generator wrote: refuse it, since reading only part of it and then
    // regenerating would drop the parameters that were not read.
    try {
        QList<MessageEntry> messages;
        if (!VerifyCommands(messages))
            return 0;
        for (const MessageEntry& entry : std::as_const(messages))
            if (entry.pMessage && !VerifyMessage(entry))
                return 0;
        return 1;
    } catch (const CMSF_Profile_ExceptionBase&) {
        return FaultOfVerifiedElem();
    } catch (const CInvalidArgException&) {
        return FaultOfVerifiedElem();
    }
}

// A value the verification asked for and the member did not have: the
// first item without values is the one that broke off the verification.
int CParamReader::FaultOfVerifiedElem()
{
    if (!m_pVerifiedElem)
        return 0;
    for (const CMSF_Profile_ItemInfo* pItem : m_pVerifiedElem->m_arrItems) {
        if (pItem && pItem->GetDataCount() == 0)
            return Fault(m_pVerifiedElem, pItem->m_dwItemType, QStringLiteral("a value"));
    }
    return Fault(m_pVerifiedElem, 0, QStringLiteral("a member whose items all hold a value"));
}

void CParamReader::Rewritten(const CMSF_Profile_ElemInfo* pElem, int nKind)
{
    m_rewritten.insert(pElem, nKind);
}

void CParamReader::Written(const CMSF_Profile_ElemInfo* pElem, quint32 dwItemType, const QString& text)
{
    m_written.insert({pElem, dwItemType}, text);
}

void CParamReader::WrittenRange(const CMSF_Profile_ElemInfo* pElem, const QString& range)
{
    QString lower, upper;
    SplitRangeText(range, lower, upper);
    Written(pElem, ITEMTYPE_RANGE, RangeText(lower, upper));
}

void CParamReader::ReadThroughRef(CMSF_Profile_ItemInfo* pRef)
{
    CMSF_Profile_ElemInfo* pBlockElem = RefElem(pRef);
    if (!pBlockElem)
        return;
    m_readMembers.insert(pBlockElem);
    const QString r = SafeText(pBlockElem, ITEMTYPE_RANGE);
    if (MatchPInfoPartName(r, 4))
        m_readParts.insert(TypedPart(m_pBlock, r, PARTTYPE_ENUM));
}

CMSF_Profile_ElemInfo* CParamReader::CopiedFrom(const CMSF_Profile_ElemInfo* pElem, int nKind,
                                                QList<quint32>& copied) const
{
    copied.clear();
    const auto own = [pElem](quint32 dwItemType) {
        const CMSF_Profile_ItemInfo* pItem = pElem->FindItem(dwItemType, 0);
        return pItem && pItem->GetDataCount() > 0 ? pItem->GetValueText() : QString();
    };
    if (nKind == MEMBER_GROUP) {
        // An ordinary row takes its name, comment and type from the block
        // member its REF names; a structure's row keeps its own.
        QStringList pieces;
        int nSeparators = 0;
        SplitText(own(ITEMTYPE_REF), QStringLiteral("."), pieces, nSeparators);
        CMSF_Profile_PartInfo* pPart =
            pieces.size() == 3 ? TypedPart(m_pBlock, pieces[1], PARTTYPE_BLOCK_PARAMETER) : nullptr;
        if (!pPart)
            return nullptr;
        copied = {ITEMTYPE_NAME, ITEMTYPE_COMMENT, ITEMTYPE_DATATYPE};
        return Elem(pPart, pieces[2]);
    }
    if (nKind == MEMBER_BLOCK && MatchPInfoAutoName(pElem->m_strLabel, 1)) {
        // A structure member's block member copies the structure part's
        // member of its label: PInfo_St_P<row>_<member> of PInfo_Struct_P<row>.
        const QString row = pElem->m_strLabel.section(QLatin1Char('_'), 2, 2).mid(1);
        CMSF_Profile_PartInfo* pStruct =
            TypedPart(m_pCommIf, QStringLiteral("PInfo_Struct_P") + row, PARTTYPE_STRUCT);
        if (!pStruct)
            return nullptr;
        copied = {ITEMTYPE_NAME, ITEMTYPE_DATATYPE, ITEMTYPE_DEFAULT, ITEMTYPE_COMMENT};
        return Elem(pStruct, pElem->m_strLabel);
    }
    if (nKind == MEMBER_MESSAGE) {
        // A group's messages bear the name of the group's first member.
        QString group = own(ITEMTYPE_TARGET);
        group.remove(QStringLiteral(".*"));
        CMSF_Profile_PartInfo* pGroup = TypedPart(m_pCommIf, group, PARTTYPE_COMM_IF_PARAMETER);
        if (!pGroup)
            return nullptr;
        CMSF_Profile_ElemArray elems;
        pGroup->GetElems(elems);
        for (CMSF_Profile_ElemInfo* pFirst : std::as_const(elems)) {
            if (IsEmptyRow(pFirst) || MatchPInfoAutoName(pFirst->m_strLabel, 3))
                continue;
            copied = {ITEMTYPE_NAME};
            QList<quint32> firstCopied;
            CMSF_Profile_ElemInfo* pSource = CopiedFrom(pFirst, MEMBER_GROUP, firstCopied);
            return firstCopied.contains(ITEMTYPE_NAME) ? pSource : pFirst;
        }
    }
    return nullptr;
}

namespace {

// A label's stem and the number it ends in; false without digits at its end.
bool StemNumber(const QString& label, QString* pStem, quint64* pNumber)
{
    qsizetype nDigits = 0;
    while (nDigits < label.size() && nDigits < 18 && label[label.size() - 1 - nDigits].isDigit())
        ++nDigits;
    if (nDigits == 0)
        return false;
    *pStem = label.left(label.size() - nDigits);
    *pNumber = label.right(nDigits).toULongLong();
    return true;
}

}  // namespace

QList<qsizetype> MovedOutOfEveryRun(const QList<quint64>& numbers)
{
    const qsizetype n = numbers.size();
    // The longest such run ending at each place, and starting at it.
    const auto runs = [n](const auto& at, const auto& before) {
        QList<qsizetype> lengths(n);
        std::vector<quint64> tails;
        for (qsizetype k = 0; k < n; ++k) {
            const quint64 value = at(k);
            const auto place = std::upper_bound(tails.begin(), tails.end(), value, before);
            lengths[k] = (place - tails.begin()) + 1;
            if (place == tails.end())
                tails.push_back(value);
            else
                *place = value;
        }
        return lengths;
    };
    const QList<qsizetype> ending =
        runs([&](qsizetype k) { return numbers[k]; }, std::less<quint64>());
    QList<qsizetype> starting =
        runs([&](qsizetype k) { return numbers[n - 1 - k]; }, std::greater<quint64>());
    std::reverse(starting.begin(), starting.end());
    const qsizetype nLongest = n == 0 ? 0 : *std::max_element(ending.cbegin(), ending.cend());
    QList<qsizetype> moved;
    for (qsizetype k = 0; k < n; ++k)
        if (ending[k] + starting[k] - 1 < nLongest)
            moved.append(k);
    return moved;
}

int CParamReader::VerifyMemberOrder()
{
    for (CMSF_Profile_SectionInfo* pSection : {m_pCommIf, m_pBlock}) {
        if (!pSection)
            continue;
        for (CMSF_Profile_PartInfo* pPart : std::as_const(pSection->m_arrParts.List())) {
            // The group parts: a group's messages read its first member,
            // so an order OK does not keep shows there first.
            if (pPart->m_dwPartType != PARTTYPE_COMM_IF_PARAMETER || !m_readParts.contains(pPart))
                continue;
            CMSF_Profile_ElemArray elems;
            pPart->GetElems(elems);
            elems.removeIf(IsEmptyRow);
            // Of each stem, the highest number so far.
            QHash<QString, quint64> highest;
            for (qsizetype i = 0; i < elems.size(); ++i) {
                const CMSF_Profile_ElemInfo* pElem = elems[i];
                if (!m_rewritten.contains(pElem))
                    continue;
                QString stem;
                quint64 nNumber = 0;
                if (!StemNumber(pElem->m_strLabel, &stem, &nNumber))
                    continue;
                const auto found = highest.find(stem);
                if (found == highest.end()) {
                    highest.insert(stem, nNumber);
                    continue;
                }
                if (nNumber >= *found) {
                    *found = nNumber;
                    continue;
                }
                // The members of the stem in their order: the one the user
                // moved is the one outside every longest run in order, where
                // that tells; else this one, found after one numbered higher.
                QList<qsizetype> places;
                QList<quint64> numbers;
                for (qsizetype k = 0; k < elems.size(); ++k) {
                    QString otherStem;
                    quint64 nOther = 0;
                    if (m_rewritten.contains(elems[k]) && StemNumber(elems[k]->m_strLabel, &otherStem, &nOther)
                        && otherStem == stem) {
                        places.append(k);
                        numbers.append(nOther);
                    }
                }
                const QList<qsizetype> moved = MovedOutOfEveryRun(numbers);
                const qsizetype nMoved = moved.isEmpty() ? places.indexOf(i) : moved.first();
                const qsizetype nFound = places[nMoved];
                const quint64 nMovedNumber = numbers[nMoved];
                // Where OK writes it: before the first member of its stem
                // numbered higher that stands before it, or else after the
                // last one numbered lower that stands after it.
                qsizetype nAt = -1;
                for (qsizetype k = 0; k < nMoved && nAt < 0; ++k)
                    if (numbers[k] > nMovedNumber)
                        nAt = places[k];
                if (nAt < 0) {
                    for (qsizetype k = places.size() - 1; k > nMoved && nAt < 0; --k)
                        if (numbers[k] < nMovedNumber)
                            nAt = places[k];
                }
                m_strFault = FormatResourceMessage({Quoted(pPart->m_strLabel), Quoted(elems[nFound]->m_strLabel),
                                                    QString::number(nFound + 1), QString::number(nAt + 1)},
                                                   IDS_PINFO_MEMBER_ELSEWHERE);
                return 0;
            }
            if (!VerifyAddressRun(pPart, elems))
                return 0;
        }
    }
    return 1;
}

int CParamReader::VerifyKeptItems()
{
    m_pLookups.reset();
    if (!VerifyMemberOrder())
        return 0;
    WrittenReferences();
    // The references first, in every part: the texts copied through one
    // (a message's name too) follow from it.
    for (const bool bReferences : {true, false}) {
        for (CMSF_Profile_SectionInfo* pSection : {m_pCommIf, m_pBlock}) {
            if (!pSection)
                continue;
            for (CMSF_Profile_PartInfo* pPart : std::as_const(pSection->m_arrParts.List())) {
                CMSF_Profile_ElemArray elems;
                pPart->GetElems(elems);
                for (const CMSF_Profile_ElemInfo* pElem : std::as_const(elems)) {
                    const auto found = m_rewritten.constFind(pElem);
                    if (found == m_rewritten.cend()
                        || (bReferences && !m_written.contains({pElem, ITEMTYPE_REF})))
                        continue;
                    const QList<quint32>& kept = kRewrittenItems[found.value()];
                    QList<quint32> copied;
                    CMSF_Profile_ElemInfo* pSource = CopiedFrom(pElem, found.value(), copied);
                    CMSF_Profile_ItemArray items = ChangeableNodesOf(pElem->m_arrItems);
                    items.removeAll(nullptr);
                    if (bReferences)
                        items.removeIf(
                            [](const CMSF_Profile_ItemInfo* pItem) { return pItem->m_dwItemType != ITEMTYPE_REF; });
                    QList<quint32> seen;
                    for (const CMSF_Profile_ItemInfo* pItem : std::as_const(items)) {
                        const quint32 dwType = pItem->m_dwItemType;
                        // The generator writes no empty text, and where it copies
                        // a text from another member, that member's text. A blank
                        // in place of the copied text is what a member default
                        // of one blank leaves: it stands for no text. A text the
                        // reading parses comes back as the regeneration spells
                        // it, which must be the text as it stands.
                        const auto written = m_written.constFind({pElem, dwType});
                        const QString text = pItem->GetDataCount() > 0 ? pItem->GetValueText() : QString();
                        QString expected;
                        if (!kept.contains(dwType))
                            expected = kNoItem;
                        else if (seen.contains(dwType))
                            expected = QStringLiteral("one item of this type");
                        else if (pItem->GetDataCount() != 1)
                            expected = QStringLiteral("one value");
                        else if (text.isEmpty())
                            expected = QStringLiteral("a text, or no item");
                        // A structure member's default of white space is no
                        // text to the generation: it writes none there.
                        else if (dwType == ITEMTYPE_DEFAULT && found.value() == MEMBER_STRUCT
                                 && text.trimmed().isEmpty())
                            expected = QStringLiteral("a text that is not only white space, or no item");
                        else if (copied.contains(dwType) && !IsCopiedText(pItem, SafeText(pSource, dwType))) {
                            // A data type copied from a member whose own is
                            // none of the list: that member was changed, and
                            // this one holds what it should.
                            const QString source = SafeText(pSource, dwType);
                            const CDataTypeTable& types = GetDataTypeTable();
                            if (dwType == ITEMTYPE_DATATYPE && pSource && pSource->m_pParentPart
                                && types.contains(text) && !types.contains(source)) {
                                QString foundText = FoundText(OwnItem(pSource, dwType));
                                QString typeExpected =
                                    QStringLiteral("%1, a data type of the data-type list, as its copy in part %2, "
                                                   "member %3 says")
                                        .arg(Quoted(text), Quoted(pPart->m_strLabel), Quoted(pElem->m_strLabel));
                                ShowOtherElement(OwnItem(pSource, dwType), foundText, typeExpected);
                                m_strFault = FormatResourceMessage(
                                    {Quoted(pSource->m_pParentPart->m_strLabel), Quoted(pSource->m_strLabel),
                                     GetItemTypeName(dwType), foundText, typeExpected},
                                    IDS_PINFO_UNKEPT_ITEM);
                                return 0;
                            }
                            // Where every copy holds one text and the member
                            // they copy another, that member was edited: it is
                            // named, with every copy that says otherwise.
                            if (const QString edited = DescribeEditedSource(pSource, dwType); !edited.isEmpty()) {
                                m_strFault = edited;
                                return 0;
                            }
                            expected = CopyText(pSource, dwType);
                        }
                        else if (written != m_written.cend() && written.value() != text)
                            expected = written.value().isEmpty()
                                           ? kNoItem
                                           : Quoted(written.value()) + QStringLiteral(", as OK writes it");
                        if (!expected.isEmpty()) {
                            QString foundText = FoundText(pItem);
                            ShowOtherElement(const_cast<CMSF_Profile_ItemInfo*>(pItem), foundText, expected);
                            m_strFault = FormatResourceMessage(
                                {Quoted(pPart->m_strLabel), Quoted(pElem->m_strLabel), GetItemTypeName(dwType),
                                 foundText, expected},
                                IDS_PINFO_UNKEPT_ITEM);
                            return 0;
                        }
                        seen.append(dwType);
                    }
                }
            }
        }
    }
    return 1;
}

QString CParamReader::DescribeEditedSource(CMSF_Profile_ElemInfo* pSource, quint32 dwItemType) const
{
    if (!pSource || !pSource->m_pParentPart)
        return QString();
    // The members that copy the item from it, in the order the file holds
    // them, and the one text they agree on.
    QStringList places;
    QString agreed;
    for (CMSF_Profile_SectionInfo* pSection : {m_pCommIf, m_pBlock}) {
        if (!pSection)
            continue;
        for (CMSF_Profile_PartInfo* pPart : std::as_const(pSection->m_arrParts.List())) {
            CMSF_Profile_ElemArray elems;
            pPart->GetElems(elems);
            for (const CMSF_Profile_ElemInfo* pElem : std::as_const(elems)) {
                const auto found = m_rewritten.constFind(pElem);
                if (found == m_rewritten.cend())
                    continue;
                QList<quint32> copied;
                if (CopiedFrom(pElem, found.value(), copied) != pSource || !copied.contains(dwItemType))
                    continue;
                const CMSF_Profile_ItemInfo* pCopy = pElem->FindItem(dwItemType, 0);
                if (!pCopy || pCopy->GetDataCount() != 1)
                    return QString();
                const QString text = pCopy->GetValueText();
                if (!places.isEmpty() && text != agreed)
                    return QString();
                agreed = text;
                places << QStringLiteral("part %1, member %2").arg(Quoted(pPart->m_strLabel), Quoted(pElem->m_strLabel));
            }
        }
    }
    CMSF_Profile_ItemInfo* pOwn = OwnItem(pSource, dwItemType);
    // One copy against its source does not tell which of the two was
    // edited, but where the source lacks a name: the rows' own rules ask
    // every row and structure member for one, so the generation writes it
    // on every source, and the copy's is the one to put back.
    const bool bNameless = !pOwn && dwItemType == ITEMTYPE_NAME;
    if (places.size() < (bNameless ? 1 : 2) || agreed.isEmpty() || (pOwn && IsCopiedText(pOwn, agreed)))
        return QString();
    QString foundText = FoundText(pOwn);
    QString expected =
        QStringLiteral("%1, as its copies say: %2").arg(Quoted(agreed), places.join(QStringLiteral("; ")));
    ShowOtherElement(pOwn, foundText, expected);
    return FormatResourceMessage({Quoted(pSource->m_pParentPart->m_strLabel), Quoted(pSource->m_strLabel),
                                  GetItemTypeName(dwItemType), foundText, expected},
                                 IDS_PINFO_UNKEPT_ITEM);
}

void CParamReader::WrittenReferences()
{
    if (!m_pCommIf || !m_pBlock || !m_rows.m_pBlockDataPart)
        return;
    const QString prefix = m_pBlock->m_strLabel + QLatin1Char('.') + m_rows.m_pBlockDataPart->m_strLabel
                           + QStringLiteral(".PInfo_B_Gr");
    const auto num2 = [](qsizetype n) { return QString::number(n).rightJustified(2, u'0'); };
    // Rows are read group by group, member by member, blanks passed by;
    // OK numbers the groups and the rows in that order.
    qsizetype nGroup = 0;
    qsizetype nRow = 0;
    for (CMSF_Profile_PartInfo* pPart : std::as_const(m_pCommIf->m_arrParts.List())) {
        if (pPart->m_dwPartType != PARTTYPE_COMM_IF_PARAMETER || !m_groupNames.contains(pPart->m_strLabel))
            continue;
        bool bRows = false;
        CMSF_Profile_ElemArray elems;
        pPart->GetElems(elems);
        for (CMSF_Profile_ElemInfo* pElem : std::as_const(elems)) {
            if (IsEmptyRow(pElem) || pElem->m_strLabel.contains(QLatin1String("PInfo_C_Blank")))
                continue;
            if (!bRows) {
                bRows = true;
                ++nGroup;
            }
            ++nRow;
            if (OwnItem(pElem, ITEMTYPE_REF) && m_rewritten.value(pElem, -1) == MEMBER_GROUP)
                Written(pElem, ITEMTYPE_REF, prefix + num2(nGroup) + QLatin1Char('_') + num2(nRow));
        }
    }
}

int CParamReader::VerifyEditedSettings()
{
    m_pLookups.reset();
    const auto unkept = [this](const CMSF_Profile_PartInfo* pPart, const QString& member, quint32 dwItemType,
                               const QString& found, const QString& expected) {
        m_strFault = FormatResourceMessage(
            {Quoted(pPart->m_strLabel), Quoted(member), GetItemTypeName(dwItemType), found, expected},
            IDS_PINFO_UNKEPT_ITEM);
        return 0;
    };

    // The automatic setting reads as off, yet the editor's automatic-write
    // members stand in the message data: the value the user changed is the
    // setting's, not those members.
    CMSF_Profile_PartArray infoParts;
    if (m_pCommIf)
        m_pCommIf->Get(PARTTYPE_COMM_IF_INFO, infoParts);
    // The setting on in an information part behind another, beside the
    // automatic-write members: the editor reads and writes it in the
    // first, which the user put before it.
    const QString settingLabel = QStringLiteral("AutoSettingType");
    if (!infoParts.isEmpty() && !infoParts.first()->FindElem(settingLabel) && m_rows.m_pMessageDataPart
        && HasAutoWriteMessages(m_rows.m_pMessageDataPart)) {
        for (qsizetype k = 1; k < infoParts.size(); ++k) {
            CMSF_Profile_ElemInfo* pSetting = infoParts[k]->FindElem(settingLabel);
            CMSF_Profile_ItemInfo* pData = pSetting ? OwnItem(pSetting, ITEMTYPE_DATA) : nullptr;
            if (!pData || pData->GetDataCount() == 0 || pData->GetValueText() != QLatin1String("0x0001"))
                continue;
            m_strFault = FormatResourceMessage(
                {Quoted(infoParts.first()->m_strLabel), Quoted(infoParts[k]->m_strLabel), Quoted(settingLabel)},
                IDS_PINFO_SETTING_PART_BEHIND);
            return 0;
        }
    }
    if (!IsAutoSettingOn() && !infoParts.isEmpty() && m_rows.m_pMessageDataPart) {
        CMSF_Profile_ElemArray messages;
        m_rows.m_pMessageDataPart->GetElems(messages);
        for (const CMSF_Profile_ElemInfo* pMessage : std::as_const(messages)) {
            if (!MatchPInfoAutoName(pMessage->m_strLabel, 7) && !MatchPInfoAutoName(pMessage->m_strLabel, 10))
                continue;
            CMSF_Profile_PartInfo* pInfo = infoParts.first();
            // The member the editor's find takes, under its own spelling:
            // the one the value is to go into.
            CMSF_Profile_ElemInfo* pSetting = pInfo->FindElem(QStringLiteral("AutoSettingType"));
            return unkept(pInfo, pSetting ? pSetting->m_strLabel : QStringLiteral("AutoSettingType"), ITEMTYPE_DATA,
                          FoundText(pSetting ? OwnItem(pSetting, ITEMTYPE_DATA) : nullptr),
                          QStringLiteral("%1, with which the editor reads its automatic-write members such as %2 "
                                         "of part %3; OK would remove them")
                              .arg(Quoted(QStringLiteral("0x0001")), Quoted(pMessage->m_strLabel),
                                   Quoted(m_rows.m_pMessageDataPart->m_strLabel)));
        }
    }

    // OK writes a group part for each category: a member whose category is
    // not its group's would go into a group of its own. Members without a
    // category join whichever group they follow.
    CMSF_Profile_PartArray groupParts;
    if (m_pCommIf)
        m_pCommIf->Get(PARTTYPE_COMM_IF_PARAMETER, groupParts);
    const QSet<QString> groupNames(m_rows.m_arrGroupPartNames.cbegin(), m_rows.m_arrGroupPartNames.cend());
    const QString written = QStringLiteral("OK writes a group part of its own for each category");
    // Of each group whose members agree: its category, how many hold it,
    // the first that does.
    struct GroupCategory {
        const CMSF_Profile_PartInfo* pGroup;
        QString category;
        qsizetype nHolders;
        const CMSF_Profile_ElemInfo* pFirst;
    };
    QList<GroupCategory> agreed;
    for (CMSF_Profile_PartInfo* pGroup : std::as_const(groupParts)) {
        if (!groupNames.contains(pGroup->m_strLabel))
            continue;
        CMSF_Profile_ElemArray elems;
        pGroup->GetElems(elems);
        elems.removeIf(IsEmptyRow);
        QList<std::pair<CMSF_Profile_ElemInfo*, QString>> categories;
        CMSF_Profile_ElemInfo* pWithout = nullptr;
        for (CMSF_Profile_ElemInfo* pElem : std::as_const(elems)) {
            CMSF_Profile_ItemInfo* pCategory = OwnItem(pElem, ITEMTYPE_CATEGORY);
            if (!pCategory || pCategory->GetDataCount() == 0 || pCategory->GetValueText().isEmpty()) {
                // A blank member takes the category of its group anew.
                if (!pWithout && MatchPInfoAutoName(pElem->m_strLabel, 2))
                    pWithout = pElem;
                continue;
            }
            categories.append({pElem, pCategory->GetValueText()});
        }
        const ST_GROUP_SPLIT split = SplitGroupValues(categories);
        // A row without a category belongs to no group: OK would leave it out.
        if (pWithout && !split.pOther)
            return unkept(pGroup, pWithout->m_strLabel, ITEMTYPE_CATEGORY,
                          FoundText(OwnItem(pWithout, ITEMTYPE_CATEGORY)),
                          categories.isEmpty()
                              ? QStringLiteral("a category; %1").arg(written)
                              : QStringLiteral("%1, the category of the group's other members; %2")
                                    .arg(Quoted(split.pChanged ? split.group : categories.first().second), written));
        if (!split.pChanged) {
            if (!categories.isEmpty())
                agreed.append({pGroup, categories.first().second, categories.size(), categories.first().first});
            continue;
        }
        if (!split.pOther)
            return unkept(pGroup, split.pChanged->m_strLabel, ITEMTYPE_CATEGORY, Quoted(split.changed),
                          QStringLiteral("%1, the category of the group's other members; %2")
                              .arg(Quoted(split.group), written));
        return unkept(pGroup, split.pChanged->m_strLabel, ITEMTYPE_CATEGORY, Quoted(split.changed),
                      QStringLiteral("%1 as member %2 holds it: as many of the group's members hold the one as "
                                     "the other, so either may be the one changed; %3")
                          .arg(Quoted(split.group), Quoted(split.pOther->m_strLabel), written));
    }
    // Two groups of one category: OK writes them as one. The one fewer
    // members hold it in was changed, of two alike the later.
    for (qsizetype i = 0; i < agreed.size(); ++i) {
        for (qsizetype j = i + 1; j < agreed.size(); ++j) {
            if (agreed[i].category != agreed[j].category)
                continue;
            const bool bFirst = agreed[i].nHolders < agreed[j].nHolders;
            const GroupCategory& changed = bFirst ? agreed[i] : agreed[j];
            const GroupCategory& other = bFirst ? agreed[j] : agreed[i];
            return unkept(changed.pGroup, changed.pFirst->m_strLabel, ITEMTYPE_CATEGORY, Quoted(changed.category),
                          QStringLiteral("a category other than %1, the category of group part %2; %3")
                              .arg(Quoted(other.category), Quoted(other.pGroup->m_strLabel), written));
        }
    }
    return 1;
}

int CParamReader::VerifyAddressRun(const CMSF_Profile_PartInfo* pGroup, const CMSF_Profile_ElemArray& elems)
{
    // Each member's address and words; a member whose address or type the
    // reading cannot read is named elsewhere.
    QList<quint64> addresses;
    QList<qint32> words;
    for (CMSF_Profile_ElemInfo* pElem : elems) {
        CMSF_Profile_ItemInfo* pAssign = OwnItem(pElem, ITEMTYPE_ASSIGN);
        const QString assign = pAssign && pAssign->GetDataCount() > 0 ? pAssign->GetValueText() : QString();
        const qint32 nWords = CountGroupWords({pElem}, m_pCommIf, [this](const QString& label) {
            return TypedPart(m_pCommIf, label, PARTTYPE_STRUCT);
        });
        if (!assign.startsWith(QLatin1String("0x")) || !IsHexDigits(assign.mid(2)) || nWords <= 0)
            return 1;
        addresses.append(ReadHexAddress(assign.mid(2)));
        words.append(nWords);
    }
    if (elems.isEmpty())
        return 1;
    const auto named = [&](qsizetype i, quint64 expected, const QString& why) {
        m_strFault = FormatResourceMessage(
            {Quoted(pGroup->m_strLabel), Quoted(elems[i]->m_strLabel), GetItemTypeName(ITEMTYPE_ASSIGN),
             FoundText(OwnItem(elems[i], ITEMTYPE_ASSIGN)),
             QStringLiteral("%1, %2; OK writes the members of a group one after another, a gap filled with "
                            "members of its own")
                 .arg(Quoted(AssignText(QString::number(expected, 16).toUpper())), why)},
            IDS_PINFO_UNKEPT_ITEM);
        return 0;
    };
    // The first member moved, where the group's messages agree on the
    // address they read from and the next member still follows on from it
    // (or, alone in its group, the messages are more than one).
    const QStringList requests = m_requestAddress.value(pGroup);
    const QString request = requests.value(0);
    const auto readsFrom = [](const QString& text, quint64 dwAddress) {
        return text.startsWith(QLatin1String("0x")) && IsHexDigits(text.mid(2))
               && ReadHexAddress(text.mid(2)) == dwAddress;
    };
    const quint64 dwFirst = request.startsWith(QLatin1String("0x")) ? ReadHexAddress(request.mid(2)) : 0;
    const bool bAgree = std::all_of(requests.cbegin(), requests.cend(),
                                    [&](const QString& text) { return readsFrom(text, dwFirst); });
    if (!requests.isEmpty() && bAgree) {
        const quint64 dwRequest = dwFirst;
        const bool bOthersFollow =
            elems.size() > 1 ? addresses[1] == dwRequest + quint64(words[0]) : requests.size() > 1;
        if (addresses[0] != dwRequest && bOthersFollow)
            return named(0, dwRequest,
                         QStringLiteral("the address the group's messages read from, %1").arg(Quoted(request)));
    }
    for (qsizetype i = 1; i < elems.size(); ++i) {
        const quint64 dwExpected = addresses[i - 1] + quint64(words[i - 1]);
        if (addresses[i] != dwExpected)
            return named(i, dwExpected,
                         QStringLiteral("where member %1 before it ends (%2 word(s) from %3)")
                             .arg(Quoted(elems[i - 1]->m_strLabel))
                             .arg(words[i - 1])
                             .arg(FoundText(OwnItem(elems[i - 1], ITEMTYPE_ASSIGN))));
    }
    return 1;
}

int CParamReader::VerifyKeptMembers()
{
    m_pLookups.reset();
    const QSet<QString> groupNames(m_rows.m_arrGroupPartNames.cbegin(), m_rows.m_arrGroupPartNames.cend());
    const auto quoted = [](const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); };
    const auto member = [&](const CMSF_Profile_PartInfo* pPart, const CMSF_Profile_ElemInfo* pElem,
                            const QString& found, const QString& expected) {
        m_strFault = FormatResourceMessage({quoted(pPart->m_strLabel), quoted(pElem->m_strLabel), found, expected},
                                           IDS_PINFO_UNKEPT_MEMBER);
        return 0;
    };
    const auto part = [&](const CMSF_Profile_PartInfo* pPart, const QString& found, const QString& expected) {
        m_strFault = FormatResourceMessage({quoted(pPart->m_strLabel), found, expected}, IDS_PINFO_UNKEPT_PART);
        return 0;
    };
    // What OK's removal of the command sequences takes with it.
    CMSF_Profile_ElemArray sequences;
    FindParamCommands(m_rows.m_pMessageDataPart, sequences);
    const CMSF_Profile_ElemArray removedList = ElemsOfCollectedLabels(m_rows.m_pMessageDataPart, sequences);
    const QSet<const CMSF_Profile_ElemInfo*> removedMessages(removedList.cbegin(), removedList.cend());

    // A part or member under a label the editor writes, in another letter
    // case or of another type, is one its finds could take for its own.
    const auto foreignPart = [&](const CMSF_Profile_PartInfo* pPart, int nPattern) {
        m_strFault = FormatResourceMessage({quoted(pPart->m_strLabel), GetPartTypeName(pPart->m_dwPartType),
                                            GetPartTypeName(PInfoPartType(nPattern)),
                                            quoted(PInfoPartSpelling(pPart->m_strLabel, nPattern))},
                                           IDS_PINFO_FOREIGN_PART);
        return 0;
    };
    const auto isMessageLabel = [](const QString& label) {
        for (int nPattern : {4, 5, 7, 8, 9, 10})
            if (MatchPInfoAutoNameAnyCase(label, nPattern))
                return true;
        return false;
    };

    for (CMSF_Profile_SectionInfo* pSection : {m_pCommIf, m_pBlock}) {
        if (!pSection)
            continue;
        const bool bCommIf = pSection == m_pCommIf;
        for (CMSF_Profile_PartInfo* pPart : std::as_const(pSection->m_arrParts.List())) {
            // A part of a type no save keeps is no part OK could take for
            // its own: it is passed by.
            if (!IsInProjectFile(*pPart))
                continue;
            const QString& label = pPart->m_strLabel;
            const quint32 dwType = pPart->m_dwPartType;
            for (int nPattern : PInfoOwnPatterns(bCommIf)) {
                if (MatchPInfoPartNameAnyCase(label, nPattern)
                    && (dwType != PInfoPartType(nPattern) || !MatchPInfoPartName(label, nPattern)))
                    return foreignPart(pPart, nPattern);
            }
            if (pPart == m_rows.m_pMessageDataPart) {
                CMSF_Profile_ElemArray elems;
                pPart->GetElems(elems);
                for (const CMSF_Profile_ElemInfo* pElem : std::as_const(elems)) {
                    if (m_rewritten.contains(pElem))
                        continue;
                    if (removedMessages.contains(pElem)) {
                        const QString type = SafeText(const_cast<CMSF_Profile_ElemInfo*>(pElem),
                                                      ITEMTYPE_MESSAGE_TYPE);
                        return member(
                            pPart, pElem,
                            type == QLatin1String("PARAMETER") || type == QLatin1String("AUTO_PARAMETER")
                                ? QStringLiteral("a sequence of MESSAGE_TYPE %1 that the editor did not write")
                                      .arg(Quoted(type))
                                : QStringLiteral("a member that such a sequence names, or under the label of one"),
                            QStringLiteral("only the editor's own sequences and the messages they name"));
                    }
                    if (isMessageLabel(pElem->m_strLabel)) {
                        m_strFault = FormatResourceMessage({quoted(label), quoted(pElem->m_strLabel)},
                                                           IDS_PINFO_FOREIGN_MEMBER);
                        return 0;
                    }
                }
            } else if (bCommIf && dwType == PARTTYPE_COMM_IF_PARAMETER && MatchPInfoPartName(label, 1)) {
                // A second part under a verified group's label is read
                // without having been verified.
                if (!m_readParts.contains(pPart) || !groupNames.contains(label))
                    return part(pPart, QStringLiteral("a group part that no message of the editor targets"),
                                QStringLiteral("only the group parts its messages target"));
            } else if (bCommIf && dwType == PARTTYPE_STRUCT && MatchPInfoPartName(label, 3)) {
                if (!m_readParts.contains(pPart))
                    return part(pPart, QStringLiteral("a structure part that no row's DATATYPE names"),
                                QStringLiteral("only the structure parts of its rows"));
            } else if (!bCommIf && dwType == PARTTYPE_ENUM
                       && (MatchPInfoPartName(label, 4) || MatchPInfoPartName(label, 5))) {
                // The generation empties an enumeration part of a name it
                // writes, whoever made it.
                if (m_readParts.contains(pPart))
                    continue;
                // The block member of the row its label numbers, whose
                // RANGE no longer names it, is the one changed.
                const bool bMember = MatchPInfoPartName(label, 5);
                const QString row = label.mid(bMember ? 15 : 12);
                const QString owner = bMember ? QStringLiteral("PInfo_St_P") + row : QString();
                CMSF_Profile_ElemArray blockElems;
                if (m_rows.m_pBlockDataPart)
                    m_rows.m_pBlockDataPart->GetElems(blockElems);
                for (CMSF_Profile_ElemInfo* pOwner : std::as_const(blockElems)) {
                    const bool bOwner = bMember ? pOwner->m_strLabel == owner
                                                : MatchPInfoAutoName(pOwner->m_strLabel, 0)
                                                      && pOwner->m_strLabel.section(u'_', 3) == row;
                    if (bOwner && SafeText(pOwner, ITEMTYPE_RANGE) != label) {
                        m_strFault = FormatResourceMessage(
                            {quoted(m_rows.m_pBlockDataPart->m_strLabel), quoted(pOwner->m_strLabel),
                             GetItemTypeName(ITEMTYPE_RANGE), FoundText(OwnItem(pOwner, ITEMTYPE_RANGE)),
                             // The generation names it as an enumeration reference.
                             QStringLiteral("%1 as <%2>, the enumeration part of its row")
                                 .arg(quoted(label), QLatin1String(MSF_PROFILE_VALUE_ELEM_NAMES
                                                                       [ProfileInnerConst::DATAKIND_ENUMREF]))},
                            IDS_PINFO_UNKEPT_ITEM);
                        return 0;
                    }
                }
                return part(pPart, QStringLiteral("an enumeration part that no row's RANGE names"),
                            QStringLiteral("only the enumeration parts of its rows"));
            } else if (!bCommIf && dwType == PARTTYPE_BLOCK_PARAMETER && MatchPInfoPartName(label, 0)) {
                CMSF_Profile_ElemArray elems;
                pPart->GetElems(elems);
                for (const CMSF_Profile_ElemInfo* pElem : std::as_const(elems))
                    if (!IsEmptyRow(pElem) && !m_readMembers.contains(pElem))
                        return member(pPart, pElem,
                                      QStringLiteral("a member that no group member's REF and no structure member "
                                                     "leads to"),
                                      QStringLiteral("only the members that its rows are read from"));
            }
        }
    }
    return 1;
}

QString CParamReader::GetFaultText() const
{
    return m_strFault;
}


int CParamReader::Fault(const CMSF_Profile_ElemInfo* pElem, quint32 dwItemType, const QString& expected)
{
    if (!m_strFault.isEmpty() || !pElem)
        return 0;
    const QString part = pElem->m_pParentPart ? Quoted(pElem->m_pParentPart->m_strLabel) : QString();
    if (dwItemType != 0) {
        const CMSF_Profile_ItemInfo* pItem = pElem->FindItem(dwItemType, 0);
        QString found = FoundText(pItem);
        QString shownExpected = expected;
        ShowOtherElement(const_cast<CMSF_Profile_ItemInfo*>(pItem), found, shownExpected);
        m_strFault = FormatResourceMessage({part, Quoted(pElem->m_strLabel), GetItemTypeName(dwItemType), found,
                                            shownExpected},
                                           IDS_PINFO_FAULT_ITEM);
    } else {
        m_strFault = FormatResourceMessage({part, Quoted(pElem->m_strLabel), expected}, IDS_PINFO_FAULT_MEMBER);
    }
    return 0;
}

int CParamReader::FaultShown(const CMSF_Profile_ElemInfo* pElem, CMSF_Profile_ItemInfo* pItem, const QString& expected)
{
    if (!m_strFault.isEmpty() || !pElem)
        return 0;
    m_strFault = FormatResourceMessage(
        {pElem->m_pParentPart ? Quoted(pElem->m_pParentPart->m_strLabel) : QString(), Quoted(pElem->m_strLabel),
         GetItemTypeName(pItem->m_dwItemType), FormsShown(pItem), expected},
        IDS_PINFO_FAULT_ITEM);
    return 0;
}

QString CParamReader::BlockReference() const
{
    return QStringLiteral("a reference \"%1.PInfo_Block_Data.<member>\" to a member of the block data")
        .arg(m_pBlock ? m_pBlock->m_strLabel : QString());
}

int CParamReader::Missing(const CMSF_Profile_PartInfo* pPart, const QString& label)
{
    if (!m_strFault.isEmpty())
        return 0;
    if (pPart)
        m_strFault = FormatResourceMessage({Quoted(pPart->m_strLabel), Quoted(label)}, IDS_PINFO_FAULT_NO_MEMBER);
    else
        m_strFault = FormatResourceMessage({Quoted(label)}, IDS_PINFO_FAULT_NO_PART);
    return 0;
}

bool CParamReader::HasAutoWriteMessages(CMSF_Profile_PartInfo* pMessagePart) const
{
    CMSF_Profile_ElemArray messages;
    pMessagePart->GetElems(messages);
    return std::any_of(messages.cbegin(), messages.cend(), [](const CMSF_Profile_ElemInfo* pMessage) {
        return MatchPInfoAutoName(pMessage->m_strLabel, 7) || MatchPInfoAutoName(pMessage->m_strLabel, 10);
    });
}

int CParamReader::AutoSettingWithoutMembers(const CMSF_Profile_PartInfo* pMessagePart, const QString& sequence)
{
    // The setting reads as on where the message data holds none of the
    // editor's automatic-write members: the value the user changed is the
    // setting's, not a sequence gone missing.
    CMSF_Profile_PartArray infoParts;
    m_pCommIf->Get(PARTTYPE_COMM_IF_INFO, infoParts);
    CMSF_Profile_ElemInfo* pSetting =
        infoParts.isEmpty() ? nullptr : infoParts.first()->FindElem(QStringLiteral("AutoSettingType"));
    if (!pSetting)
        return Missing(pMessagePart, sequence);
    m_strFault = FormatResourceMessage(
        {Quoted(infoParts.first()->m_strLabel), Quoted(pSetting->m_strLabel), GetItemTypeName(ITEMTYPE_DATA),
         FoundText(OwnItem(pSetting, ITEMTYPE_DATA)),
         QStringLiteral("a value other than %1, since part %2 holds none of the editor's automatic-write members "
                        "such as %3, which the editor reads with %1")
             .arg(Quoted(QStringLiteral("0x0001")), Quoted(pMessagePart->m_strLabel), Quoted(sequence))},
        IDS_PINFO_FAULT_ITEM);
    return 0;
}

int CParamReader::VerifyCommands(QList<MessageEntry>& messages)
{
    CMSF_Profile_PartInfo* pMessagePart = m_rows.m_pMessageDataPart;
    if (!pMessagePart)
        return Missing(nullptr, QStringLiteral("PInfo_Message_Data"));
    const int bAuto = IsAutoSettingOn();
    for (int c = 0; c < 4; ++c) {
        const CommandRow& cmd = kCommands[c];
        if (!cmd.label) {
            messages.append({nullptr, cmd.nTemplate, -1});
            continue;
        }
        // Without automatic setting the generator writes no auto sequence, so
        // whatever stands under that label was written by hand and is left as it is.
        if (c == 3 && !bAuto)
            continue;
        CMSF_Profile_ElemInfo* pSeq = Elem(pMessagePart, QString::fromLatin1(cmd.label));
        if (!pSeq && c == 3 && !HasAutoWriteMessages(pMessagePart))
            return AutoSettingWithoutMembers(pMessagePart, QString::fromLatin1(cmd.label));
        if (!pSeq)
            return Missing(pMessagePart, QString::fromLatin1(cmd.label));
        m_pVerifiedElem = pSeq;
        Rewritten(pSeq, MEMBER_SEQUENCE);
        const std::pair<quint32, QString> expected[] = {
            {ITEMTYPE_NAME, ParamInfoText(cmd.nameId)},
            {ITEMTYPE_TARGET, QStringLiteral("SEQ_TARGET")},
            {ITEMTYPE_MESSAGE_TYPE, QString::fromLatin1(cmd.messageType)},
            {ITEMTYPE_COMMENT, ParamInfoText(cmd.commentId)},
        };
        for (const auto& [dwItemType, text] : expected) {
            if (!HasItemText(pSeq, dwItemType, text))
                return Fault(pSeq, dwItemType, QuotedText(text));
        }
        CMSF_Profile_ItemInfo* pRelated = OwnItem(pSeq, ITEMTYPE_RELATED_MESSAGE);
        if (!pRelated || pRelated->GetValueKind() != VALUEKIND_MACRO)
            return Fault(pSeq, ITEMTYPE_RELATED_MESSAGE, kMessageList);
        CMSF_Profile_ItemArray tokens;
        pRelated->ExpandMacroValue(tokens);
        QStringList labels;
        // Each token is "SEQ <message label>".
        for (CMSF_Profile_ItemInfo* pToken : std::as_const(tokens))
            labels.append(pToken->GetDataCount() > 0 ? pToken->GetValueText().mid(4) : QString());
        DeleteItemInfoArray(tokens);
        for (const QString& label : std::as_const(labels)) {
            if (!MatchPInfoAutoName(label, cmd.nMessagePattern))
                return Fault(pSeq, ITEMTYPE_RELATED_MESSAGE,
                             QStringLiteral("messages labelled ") + AutoPatternShown(cmd.nMessagePattern));
            CMSF_Profile_ElemInfo* pMessage = Elem(pMessagePart, label);
            if (!pMessage)
                return Missing(pMessagePart, label);
            messages.append({pMessage, cmd.nTemplate, c});
        }
        // The sequence chains the message of each group part that has one,
        // in the order of the group parts, as the generation wrote it: a
        // message left out, added twice or moved is the sequence's edit.
        const QStringList chained = SequenceMessages(pMessagePart, cmd.nMessagePattern);
        if (labels != chained && !chained.isEmpty()) {
            QString expected;
            for (const QString& label : chained)
                expected += QStringLiteral("<SEQ %1>").arg(label);
            return Fault(pSeq, ITEMTYPE_RELATED_MESSAGE,
                         QStringLiteral("%1, the message of each group part in their order").arg(Quoted(expected)));
        }
    }
    return 1;
}

QStringList CParamReader::SequenceMessages(CMSF_Profile_PartInfo* pMessagePart, int nMessagePattern) const
{
    QStringList chained;
    if (!m_pCommIf)
        return chained;
    const QLatin1String group("PInfo_Gr[0-9]{2,}_CommIf_Data");
    for (const CMSF_Profile_PartInfo* pPart : std::as_const(m_pCommIf->m_arrParts)) {
        if (pPart->m_dwPartType != PARTTYPE_COMM_IF_PARAMETER || !MatchPInfoPartName(pPart->m_strLabel, 1))
            continue;
        QString label = QString::fromLatin1(PINFO_AUTO_NAME_PATTERNS[nMessagePattern]);
        label.replace(group, pPart->m_strLabel);
        if (!chained.contains(label) && Elem(pMessagePart, label))
            chained << label;
    }
    return chained;
}

int CParamReader::VerifyMessage(const MessageEntry& entry)
{
    CMSF_Profile_ElemInfo* pMessage = entry.pMessage;
    m_pVerifiedElem = pMessage;
    Rewritten(pMessage, MEMBER_MESSAGE);
    const CommandRow& cmd = kCommands[entry.nCommand];
    if (!MatchPInfoAutoName(pMessage->m_strLabel, cmd.nMessagePattern))
        return Fault(pMessage, 0, LabelForms(cmd.nMessagePattern));
    if (!HasItemText(pMessage, ITEMTYPE_MESSAGE_TYPE, QStringLiteral("OTHER")))
        return Fault(pMessage, ITEMTYPE_MESSAGE_TYPE, QuotedText(QStringLiteral("OTHER")));

    const TemplateRow& tpl = kTemplates[entry.nTemplate];
    const bool bLong = m_rows.m_dwTypeCode == PINFO_LONG_TEMPLATE_TYPE_CODE;
    const std::pair<quint32, const char*> expected[] = {
        {ITEMTYPE_REQUEST_TYPE, tpl.requestType},
        {ITEMTYPE_REQUEST_DATATYPE, bLong ? tpl.requestDataTypeLong : tpl.requestDataTypeShort},
        {ITEMTYPE_RESPONSE_TYPE, tpl.responseType},
        {ITEMTYPE_RESPONSE_DATA, tpl.responseData},
        {ITEMTYPE_RESPONSE_DATATYPE, tpl.responseDataType},
    };
    for (const auto& [dwItemType, text] : expected) {
        if (text ? !HasItemText(pMessage, dwItemType, QString::fromLatin1(text))
                 : CompareItemText(pMessage, dwItemType, QString()) != -1)
            return Fault(pMessage, dwItemType, text ? QuotedText(QString::fromLatin1(text)) : kNoItem);
    }

    // The target is "<group>.*"; the group's words must be what the request
    // announces, or a regenerated request would address other data.
    CMSF_Profile_ItemInfo* pTarget = OwnItem(pMessage, ITEMTYPE_TARGET);
    if (!pTarget)
        return Fault(pMessage, ITEMTYPE_TARGET, kGroupTarget);
    QString groupLabel = pTarget->GetValueText();
    groupLabel.remove(QStringLiteral(".*"));
    // The message's label names its group part: a target of another group
    // is the edit, which the request, the name and the sequences follow.
    const QString numbered = NumberedGroup(pMessage->m_strLabel);
    if (groupLabel != numbered && TypedPart(m_pCommIf, numbered, PARTTYPE_COMM_IF_PARAMETER))
        return Fault(pMessage, ITEMTYPE_TARGET,
                     QStringLiteral("%1, the group part the message's label numbers")
                         .arg(Quoted(numbered + QStringLiteral(".*"))));
    CMSF_Profile_PartInfo* pGroup = TypedPart(m_pCommIf, groupLabel, PARTTYPE_COMM_IF_PARAMETER);
    if (!pGroup || !MatchPInfoPartName(pGroup->m_strLabel, 1))
        return Fault(pMessage, ITEMTYPE_TARGET, kGroupTarget);
    if (!m_groupNames.contains(groupLabel)) {
        m_groupNames.insert(groupLabel);
        m_rows.m_arrGroupPartNames.append(groupLabel);
    }
    m_readParts.insert(pGroup);
    Written(pMessage, ITEMTYPE_TARGET, pGroup->m_strLabel + QStringLiteral(".*"));

    CMSF_Profile_ItemInfo* pRequest = OwnItem(pMessage, ITEMTYPE_REQUEST_DATA);
    if (!pRequest || pRequest->GetValueKind() != VALUEKIND_MACRO)
        return Fault(pMessage, ITEMTYPE_REQUEST_DATA, kRequestTokens);
    CMSF_Profile_ItemArray tokens;
    pRequest->ExpandMacroValue(tokens);
    const qsizetype nTokens = tokens.size();
    const int nSizeToken = bLong ? tpl.nSizeTokenLong : tpl.nSizeTokenShort;
    QString sizeText;
    if (nSizeToken < nTokens && tokens[nSizeToken]->GetDataCount() > 0)
        sizeText = tokens[nSizeToken]->GetValueText();
    const int nAddressToken = bLong ? tpl.nAddressTokenLong : tpl.nAddressTokenShort;
    if (nAddressToken < nTokens && tokens[nAddressToken]->GetDataCount() > 0)
        m_requestAddress[pGroup].append(tokens[nAddressToken]->GetValueText());
    DeleteItemInfoArray(tokens);
    if (nTokens < (bLong ? tpl.nLeastTokensLong : tpl.nLeastTokensShort))
        return Fault(pMessage, ITEMTYPE_REQUEST_DATA, kRequestTokens);
    CMSF_Profile_ElemArray elems;
    pGroup->GetElems(elems);
    // Through the reader's index: a walk of the section per structure row
    // would make the opening cost rows times parts.
    const qint32 nWords = CountGroupWords(
        elems, m_pCommIf, [this](const QString& label) { return TypedPart(m_pCommIf, label, PARTTYPE_STRUCT); });
    const quint32 dwRead = ReadHexAddress(sizeText);
    // The request is made anew from the group's first address and size.
    QString writtenRequest;
    for (CMSF_Profile_ElemInfo* pFirst : std::as_const(elems)) {
        if (IsEmptyRow(pFirst) || pFirst->m_strLabel.contains(QLatin1String("PInfo_C_Blank")))
            continue;
        const QString assign = AssignText(SafeText(pFirst, ITEMTYPE_ASSIGN).toUpper().mid(2));
        writtenRequest = entry.nTemplate == TEMPLATE_AUTO
                             ? AutoRequestData(assign, nWords)
                             : QordRequestData(entry.nTemplate == TEMPLATE_WRITE, bLong, assign, nWords);
        break;
    }
    if (nWords == -1 || dwRead != static_cast<quint32>(nWords)) {
        // The member item an edit changed comes before the request that
        // only follows from it: a member moved between group parts, or
        // one whose type makes the words; where the members give what the
        // group's other messages read, this message was changed. Else the
        // structures counted are named with the group.
        if (NameMovedMember(pGroup))
            return 0;
        if (!writtenRequest.isEmpty() && OtherMessageReads(pMessage, pGroup, nWords))
            return Fault(pMessage, ITEMTYPE_REQUEST_DATA,
                         QStringLiteral("%1, with the size in words, %2, that the members of group part %3 give and "
                                        "its other messages read")
                             .arg(Quoted(writtenRequest))
                             .arg(nWords)
                             .arg(Quoted(pGroup->m_strLabel)));
        if (NameSizeChange(elems, pGroup, nWords, dwRead))
            return 0;
        QStringList structures;
        for (CMSF_Profile_ElemInfo* pElem : std::as_const(elems)) {
            const QString type = SafeText(pElem, ITEMTYPE_DATATYPE);
            if (CMSF_Profile_PartInfo* pStruct =
                    MatchPInfoPartName(type, 3) ? TypedPart(m_pCommIf, type, PARTTYPE_STRUCT) : nullptr)
                structures << Quoted(pStruct->m_strLabel);
        }
        structures.removeDuplicates();
        return Fault(pMessage, ITEMTYPE_REQUEST_DATA,
                     QStringLiteral("the size in words of the group part %1, %2, as token %3%4")
                         .arg(Quoted(pGroup->m_strLabel))
                         .arg(nWords < 0 ? QStringLiteral("which its data types do not give")
                                         : QString::number(nWords))
                         .arg(nSizeToken + 1)
                         .arg(structures.isEmpty()
                                  ? QString()
                                  : QStringLiteral(" (the size of its structure %1 counted from the OFFSET and "
                                                   "DATATYPE of its members)")
                                        .arg(structures.join(QStringLiteral(", ")))));
    }
    if (!writtenRequest.isEmpty())
        Written(pMessage, ITEMTYPE_REQUEST_DATA, writtenRequest);

    for (CMSF_Profile_ElemInfo* pElem : std::as_const(elems))
        if (!IsEmptyRow(pElem) && !VerifyGroupElement(pElem))
            return 0;
    return 1;
}

namespace {

// A bit offset as a structure member's OFFSET holds it: word and bit in
// hexadecimal, split by a point.
QString OffsetText(quint64 dwBit)
{
    return QStringLiteral("%1.%2").arg(dwBit / 16, 0, 16).arg(dwBit % 16, 0, 16).toUpper();
}

}  // namespace

int CParamReader::NameMovedMember(const CMSF_Profile_PartInfo* pGroup)
{
    const qint64 nGroup = GroupNumber(pGroup->m_strLabel);
    if (nGroup < 0)
        return 0;
    CMSF_Profile_PartArray groups;
    m_pCommIf->Get(PARTTYPE_COMM_IF_PARAMETER, groups);
    const auto groupOf = [&groups](qint64 nNumber) -> const CMSF_Profile_PartInfo* {
        for (const CMSF_Profile_PartInfo* pPart : std::as_const(groups))
            if (GroupNumber(pPart->m_strLabel) == nNumber)
                return pPart;
        return nullptr;
    };
    const auto named = [this](const CMSF_Profile_ElemInfo* pElem, const CMSF_Profile_PartInfo* pOwn) {
        Fault(pElem, 0,
              QStringLiteral("it in part %1, the group part its label numbers, whose messages read its words")
                  .arg(Quoted(pOwn->m_strLabel)));
        return 1;
    };
    // A member of this part labelled for another group part.
    CMSF_Profile_ElemArray elems;
    const_cast<CMSF_Profile_PartInfo*>(pGroup)->GetElems(elems);
    for (const CMSF_Profile_ElemInfo* pElem : std::as_const(elems)) {
        const qint64 nNumber = GroupNumber(pElem->m_strLabel);
        if (nNumber >= 0 && nNumber != nGroup)
            if (const CMSF_Profile_PartInfo* pOwn = groupOf(nNumber))
                return named(pElem, pOwn);
    }
    // A member labelled for this part in another group part.
    for (CMSF_Profile_PartInfo* pOther : std::as_const(groups)) {
        if (pOther == pGroup || GroupNumber(pOther->m_strLabel) < 0)
            continue;
        CMSF_Profile_ElemArray others;
        pOther->GetElems(others);
        for (const CMSF_Profile_ElemInfo* pElem : std::as_const(others))
            if (GroupNumber(pElem->m_strLabel) == nGroup)
                return named(pElem, pGroup);
    }
    return 0;
}

bool CParamReader::OtherMessageReads(const CMSF_Profile_ElemInfo* pMessage, const CMSF_Profile_PartInfo* pGroup,
                                     qint32 nWords) const
{
    if (nWords < 0 || !m_rows.m_pMessageDataPart)
        return false;
    const bool bLong = m_rows.m_dwTypeCode == PINFO_LONG_TEMPLATE_TYPE_CODE;
    CMSF_Profile_ElemArray messages;
    m_rows.m_pMessageDataPart->GetElems(messages);
    for (CMSF_Profile_ElemInfo* pOther : std::as_const(messages)) {
        if (pOther == pMessage)
            continue;
        int nTemplate = -1;
        if (MatchPInfoAutoName(pOther->m_strLabel, 4))
            nTemplate = TEMPLATE_READ;
        else if (MatchPInfoAutoName(pOther->m_strLabel, 5))
            nTemplate = TEMPLATE_WRITE;
        else if (MatchPInfoAutoName(pOther->m_strLabel, 7))
            nTemplate = TEMPLATE_AUTO;
        if (nTemplate < 0)
            continue;
        // A message the reading cannot take tells nothing.
        try {
            QString group = SafeText(pOther, ITEMTYPE_TARGET);
            group.remove(QStringLiteral(".*"));
            CMSF_Profile_ItemInfo* pRequest = OwnItem(pOther, ITEMTYPE_REQUEST_DATA);
            if (TypedPart(m_pCommIf, group, PARTTYPE_COMM_IF_PARAMETER) != pGroup || !pRequest
                || pRequest->GetValueKind() != VALUEKIND_MACRO)
                continue;
            CMSF_Profile_ItemArray tokens;
            pRequest->ExpandMacroValue(tokens);
            const TemplateRow& tpl = kTemplates[nTemplate];
            const qsizetype nSizeToken = bLong ? tpl.nSizeTokenLong : tpl.nSizeTokenShort;
            const QString size = nSizeToken < tokens.size() && tokens[nSizeToken]->GetDataCount() > 0
                                     ? tokens[nSizeToken]->GetValueText()
                                     : QString();
            DeleteItemInfoArray(tokens);
            if (!size.isEmpty() && ReadHexAddress(size) == static_cast<quint32>(nWords))
                return true;
        } catch (const CMSF_Profile_ExceptionBase&) {
        } catch (const CInvalidArgException&) {
        }
    }
    return false;
}

QString CParamReader::UnnamedStructure() const
{
    CMSF_Profile_PartArray groups;
    m_pCommIf->Get(PARTTYPE_COMM_IF_PARAMETER, groups);
    QSet<QString> named;
    for (CMSF_Profile_PartInfo* pGroup : std::as_const(groups)) {
        CMSF_Profile_ElemArray elems;
        pGroup->GetElems(elems);
        for (CMSF_Profile_ElemInfo* pElem : std::as_const(elems))
            named.insert(SafeText(pElem, ITEMTYPE_DATATYPE).toLower());
    }
    QString unnamed;
    for (const CMSF_Profile_PartInfo* pPart : std::as_const(m_pCommIf->m_arrParts)) {
        if (!pPart || pPart->m_dwPartType != PARTTYPE_STRUCT || !MatchPInfoPartName(pPart->m_strLabel, 3)
            || named.contains(pPart->m_strLabel.toLower()))
            continue;
        if (!unnamed.isEmpty())
            return QString();
        unnamed = pPart->m_strLabel;
    }
    return unnamed;
}

bool CParamReader::NameStructureTypeChange(const CMSF_Profile_ElemInfo* pElem)
{
    auto* pMember = const_cast<CMSF_Profile_ElemInfo*>(pElem);
    if (!MatchPInfoAutoName(pElem->m_strLabel, 2) || OwnItem(pMember, ITEMTYPE_REF)
        || MatchPInfoPartName(SafeText(pMember, ITEMTYPE_DATATYPE), 3))
        return false;
    const QString structure = UnnamedStructure();
    if (structure.isEmpty())
        return false;
    // The generation writes a structure's label as a structure reference.
    Fault(pElem, ITEMTYPE_DATATYPE,
          Quoted(structure)
              + QStringLiteral(" as <%1>, the structure part that no group member names: a member without REF is a "
                               "structure row's")
                    .arg(QLatin1String(MSF_PROFILE_VALUE_ELEM_NAMES[ProfileInnerConst::DATAKIND_STRUCTREF])));
    return true;
}

int CParamReader::NameSizeChange(const CMSF_Profile_ElemArray& elems, const CMSF_Profile_PartInfo* pGroup,
                                 qint32 nWords, quint32 dwRead)
{
    const auto known = [](const QString& type) { return GetDataTypeTable().contains(type); };
    // Records the fault and says that one was named.
    const auto named = [this](const CMSF_Profile_ElemInfo* pElem, quint32 dwItemType, const QString& expected) {
        Fault(pElem, dwItemType, expected);
        return 1;
    };
    // The group's own members: a data type the count cannot read, or one
    // unlike the block member OK writes it from.
    QList<std::pair<CMSF_Profile_ElemInfo*, CMSF_Profile_PartInfo*>> structures;
    for (CMSF_Profile_ElemInfo* pElem : elems) {
        if (IsEmptyRow(pElem))
            continue;
        // Without a data type a member counts no words.
        CMSF_Profile_ItemInfo* pType = OwnItem(pElem, ITEMTYPE_DATATYPE);
        const QString type = pType && pType->GetDataCount() > 0 ? pType->GetValueText() : QString();
        if (MatchPInfoPartName(type, 3)) {
            CMSF_Profile_PartInfo* pStruct = TypedPart(m_pCommIf, type, PARTTYPE_STRUCT);
            if (!pStruct)
                return named(pElem, ITEMTYPE_DATATYPE, kStructLabel);
            structures.append({pElem, pStruct});
            continue;
        }
        if (MatchPInfoAutoName(pElem->m_strLabel, 3)) {
            if (type != QLatin1String("CONST WORD"))
                return named(pElem, ITEMTYPE_DATATYPE, Quoted(QStringLiteral("CONST WORD")));
            continue;
        }
        if (NameStructureTypeChange(pElem))
            return 1;
        QList<quint32> copied;
        CMSF_Profile_ElemInfo* pSource = CopiedFrom(pElem, MEMBER_GROUP, copied);
        const QString copy = SafeText(pSource, ITEMTYPE_DATATYPE);
        if (!known(type) || (known(copy) && copy != type))
            return named(pElem, ITEMTYPE_DATATYPE, known(copy) ? CopyText(pSource, ITEMTYPE_DATATYPE) : kKnownType);
    }
    // A structure counts from the OFFSET and DATATYPE of its members: one
    // the count cannot read, or a type unlike its block member's.
    const CMSF_Profile_ElemInfo* pNoOffset = nullptr;
    for (const auto& [pElem, pStruct] : std::as_const(structures)) {
        CMSF_Profile_ElemArray members;
        pStruct->GetElems(members);
        for (CMSF_Profile_ElemInfo* pMember : std::as_const(members)) {
            if (IsEmptyRow(pMember))
                continue;
            CMSF_Profile_ItemInfo* pOffset = OwnItem(pMember, ITEMTYPE_OFFSET);
            CMSF_Profile_ItemInfo* pType = OwnItem(pMember, ITEMTYPE_DATATYPE);
            // Without either the member counts nothing: where its block
            // member holds the type, it lost it; else, of the members
            // without an offset, the first.
            if (!pType) {
                CMSF_Profile_ElemInfo* pBlockElem = Elem(m_rows.m_pBlockDataPart, pMember->m_strLabel);
                if (known(SafeText(pBlockElem, ITEMTYPE_DATATYPE)))
                    return named(pMember, ITEMTYPE_DATATYPE, CopyText(pBlockElem, ITEMTYPE_DATATYPE));
            }
            if (!pOffset && pType && !pNoOffset)
                pNoOffset = pMember;
            if (!pOffset || !pType)
                continue;
            int ok = 0;
            ParseNumberText(pOffset->GetDataCount() > 0 ? pOffset->GetValueText() : QString(), &ok);
            if (!ok)
                return named(pMember, ITEMTYPE_OFFSET, QStringLiteral("a bit offset the group's size counts from"));
            const QString type = pType->GetDataCount() > 0 ? pType->GetValueText() : QString();
            CMSF_Profile_ElemInfo* pBlockElem = Elem(m_rows.m_pBlockDataPart, pMember->m_strLabel);
            const QString copy = SafeText(pBlockElem, ITEMTYPE_DATATYPE);
            if (!known(type) || (known(copy) && copy != type))
                return named(pMember, ITEMTYPE_DATATYPE,
                             known(copy) ? CopyText(pBlockElem, ITEMTYPE_DATATYPE)
                                         : QStringLiteral("a data type of the data-type list"));
        }
    }
    if (pNoOffset)
        return named(pNoOffset, ITEMTYPE_OFFSET,
                     QStringLiteral("a bit offset, which the size in words of group part %1 counts from")
                         .arg(Quoted(pGroup->m_strLabel)));
    // One structure alone makes the difference: its last-lying member
    // decides where it ends, and so the words it takes.
    if (structures.size() != 1 || nWords < 0)
        return 0;
    const auto& [pElem, pStruct] = structures.first();
    const auto findStruct = [this](const QString& label) { return TypedPart(m_pCommIf, label, PARTTYPE_STRUCT); };
    const qint64 nNeeded = qint64(dwRead) - (nWords - CountGroupWords({pElem}, m_pCommIf, findStruct));
    if (nNeeded <= 0)
        return 0;
    struct Placed {
        quint64 dwBit;
        quint64 dwBits;
        CMSF_Profile_ElemInfo* pMember;
    };
    QList<Placed> placed;
    CMSF_Profile_ElemArray members;
    pStruct->GetElems(members);
    int ok = 0;
    for (CMSF_Profile_ElemInfo* pMember : std::as_const(members)) {
        CMSF_Profile_ItemInfo* pOffset = OwnItem(pMember, ITEMTYPE_OFFSET);
        CMSF_Profile_ItemInfo* pType = OwnItem(pMember, ITEMTYPE_DATATYPE);
        if (pOffset && pType)
            placed.append({ParseNumberText(pOffset->GetValueText(), &ok),
                           LookupDataTypeBits(pType->GetValueText()), pMember});
    }
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.dwBit < b.dwBit; });
    if (placed.isEmpty() || quint64(nNeeded) * 16 < placed.last().dwBits)
        return 0;
    const Placed& last = placed.last();
    // Where it may start for the structure to end within the words read,
    // not before the member lying before it ends.
    const quint64 dwHigh = quint64(nNeeded) * 16 - last.dwBits;
    quint64 dwLow = quint64(nNeeded - 1) * 16 + 1 > last.dwBits ? quint64(nNeeded - 1) * 16 + 1 - last.dwBits : 0;
    if (placed.size() > 1)
        dwLow = std::max(dwLow, placed[placed.size() - 2].dwBit + placed[placed.size() - 2].dwBits);
    QString expected;
    if (dwLow == dwHigh)
        expected = Quoted(OffsetText(dwHigh));
    else if (dwLow < dwHigh)
        expected = QStringLiteral("an offset from %1 to %2").arg(Quoted(OffsetText(dwLow)), Quoted(OffsetText(dwHigh)));
    else
        expected = QStringLiteral("an offset at most %1").arg(Quoted(OffsetText(dwHigh)));
    return named(last.pMember, ITEMTYPE_OFFSET,
                 expected
                     + QStringLiteral(", with which the structure %1 ends within the %2 word(s) that the messages of "
                                      "group part %3 read")
                           .arg(Quoted(pStruct->m_strLabel))
                           .arg(nNeeded)
                           .arg(Quoted(pGroup->m_strLabel)));
}

int CParamReader::VerifyGroupElement(CMSF_Profile_ElemInfo* pElem)
{
    // Each message of a group verifies the group's members again. What a
    // member's verification reads of the reader's state is the block-data
    // part a structure's members are looked up in: with the same part, the
    // same member verifies as it did, its marks already made.
    const auto verified = m_verifiedGroupElems.constFind(pElem);
    if (verified != m_verifiedGroupElems.cend() && verified.value() == m_rows.m_pBlockDataPart)
        return 1;
    const int bVerified = VerifyGroupElementOnce(pElem);
    if (bVerified)
        m_verifiedGroupElems.insert(pElem, m_rows.m_pBlockDataPart);
    return bVerified;
}

int CParamReader::VerifyGroupElementOnce(CMSF_Profile_ElemInfo* pElem)
{
    m_pVerifiedElem = pElem;
    const QString& label = pElem->m_strLabel;
    if (MatchPInfoAutoName(label, 2)) {
        Rewritten(pElem, MEMBER_GROUP);
        CMSF_Profile_ItemInfo* pType = OwnItem(pElem, ITEMTYPE_DATATYPE);
        int bStructure = 0;
        if (!pType || !IsKnownDataType(pType->GetValueText(), &bStructure))
            return Fault(pElem, ITEMTYPE_DATATYPE, kKnownType);
        CMSF_Profile_ItemInfo* pRef = OwnItem(pElem, ITEMTYPE_REF);
        if (!bStructure && !pRef && NameStructureTypeChange(pElem))
            return 0;
        if (!bStructure && pRef && pRef->GetDataCount() > 0 && !IsOnePlainValue(pRef))
            return FaultShown(pElem, pRef, QStringLiteral("one value as <item>, ") + BlockReference());
        if (bStructure ? pRef != nullptr : (!pRef || !VerifyReference(pRef->GetValueText())))
            return Fault(pElem, ITEMTYPE_REF, bStructure ? kNoItem : BlockReference());
        if (!bStructure)
            ReadThroughRef(pRef);
    } else if (MatchPInfoAutoName(label, 3)) {
        Rewritten(pElem, MEMBER_BLANK);
        if (!HasItemText(pElem, ITEMTYPE_DATATYPE, QStringLiteral("CONST WORD")))
            return Fault(pElem, ITEMTYPE_DATATYPE, QuotedText(QStringLiteral("CONST WORD")));
        if (OwnItem(pElem, ITEMTYPE_REF))
            return Fault(pElem, ITEMTYPE_REF, kNoItem);
    } else {
        return Fault(pElem, 0, LabelForms(2, 3));
    }

    CMSF_Profile_ItemInfo* pAssign = OwnItem(pElem, ITEMTYPE_ASSIGN);
    if (!pAssign)
        return Fault(pElem, ITEMTYPE_ASSIGN, kHexAddress);
    const QString assign = pAssign->GetValueText();
    if (!assign.startsWith(QLatin1String("0x")) || !IsHexDigits(assign.mid(2)))
        return Fault(pElem, ITEMTYPE_ASSIGN, kHexAddress);
    // A parameter's address is read into its row; the blanks are made anew.
    if (MatchPInfoAutoName(label, 2))
        Written(pElem, ITEMTYPE_ASSIGN, AssignText(assign.toUpper().mid(2)));
    if (!HasItemText(pElem, ITEMTYPE_ACCESS, kAccessRW))
        return Fault(pElem, ITEMTYPE_ACCESS, QuotedText(kAccessRW));

    CMSF_Profile_ItemInfo* pType = OwnItem(pElem, ITEMTYPE_DATATYPE);
    if (!pType)
        return Fault(pElem, ITEMTYPE_DATATYPE, kKnownType);
    const QString d = pType->GetValueText();
    CMSF_Profile_ItemInfo* pRef = OwnItem(pElem, ITEMTYPE_REF);
    const QString r = pRef ? pRef->GetValueText() : QString();
    const bool bStructure = MatchPInfoPartName(d, 3);
    if ((bStructure && pRef) || (d.isEmpty() && r.isEmpty()))
        return Fault(pElem, ITEMTYPE_REF, bStructure ? kNoItem : BlockReference());
    if (bStructure)
        return VerifyStructure(d) ? 1 : Fault(pElem, ITEMTYPE_DATATYPE, kStructLabel);
    if (!r.isEmpty() && !VerifyReference(r))
        return Fault(pElem, ITEMTYPE_REF, BlockReference());
    return VerifyBlockData();
}

int CParamReader::VerifyStructure(const QString& structLabel)
{
    CMSF_Profile_PartInfo* pStruct = TypedPart(m_pCommIf, structLabel, PARTTYPE_STRUCT);
    if (!pStruct || !MatchPInfoPartName(pStruct->m_strLabel, 3))
        return 0;
    m_readParts.insert(pStruct);
    if (!m_rows.m_pBlockDataPart)
        return Missing(nullptr, QStringLiteral("PInfo_Block_Data"));
    CMSF_Profile_ElemArray members;
    pStruct->GetElems(members);
    for (CMSF_Profile_ElemInfo* pMember : std::as_const(members)) {
        if (IsEmptyRow(pMember))
            continue;
        m_pVerifiedElem = pMember;
        if (!MatchPInfoAutoName(pMember->m_strLabel, 11))
            return Fault(pMember, 0, LabelForms(11));
        Rewritten(pMember, MEMBER_STRUCT);
        if (!OwnItem(pMember, ITEMTYPE_NAME))
            return Fault(pMember, ITEMTYPE_NAME, QStringLiteral("a name"));
        CMSF_Profile_ItemInfo* pRef = OwnItem(pMember, ITEMTYPE_REF);
        if (pRef && pRef->GetDataCount() > 0 && !IsOnePlainValue(pRef))
            return FaultShown(pMember, pRef, QStringLiteral("one value as <item>, ") + BlockReference());
        if (!pRef || !VerifyReference(pRef->GetValueText()))
            return Fault(pMember, ITEMTYPE_REF, BlockReference());
        CMSF_Profile_ElemInfo* pBlockElem = Elem(m_rows.m_pBlockDataPart, pMember->m_strLabel);
        if (!pBlockElem)
            return Missing(m_rows.m_pBlockDataPart, pMember->m_strLabel);
        m_pVerifiedElem = pBlockElem;
        Rewritten(pBlockElem, MEMBER_BLOCK);
        m_readMembers.insert(pBlockElem);
        if (!HasItemText(pBlockElem, ITEMTYPE_ACCESS, kAccessRW))
            return Fault(pBlockElem, ITEMTYPE_ACCESS, QuotedText(kAccessRW));
        CMSF_Profile_ItemInfo* pRange = OwnItem(pBlockElem, ITEMTYPE_RANGE);
        if (!pRange)
            continue;
        const QString r2 = pRange->GetValueText();
        if (MatchPInfoPartName(r2, 5)) {
            if (!VerifyEnumPart(r2, 5, false))
                return Fault(pBlockElem, ITEMTYPE_RANGE, EnumRange(5));
            m_readParts.insert(TypedPart(m_pBlock, r2, PARTTYPE_ENUM));
        } else if (!r2.isEmpty() && !r2.startsWith(QLatin1Char('['))) {
            return Fault(pBlockElem, ITEMTYPE_RANGE, EnumRange(5));
        } else {
            WrittenRange(pBlockElem, r2);
        }
    }
    return 1;
}

// Every element of the block-data part is tested, not only those referred
// to: regenerating replaces the whole part, so a foreign row would be lost.
int CParamReader::VerifyBlockData()
{
    if (m_bBlockDataVerified)
        return 1;
    CMSF_Profile_PartInfo* pBlockData =
        TypedPart(m_pBlock, QStringLiteral("PInfo_Block_Data"), PARTTYPE_BLOCK_PARAMETER);
    if (!pBlockData)
        return Missing(nullptr, QStringLiteral("PInfo_Block_Data"));
    m_rows.m_pBlockDataPart = pBlockData;
    CMSF_Profile_ElemArray elems;
    pBlockData->GetElems(elems);
    for (CMSF_Profile_ElemInfo* pElem : std::as_const(elems)) {
        if (IsEmptyRow(pElem))
            continue;
        m_pVerifiedElem = pElem;
        const bool bParam = MatchPInfoAutoName(pElem->m_strLabel, 0);
        if (!bParam && !MatchPInfoAutoName(pElem->m_strLabel, 1))
            return Fault(pElem, 0, LabelForms(0, 1));
        Rewritten(pElem, MEMBER_BLOCK);
        if (!HasItemText(pElem, ITEMTYPE_ACCESS, kAccessRW))
            return Fault(pElem, ITEMTYPE_ACCESS, QuotedText(kAccessRW));
        // The parameter dialog's OK takes an increment only for a numeric
        // type into its row.
        if (bParam && !IsNumericDataType(SafeText(pElem, ITEMTYPE_DATATYPE)))
            Written(pElem, ITEMTYPE_MIN_INC, QString());
        CMSF_Profile_ItemInfo* pRange = OwnItem(pElem, ITEMTYPE_RANGE);
        if (!pRange)
            continue;
        const QString r = pRange->GetValueText();
        if (MatchPInfoPartName(r, 4) || MatchPInfoPartName(r, 5)) {
            if (!VerifyEnumPart(r, bParam ? 4 : 5, true))
                return Fault(pElem, ITEMTYPE_RANGE, EnumRange(bParam ? 4 : 5));
        } else if (!r.isEmpty() && !r.startsWith(QLatin1Char('['))) {
            return Fault(pElem, ITEMTYPE_RANGE, EnumRange(bParam ? 4 : 5));
        } else {
            WrittenRange(pElem, r);
        }
    }
    m_bBlockDataVerified = true;
    return 1;
}

int CParamReader::VerifyEnumPart(const QString& label, int nPattern, bool bCheckRowLabels)
{
    CMSF_Profile_PartInfo* pEnum = TypedPart(m_pBlock, label, PARTTYPE_ENUM);
    if (!pEnum || !MatchPInfoPartName(label, nPattern))
        return 0;
    // A structure member's list must carry a member-list name itself, not
    // only be found under one.
    if (!bCheckRowLabels && !MatchPInfoPartName(pEnum->m_strLabel, nPattern))
        return 0;
    CMSF_Profile_ElemArray rows;
    pEnum->GetElems(rows);
    for (CMSF_Profile_ElemInfo* pRow : std::as_const(rows)) {
        if (IsEmptyRow(pRow))
            continue;
        if (bCheckRowLabels && !MatchPInfoAutoName(pRow->m_strLabel, 12) && !MatchPInfoAutoName(pRow->m_strLabel, 13))
            return Fault(pRow, 0, LabelForms(12, 13));
        Rewritten(pRow, MEMBER_ENUM);
        if (!OwnItem(pRow, ITEMTYPE_CODE))
            return Fault(pRow, ITEMTYPE_CODE, QStringLiteral("a code"));
        if (!OwnItem(pRow, ITEMTYPE_NAME))
            return Fault(pRow, ITEMTYPE_NAME, QStringLiteral("a name"));
    }
    return 1;
}

int CParamReader::VerifyReference(const QString& ref)
{
    // A member's REF is asked for twice, and by each message of its group.
    auto& answers = Lookup().references;
    const auto known = answers.constFind(ref);
    if (known != answers.cend())
        return known.value();
    const int bLeads = VerifyReferenceOnce(ref);
    answers.insert(ref, bLeads);
    return bLeads;
}

int CParamReader::VerifyReferenceOnce(const QString& ref)
{
    QStringList pieces;
    int nSeparators = 0;
    SplitText(ref, QStringLiteral("."), pieces, nSeparators);
    if (nSeparators != 2 || pieces.size() != 3 || pieces[0] != m_pBlock->m_strLabel)
        return 0;
    CMSF_Profile_PartInfo* pPart = TypedPart(m_pBlock, pieces[1], PARTTYPE_BLOCK_PARAMETER);
    if (!pPart)
        return 0;
    return HasLabel(pPart, pieces[2]);
}

void CParamReader::ReadParamData()
{
    m_pLookups.reset();
    m_pCommIf = CheckedAt(m_rows.m_arrCommIfSections, 0);
    m_pBlock = CheckedAt(m_rows.m_arrBlockSections, 0);

    CMSF_Profile_PartArray groupParts;
    m_pCommIf->Get(PARTTYPE_COMM_IF_PARAMETER, groupParts);
    CMSF_Profile_PartArray blockParams;
    m_pBlock->Get(PARTTYPE_BLOCK_PARAMETER, blockParams);
    // Two block-data parts would make the source of a row ambiguous.
    CMSF_Profile_PartArray blockData;
    if (CountPInfoParts(0, blockParams, &blockData) != 1)
        return;
    m_pReadBlockData = blockData.first();

    ReadAutoSetting();

    const QSet<QString> groupNames(m_rows.m_arrGroupPartNames.cbegin(), m_rows.m_arrGroupPartNames.cend());
    // Room for a row per member of the groups read, made once.
    qsizetype nMembers = m_rows.m_arrRows.size();
    for (const CMSF_Profile_PartInfo* pGroup : std::as_const(groupParts))
        if (groupNames.contains(pGroup->m_strLabel))
            nMembers += pGroup->m_arrElems.size();
    m_rows.m_arrRows.reserve(nMembers);
    for (CMSF_Profile_PartInfo* pGroup : std::as_const(groupParts)) {
        if (!groupNames.contains(pGroup->m_strLabel))
            continue;
        CMSF_Profile_ElemArray elems;
        pGroup->GetElems(elems);
        for (CMSF_Profile_ElemInfo* pElem : std::as_const(elems)) {
            // Blank elements only fill address gaps; the generator makes them anew.
        if (IsEmptyRow(pElem) || pElem->m_strLabel.contains(QLatin1String("PInfo_C_Blank")))
                continue;
            _ST_PARAM_INFO row;
            bool bKeep = false;
            // Data the verification did not vouch for passes the element over.
            try {
                row.strAddress = SafeText(pElem, ITEMTYPE_ASSIGN).toUpper().mid(2);
                row.strCategory = SafeText(pElem, ITEMTYPE_CATEGORY);
                const QString d = SafeText(pElem, ITEMTYPE_DATATYPE);
                bKeep = MatchPInfoPartName(d, 3) ? ReadStructureRow(pElem, d, row) : ReadOrdinaryRow(pElem, row);
            } catch (const CMSF_Profile_ExceptionBase&) {
                bKeep = false;
            } catch (const CInvalidArgException&) {
                bKeep = false;
            }
            if (bKeep)
                m_rows.m_arrRows.append(std::move(row));
        }
    }
}

void CParamReader::ReadAutoSetting()
{
    m_stAutoSetting = _ST_AUTO_SETTING_STATE();
    m_stAutoSetting.bChecked = IsAutoSettingOn();
    m_rows.m_bAutoSetting = m_stAutoSetting.bChecked;
    m_stAutoSetting.bHeaderEnabled = m_stAutoSetting.bChecked;
    if (!m_stAutoSetting.bChecked)
        return;
    CMSF_Profile_PartArray infoParts;
    m_pCommIf->Get(PARTTYPE_COMM_IF_INFO, infoParts);
    CMSF_Profile_ElemInfo* pElem =
        infoParts.isEmpty() ? nullptr : infoParts.first()->FindElem(QStringLiteral("AutoSettingHeaderType"));
    CMSF_Profile_ItemInfo* pData = pElem ? OwnItem(pElem, ITEMTYPE_DATA) : nullptr;
    if (!pData || pData->GetDataCount() == 0)
        return;
    // The edit shows the number without prefix, keeping at least two digits.
    m_stAutoSetting.strHeaderType = HeaderTypeShown(pData->GetValueText());
    m_stAutoSetting.bHeaderTypeSet = 1;
}

bool CParamReader::ReadStructureRow(CMSF_Profile_ElemInfo* pGroupElem, const QString& structLabel,
                                    _ST_PARAM_INFO& row)
{
    CMSF_Profile_PartInfo* pStruct = TypedPart(m_pCommIf, structLabel, PARTTYPE_STRUCT);
    if (!pStruct)
        return false;
    row.nStructFlag = 1;
    row.pStructDlg = std::make_unique<DialogStructSet>(m_pDialog, -1);
    row.strDataType = QStringLiteral("STRUCT");
    row.nRangeFlag = 0;
    DialogStructSet* pSet = row.pStructDlg.get();

    CMSF_Profile_ElemArray members;
    pStruct->GetElems(members);
    // Member k stays at element k, empty rows included.
    pSet->m_arrMembers.resize(members.size());
    for (qsizetype k = 0; k < members.size(); ++k) {
        CMSF_Profile_ElemInfo* pMember = members[k];
        if (IsEmptyRow(pMember))
            continue;
        pSet->SetMemberOffset(k, SafeText(pMember, ITEMTYPE_OFFSET));
        pSet->SetMemberName(k, SafeText(pMember, ITEMTYPE_NAME));
        pSet->SetMemberDataType(k, SafeText(pMember, ITEMTYPE_DATATYPE));
        pSet->SetMemberDefault(k, SafeText(pMember, ITEMTYPE_DEFAULT));
        pSet->SetMemberComment(k, SafeText(pMember, ITEMTYPE_COMMENT));
        // An older editor wrote a default of one blank on the block member
        // alone: it reads as none, which OK writes on both.
        CMSF_Profile_ElemInfo* pBlockElem = Elem(m_pReadBlockData, pMember->m_strLabel);
        if (!pBlockElem)
            continue;
        pSet->SetMemberMinInc(k, SafeText(pBlockElem, ITEMTYPE_MIN_INC));
        pSet->SetMemberEngUnit(k, SafeText(pBlockElem, ITEMTYPE_ENG_UNIT));
        const QString r = SafeText(pBlockElem, ITEMTYPE_RANGE);
        _ST_STRUCT_INFO& member = pSet->m_arrMembers[k];
        if (MatchPInfoPartName(r, 5)) {
            member.nEnumFlag = 1;
            pSet->CreateMemberEnumDialog(k);
            const QList<_ST_ENUM_INFO> entries = EnumEntries(TypedPart(m_pBlock, r, PARTTYPE_ENUM));
            member.pEnumDlg->m_arrEntries.resize(entries.size());
            for (qsizetype e = 0; e < entries.size(); ++e) {
                pSet->SetMemberEnumName(k, e, entries[e].strName);
                pSet->SetMemberEnumCode(k, e, entries[e].strCode);
            }
            m_rows.m_arrEnumPartNames.append(r);
        } else {
            member.nEnumFlag = 0;
            if (!r.isEmpty()) {
                member.nRangeFlag = 1;
                QString lower, upper;
                SplitRangeText(r, lower, upper);
                pSet->SetMemberRangeLower(k, lower);
                pSet->SetMemberRangeUpper(k, upper);
            }
        }
    }
    // A structure has no block element of its own: its name lives on the group element.
    row.strName = SafeText(pGroupElem, ITEMTYPE_NAME);
    row.strComment = SafeText(pGroupElem, ITEMTYPE_COMMENT);
    return true;
}

bool CParamReader::ReadOrdinaryRow(CMSF_Profile_ElemInfo* pGroupElem, _ST_PARAM_INFO& row)
{
    row.nStructFlag = 0;
    CMSF_Profile_ItemInfo* pRef = OwnItem(pGroupElem, ITEMTYPE_REF);
    if (!pRef)
        return false;
    CMSF_Profile_ElemInfo* pBlockElem = RefElem(pRef);
    if (!pBlockElem)
        return false;
    const QString r = SafeText(pBlockElem, ITEMTYPE_RANGE);
    if (MatchPInfoPartName(r, 4)) {
        CMSF_Profile_PartInfo* pEnum = TypedPart(m_pBlock, r, PARTTYPE_ENUM);
        if (!pEnum)
            return false;
        row.nEnumFlag = 1;
        row.pEnumDlg = std::make_unique<DialogEnumSet>(m_pDialog);
        row.nRangeFlag = 0;
        const QList<_ST_ENUM_INFO> entries = EnumEntries(pEnum);
        row.pEnumDlg->m_arrEntries.resize(entries.size());
        for (qsizetype e = 0; e < entries.size(); ++e) {
            row.pEnumDlg->SetEntryName(e, entries[e].strName);
            row.pEnumDlg->SetEntryCode(e, entries[e].strCode);
        }
        m_rows.m_arrEnumPartNames.append(r);
    } else if (!r.isEmpty()) {
        row.nRangeFlag = 1;
        SplitRangeText(r, row.strRangeLower, row.strRangeUpper);
        row.pRangeDlg = std::make_unique<DialogRangeSet>(m_pDialog);
        row.pRangeDlg->SetLowerBound(row.strRangeLower);
        row.pRangeDlg->SetUpperBound(row.strRangeUpper);
    }
    row.strDataType = SafeText(pBlockElem, ITEMTYPE_DATATYPE);
    row.strName = SafeText(pBlockElem, ITEMTYPE_NAME);
    row.strMinInc = SafeText(pBlockElem, ITEMTYPE_MIN_INC);
    row.strEngUnit = SafeText(pBlockElem, ITEMTYPE_ENG_UNIT);
    row.strDefault = SafeText(pBlockElem, ITEMTYPE_DEFAULT);
    row.strComment = SafeText(pBlockElem, ITEMTYPE_COMMENT);
    return true;
}
