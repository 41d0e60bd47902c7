/*
 * Builds the enumeration parts of the block section from three sources: enumeration entries beside
 * the parameters, name lists that belong to a parameter, and event lists. For each source the code
 * walks the entry numbers the reader holds and hands AddEnumPart a filler, which reads one entry
 * and adds its elements to a new part. A source the file does not have is skipped, but an entry
 * that yields no elements or is malformed stops the whole run with its code. Parts finished before
 * that stay in the section. The part label and element counter in the context move along, so that
 * a warning can name its place.
 */
#include "translate/EdsEnumeration.h"

#include "model/ProfileModel.h"
#include "translate/EdsConvert.h"
#include "translate/EdsFileReader.h"
#include "translate/EdsText.h"
#include "translate/QuotedText.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace {

struct ST_PARAMS_ENUM {
    EEDS_ENTRY_ALL eEnum;
    const char* partPrefix;
};

constexpr ST_PARAMS_ENUM kParamsEnums[] = {
    {EDS_ENTRY_ENUM, "ENUM"},
    {EDS_ENTRY_PROXYENUM, "PROXY_ENUM"},
    {EDS_ENTRY_PROXIEDENUM, "PROXIED_ENUM"},
};

// Ties a kind of parameter to the enumeration entry that takes precedence over a name list of the
// same number, and to the prefix of the part made when there is no such entry.
struct ST_ENUMPAR_OWNER {
    EEDS_ENTRY_ALL eParam;
    EEDS_ENTRY_ALL eEnum;
    const char* partPrefix;
};

// One name list can serve several owners: if number 5 exists as a plain and as a proxy parameter,
// both without an enumeration entry, two parts are made, kept apart by their prefixes.
constexpr ST_ENUMPAR_OWNER kEnumParOwners[] = {
    {EDS_ENTRY_PARAM, EDS_ENTRY_ENUM, "ENUM_Prm"},
    {EDS_ENTRY_PROXYPARAM, EDS_ENTRY_PROXYENUM, "ENUM_ProxyPrm"},
    {EDS_ENTRY_PROXIEDPARAM, EDS_ENTRY_PROXIEDENUM, "ENUM_ProxiedPrm"},
};

// A parameter range far wider than any list of names (a 32-bit range,
// say) would make billions of nameless elements: beyond this many codes
// only the named ones are made.
constexpr qint64 kMaxUnnamedCodes = 65536;

using CEnumElementsFiller = std::function<int(CEDSConvertContext*, CMSF_Profile_PartInfo*)>;

// A new ENUM part of the block section filled by the filler; removed again
// when the filler fails, whose result then ends the conversion.
int AddEnumPart(CEDSConvertContext* pContext, CMSF_Profile_SectionInfo* pSection, const QString& label,
                const CEnumElementsFiller& fill)
{
    auto* pPart = new CMSF_Profile_PartInfo;
    pPart->m_strLabel = label;
    pPart->m_dwPartType = PARTTYPE_ENUM;
    pSection->AddPart(pPart);
    pContext->m_strPartLabel = label;
    // The fillers raise the counter before they build each element, so it counts from 1 within
    // every part.
    pContext->m_nElementCounter = 0;
    const int result = fill(pContext, pPart);
    if (result != EDS_RESULT_OK) {
        // The section already holds the pointer, so it has to come out of the list before the
        // delete, or the section would keep a dangling one.
        pSection->m_arrParts.removeOne(pPart);
        delete pPart;
    }
    return result;
}

const QList<qint64>* NumbersOf(const CEDSConvertContext* pContext, EEDS_SECTION_ALL eSection, EEDS_ENTRY_ALL eEntry)
{
    // Asks the reader directly instead of through the recording queries, so looking for numbers
    // does not move the place the context names. Null means there is nothing to walk, which the
    // callers do not treat as an error.
    const CEDSSection* pSection = pContext->m_pReader ? pContext->m_pReader->GetSection(eSection) : nullptr;
    return pSection ? pSection->GetNumbers(eEntry) : nullptr;
}

