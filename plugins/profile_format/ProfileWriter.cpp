#include "plugins/profile_format/ProfileWriter.h"

#include "model/KeptContent.h"
#include "model/MemberColumns.h"
#include "model/ProfileException.h"
#include "model/ProfileModel.h"
#include "model/ProfileXmlWriter.h"
#include "plugin_api/ProfilePlugin.h"

#include <algorithm>
#include <utility>
#include <span>

namespace {

// What the file holds, and in which order, is the model's one rule of
// what the profile file keeps: the check and every reference ask it too.
std::span<const quint32> WrittenItems(quint32 dwPartType)
{
    return GetProfileFileItemTypes(dwPartType);
}

// Info parts deliver only the members that carry data.
bool IsInfoPart(quint32 dwPartType)
{
    return dwPartType == PARTTYPE_FILE_INFO || dwPartType == PARTTYPE_DEVICE_INFO || dwPartType == PARTTYPE_BLOCK_INFO
        || dwPartType == PARTTYPE_COMM_IF_INFO;
}

// A CONDITION part has at most 32 numbered columns of each kind, however
// large its counts: a larger count must not reach into the next range.
constexpr quint32 MAX_CONDITION_COLUMNS = ITEMTYPE_CONDITION_BASE - ITEMTYPE_CONDITIONVAR_BASE;

class CFileWriter
{
public:
    CFileWriter(CProfileXmlStreamWriter& writer, CLeftOutValueArray& leftOut) : m_writer(writer), m_leftOut(leftOut) {}

    void WriteSection(CMSF_Profile_SectionInfo& section, std::span<const quint32> partTypes)
    {
        m_writer.StartSection(section.m_dwSectionType, section.m_strLabel);
        m_writer.Comment(section.m_strComment);
        CMSF_Profile_PartArray parts;
        for (quint32 dwPartType : partTypes) {
            section.Get(dwPartType, parts);
            for (CMSF_Profile_PartInfo* pPart : parts)
                WritePart(*pPart);
        }
        m_writer.End();
        // A part of a type this section's file does not hold (a METHOD part
        // in a BLOCK section) is named whole. Parts of no known type are
        // named by whoever opened the file (the window as it opens it, the
        // batch export before these lines), since no file keeps them.
        for (CMSF_Profile_PartInfo* pPart : std::as_const(section.m_arrParts)) {
            if (!pPart || IsInProfileFile(*pPart) || !IsHeldByAnyFile(pPart->m_dwPartType) || !PartHasText(*pPart))
                continue;
            m_leftOut.append({DescribePartPlace(section, *pPart), LEFTOUT_PART_NOT_HELD});
        }
    }

private:
    void WritePart(CMSF_Profile_PartInfo& part)
    {
        const quint32 dwPartType = part.m_dwPartType;
        m_writer.StartPart(dwPartType, part.m_strLabel);
        if (dwPartType == PARTTYPE_CONDITION) {
            m_writer.Attribute("conditionNumber", QString::number(part.m_dwConditionNumber));
            m_writer.Attribute("resultNumber", QString::number(part.m_dwResultNumber));
        }
        m_writer.Comment(part.m_strComment);

        CMSF_Profile_ElemArray elems;
        part.GetElems(elems);
        for (qsizetype row = 0; row < elems.size(); ++row) {
            CMSF_Profile_ElemInfo* pElem = elems[row];
            if (!pElem)
                continue;
            if (dwPartType == PARTTYPE_CONDITION) {
                WriteConditionRow(part, *pElem, row == 0);
                continue;
            }
            // A member without data is no member of a delivered info part;
            // the manual says so, and no line repeats it for what would go
            // out with the member (the first item of each column). What the
            // file could not hold even beside data (a second DATA, an item
            // of no column) is named as it would be then.
            if (IsInfoPart(dwPartType)) {
                const CMSF_Profile_ItemInfo* pData = GetColumnItem(*pElem, ITEMTYPE_DATA);
                if (!pData || !HasText(*pData)) {
                    m_written.clear();
                    for (quint32 dwItemType : WrittenItems(dwPartType)) {
                        if (const CMSF_Profile_ItemInfo* pShown = GetColumnItem(*pElem, dwItemType))
                            m_written.append(pShown);
                    }
                    NameUnwritten(*pElem);
                    continue;
                }
            }
            WriteMember(dwPartType, *pElem);
        }
        m_writer.End();
    }

