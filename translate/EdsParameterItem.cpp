/*
 * Produces the item values of a block parameter, one item per call, from the parameter, group and
 * enumeration entries of the device description. ConvertParameterItem picks the function for the
 * item type, and kParameterKinds tells that function which entry to read and which features the
 * kind has. Plain kinds read their fields through GetFieldOfParameterKind, which also handles the
 * "Module" placeholder of proxy kinds; constructed kinds get only category, data type and access
 * here. Two of the items also record losses of the conversion, namely link paths and read-only
 * marks.
 */
#include "translate/EdsParameterItem.h"

#include "model/ProfileModel.h"
#include "translate/EdsConvert.h"
#include "translate/EdsFileReader.h"
#include "translate/EdsText.h"
#include "translate/QuotedText.h"

#include <iterator>

namespace {

// What an element kind name stands for in the [Params] section.
struct ST_PARAMETER_KIND {
    // Must equal the keyword text used in the kind tables for parameters, since lookups compare
    // the whole string.
    const char* kindName;
    EEDS_ENTRY_ALL eEntry;
    // Separates the two field layouts. A plain entry has its type code in field 5, a constructed
    // one in field 3, and the single-field items are refused for constructed kinds.
    bool bPlain;
    bool bProxy;              // proxy fields may read "Module"; proxy group members
    EEDS_ENTRY_ALL eEnum;     // the enumeration entry of a plain kind
    const char* enumPrefix;   // label prefix of the part built from it
    // Used instead of enumPrefix when the names come from the separate name-list section, so the
    // two sources give different labels for the same number.
    const char* enumParPrefix;
    // False for both proxied kinds. Group members can only designate a normal or a proxy element,
    // so a search for a proxied one could not match.
    bool bHasCategory;
};

// Constructed rows have no enumeration entry and blank prefixes. The bPlain test in
// MakeEnumEntryRange keeps these from being used.
constexpr ST_PARAMETER_KIND kParameterKinds[] = {
    {"Parameter", EDS_ENTRY_PARAM, true, false, EDS_ENTRY_ENUM, "ENUM", "ENUM_Prm", true},
    {"ProxyParameter", EDS_ENTRY_PROXYPARAM, true, true, EDS_ENTRY_PROXYENUM, "PROXY_ENUM", "ENUM_ProxyPrm", true},
    {"ProxiedParameter", EDS_ENTRY_PROXIEDPARAM, true, false, EDS_ENTRY_PROXIEDENUM, "PROXIED_ENUM",
     "ENUM_ProxiedPrm", false},
    {"ConstructedParameter", EDS_ENTRY_CONSTRUCTEDPARAM, false, false, EDS_ENTRY_NONE, "", "", true},
    {"ProxyConstructedParameter", EDS_ENTRY_PROXYCONSTRUCTEDPARAM, false, true, EDS_ENTRY_NONE, "", "", true},
    {"ProxiedConstructedParameter", EDS_ENTRY_PROXIEDCONSTRUCTEDPARAM, false, false, EDS_ENTRY_NONE, "", "", false},
};

// The match is exact and case-sensitive. Callers must handle null, which stands for an unknown
// kind.
const ST_PARAMETER_KIND* FindParameterKind(const QString& kindName)
{
    for (const ST_PARAMETER_KIND& row : kParameterKinds) {
        if (kindName == QLatin1String(row.kindName))
            return &row;
    }
    return nullptr;
}

struct ST_TYPE_CODE {
    const char* code;
    const char* type;
};

// Codes come in two notations: hexadecimal for plain entries, and the short codes 1 to 3, the same
// ones that set the member count of constructed entries. They are matched as text, so "199" finds
// nothing although 0xC7 has that value.
constexpr ST_TYPE_CODE kTypeCodes[] = {
    {"0xC1", "BOOL"},  {"0xC2", "INT8"},  {"0xC3", "INT16"},  {"0xC4", "INT32"}, {"0xC6", "UINT8"},
    {"0xC7", "UINT16"}, {"0xC8", "UINT32"}, {"0xCA", "REAL"}, {"0xCB", "LREAL"}, {"0xD1", "BYTE"},
    {"0xD2", "WORD"},  {"0xD3", "DWORD"}, {"1", "INT16"},     {"2", "UINT16"},   {"3", "BYTE"},
};

// Position is meaning here: label i belongs to field kFirstScalingField + i, so the nine labels
// cover fields 13 to 21. Reordering or inserting one shifts the labels after it onto the wrong
// fields.
constexpr const char* kScalingLabels[] = {
    "Scaling Multiplier", "Scaling Divider", "Scaling Base", "Scaling Offset", "Multiplier Link",
    "Divisor Link",       "Base Link",       "Offset Link",  "Decimal Precision",
};
constexpr int kFirstScalingField = 13;

// Has to hold before code goes through m_pReader to the section directly, as the two Note
// functions do.
bool HasParams(const CEDSConvertContext* pContext)
{
    return pContext->m_pReader && pContext->m_pReader->GetSection(EDS_SECTION_PARAMS);
}

// A field of the element's own plain entry; 46 with an empty text for a
// proxy field that reads "Module", 48 for a kind that is not plain.
int GetFieldOfParameterKind(CEDSConvertContext* pContext, const QString& kindName, qint64 llNumber,
                            EEDS_FIELD_DATA_POSITION nPosition, QString& text)
{
    // Cleared first, so each error return leaves an empty text and no caller sees a stale value.
    text.clear();
    const ST_PARAMETER_KIND* pKind = FindParameterKind(kindName);
    if (!pKind || !pKind->bPlain)
        return EDS_RESULT_BAD_KEYWORD;
    text = GetParamFieldText(pContext, pKind->eEntry, llNumber, nPosition);
    // Only proxy kinds treat this word specially; in any other kind "Module" is an ordinary field
    // value.
    if (pKind->bProxy && text == QLatin1String("Module")) {
        text.clear();
        return EDS_RESULT_MODULE;
    }
    return EDS_RESULT_OK;
}

// Shared by name, default and unit, which are single fields copied as they stand. A "Module" field
// ends with its own result code, so the caller can tell it from an empty field.
int MakePlainFieldItem(CEDSConvertContext* pContext, const QString& kindName, qint64 llNumber,
                       EEDS_FIELD_DATA_POSITION nPosition, QString& value, int& nDataKind)
{
    QString text;
    const int result = GetFieldOfParameterKind(pContext, kindName, llNumber, nPosition, text);
    if (result != EDS_RESULT_OK)
        return result;
    if (!HasParams(pContext) || text.isEmpty())
        return EDS_RESULT_NO_VALUE;
    value = text;
    nDataKind = ProfileInnerConst::DATAKIND_ITEM;
    return EDS_RESULT_OK;
}

// The descriptor field of a plain parameter entry and its read-only bit.
constexpr EEDS_FIELD_DATA_POSITION kDescriptorField = 4;
// A descriptor of 0x0034 has this bit set and is counted; 0x0024 has not.
constexpr qint64 kReadOnlyDescriptorBit = 0x0010;

// Every parameter gets ACCESS "RW"; one that its descriptor marks
// read-only is counted, so that the import says what it made writable.
void NoteReadOnlyDescriptor(CEDSConvertContext* pContext, const QString& kindName, qint64 llNumber)
{
    const ST_PARAMETER_KIND* pKind = FindParameterKind(kindName);
    if (!pKind || !pKind->bPlain || !HasParams(pContext))
        return;
    QString text;
    // A proxy whose descriptor reads "Module" is not counted, as its own entry does not say
    // whether it is read-only.
    if (GetFieldOfParameterKind(pContext, kindName, llNumber, kDescriptorField, text) != EDS_RESULT_OK)
        return;
    qint64 llDescriptor = 0;
    // An empty or unreadable descriptor is treated like one without the bit.
    if (!ParseEdsNumber(text.trimmed(), llDescriptor) || (llDescriptor & kReadOnlyDescriptorBit) == 0)
        return;
    // Looked up again for its line number, which the field text does not carry; 0 stands for an
    // entry that was not found.
    const CEDSEntry* pEntry = pContext->m_pReader->GetSection(EDS_SECTION_PARAMS)->FindEntry(pKind->eEntry, llNumber);
    NoteReadOnlyParameter(pContext, pKind->eEntry, llNumber, pEntry ? pEntry->m_nLine : 0);
}

// The link path field of a plain parameter entry.
constexpr EEDS_FIELD_DATA_POSITION kLinkPathField = 3;

// A parameter's link path names the object it stands for on the network;
// no column of its member holds it, so it is counted for the line of what
// the conversion left out.
void NoteLinkPath(CEDSConvertContext* pContext, const QString& kindName, qint64 llNumber)
{
    const ST_PARAMETER_KIND* pKind = FindParameterKind(kindName);
    if (!pKind || !pKind->bPlain || !HasParams(pContext))
        return;
    QString text;
    if (GetFieldOfParameterKind(pContext, kindName, llNumber, kLinkPathField, text) != EDS_RESULT_OK)
        return;
    // Trimmed before the test, so a path of blanks alone is not counted as lost.
    text = text.trimmed();
    if (text.isEmpty())
        return;
    const CEDSEntry* pEntry = pContext->m_pReader->GetSection(EDS_SECTION_PARAMS)->FindEntry(pKind->eEntry, llNumber);
    NoteLinkPathParameter(pContext, pKind->eEntry, llNumber, pEntry ? pEntry->m_nLine : 0, text);
}

// A group member: a number, or "Proxy" and a number.
bool ParseGroupMember(const QString& text, bool& bProxy, qint64& llNumber)
{
    // The plain number is tried first. "12" is member 12 of the normal parameters, "Proxy12"
    // leaves "12" after five characters and is proxy member 12, and "Proxied12" does not start
    // with "Proxy" and is rejected.
    if (ParseEdsNumber(text, llNumber)) {
        bProxy = false;
        return true;
    }
    if (text.startsWith(QLatin1String("Proxy")) && ParseEdsNumber(text.mid(5), llNumber)) {
        bProxy = true;
        return true;
    }
    return false;
}

// Numbers alone do not identify an element: member 5 designates both Parameter 5 and
// ConstructedParameter 5, and the proxy form does the same for the two proxy kinds. Proxied kinds
// match neither form.
bool IsGroupMemberOfElement(bool bProxy, qint64 llMember, const QString& kindName, qint64 llNumber)
{
    if (llMember != llNumber)
        return false;
    if (bProxy)
        return kindName == QLatin1String("ProxyParameter") || kindName == QLatin1String("ProxyConstructedParameter");
    return kindName == QLatin1String("Parameter") || kindName == QLatin1String("ConstructedParameter");
}

// The group's name when one of its members designates the element, else
// empty; 44 for a group entry of fewer than two fields.
int GetGroupNameForParameter(const QStringList& fields, const QString& kindName, qint64 llNumber, QString& name)
{
    name.clear();
    // The first list item is not counted as a field, hence the subtraction; the group name is at
    // index 1.
    if (fields.size() - 1 < 2)
        return EDS_RESULT_NO_VALUE;
    // Members start at index 3. In a list with "Motor" at 1, "4" at 3 and "Proxy7" at 4, the name
    // is returned for Parameter 4 and for ProxyParameter 7.
    for (qsizetype i = 3; i < fields.size(); ++i) {
        bool bProxy = false;
        qint64 llMember = 0;
        if (ParseGroupMember(fields[i], bProxy, llMember)
            && IsGroupMemberOfElement(bProxy, llMember, kindName, llNumber)) {
            name = fields[1];
            break;
        }
    }
    return EDS_RESULT_OK;
}

// First of three range sources with a common contract: an error result ends the search, success
// with bFound set means value is final, and success without it sends the caller to the next
// source.
int MakeEnumEntryRange(CEDSConvertContext* pContext, const ST_PARAMETER_KIND* pKind, qint64 llNumber,
                       QString& value, int& nDataKind, bool& bFound)
{
    bFound = false;
    if (!pKind || !pKind->bPlain)
        return EDS_RESULT_BAD_KEYWORD;
    const CEDSSection* pParams = GetEdsSection(pContext, EDS_SECTION_PARAMS);
    if (!pParams)
        return EDS_RESULT_NO_VALUE;
    // Only the existence of the enumeration is checked. The value is a reference by label, built
    // from the same number as the parameter.
    if (FindEdsEntry(pContext, pParams, pKind->eEnum, llNumber)) {
        value = MakeEdsElementName(QLatin1String(pKind->enumPrefix), llNumber);
        nDataKind = ProfileInnerConst::DATAKIND_ENUMREF;
        bFound = true;
    }
    return EDS_RESULT_OK;
}

// Reads pKind without testing it, so it must run after MakeEnumEntryRange, which has already
// refused unknown and constructed kinds.
int MakeEnumParRange(CEDSConvertContext* pContext, const ST_PARAMETER_KIND* pKind, qint64 llNumber, QString& value,
                     int& nDataKind, bool& bFound)
{
    bFound = false;
    const CEDSSection* pEnumPar = GetEdsSection(pContext, EDS_SECTION_ENUMPAR);
    // A missing section or entry is not an error here; bFound stays false and the plain bounds get
    // their turn.
    if (pEnumPar && FindEdsEntry(pContext, pEnumPar, EDS_ENTRY_ENUMPAR_PARAM, llNumber)) {
        value = MakeEdsElementName(QLatin1String(pKind->enumParPrefix), llNumber);
        nDataKind = ProfileInnerConst::DATAKIND_ENUMREF;
        bFound = true;
    }
    return EDS_RESULT_OK;
}

// A bound that reads "Module" is reported at once and counts as empty.
QString ReadRangeBound(CEDSConvertContext* pContext, const QString& kindName, qint64 llNumber,
                       EEDS_FIELD_DATA_POSITION nPosition)
{
    QString text;
    if (GetFieldOfParameterKind(pContext, kindName, llNumber, nPosition, text) == EDS_RESULT_MODULE)
        ReportConversionWarning(pContext, EDS_RESULT_MODULE);
    return text;
}

int MakeMinMaxRange(CEDSConvertContext* pContext, const QString& kindName, qint64 llNumber, QString& value,
                    int& nDataKind, bool& bFound)
{
    const QString minimum = ReadRangeBound(pContext, kindName, llNumber, 10);
    const QString maximum = ReadRangeBound(pContext, kindName, llNumber, 11);
    // One bound is enough. With a minimum of 0 and no maximum the value is "[0,]".
    bFound = !minimum.isEmpty() || !maximum.isEmpty();
    if (bFound) {
        value = u'[' + minimum + u',' + maximum + u']';
        nDataKind = ProfileInnerConst::DATAKIND_ITEM;
    }
    return EDS_RESULT_OK;
}

// Splits success into text and no text, so that MakeParameterComment can go on without help but
// stop at a real error.
int GetParameterHelpText(CEDSConvertContext* pContext, const QString& kindName, qint64 llNumber, QString& text)
{
    const int result = GetFieldOfParameterKind(pContext, kindName, llNumber, 9, text);
    if (result != EDS_RESULT_OK)
        return result;
    return text.isEmpty() ? EDS_RESULT_NO_VALUE : EDS_RESULT_OK;
}

// An entry without scaling fields succeeds with an empty text. A field that reads "Module" stops
// the loop, and nothing gathered so far is returned.
int MakeScalingText(CEDSConvertContext* pContext, const QString& kindName, qint64 llNumber, QString& text)
{
    text.clear();
    QStringList contributions;
    for (int i = 0; i < static_cast<int>(std::size(kScalingLabels)); ++i) {
        QString field;
        const int result = GetFieldOfParameterKind(pContext, kindName, llNumber, kFirstScalingField + i, field);
        if (result != EDS_RESULT_OK)
            return result;
        if (!field.isEmpty())
            contributions.append(QLatin1String(kScalingLabels[i]) + u'=' + field);
    }
    // With 2 in field 13 and 5 in field 16 the text after the caution is "Scaling Multiplier=2,
    // Scaling Offset=5."
    if (!contributions.isEmpty())
        text = QStringLiteral("CAUTION!! The MIN_INC is skipped. ") + contributions.join(QStringLiteral(", ")) + u'.';
    return EDS_RESULT_OK;
}

int MakeFixedValueText(CEDSConvertContext* pContext, qint64 llNumber, QString& text)
{
    text.clear();
    QStringList fields;
    GetEntryFieldList(pContext, EDS_SECTION_PARAMS, EDS_ENTRY_FIXED, llNumber, fields);
    // The first list item is left out of the count; what follows must be pairs of bit number and
    // value.
    const qsizetype count = fields.size() - 1;
    if (count <= 0)
        return EDS_RESULT_NO_VALUE;
    if (count % 2)
        return EDS_RESULT_MALFORMED;
    QStringList pairs;
    // Items "0", "1", "3", "0" after the first give "Fixed value:bit0=1, bit3=0."
    for (qsizetype i = 1; i + 1 < fields.size(); i += 2)
        pairs.append(QStringLiteral("bit") + fields[i] + u'=' + fields[i + 1]);
    text = QStringLiteral("Fixed value:") + pairs.join(QStringLiteral(", ")) + u'.';
    return EDS_RESULT_OK;
}

}  // namespace

