/*
 * Builds the parameter elements of the interface part and the block part from the same parameter
 * entries. Plain entries are described by table rows with an item list, while constructed entries
 * name AddConstructedMembers as a handler, which splits one entry into five or six member
 * elements. The part's type then decides whether a member becomes a bare reference or a full block
 * element. Values that differ between members come from brace lists through GetMemberFieldValue;
 * the rest are shared by all members of the entry.
 */
#include "translate/EdsParameter.h"

#include "model/ProfileModel.h"
#include "translate/EdsText.h"
#include "translate/QuotedText.h"

#include <cmath>
#include <memory>

namespace {

// Interface parameters only number and reference; the descriptive items below exist on the block
// side alone.
constexpr quint32 kParamCommIfItems[] = {ITEMTYPE_ASSIGN, ITEMTYPE_REF};
constexpr quint32 kParamBlockItems[] = {ITEMTYPE_CATEGORY, ITEMTYPE_NAME,     ITEMTYPE_DATATYPE, ITEMTYPE_DEFAULT,
                                   ITEMTYPE_RANGE,    ITEMTYPE_ENG_UNIT, ITEMTYPE_ACCESS,   ITEMTYPE_COMMENT};

// Rows for constructed kinds leave the item list empty because AddConstructedMembers creates the
// elements and their items itself. The keyword texts must stay the same as in kBlockKinds, since a
// reference is built from the interface text and has to match the block label.
const ST_EDS_ELEM_KIND kCommIfKinds[] = {
    {EDS_ELEM_COMMIF_PARAMETER, "Parameter", EDS_SECTION_PARAMS, EDS_ENTRY_PARAM, kParamCommIfItems, nullptr},
    {EDS_ELEM_COMMIF_PROXY_PARAMETER, "ProxyParameter", EDS_SECTION_PARAMS, EDS_ENTRY_PROXYPARAM, kParamCommIfItems,
     nullptr},
    {EDS_ELEM_COMMIF_PROXIED_PARAMETER, "ProxiedParameter", EDS_SECTION_PARAMS, EDS_ENTRY_PROXIEDPARAM,
     kParamCommIfItems, nullptr},
    {EDS_ELEM_COMMIF_CONSTRUCTED, "ConstructedParameter", EDS_SECTION_PARAMS, EDS_ENTRY_CONSTRUCTEDPARAM, {},
     AddConstructedMembers},
    {EDS_ELEM_COMMIF_PROXY_CONSTRUCTED, "ProxyConstructedParameter", EDS_SECTION_PARAMS,
     EDS_ENTRY_PROXYCONSTRUCTEDPARAM, {}, AddConstructedMembers},
    {EDS_ELEM_COMMIF_PROXIED_CONSTRUCTED, "ProxiedConstructedParameter", EDS_SECTION_PARAMS,
     EDS_ENTRY_PROXIEDCONSTRUCTEDPARAM, {}, AddConstructedMembers},
};

const ST_EDS_ELEM_KIND kBlockKinds[] = {
    {EDS_ELEM_BLOCK_PARAMETER, "Parameter", EDS_SECTION_PARAMS, EDS_ENTRY_PARAM, kParamBlockItems, nullptr},
    {EDS_ELEM_BLOCK_PROXY_PARAMETER, "ProxyParameter", EDS_SECTION_PARAMS, EDS_ENTRY_PROXYPARAM, kParamBlockItems,
     nullptr},
    {EDS_ELEM_BLOCK_PROXIED_PARAMETER, "ProxiedParameter", EDS_SECTION_PARAMS, EDS_ENTRY_PROXIEDPARAM, kParamBlockItems,
     nullptr},
    {EDS_ELEM_BLOCK_CONSTRUCTED, "ConstructedParameter", EDS_SECTION_PARAMS, EDS_ENTRY_CONSTRUCTEDPARAM, {},
     AddConstructedMembers},
    {EDS_ELEM_BLOCK_PROXY_CONSTRUCTED, "ProxyConstructedParameter", EDS_SECTION_PARAMS,
     EDS_ENTRY_PROXYCONSTRUCTEDPARAM, {}, AddConstructedMembers},
    {EDS_ELEM_BLOCK_PROXIED_CONSTRUCTED, "ProxiedConstructedParameter", EDS_SECTION_PARAMS,
     EDS_ENTRY_PROXIEDCONSTRUCTEDPARAM, {}, AddConstructedMembers},
};

// Only these kinds get their reference from MakeParameterReference. Members of constructed entries
// need a member suffix as well, so AddCommIfMember builds theirs.
constexpr const char* kPlainKeywordTexts[] = {"Parameter", "ProxyParameter", "ProxiedParameter"};

struct ST_CONSTRUCTED_KEYWORD {
    const char* keywordText;
    EEDS_ENTRY_ALL eEntry;
};

// The pairs repeat those in the two kind tables, because the member functions receive only the
// keyword text and must find the entry again. A new constructed kind needs a row here too.
constexpr ST_CONSTRUCTED_KEYWORD kConstructedKeywords[] = {
    {"ConstructedParameter", EDS_ENTRY_CONSTRUCTEDPARAM},
    {"ProxyConstructedParameter", EDS_ENTRY_PROXYCONSTRUCTEDPARAM},
    {"ProxiedConstructedParameter", EDS_ENTRY_PROXIEDCONSTRUCTEDPARAM},
};

// EDS_ENTRY_NONE stands for a text that is not a constructed kind, plain kinds included.
EEDS_ENTRY_ALL ConstructedEntryOf(const QString& keywordText)
{
    for (const ST_CONSTRUCTED_KEYWORD& row : kConstructedKeywords) {
        if (keywordText == QLatin1String(row.keywordText))
            return row.eEntry;
    }
    return EDS_ENTRY_NONE;
}

// Gives both the label of a member and the tail of the reference to it, so the two sides agree.
// Member 2 gets the entry's element name followed by "_2".
QString MakeMemberElementName(const QString& keywordText, qint64 llNumber, int nMember)
{
    return MakeEdsElementName(keywordText, llNumber) + u'_' + QString::number(nMember);
}

// 10 to the power, by repeated multiplication; stops once the value no
// longer changes (it overflowed), so a huge exponent costs nothing.
double PowerOfTen(int exponent)
{
    double value = 1.0;
    // Widened before negating, because the smallest int has no positive counterpart in int.
    const long long steps = exponent < 0 ? -static_cast<long long>(exponent) : exponent;
    for (long long i = 0; i < steps && !std::isinf(value); ++i)
        value *= 10.0;
    // Negative powers are one division at the end. From -309 down the divisor has become infinite
    // and the result is 0.
    return exponent < 0 ? 1.0 / value : value;
}

int MakeMemberName(CEDSConvertContext* pContext, CMSF_Profile_ElemInfo* pElem, EEDS_ENTRY_ALL eKeyword,
                   qint64 llNumber, int nMember)
{
    // The member number is appended directly: a name "Speed" gives "Speed1", "Speed2" and so on.
    // With an empty name field the member number alone is the name.
    const QString name = GetParamFieldText(pContext, eKeyword, llNumber, 5) + QString::number(nMember);
    return AddPlainItem(pContext, pElem, ITEMTYPE_NAME, name);
}

int MakeMemberDefault(CEDSConvertContext* pContext, CMSF_Profile_ElemInfo* pElem, EEDS_ENTRY_ALL eKeyword,
                      qint64 llNumber, int nMembers, int nMember)
{
    QString value;
    const int result = GetMemberFieldValue(pContext, eKeyword, llNumber, 12, nMembers, nMember, value);
    if (result != EDS_RESULT_OK)
        return result;
    return AddPlainItem(pContext, pElem, ITEMTYPE_DEFAULT, value);
}

// The two bounds are treated differently. A minimum without a value leaves its side blank, as in
// "[,100]", whereas a maximum without a value means no range item at all.
int MakeMemberRange(CEDSConvertContext* pContext, CMSF_Profile_ElemInfo* pElem, EEDS_ENTRY_ALL eKeyword,
                    qint64 llNumber, int nMembers, int nMember)
{
    QString minimum;
    int result = GetMemberFieldValue(pContext, eKeyword, llNumber, 10, nMembers, nMember, minimum);
    if (result == EDS_RESULT_NO_VALUE)
        minimum.clear();
    else if (result != EDS_RESULT_OK)
        return result;
    QString maximum;
    result = GetMemberFieldValue(pContext, eKeyword, llNumber, 11, nMembers, nMember, maximum);
    if (result != EDS_RESULT_OK)
        return result;
    // Reached with both empty when the lists are present but this member's places in them are
    // blank.
    if (minimum.isEmpty() && maximum.isEmpty())
        return EDS_RESULT_NO_VALUE;
    return AddPlainItem(pContext, pElem, ITEMTYPE_RANGE, u'[' + minimum + u',' + maximum + u']');
}

int MakeMemberMinInc(CEDSConvertContext* pContext, CMSF_Profile_ElemInfo* pElem, EEDS_ENTRY_ALL eKeyword,
                     qint64 llNumber, int nMember)
{
    const QString base = GetParamFieldText(pContext, eKeyword, llNumber, 14);
    if (base.isEmpty())
        return EDS_RESULT_NO_VALUE;
    // A base that is not a number counts as absent, so the member merely lacks this item.
    qint64 llBase = 0;
    if (!ParseEdsNumber(base, llBase))
        return EDS_RESULT_NO_VALUE;
    // Each member is a thousand times the one before; the sum is taken as
    // a 32-bit integer.
    const auto exponent = static_cast<qint32>(static_cast<quint32>(llBase + 3 * static_cast<qint64>(nMember - 1)));
    // With a base of -3, members 1 to 4 have the exponents -3, 0, 3 and 6, so the increments
    // before trimming are 0.001, 1, 1000 and 1000000.
    QString text = QString::asprintf("%lf", PowerOfTen(exponent));
    TrimTrailingZeros(text);
    return AddPlainItem(pContext, pElem, ITEMTYPE_MIN_INC, text);
}

int MakeMemberEngUnit(CEDSConvertContext* pContext, CMSF_Profile_ElemInfo* pElem, EEDS_ENTRY_ALL eKeyword,
                      qint64 llNumber)
{
    const QString unit = GetParamFieldText(pContext, eKeyword, llNumber, 6);
    if (unit.isEmpty())
        return EDS_RESULT_NO_VALUE;
    return AddPlainItem(pContext, pElem, ITEMTYPE_ENG_UNIT, unit);
}

// Joins the help text of the whole entry with the member's own text: "Limit" and "High" become
// "Limit_High". Without the shared text the member's own text is not used either.
int MakeMemberComment(CEDSConvertContext* pContext, CMSF_Profile_ElemInfo* pElem, EEDS_ENTRY_ALL eKeyword,
                      qint64 llNumber, int nMembers, int nMember)
{
    const QString help = GetParamFieldText(pContext, eKeyword, llNumber, 8);
    if (help.isEmpty())
        return EDS_RESULT_NO_VALUE;
    QString memberHelp;
    const int result = GetMemberFieldValue(pContext, eKeyword, llNumber, 9, nMembers, nMember, memberHelp);
    if (result != EDS_RESULT_OK)
        return result;
    return AddPlainItem(pContext, pElem, ITEMTYPE_COMMENT, help + u'_' + memberHelp);
}

}  // namespace