int FillParamsEnumElements(CEDSConvertContext* pContext, CMSF_Profile_PartInfo* pPart, EEDS_ENTRY_ALL eEnum,
                           qint64 llNumber)
{
    QStringList fields;
    GetEntryFieldList(pContext, EDS_SECTION_PARAMS, eEnum, llNumber, fields);
    // The list starts with a placeholder, which is not counted. Code and name alternate after it:
    // 0, Off, 1, On make a list of five, a count of 4 and two elements. An odd count leaves a code
    // without a name and is refused before any element is made.
    const qsizetype count = fields.size() - 1;
    if (count <= 0)
        return EDS_RESULT_NO_VALUE;
    if (count % 2)
        return EDS_RESULT_MALFORMED;
    for (qsizetype i = 1; i + 1 < fields.size(); i += 2) {
        ++pContext->m_nElementCounter;
        auto pElem = std::make_unique<CMSF_Profile_ElemInfo>();
        AddPlainItem(pContext, pElem.get(), ITEMTYPE_CODE, UnquoteText(fields[i]));
        AddPlainItem(pContext, pElem.get(), ITEMTYPE_NAME, UnquoteText(fields[i + 1]));
        pElem->m_strLabel = QStringLiteral("Enum") + fields[i];
        pPart->AddElem(pElem.release());
    }
    return EDS_RESULT_OK;
}

// A bound of the parameter's range; a proxy bound that reads "Module" is
// reported and counts as absent.
QString ReadEnumBound(CEDSConvertContext* pContext, EEDS_ENTRY_ALL eParam, qint64 llNumber,
                      EEDS_FIELD_DATA_POSITION nPosition)
{
    QString text = GetParamFieldText(pContext, eParam, llNumber, nPosition);
    // Only proxy parameters get this treatment; for the other kinds the word stays in the text and
    // goes on to the number parser. Once cleared, a minimum leaves the range without codes, and a
    // maximum leaves it open at the top.
    if (eParam == EDS_ENTRY_PROXYPARAM && text == QLatin1String("Module")) {
        ReportConversionWarning(pContext, EDS_RESULT_MODULE);
        text.clear();
    }
    return text;
}

int FillEnumParElements(CEDSConvertContext* pContext, CMSF_Profile_PartInfo* pPart, EEDS_ENTRY_ALL eParam,
                        qint64 llNumber)
{
    // A warning while the range is read names the first row.
    pContext->m_eItemType = ITEMTYPE_CODE;
    pContext->m_nElementCounter = 1;
    const QString minimum = ReadEnumBound(pContext, eParam, llNumber, 10);
    const QString maximum = ReadEnumBound(pContext, eParam, llNumber, 11);

    // The number of codes: -1 for a range without an upper bound.
    qint64 llCount = 0;
    qint64 llMinimum = 0;
    // A minimum of 0 and a maximum of 3 give 4 codes; a minimum of 2 without a maximum gives -1.
    // The count stays 0 when the minimum is absent, a bound cannot be read, or the maximum lies
    // below the minimum.
    if (!minimum.isEmpty()) {
        // An unreadable minimum gives no codes to count from.
        const bool bMinimum = ParseEdsNumber(minimum, llMinimum);
        if (maximum.isEmpty()) {
            llCount = bMinimum ? -1 : 0;
        } else {
            qint64 llMaximum = 0;
            if (bMinimum && ParseEdsNumber(maximum, llMaximum) && llMaximum - llMinimum + 1 > 0)
                llCount = llMaximum - llMinimum + 1;
        }
    }

    QStringList names;
    GetEntryFieldList(pContext, EDS_SECTION_ENUMPAR, EDS_ENTRY_ENUMPAR_PARAM, llNumber, names);
    const qint64 llNames = names.size() - 1;
    // The longer of range and list decides: 4 codes with 2 names make four elements, the last two
    // nameless. With an open range (-1) or one beyond the limit, the names alone decide, and
    // without names nothing is made.
    const qint64 llElements = llCount > kMaxUnnamedCodes ? llNames : std::max(llCount, llNames);
    if (llElements <= 0)
        return EDS_RESULT_NO_VALUE;

    // Set back from the 1 used for warnings about the range, since the loop raises it before each
    // element.
    pContext->m_nElementCounter = 0;
    for (qint64 i = 1; i <= llElements; ++i) {
        ++pContext->m_nElementCounter;
        auto pElem = std::make_unique<CMSF_Profile_ElemInfo>();
        pContext->m_eItemType = ITEMTYPE_CODE;
        QString code;
        // Without a usable range the number counts from 0 and goes only into the label; the
        // element gets no code item.
        if (llCount == 0) {
            code = QString::number(i - 1);
        } else {
            code = QString::number(llMinimum + i - 1);
            // Names beyond the end of the range get no code item either: with 2 codes and 5 names,
            // elements 3 to 5 carry just a name, though their labels count on. An open range gives
            // every name a code.
            if (i <= llCount || llCount == -1)
                AddPlainItem(pContext, pElem.get(), ITEMTYPE_CODE, code);
        }
        pContext->m_eItemType = ITEMTYPE_NAME;
        if (i <= llNames)
            AddPlainItem(pContext, pElem.get(), ITEMTYPE_NAME, UnquoteText(names[i]));
        pElem->m_strLabel = QStringLiteral("EnumPar") + code;
        pPart->AddElem(pElem.release());
    }
    return EDS_RESULT_OK;
}