// The two Note calls sit here, on name and access, and not in the Make functions, so a parameter
// is counted once if each item is requested once. They do not affect the value or the result.
int ConvertParameterItem(CEDSConvertContext* pContext, quint32 dwItemType, const QString& kindName, qint64 llNumber,
                         QString& value, int& nDataKind)
{
    switch (dwItemType) {
    case ITEMTYPE_CATEGORY:
        return MakeParameterCategory(pContext, kindName, llNumber, value, nDataKind);
    case ITEMTYPE_NAME:
        NoteLinkPath(pContext, kindName, llNumber);
        return MakeParameterName(pContext, kindName, llNumber, value, nDataKind);
    case ITEMTYPE_DATATYPE:
        return MakeParameterDataType(pContext, kindName, llNumber, value, nDataKind);
    case ITEMTYPE_DEFAULT:
        return MakeParameterDefault(pContext, kindName, llNumber, value, nDataKind);
    case ITEMTYPE_RANGE:
        return MakeParameterRange(pContext, kindName, llNumber, value, nDataKind);
    case ITEMTYPE_ENG_UNIT:
        return MakeParameterEngUnit(pContext, kindName, llNumber, value, nDataKind);
    case ITEMTYPE_ACCESS:
        NoteReadOnlyDescriptor(pContext, kindName, llNumber);
        return MakeParameterAccess(value, nDataKind);
    case ITEMTYPE_COMMENT:
        return MakeParameterComment(pContext, kindName, llNumber, value, nDataKind);
    default:
        return EDS_RESULT_BAD_ITEM;
    }
}

