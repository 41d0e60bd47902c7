// The project-file writer: the current profile as the model holds it, every
// section, part, member and item, so that reading the file again gives the
// same profile. The sections go grouped by type, each type in the model's
// order; the parts of a section in its order, whatever their types.

#include "core/CommonUtility.h"
#include "core/PluginCall.h"

#include "model/KeptContent.h"
#include "model/NodeParents.h"
#include "model/ProfileException.h"
#include "model/ProfileModel.h"
#include "model/ProfileXmlWriter.h"
#include "plugin_api/ProfilePlugin.h"

namespace {

class CProjectWriter
{
public:
    explicit CProjectWriter(CProfileXmlStreamWriter& writer) : m_writer(writer) {}

    void WriteSection(CMSF_Profile_SectionInfo& section)
    {
        m_writer.StartSection(section.m_dwSectionType, section.m_strLabel);
        WriteComment(section.m_strComment);
        CMSF_Profile_PartArray parts;
        section.GetParts(parts);
        for (CMSF_Profile_PartInfo* pPart : parts) {
            if (pPart)
                WritePart(*pPart);
        }
        m_writer.End();
    }

private:
    void WritePart(CMSF_Profile_PartInfo& part)
    {
        if (!IsInProjectFile(part))
            return;
        const quint32 dwPartType = part.m_dwPartType;
        m_writer.StartPart(dwPartType, part.m_strLabel);
        if (dwPartType == PARTTYPE_CONDITION) {
            m_writer.Attribute("conditionNumber", QString::number(part.m_dwConditionNumber));
            m_writer.Attribute("resultNumber", QString::number(part.m_dwResultNumber));
        }
        // Every second label the reader reads comes back: the project file
        // is the working document, whatever the device model makes of it.
        if (dwPartType != PARTTYPE_CONDITION && !part.m_strLabel2.isEmpty())
            m_writer.TextItem(ITEMTYPE_LABEL2, part.m_strLabel2);
        WriteComment(part.m_strComment);

        CMSF_Profile_ElemArray elems;
        part.GetElems(elems);
        for (qsizetype row = 0; row < elems.size(); ++row) {
            CMSF_Profile_ElemInfo* pElem = elems[row];
            if (!pElem)
                continue;
            pElem->m_dwRowNumber = static_cast<quint32>(row);
            if (dwPartType == PARTTYPE_CONDITION)
                WriteConditionRow(*pElem, row == 0);
            else
                WriteMember(dwPartType, *pElem);
        }
        m_writer.End();
    }

    // A comment goes out as the model holds it, blanks around it included,
    // so that reading the file gives the comment read before; an empty one
    // has no element.
    void WriteComment(const QString& comment)
    {
        if (!comment.isEmpty())
            m_writer.TextItem(ITEMTYPE_COMMENT, comment);
    }

    // The first row of a CONDITION part is its variable row, whatever it
    // holds. Its columns come in ascending order, then its REMARK, then
    // whatever else the row holds, so that nothing the file gave is lost.
    void WriteConditionRow(CMSF_Profile_ElemInfo& elem, bool bVariableRow)
    {
        m_writer.StartConditionRow(bVariableRow);
        const quint32 dwFirst = bVariableRow ? ITEMTYPE_CONDITIONVAR_BASE + 1 : ITEMTYPE_CONDITION_BASE + 1;
        const quint32 dwLast = bVariableRow ? ITEMTYPE_CONDITION_BASE : ITEMTYPE_COMMENT1 - 1;
        for (quint32 dwType = dwFirst; dwType <= dwLast; ++dwType) {
            if (CMSF_Profile_ItemInfo* pItem = elem.FindItem(dwType, 0))
                WriteItem(*pItem);
        }
        CMSF_Profile_ItemInfo* pRemark = elem.FindItem(ITEMTYPE_REMARK, 0);
        if (pRemark)
            WriteItem(*pRemark);
        for (CMSF_Profile_ItemInfo* pItem : elem.m_arrItems) {
            if (!pItem || pItem == pRemark)
                continue;
            const quint32 dwType = pItem->m_dwItemType;
            if (dwType >= dwFirst && dwType <= dwLast && elem.FindItem(dwType, 0) == pItem)
                continue;
            WriteItem(*pItem);
        }
        m_writer.End();
    }

