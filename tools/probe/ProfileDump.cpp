/*
 * Writes a profile model as indented text, from a header line for the profile down through
 * sections, parts, elements, items and values. DumpProfile goes over the sections twice: the first
 * pass makes the parts load and notes each outcome, the second writes the text and hands each part
 * with its outcome to DumpPart. Strings from the model pass through QuoteForDump, so a line break
 * inside one cannot split a node's line.
 */
#include "tools/probe/ProfileDump.h"

#include "model/ProfileException.h"
#include "model/ProfileModel.h"

#include <QHash>
#include <QTextStream>

QString QuoteForDump(const QString& text)
{
    QString result;
    result.reserve(text.size() + 2);
    result += QLatin1Char('"');
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\n': result += QLatin1String("\\n"); break;
        case u'\r': result += QLatin1String("\\r"); break;
        case u'\t': result += QLatin1String("\\t"); break;
        // The backslash is doubled so that the two typed characters \n come out as \\n and stay
        // distinct from a real line feed, which comes out as \n.
        case u'\\': result += QLatin1String("\\\\"); break;
        case u'"': result += QLatin1String("\\\""); break;
        default: result += c; break;
        }
    }
    result += QLatin1Char('"');
    return result;
}

namespace {

QString Hex(quint32 code)
{
    return QStringLiteral("0x") + QString::number(code, 16);
}

// An item without data gives "-" and is not asked for its kind. A profile exception becomes part
// of the line, so one bad item does not end the dump: code 31 gives "!0x1f".
QString ValueKindText(CMSF_Profile_ItemInfo& item)
{
    if (item.GetDataCount() == 0)
        return QStringLiteral("-");
    try {
        return QString::number(item.GetValueKind());
    } catch (const CMSF_Profile_ExceptionBase& e) {
        return QStringLiteral("!") + Hex(e.GetCode());
    }
}

void DumpPart(QTextStream& out, CMSF_Profile_PartInfo& part, int loaded)
{
    out << "    part type=" << part.m_dwPartType << " label=" << QuoteForDump(part.m_strLabel)
        << " label2=" << QuoteForDump(part.m_strLabel2) << " comment=" << QuoteForDump(part.m_strComment);
    if (part.m_dwPartType == PARTTYPE_CONDITION)
        out << " conditionNumber=" << part.m_dwConditionNumber << " resultNumber=" << part.m_dwResultNumber;
    // Zero marks a failed load. The mark goes on the part's own line, and whatever elements the
    // part holds are still listed below it.
    if (!loaded)
        out << " load=failed";
    out << '\n';
    for (CMSF_Profile_ElemInfo* pElem : part.m_arrElems) {
        if (!pElem)
            continue;
        out << "      element label=" << QuoteForDump(pElem->m_strLabel) << '\n';
        for (CMSF_Profile_ItemInfo* pItem : pElem->m_arrItems) {
            if (!pItem)
                continue;
            out << "        item type=" << pItem->m_dwItemType;
            if (pItem->m_bIndexed)
                out << " index=" << pItem->m_dwIndex;
            out << " kind=" << ValueKindText(*pItem) << '\n';
            for (const auto& value : pItem->m_arrData)
                out << "          value data=" << value.dwDataKind << " text=" << QuoteForDump(value.strText) << '\n';
        }
    }
}

}  // namespace

QString DumpProfile(CMSF_Profile_ProfileData& profile)
{
    // Load first, so that the dump shows the model as every reader sees it.
    QHash<CMSF_Profile_PartInfo*, int> loaded;
    for (CMSF_Profile_SectionInfo* pSection : profile.m_arrSections) {
        // A null section yields an empty array here, so the inner loop does nothing for it.
        for (CMSF_Profile_PartInfo* pPart : pSection ? pSection->m_arrParts : CMSF_Profile_PartArray())
            if (pPart)
                loaded.insert(pPart, pPart->EnsureElementsLoaded());
    }

    QString text;
    QTextStream out(&text);
    out << "profile family=" << profile.m_dwFormatFamily << " formatVersion=" << QuoteForDump(profile.m_strFormatVersion)
        << " familyVersion=" << QuoteForDump(profile.m_strFamilyVersion)
        << " deviceModel=" << QuoteForDump(profile.m_strDeviceModel)
        << " deviceVersion=" << QuoteForDump(profile.m_strDeviceVersion)
        << " fileVersion=" << QuoteForDump(profile.m_strFileVersion)
        << " language=" << QuoteForDump(profile.m_strLanguage) << '\n';
    for (CMSF_Profile_SectionInfo* pSection : profile.m_arrSections) {
        if (!pSection)
            continue;
        out << "  section type=" << pSection->m_dwSectionType << " label=" << QuoteForDump(pSection->m_strLabel)
            << " comment=" << QuoteForDump(pSection->m_strComment) << '\n';
        for (CMSF_Profile_PartInfo* pPart : pSection->m_arrParts) {
            // The default of 1 means that a part without a noted outcome is not marked as failed.
            if (pPart)
                DumpPart(out, *pPart, loaded.value(pPart, 1));
        }
    }
    out.flush();
    return text;
}