int FillEventElements(CEDSConvertContext* pContext, CMSF_Profile_PartInfo* pPart, qint64 llNumber)
{
    QStringList fields;
    GetEntryFieldList(pContext, EDS_SECTION_EVENTENUM, EDS_ENTRY_EVENT, llNumber, fields);
    const qsizetype count = fields.size() - 1;
    if (count <= 0)
        return EDS_RESULT_NO_VALUE;
    if (count < 2 || (count - 2) % 3)
        return EDS_RESULT_MALFORMED;
    // Eight fields make two events, the first in fields 3 to 5 and the second in 6 to 8. Two
    // fields describe a list without events, which is no value rather than a malformed entry.
    const qsizetype events = (count - 2) / 3;
    if (events == 0)
        return EDS_RESULT_NO_VALUE;
    // Fields 1 and 2 describe the list; each event takes three fields.
    for (qsizetype j = 1; j <= events; ++j) {
        ++pContext->m_nElementCounter;
        // The element stays with the unique pointer until the part takes it, so the early returns
        // below free it.
        auto pElem = std::make_unique<CMSF_Profile_ElemInfo>();
        QString additional = fields[3 * j + 1];
        if (StripHexPrefix(additional) != EDS_RESULT_OK)
            return EDS_RESULT_MALFORMED;
        // The code is written in two fields that are joined as text, so the second must lose its
        // prefix first: 0x01 and 0x02 become 0x0102.
        const QString code = fields[3 * j] + additional;
        QString name;
        QString comment;
        const int result = ParseEventText(fields[3 * j + 2], name, comment);
        if (result != EDS_RESULT_OK)
            return result;
        AddPlainItem(pContext, pElem.get(), ITEMTYPE_CODE, UnquoteText(code));
        AddPlainItem(pContext, pElem.get(), ITEMTYPE_NAME, name);
        // An enumeration shows and writes numbered comments only; the
        // event's comment lines go to the first, kept together.
        AddPlainItem(pContext, pElem.get(), ITEMTYPE_COMMENT1, comment);
        pElem->m_strLabel = QStringLiteral("EventEnum") + code;
        pPart->AddElem(pElem.release());
    }
    return EDS_RESULT_OK;
}

}  // namespace

int AddEnumerationParts(CEDSConvertContext* pContext, CMSF_Profile_SectionInfo* pSection)
{
    // The order of the three calls is the order of the parts in the section.
    int result = AddParamsEnumParts(pContext, pSection);
    if (result == EDS_RESULT_OK)
        result = AddEnumParParts(pContext, pSection);
    if (result == EDS_RESULT_OK)
        result = AddEventParts(pContext, pSection);
    return result;
}

int AddParamsEnumParts(CEDSConvertContext* pContext, CMSF_Profile_SectionInfo* pSection)
{
    for (const ST_PARAMS_ENUM& row : kParamsEnums) {
        const QList<qint64>* pNumbers = NumbersOf(pContext, EDS_SECTION_PARAMS, row.eEnum);
        if (!pNumbers)
            continue;
        for (const qint64 llNumber : *pNumbers) {
            // Holding the row by reference is enough, because AddEnumPart runs the filler before
            // it returns.
            const int result = AddEnumPart(
                pContext, pSection, MakeEdsElementName(QLatin1String(row.partPrefix), llNumber),
                [&row, llNumber](CEDSConvertContext* pCtx, CMSF_Profile_PartInfo* pPart) {
                    return FillParamsEnumElements(pCtx, pPart, row.eEnum, llNumber);
                });
            if (result != EDS_RESULT_OK)
                return result;
        }
    }
    return EDS_RESULT_OK;
}

int AddEnumParParts(CEDSConvertContext* pContext, CMSF_Profile_SectionInfo* pSection)
{
    const QList<qint64>* pNumbers = NumbersOf(pContext, EDS_SECTION_ENUMPAR, EDS_ENTRY_ENUMPAR_PARAM);
    if (!pNumbers)
        return EDS_RESULT_OK;
    for (const qint64 llNumber : *pNumbers) {
        for (const ST_ENUMPAR_OWNER& owner : kEnumParOwners) {
            // A list whose number belongs to no parameter, or only to parameters with their own
            // enumeration entry, makes no part.
            if (!HasParamWithoutEnum(pContext, owner.eParam, owner.eEnum, llNumber))
                continue;
            const int result = AddEnumPart(
                pContext, pSection, MakeEdsElementName(QLatin1String(owner.partPrefix), llNumber),
                [&owner, llNumber](CEDSConvertContext* pCtx, CMSF_Profile_PartInfo* pPart) {
                    return FillEnumParElements(pCtx, pPart, owner.eParam, llNumber);
                });
            if (result != EDS_RESULT_OK)
                return result;
        }
    }
    return EDS_RESULT_OK;
}