    void WriteMember(quint32 dwPartType, CMSF_Profile_ElemInfo& elem)
    {
        m_writer.StartMember(dwPartType, elem.m_strLabel);
        const CMSF_Profile_ItemInfo* pAsRead = dwPartType == PARTTYPE_ENUM ? CommentInItsReadForm(elem) : nullptr;
        for (CMSF_Profile_ItemInfo* pItem : elem.m_arrItems) {
            if (pItem)
                WriteItem(*pItem, pItem == pAsRead);
        }
        m_writer.End();
    }

    // The comment that the reader took for COMMENT1, while nothing wrote
    // its values and it is still the member's only COMMENT1: written as the
    // file gave it, a reload takes it for COMMENT1 again where it did before.
    static const CMSF_Profile_ItemInfo* CommentInItsReadForm(const CMSF_Profile_ElemInfo& elem)
    {
        const CMSF_Profile_ItemInfo* pFound = nullptr;
        for (const CMSF_Profile_ItemInfo* pItem : elem.m_arrItems) {
            if (!pItem || pItem->m_dwItemType != ITEMTYPE_COMMENT1)
                continue;
            if (pFound || !pItem->m_bReadAsComment1)
                return nullptr;
            pFound = pItem;
        }
        return pFound;
    }

    // Every item goes out with the number it was read with, so it reads
    // back into the same column whatever device model reads it: an ENUM
    // comment without its number would be COMMENT1 to one model and a
    // column no part shows to another. Only a comment still in its read
    // form goes out as the file gave it, with its own number or none, so
    // that each model reads it as it read the file. Each value keeps its
    // own kind.
    void WriteItem(CMSF_Profile_ItemInfo& item, bool bReadForm = false)
    {
        if (item.m_dwItemType == ITEMTYPE_NONE || item.m_dwItemType > ITEMTYPE_LAST)
            return;
        GetProfileXmlValues(item, XMLVALUE_CONDITION_REF | XMLVALUE_NAME_EACH, m_values);
        if (bReadForm) {
            const quint32 dwReadIndex = item.m_dwReadIndex;
            m_writer.Item(ITEMTYPE_COMMENT1, dwReadIndex != 0 ? &dwReadIndex : nullptr, m_values);
            return;
        }
        const quint32 dwIndex = GetProfileItemIndex(item);
        const bool bNumbered = IsIndexedItemType(item.m_dwItemType) || dwIndex != 0;
        m_writer.Item(item.m_dwItemType, bNumbered ? &dwIndex : nullptr, m_values);
    }

    CProfileXmlStreamWriter& m_writer;
    // Reused item after item.
    QList<ST_PROFILE_XML_VALUE> m_values;
};

}  // namespace

quint32 CCommonUtility::SaveProfile(QString path)
{
    if (!m_pProfile)
        throw CMSF_Profile_NULL_Exception();
    // Only the format plug-in knows the namespace; a file written without
    // it can no longer be read, so nothing is written and the file stays.
    IProfilePlugin& format = GetFormatPlugin();
    const QString namespaceUri = CallIntoPlugin([&] { return format.GetNamespace(); });
    if (namespaceUri.isEmpty())
        throw CMSF_Profile_InvalidAPICallException();
    const QString schemaLocation =
        namespaceUri + QLatin1Char(' ') + CallIntoPlugin([&] { return format.GetSchemaFileName(m_strProjectExt); });
    // Written as it is made; the target is replaced only once it is complete.
    CProfileXmlStreamWriter writer(path);
    writer.StartProfileRoot(namespaceUri, schemaLocation);

    CProjectWriter projectWriter(writer);
    // Grouped by type, BLOCK before COMM_IF; the open named each section
    // this moves ahead of where the file held it.
    for (quint32 dwSectionType : GetProjectFileSectionTypes()) {
        CMSF_Profile_SectionArray sections;
        m_pProfile->Get(dwSectionType, sections);
        for (CMSF_Profile_SectionInfo* pSection : sections)
            projectWriter.WriteSection(*pSection);
    }

    if (writer.Commit() != XML_S_OK)
        throw CMSF_Profile_WriteFileException(writer.SystemError());
    return 0;
}