int FillCommIfParameterPart(CEDSConvertContext* pContext, CMSF_Profile_PartInfo* pPart)
{
    return FillPartByKinds(pContext, pPart, kCommIfKinds);
}

int FillBlockParameterPart(CEDSConvertContext* pContext, CMSF_Profile_PartInfo* pPart)
{
    return FillPartByKinds(pContext, pPart, kBlockKinds);
}

// The block element has the same keyword text and number as the interface element, so unlike input
// and output data nothing is crossed here. Value and data kind stay untouched for a text that is
// not plain.
int MakeParameterReference(const QString& keywordText, qint64 llNumber, QString& value, int& nDataKind)
{
    for (const char* plain : kPlainKeywordTexts) {
        if (keywordText == QLatin1String(plain)) {
            value = QStringLiteral("BlockSection.BlockParameter.") + MakeEdsElementName(keywordText, llNumber);
            nDataKind = ProfileInnerConst::DATAKIND_ITEM;
            return EDS_RESULT_OK;
        }
    }
    return EDS_RESULT_BAD_KEYWORD;
}

int AddConstructedMembers(CEDSConvertContext* pContext, CMSF_Profile_PartInfo* pPart, const ST_EDS_ELEM_KIND& kind,
                          qint64 llNumber)
{
    // The code is compared as text and decides how many members the entry has: "1" and "2" give
    // five, "3" gives six. GetMemberFieldValue later counts from this number, so it must match the
    // length of the entry's lists.
    const QString code = GetParamFieldText(pContext, kind.eEntry, llNumber, 3);
    int nMembers = 0;
    if (code == QLatin1String("1") || code == QLatin1String("2"))
        nMembers = 5;
    else if (code == QLatin1String("3"))
        nMembers = 6;
    else
        return EDS_RESULT_MALFORMED;

    const QString keywordText = QString::fromLatin1(kind.keywordText);
    // Both kind tables name this function as their handler, so the part itself has to tell which
    // side is being filled.
    const bool bCommIf = pPart->m_dwPartType == PARTTYPE_COMM_IF_PARAMETER;
    for (int nMember = 1; nMember <= nMembers; ++nMember) {
        const int result = bCommIf ? AddCommIfMember(pContext, pPart, keywordText, llNumber, nMembers, nMember)
                                   : AddBlockMember(pContext, pPart, keywordText, llNumber, nMembers, nMember);
        // The first member that fails ends the entry; members added before it stay in the part.
        if (result != EDS_RESULT_OK)
            return result;
    }
    return EDS_RESULT_OK;
}