    // Each column gets the item its cell shows, as the model decides: under
    // a device model that reads a lone ENUM comment as COMMENT1, that
    // comment goes out as COMMENT1, where the cell shows it.
    void WriteMember(quint32 dwPartType, CMSF_Profile_ElemInfo& elem)
    {
        m_written.clear();
        m_writer.StartMember(dwPartType, elem.m_strLabel);
        for (quint32 dwItemType : WrittenItems(dwPartType)) {
            CMSF_Profile_ItemInfo* pItem = GetColumnItem(elem, dwItemType);
            if (!pItem)
                continue;
            if (dwPartType == PARTTYPE_ENUM && IsPairedComment(elem, dwItemType))
                WritePairedComment(*pItem, dwItemType);
            else
                WriteGeneral(*pItem, IsIndexedItemType(dwItemType), dwItemType);
        }
        m_writer.End();
        NameUnwritten(elem);
    }

    // The first row of a CONDITION part is its variable row, whatever it
    // holds, as the work view shows it and the project file keeps it. Only
    // the columns the part counts are written.
    void WriteConditionRow(const CMSF_Profile_PartInfo& part, CMSF_Profile_ElemInfo& elem, bool bVariableRow)
    {
        m_written.clear();
        const quint32 dwConditions = std::min(part.m_dwConditionNumber, MAX_CONDITION_COLUMNS);
        const quint32 dwResults = std::min(part.m_dwResultNumber, MAX_CONDITION_COLUMNS);
        m_writer.StartConditionRow(bVariableRow);
        if (bVariableRow) {
            WriteColumns(elem, ITEMTYPE_CONDITIONVAR_BASE, dwConditions);
        } else {
            WriteColumns(elem, ITEMTYPE_CONDITION_BASE, dwConditions);
            WriteColumns(elem, ITEMTYPE_RESULT_BASE, dwResults);
        }
        m_writer.End();
        NameUnwritten(elem);
    }

    void WriteColumns(CMSF_Profile_ElemInfo& elem, quint32 dwBase, quint32 dwCount)
    {
        for (quint32 n = 1; n <= dwCount; ++n) {
            if (CMSF_Profile_ItemInfo* pItem = GetColumnItem(elem, dwBase + n))
                WriteGeneral(*pItem, true, dwBase + n);
        }
    }

    // Every item of the member with text that did not go out, REMARK (a
    // working note) excepted: one of a type no column shows there, or a
    // second item of a column, which shows only the first.
    void NameUnwritten(const CMSF_Profile_ElemInfo& elem)
    {
        for (const CMSF_Profile_ItemInfo* pItem : elem.m_arrItems) {
            if (!pItem || pItem->m_dwItemType == ITEMTYPE_REMARK || m_written.contains(pItem) || !HasText(*pItem))
                continue;
            const CMSF_Profile_ItemInfo* pShown = GetColumnItem(elem, pItem->m_dwItemType);
            const bool bTaken = pShown && !IsColumnItem(elem, *pItem);
            m_leftOut.append({DescribeItemPlace(*pItem), bTaken ? LEFTOUT_COLUMN_TAKEN : LEFTOUT_NO_COLUMN});
        }
    }

    // Whether the file gets anything of the item: one of its values has text.
    static bool HasText(const CMSF_Profile_ItemInfo& item)
    {
        for (const _ST_MSF_PROFILE_DATAINFO& value : item.m_arrData) {
            if (!value.strText.isEmpty())
                return true;
        }
        return false;
    }

    static bool PartHasText(CMSF_Profile_PartInfo& part)
    {
        CMSF_Profile_ElemArray elems;
        part.GetElems(elems);
        for (const CMSF_Profile_ElemInfo* pElem : std::as_const(elems)) {
            if (!pElem)
                continue;
            for (const CMSF_Profile_ItemInfo* pItem : pElem->m_arrItems) {
                if (pItem && pItem->m_dwItemType != ITEMTYPE_REMARK && HasText(*pItem))
                    return true;
            }
        }
        return false;
    }

    // SELECT and replacement parts belong to the project alone, and a part
    // of no known type is named when its file is opened.
    static bool IsHeldByAnyFile(quint32 dwPartType)
    {
        return dwPartType != PARTTYPE_UNKNOW_PART && dwPartType != PARTTYPE_SELECT
            && dwPartType != PARTTYPE_DEVICE_INFO_REPLACE && dwPartType < PARTTYPE_COUNT;
    }

    static QString DescribePartPlace(const CMSF_Profile_SectionInfo& section, const CMSF_Profile_PartInfo& part)
    {
        return QStringLiteral("section \"%1\", part \"%2\"").arg(section.m_strLabel, part.m_strLabel);
    }