// Collects the names of the groups that list this element, so one that belongs to "Motor" and
// "Drive" gets "Motor,Drive". No matching group means no category item.
int MakeParameterCategory(CEDSConvertContext* pContext, const QString& kindName, qint64 llNumber, QString& value,
                          int& nDataKind)
{
    const ST_PARAMETER_KIND* pKind = FindParameterKind(kindName);
    if (!pKind || !pKind->bHasCategory)
        return EDS_RESULT_NO_VALUE;
    const CEDSSection* pGroups = GetEdsSection(pContext, EDS_SECTION_GROUPS);
    if (!pGroups)
        return EDS_RESULT_NO_VALUE;
    // Names join in file order. The separator goes in before the quotes
    // are dropped, so a name of two quotes still leaves its comma; a group
    // entry too short to list members ends the search without a category.
    QString text;
    // Null when there is no list of group numbers; the text then stays empty and ends as no value.
    if (const QList<qint64>* pNumbers = pGroups->GetNumbers(EDS_ENTRY_GROUP)) {
        for (const qint64 llGroup : *pNumbers) {
            QStringList fields;
            GetGroupFieldList(pContext, pGroups, llGroup, fields);
            QString name;
            const int result = GetGroupNameForParameter(fields, kindName, llNumber, name);
            if (!name.isEmpty()) {
                if (!text.isEmpty())
                    text += u',';
                text += UnquoteText(name);
            }
            if (result == EDS_RESULT_NO_VALUE)
                return EDS_RESULT_NO_VALUE;
        }
    }
    if (text.isEmpty())
        return EDS_RESULT_NO_VALUE;
    value = text;
    nDataKind = ProfileInnerConst::DATAKIND_ITEM;
    return EDS_RESULT_OK;
}

