#include "plugins/profile_format/ProfileWriter.h"

#include "model/KeptContent.h"
#include "model/MemberColumns.h"
#include "model/ProfileException.h"
#include "model/ProfileModel.h"
#include "model/ProfileXmlWriter.h"
#include "plugin_api/ProfilePlugin.h"

#include <utility>

namespace {

// Writes the profile file's content (model/KeptContent.h) as it stands:
// what the file holds is decided there, where the check's copy is made.
class CFileWriter
{
public:
    explicit CFileWriter(CProfileXmlStreamWriter& writer) : m_writer(writer) {}

    void WriteSection(const CMSF_Profile_SectionInfo& section)
    {
        m_writer.StartSection(section.m_dwSectionType, section.m_strLabel);
        QString comment = section.m_strComment;
        m_writer.Comment(comment);
        for (const CMSF_Profile_PartInfo* pPart : section.Parts())
            WritePart(*pPart);
        m_writer.End();
    }

private:
    void WritePart(const CMSF_Profile_PartInfo& part)
    {
        const quint32 dwPartType = part.m_dwPartType;
        m_writer.StartPart(dwPartType, part.m_strLabel);
        if (dwPartType == PARTTYPE_CONDITION) {
            m_writer.Attribute("conditionNumber", QString::number(part.m_dwConditionNumber));
            m_writer.Attribute("resultNumber", QString::number(part.m_dwResultNumber));
        }
        QString comment = part.m_strComment;
        m_writer.Comment(comment);
        const CConstNodeList<CMSF_Profile_ElemInfo> elems = part.Elems();
        for (std::size_t row = 0; row < elems.size(); ++row) {
            const CMSF_Profile_ElemInfo& elem = *elems[row];
            if (dwPartType == PARTTYPE_CONDITION) {
                // The content holds a row's columns in the order they go out.
                m_writer.StartConditionRow(row == 0);
                for (const CMSF_Profile_ItemInfo* pItem : elem.Items())
                    WriteItem(*pItem);
                m_writer.End();
                continue;
            }
            m_writer.StartMember(dwPartType, elem.m_strLabel);
            // The written order differs from the member columns' for some
            // part types; the content holds one item of each written column.
            for (const quint32 dwItemType : GetProfileFileItemTypes(dwPartType)) {
                for (const CMSF_Profile_ItemInfo* pItem : elem.Items()) {
                    if (pItem->m_dwItemType == dwItemType) {
                        WriteItem(*pItem);
                        break;
                    }
                }
            }
            m_writer.End();
        }
        m_writer.End();
    }

    void WriteItem(const CMSF_Profile_ItemInfo& item)
    {
        m_values.clear();
        for (const _ST_MSF_PROFILE_DATAINFO& value : item.m_arrData)
            m_values.append({value.dwDataKind, value.strText});
        m_writer.Item(item.m_dwItemType, item.m_bIndexed ? &item.m_dwIndex : nullptr, m_values);
    }

    CProfileXmlStreamWriter& m_writer;
    // Reused item after item.
    QList<ST_PROFILE_XML_VALUE> m_values;
};

}  // namespace

int CProfileWriter::Save(const QString& path, CMSF_Profile_ProfileData* pProfile, CLeftOutValueArray* pLeftOut)
{
    if (!pProfile)
        throw CMSF_Profile_NULL_Exception();
    const CProfileFileContent content(*pProfile);
    return Write(path, content, pLeftOut);
}

int CProfileWriter::Write(const QString& path, const CProfileFileContent& content, CLeftOutValueArray* pLeftOut)
{
    QString extensions[2];
    m_plugin.GetExtensions(extensions);
    const QString namespaceUri = m_plugin.GetNamespace();

    // Written as it is made; the target is replaced only once it is complete.
    CProfileXmlStreamWriter writer(path);
    writer.StartProfileRoot(namespaceUri,
                            namespaceUri + QLatin1Char(' ') + m_plugin.GetSchemaFileName(extensions[1]));
    CFileWriter fileWriter(writer);
    for (const CMSF_Profile_SectionInfo* pSection : content.Profile().Sections())
        fileWriter.WriteSection(*pSection);
    if (writer.Commit() != XML_S_OK)
        throw CMSF_Profile_WriteFileException(writer.SystemError());

    // Only a written file has left anything out. Parts of no known type are
    // named by whoever opened the file (the window as it opens it, the batch
    // export before these lines), since no file keeps them.
    if (pLeftOut) {
        CLeftOutValueArray leftOut;
        for (const ST_PROFILE_FILE_LEFT_OUT& node : content.LeftOut()) {
            if (node.bWholePart)
                leftOut.append({node.strPlace, node.bPartLabel2 ? LEFTOUT_PART_LABEL2 : LEFTOUT_PART_NOT_HELD});
            else
                leftOut.append({node.strPlace, node.bColumnTaken ? LEFTOUT_COLUMN_TAKEN : LEFTOUT_NO_COLUMN});
        }
        *pLeftOut = std::move(leftOut);
    }
    return 1;
}