    // An ENUM comment carries its number only beside a partner with text.
    static bool IsPairedComment(const CMSF_Profile_ElemInfo& elem, quint32 dwItemType)
    {
        quint32 dwPartner = ITEMTYPE_NONE;
        if (dwItemType == ITEMTYPE_COMMENT1)
            dwPartner = ITEMTYPE_COMMENT2;
        else if (dwItemType == ITEMTYPE_COMMENT2)
            dwPartner = ITEMTYPE_COMMENT1;
        else
            return false;
        const CMSF_Profile_ItemInfo* pPartner = GetColumnItem(elem, dwPartner);
        return pPartner && HasText(*pPartner);
    }

    // The item's values with text, in their order, each named by its own
    // kind as the project file names it: a reference in a list stays a
    // reference. An empty entry of a list is a gap the user left, not the
    // end of the list: the entries after it are what was entered and must
    // reach the file.
    void CollectValuesWithText(CMSF_Profile_ItemInfo& item)
    {
        GetProfileXmlValues(item, XMLVALUE_CONDITION_REF | XMLVALUE_NAME_EACH, m_values);
        m_values.removeIf([](const ST_PROFILE_XML_VALUE& value) { return value.strText.isEmpty(); });
    }

    // The number the item goes out with in the column of dwColumnType: its
    // own, or the column's where it stands in for the column's type.
    static quint32 ColumnIndex(const CMSF_Profile_ItemInfo& item, quint32 dwColumnType)
    {
        if (item.m_dwItemType == dwColumnType || !IsIndexedItemType(dwColumnType))
            return GetProfileItemIndex(item);
        return GetIndexedItemNumber(dwColumnType - ITEMTYPE_FIRST_INDEXED);
    }

    // An item with no text at all is left out. A numbered type (an ENUM
    // comment alone, a condition column) carries its number, so that it
    // reads back into its own column under every device model.
    void WriteGeneral(CMSF_Profile_ItemInfo& item, bool bNumbered, quint32 dwColumnType)
    {
        CollectValuesWithText(item);
        if (m_values.isEmpty())
            return;
        const quint32 dwIndex = bNumbered ? ColumnIndex(item, dwColumnType) : 0;
        m_writer.Item(dwColumnType, bNumbered ? &dwIndex : nullptr, m_values);
        m_written.append(&item);
    }

    // Written even when it has no text: the pair stays a pair.
    void WritePairedComment(CMSF_Profile_ItemInfo& item, quint32 dwColumnType)
    {
        const quint32 dwIndex = ColumnIndex(item, dwColumnType);
        CollectValuesWithText(item);
        if (m_values.isEmpty())
            m_values.append({ProfileInnerConst::DATAKIND_ITEM, QString()});
        m_writer.Item(dwColumnType, &dwIndex, m_values);
        m_written.append(&item);
    }

    CProfileXmlStreamWriter& m_writer;
    CLeftOutValueArray& m_leftOut;
    // Reused item after item.
    QList<ST_PROFILE_XML_VALUE> m_values;
    // The items of the member being written that went out.
    QList<const CMSF_Profile_ItemInfo*> m_written;
};

}  // namespace

int CProfileWriter::Save(const QString& path, CMSF_Profile_ProfileData* pProfile, CLeftOutValueArray* pLeftOut)
{
    if (!pProfile)
        throw CMSF_Profile_NULL_Exception();
    QString extensions[2];
    m_plugin.GetExtensions(extensions);
    const QString namespaceUri = m_plugin.GetNamespace();
    // Written as it is made; the target is replaced only once it is complete.
    CProfileXmlStreamWriter writer(path);
    writer.StartProfileRoot(namespaceUri,
                            namespaceUri + QLatin1Char(' ') + m_plugin.GetSchemaFileName(extensions[1]));

    CLeftOutValueArray leftOut;
    CFileWriter fileWriter(writer, leftOut);
    for (const quint32 dwSectionType : GetProfileFileSectionTypes()) {
        CMSF_Profile_SectionArray sections;
        pProfile->Get(dwSectionType, sections);
        for (CMSF_Profile_SectionInfo* pSection : sections)
            fileWriter.WriteSection(*pSection, GetProfileFilePartTypes(dwSectionType));
    }

    if (writer.Commit() != XML_S_OK)
        throw CMSF_Profile_WriteFileException(writer.SystemError());
    // Only a written file has left anything out.
    if (pLeftOut)
        *pLeftOut = std::move(leftOut);
    return 1;
}