// Serves plain kinds only. Members of constructed entries need a number in the name and are named
// in MakeMemberName.
int MakeParameterName(CEDSConvertContext* pContext, const QString& kindName, qint64 llNumber, QString& value,
                      int& nDataKind)
{
    return MakePlainFieldItem(pContext, kindName, llNumber, 7, value, nDataKind);
}

int MakeParameterDataType(CEDSConvertContext* pContext, const QString& kindName, qint64 llNumber, QString& value,
                          int& nDataKind)
{
    const ST_PARAMETER_KIND* pKind = FindParameterKind(kindName);
    if (!pKind)
        return EDS_RESULT_BAD_KEYWORD;
    QString code;
    if (pKind->bPlain) {
        const int result = GetFieldOfParameterKind(pContext, kindName, llNumber, 5, code);
        if (result != EDS_RESULT_OK)
            return result;
    } else {
        // The same field from which AddConstructedMembers takes the member count, so code 1 means
        // five members and type INT16, code 3 six members and type BYTE.
        code = GetParamFieldText(pContext, pKind->eEntry, llNumber, 3);
    }
    if (code.isEmpty())
        return EDS_RESULT_NO_VALUE;
    const int result = CipTypeCodeToProfileType(code, value);
    // The data kind is set only with a type found; an unknown code leaves both outputs alone.
    if (result == EDS_RESULT_OK)
        nDataKind = ProfileInnerConst::DATAKIND_ITEM;
    return result;
}

