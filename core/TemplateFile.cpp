// The template file of the new-profile dialogs: a small profile-shaped file
// with the FILE and DEVICE sections made from the dialog's texts and the
// plug-ins' element templates. The dialogs read it back as the new profile.

#include "core/CommonUtility.h"
#include "core/PluginCall.h"

#include "model/ProfileException.h"
#include "model/ProfileModel.h"
#include "model/ProfileNamespace.h"
#include "model/ProfileXmlWriter.h"
#include "platform/StringTable.h"
#include "plugin_api/DeviceModelPlugin.h"
#include "plugin_api/ProfilePlugin.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace {

enum : unsigned {
    IDS_TEMPLATE_FOLDER = 62017,  // "/Temp", below the program folder
    IDS_TEMPLATE_FILE = 62018,    // "/NewTemp.kvdj", in that folder
};

// The template is read as a profile of the main family.
const QString TEMPLATE_NAMESPACE = QString::fromLatin1(PROFILE_NAMESPACE_MAIN);

// One member per template row: its label, then its five items, each written
// even when empty.
void WriteTemplateRows(CProfileXmlWriter& writer, CXmlNode& part, quint32 dwPartType, const CElemInfoArray& rows)
{
    for (const _ST_CT_ELEM_INFO& row : rows) {
        CXmlNode member = writer.AppendMember(part, dwPartType, row.strLabel);
        QStringList data;
        for (const QString& entry : row.vecData)
            data.append(entry);
        const std::pair<quint32, QString> items[] = {
            {ITEMTYPE_LABEL2, row.strLabel2},     {ITEMTYPE_CATEGORY, row.strCategory},
            {ITEMTYPE_NAME, row.strName},         {ITEMTYPE_DATATYPE, row.strDatatype},
            {ITEMTYPE_DATA, data.join(QLatin1Char('\n'))},
        };
        for (const auto& [dwItemType, text] : items)
            writer.AppendTextItem(member, GetProfileItemElementName(dwItemType), text);
    }
}

// texts: section label, section comment, part label, part comment. The
// comments are trimmed on copies; the caller's texts stay as they are.
void WriteTemplateSection(CProfileXmlWriter& writer, CXmlNode& root, quint32 dwSectionType, quint32 dwPartType,
                          const QString* texts, const CElemInfoArray& rows)
{
    CXmlNode section = writer.AppendSection(root, dwSectionType, texts[0]);
    QString sectionComment = texts[1];
    writer.AppendComment(section, sectionComment);
    CXmlNode part = writer.AppendPart(section, dwPartType, texts[2]);
    QString partComment = texts[3];
    writer.AppendComment(part, partComment);
    WriteTemplateRows(writer, part, dwPartType, rows);
}

}  // namespace

quint32 CCommonUtility::SaveElementTemplates(const QString* texts)
{
    if (!texts)
        return 1;
    // The format's own rows are the template's backbone: without the format
    // plug-in there is no template.
    IProfilePlugin& format = GetFormatPlugin();
    std::unique_ptr<CProfileXmlWriter> pWriter;
    try {
        pWriter = std::make_unique<CProfileXmlWriter>();
    } catch (const CMSF_Profile_InvalidXMLDocumentInstanceException&) {
        return 1;
    }
    CXmlNode root = pWriter->CreateRoot(
        {{QString::fromLatin1(PROFILE_ATTR_XMLNS_XSI), QString::fromLatin1(PROFILE_XSI_NAMESPACE)},
         {QString::fromLatin1(PROFILE_ATTR_XMLNS_P), TEMPLATE_NAMESPACE}});

    CElemInfoArray fileRows;
    CElemInfoArray deviceRows;
    CallIntoPlugin([&] { format.BuildNewProfileItems(&fileRows, &deviceRows); });
    for (const _ST_DLL_DEVICE_MODEL& model : m_arrDeviceModelPlugin) {
        if (!model.pPlugin)
            continue;
        CElemInfoArray rows;
        CallIntoPlugin([&] { model.pPlugin->GetDeviceInfoElements(&rows); });
        deviceRows.append(rows);
    }

    WriteTemplateSection(*pWriter, root, SECTIONTYPE_FILE, PARTTYPE_FILE_INFO, texts, fileRows);
    WriteTemplateSection(*pWriter, root, SECTIONTYPE_DEVICE, PARTTYPE_DEVICE_INFO, texts + 4, deviceRows);

    // A folder that cannot be made shows itself in the save.
    const QString folder = m_strAppPath + LoadResourceString(IDS_TEMPLATE_FOLDER);
    if (!QFileInfo::exists(folder))
        QDir().mkdir(folder);
    const QString path = folder + LoadResourceString(IDS_TEMPLATE_FILE);
    return pWriter->Save(path) == XML_S_OK ? 0 : 1;
}