int AddEventParts(CEDSConvertContext* pContext, CMSF_Profile_SectionInfo* pSection)
{
    const QList<qint64>* pNumbers = NumbersOf(pContext, EDS_SECTION_EVENTENUM, EDS_ENTRY_EVENT);
    if (!pNumbers)
        return EDS_RESULT_OK;
    for (const qint64 llNumber : *pNumbers) {
        const int result =
            AddEnumPart(pContext, pSection, MakeEdsElementName(QStringLiteral("Event_ENUM"), llNumber),
                        [llNumber](CEDSConvertContext* pCtx, CMSF_Profile_PartInfo* pPart) {
                            return FillEventElements(pCtx, pPart, llNumber);
                        });
        if (result != EDS_RESULT_OK)
            return result;
    }
    return EDS_RESULT_OK;
}

int HasParamWithoutEnum(CEDSConvertContext* pContext, EEDS_ENTRY_ALL eParam, EEDS_ENTRY_ALL eEnum, qint64 llNumber)
{
    const CEDSFileReader* pReader = pContext->m_pReader;
    // The lookups below go straight to the reader and record nothing, so the context is set by
    // hand before each one.
    SetQueryContext(pContext, EDS_SECTION_PARAMS, eParam, llNumber, 0);
    if (!pReader || !pReader->FindParamEntry(eParam, llNumber))
        return 0;
    SetQueryContext(pContext, EDS_SECTION_PARAMS, eEnum, llNumber, 0);
    return pReader->FindParamEntry(eEnum, llNumber) ? 0 : 1;
}

int ParseEventText(QString text, QString& name, QString& comment)
{
    name.clear();
    comment.clear();
    if (text.startsWith(u'{') && text.endsWith(u'}'))
        StripBraces(text);
    // Commas are cut only outside quotes: a quoted text keeps its own.
    CEdsPositionPairs quotes;
    FindQuotePairs(quotes, text);
    qsizetype firstComma = -1;
    FindOutsideQuotesInText(text, QStringLiteral(","), 0, quotes, firstComma);
    if (firstComma >= 0)
        text.remove(0, firstComma + 1);
    if (text.isEmpty())
        return EDS_RESULT_MALFORMED;
    // Cutting the front moved every position, so the pairs must be found again before the brace
    // search uses them. A result of 0 or more marks a quote without a partner.
    if (FindQuotePairs(quotes, text) >= 0)
        return EDS_RESULT_MALFORMED;

    QStringList groups;
    qsizetype position = 0;
    for (;;) {
        qsizetype open = -1;
        qsizetype close = -1;
        FindOutsideQuotesInText(text, QStringLiteral("{"), position, quotes, open);
        FindOutsideQuotesInText(text, QStringLiteral("}"), position, quotes, close);
        // No brace left ends the search. Groups cannot nest: in {a{b}c} the first group closes at
        // the inner brace, and the last brace then has no opening, which is malformed. Text
        // between groups, such as commas, is passed over.
        if (open < 0 && close < 0)
            break;
        if (open < 0 || close < 0 || open > close)
            return EDS_RESULT_MALFORMED;
        groups.append(text.mid(open + 1, close - open - 1));
        position = close + 1;
    }

    QStringList lines;
    for (qsizetype g = 0; g < groups.size(); ++g) {
        // Four texts: the first three commas cut, the fourth keeps the rest.
        QStringList texts;
        CEdsPositionPairs groupQuotes;
        // These pairs count from the start of the group, so those of the whole text cannot be used
        // here.
        FindQuotePairs(groupQuotes, groups[g]);
        qsizetype start = 0;
        for (int cut = 0; cut < 3; ++cut) {
            qsizetype comma = -1;
            if (!FindOutsideQuotesInText(groups[g], QStringLiteral(","), start, groupQuotes, comma))
                return EDS_RESULT_MALFORMED;
            texts.append(groups[g].mid(start, comma - start));
            start = comma + 1;
        }
        texts.append(groups[g].mid(start));
        for (QString& piece : texts)
            piece = UnquoteText(piece);
        if (g == 0)
            name = texts[3];
        else
            lines.append(texts[0] + u':' + texts[3]);
    }
    comment = lines.join(u'\n');
    return EDS_RESULT_OK;
}