int MakeParameterDefault(CEDSConvertContext* pContext, const QString& kindName, qint64 llNumber, QString& value,
                         int& nDataKind)
{
    return MakePlainFieldItem(pContext, kindName, llNumber, 12, value, nDataKind);
}

// An enumeration in [Params] wins over a name list in [EnumPar], which
// wins over the plain minimum and maximum.
int MakeParameterRange(CEDSConvertContext* pContext, const QString& kindName, qint64 llNumber, QString& value,
                       int& nDataKind)
{
    const ST_PARAMETER_KIND* pKind = FindParameterKind(kindName);
    bool bFound = false;
    // This call must stay first: besides looking for an enumeration it rejects a null or
    // constructed kind, which the second step relies on. Without the parameter section the search
    // ends here too.
    int result = MakeEnumEntryRange(pContext, pKind, llNumber, value, nDataKind, bFound);
    if (result != EDS_RESULT_OK || bFound)
        return result;
    result = MakeEnumParRange(pContext, pKind, llNumber, value, nDataKind, bFound);
    if (result != EDS_RESULT_OK || bFound)
        return result;
    result = MakeMinMaxRange(pContext, kindName, llNumber, value, nDataKind, bFound);
    if (result != EDS_RESULT_OK || bFound)
        return result;
    return EDS_RESULT_NO_VALUE;
}

