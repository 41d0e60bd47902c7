// The project-file writer: the current profile as the model holds it, every
// section, part, member and item, so that reading the file again gives the
// same profile.

#include "core/CommonUtility.h"

#include "model/ProfileException.h"
#include "model/ProfileModel.h"
#include "model/ProfileXmlWriter.h"
#include "plugin_api/ProfilePlugin.h"

namespace {

// Section types in the order the file holds them: BLOCK before COMM_IF.
constexpr quint32 SECTION_ORDER[] = {SECTIONTYPE_FILE, SECTIONTYPE_DEVICE, SECTIONTYPE_BLOCK, SECTIONTYPE_COMM_IF};

class CProjectWriter
{
public:
    CProjectWriter(CProfileXmlWriter& writer, int nDeviceModelKind)
        : m_writer(writer), m_nDeviceModelKind(nDeviceModelKind)
    {
    }

    void WriteSection(CXmlNode& root, CMSF_Profile_SectionInfo& section)
    {
        CXmlNode element = m_writer.AppendSection(root, section.m_dwSectionType, section.m_strLabel);
        m_writer.AppendComment(element, section.m_strComment);
        CMSF_Profile_PartArray parts;
        section.GetParts(parts);
        for (CMSF_Profile_PartInfo* pPart : parts) {
            if (pPart)
                WritePart(element, *pPart);
        }
    }

private:
    void WritePart(CXmlNode& sectionElement, CMSF_Profile_PartInfo& part)
    {
        const quint32 dwPartType = part.m_dwPartType;
        if (dwPartType == PARTTYPE_UNKNOW_PART || dwPartType >= PARTTYPE_COUNT)
            return;
        CXmlNode element = m_writer.AppendPart(sectionElement, dwPartType, part.m_strLabel);
        if (dwPartType == PARTTYPE_CONDITION) {
            element.SetAttribute(QStringLiteral("conditionNumber"), QString::number(part.m_dwConditionNumber));
            element.SetAttribute(QStringLiteral("resultNumber"), QString::number(part.m_dwResultNumber));
        }
        // Only the device lines of kinds 9 and 10 keep a second label on
        // their structures.
        if (dwPartType == PARTTYPE_STRUCT && !part.m_strLabel2.isEmpty()
            && (m_nDeviceModelKind == 9 || m_nDeviceModelKind == 10))
            m_writer.AppendTextItem(element, GetProfileItemElementName(ITEMTYPE_LABEL2), part.m_strLabel2);
        m_writer.AppendComment(element, part.m_strComment);

        CMSF_Profile_ElemArray elems;
        part.GetElems(elems);
        for (qsizetype row = 0; row < elems.size(); ++row) {
            CMSF_Profile_ElemInfo* pElem = elems[row];
            if (!pElem)
                continue;
            pElem->m_dwRowNumber = static_cast<quint32>(row);
            if (dwPartType == PARTTYPE_CONDITION)
                WriteConditionRow(element, *pElem, row == 0);
            else
                WriteMember(element, dwPartType, *pElem);
        }
    }

    // The first row of a CONDITION part is its variable row, whatever it holds.
    void WriteConditionRow(CXmlNode& partElement, CMSF_Profile_ElemInfo& elem, bool bVariableRow)
    {
        CXmlNode row = m_writer.AppendConditionRow(partElement, bVariableRow);
        const quint32 dwFirst = bVariableRow ? ITEMTYPE_CONDITIONVAR_BASE + 1 : ITEMTYPE_CONDITION_BASE + 1;
        const quint32 dwLast = bVariableRow ? ITEMTYPE_CONDITION_BASE : ITEMTYPE_COMMENT1 - 1;
        for (quint32 dwType = dwFirst; dwType <= dwLast; ++dwType) {
            if (CMSF_Profile_ItemInfo* pItem = elem.FindItem(dwType, 0))
                WriteNumbered(row, *pItem);
        }
        if (CMSF_Profile_ItemInfo* pRemark = elem.FindItem(ITEMTYPE_REMARK, 0))
            WriteGeneral(row, *pRemark);
    }

    void WriteMember(CXmlNode& partElement, quint32 dwPartType, CMSF_Profile_ElemInfo& elem)
    {
        CXmlNode member = m_writer.AppendMember(partElement, dwPartType, elem.m_strLabel);
        CMSF_Profile_ItemArray items;
        elem.GetItems(items);
        for (CMSF_Profile_ItemInfo* pItem : items) {
            if (!pItem)
                continue;
            if (dwPartType == PARTTYPE_ENUM && IsPairedComment(elem, *pItem))
                WriteNumbered(member, *pItem);
            else
                WriteGeneral(member, *pItem);
        }
    }

    // An ENUM comment carries its number only beside a partner with text.
    static bool IsPairedComment(const CMSF_Profile_ElemInfo& elem, const CMSF_Profile_ItemInfo& item)
    {
        quint32 dwPartner = ITEMTYPE_NONE;
        if (item.m_dwItemType == ITEMTYPE_COMMENT1)
            dwPartner = ITEMTYPE_COMMENT2;
        else if (item.m_dwItemType == ITEMTYPE_COMMENT2)
            dwPartner = ITEMTYPE_COMMENT1;
        else
            return false;
        const CMSF_Profile_ItemInfo* pPartner = elem.FindItem(dwPartner, 0);
        return pPartner && !pPartner->GetValueText().isEmpty();
    }

    void WriteGeneral(CXmlNode& member, CMSF_Profile_ItemInfo& item)
    {
        if (GetProfileItemElementName(item.m_dwItemType).isEmpty())
            return;
        m_writer.AppendItem(member, item.m_dwItemType, nullptr,
                            GetProfileXmlValues(item, XMLVALUE_CONDITION_REF | XMLVALUE_NAME_EACH));
    }

    void WriteNumbered(CXmlNode& member, CMSF_Profile_ItemInfo& item)
    {
        const quint32 dwIndex = GetProfileItemIndex(item);
        m_writer.AppendItem(member, item.m_dwItemType, &dwIndex, GetProfileXmlValues(item, 0));
    }

    CProfileXmlWriter& m_writer;
    int m_nDeviceModelKind;
};

}  // namespace

quint32 CCommonUtility::SaveProfile(QString path)
{
    if (!m_pProfile)
        throw CMSF_Profile_NULL_Exception();
    CProfileXmlWriter writer;

    QString namespaceUri;
    QString schemaLocation;
    if (!m_arrProfilePlugin.isEmpty() && m_arrProfilePlugin.first().pPlugin) {
        IProfilePlugin* pPlugin = m_arrProfilePlugin.first().pPlugin;
        namespaceUri = pPlugin->GetNamespace();
        schemaLocation = namespaceUri + QLatin1Char(' ') + pPlugin->GetSchemaFileName(m_strProjectExt);
    }
    CXmlNode root = writer.CreateProfileRoot(namespaceUri, schemaLocation);

    const int nDeviceModelKind = m_arrDeviceModelPlugin.isEmpty() ? 0 : m_arrDeviceModelPlugin.first().nKind;
    CProjectWriter projectWriter(writer, nDeviceModelKind);
    for (quint32 dwSectionType : SECTION_ORDER) {
        CMSF_Profile_SectionArray sections;
        m_pProfile->Get(dwSectionType, sections);
        for (CMSF_Profile_SectionInfo* pSection : sections)
            projectWriter.WriteSection(root, *pSection);
    }

    if (writer.Save(path) != XML_S_OK)
        throw CMSF_Profile_WriteFileException();
    return 0;
}