int AddCommIfMember(CEDSConvertContext* pContext, CMSF_Profile_PartInfo* pPart, const QString& keywordText,
                    qint64 llNumber, int, int nMember)
{
    // The element is owned here until it is complete. An early return frees it, and the part takes
    // it over only after the reference item has been added.
    auto pElem = std::make_unique<CMSF_Profile_ElemInfo>();
    pElem->m_strLabel = MakeMemberElementName(keywordText, llNumber, nMember);
    ++pContext->m_nElementCounter;
    const EEDS_ENTRY_ALL eEntry = ConstructedEntryOf(keywordText);
    // Set before the kind is checked, so that the context already names this entry when the
    // function returns an error.
    SetQueryContext(pContext, EDS_SECTION_PARAMS, eEntry, llNumber, 0);
    if (eEntry == EDS_ENTRY_NONE)
        return EDS_RESULT_BAD_KIND;
    const int result = AddPlainItem(pContext, pElem.get(), ITEMTYPE_REF,
                                    QStringLiteral("BlockSection.BlockParameter.")
                                        + MakeMemberElementName(keywordText, llNumber, nMember));
    if (result != EDS_RESULT_OK)
        return result;
    pPart->AddElem(pElem.release());
    return EDS_RESULT_OK;
}

// Fills one member with the items shared by the whole entry and those that depend on the member
// number. An element that ends up with no item is freed and reported as having no value.
int AddBlockMember(CEDSConvertContext* pContext, CMSF_Profile_PartInfo* pPart, const QString& keywordText,
                   qint64 llNumber, int nMembers, int nMember)
{
    auto pElem = std::make_unique<CMSF_Profile_ElemInfo>();
    pElem->m_strLabel = MakeMemberElementName(keywordText, llNumber, nMember);
    ++pContext->m_nElementCounter;
    const EEDS_ENTRY_ALL eEntry = ConstructedEntryOf(keywordText);
    CMSF_Profile_ElemInfo* pMember = pElem.get();

    // Every step runs; a missing value leaves only its own item out.
    bool bAnyItem = false;
    auto note = [&bAnyItem](int result) { bAnyItem = bAnyItem || result == EDS_RESULT_OK; };
    // Only the keyword text and entry number are passed on, not the member, so category, data type
    // and access are requested alike for each member of an entry.
    auto converted = [&](quint32 dwItemType) {
        return AddConvertedItem(pContext, pMember, dwItemType, SECTIONTYPE_BLOCK, PARTTYPE_BLOCK_PARAMETER,
                                keywordText, llNumber);
    };
    note(converted(ITEMTYPE_CATEGORY));
    note(MakeMemberName(pContext, pMember, eEntry, llNumber, nMember));
    note(converted(ITEMTYPE_DATATYPE));
    note(MakeMemberDefault(pContext, pMember, eEntry, llNumber, nMembers, nMember));
    note(MakeMemberRange(pContext, pMember, eEntry, llNumber, nMembers, nMember));
    // Five members means type code 1 or 2; the six members of code 3 get no increment.
    if (nMembers == 5)
        note(MakeMemberMinInc(pContext, pMember, eEntry, llNumber, nMember));
    note(MakeMemberEngUnit(pContext, pMember, eEntry, llNumber));
    note(converted(ITEMTYPE_ACCESS));
    note(MakeMemberComment(pContext, pMember, eEntry, llNumber, nMembers, nMember));

    if (!bAnyItem)
        return EDS_RESULT_NO_VALUE;
    pPart->AddElem(pElem.release());
    return EDS_RESULT_OK;
}

int GetMemberFieldValue(CEDSConvertContext* pContext, EEDS_ENTRY_ALL eKeyword, qint64 llNumber,
                        EEDS_FIELD_DATA_POSITION nPosition, int nMembers, int nMember, QString& value)
{
    // Split while the quotes still show which commas belong to a value.
    QString text = GetParamFieldRawText(pContext, eKeyword, llNumber, nPosition);
    // The emptiness test looks at an unquoted copy and leaves text as it is, because the split
    // below still needs the quotes.
    if (UnquoteText(text).isEmpty())
        return EDS_RESULT_NO_VALUE;
    StripBraces(text);
    QStringList parts;
    SplitOutsideQuotes(text, QStringLiteral(","), parts);
    // Fewer values than members is an error, while surplus values are tolerated: the index below
    // counts from nMembers, so anything past that place is ignored.
    if (parts.isEmpty() || nMembers > parts.size() || nMember < 1 || nMember > nMembers)
        return EDS_RESULT_MALFORMED;
    // The field lists the last member first.
    value = UnquoteText(parts[nMembers - nMember]).trimmed();
    return EDS_RESULT_OK;
}