int MakeParameterEngUnit(CEDSConvertContext* pContext, const QString& kindName, qint64 llNumber, QString& value,
                         int& nDataKind)
{
    return MakePlainFieldItem(pContext, kindName, llNumber, 8, value, nDataKind);
}

// Independent of the entry, so this item never lacks a value, even for an element with nothing
// else to convert.
int MakeParameterAccess(QString& value, int& nDataKind)
{
    value = QStringLiteral("RW");
    nDataKind = ProfileInnerConst::DATAKIND_ITEM;
    return EDS_RESULT_OK;
}

// Joins help, scaling note and fixed bits, in that order. Any of them may be absent, but an error
// in one drops the whole comment, for instance a fixed-value entry with an odd number of fields.
int MakeParameterComment(CEDSConvertContext* pContext, const QString& kindName, qint64 llNumber, QString& value,
                         int& nDataKind)
{
    if (!HasParams(pContext))
        return EDS_RESULT_NO_VALUE;
    QString help;
    int result = GetParameterHelpText(pContext, kindName, llNumber, help);
    // Having no help text is no reason to stop, as the scaling or fixed-value text may still fill
    // the comment.
    if (result != EDS_RESULT_OK && result != EDS_RESULT_NO_VALUE)
        return result;
    QString scaling;
    result = MakeScalingText(pContext, kindName, llNumber, scaling);
    if (result != EDS_RESULT_OK && result != EDS_RESULT_NO_VALUE)
        return result;
    QString fixed;
    // Looked up by number alone, without the kind name that the two texts before it use.
    result = MakeFixedValueText(pContext, llNumber, fixed);
    if (result != EDS_RESULT_OK && result != EDS_RESULT_NO_VALUE)
        return result;

    QString comment = help;
    // A space goes only between parts that exist: "Ramp time" with no scaling and bit 0 fixed at 1
    // becomes "Ramp time Fixed value:bit0=1."
    for (const QString& part : {scaling, fixed}) {
        if (part.isEmpty())
            continue;
        if (!comment.isEmpty())
            comment += u' ';
        comment += part;
    }
    if (comment.isEmpty())
        return EDS_RESULT_NO_VALUE;
    value = comment;
    nDataKind = ProfileInnerConst::DATAKIND_ITEM;
    return EDS_RESULT_OK;
}

// Codes are compared without regard to case, but the "0x" prefix must be
// lower case for its zeros to go: 0X00C7 has no profile type.
int CipTypeCodeToProfileType(QString code, QString& type)
{
    // Works on the function's own copy, since code is passed by value. The table holds codes
    // without padding, so "0x00C7" has to become "0xC7" before the comparison.
    StripLeadingZeros(code);
    for (const ST_TYPE_CODE& row : kTypeCodes) {
        if (code.compare(QLatin1String(row.code), Qt::CaseInsensitive) == 0) {
            type = QString::fromLatin1(row.type);
            return EDS_RESULT_OK;
        }
    }
    return EDS_RESULT_NO_VALUE;
}
