#include "core/CheckSequence.h"

#include "core/CommonUtility.h"
#include "core/PluginCall.h"
#include "model/KeptContent.h"
#include "model/ProfileModel.h"
#include "platform/DisplayText.h"
#include "platform/MessageFormat.h"
#include "platform/StringTable.h"
#include "plugin_api/DeviceModelPlugin.h"
#include "plugin_api/ProfilePlugin.h"

#include <algorithm>

namespace {

bool IsServed(const CCommonUtility& service, const QString& commIfType)
{
    return std::any_of(service.m_arrDeviceModelPlugin.begin(), service.m_arrDeviceModelPlugin.end(),
                       [&](const _ST_DLL_DEVICE_MODEL& model) {
                           return model.pPlugin
                                  && CallIntoPlugin([&] { return model.pPlugin->IsTargetCommIF(commIfType); }) != 0;
                       });
}

// One error per COMM_IF_INFO part of the content whose CommIFTypeID no
// device-model plug-in serves. The content holds only members with data
// and only values with text, so the first member of the label and its
// first value are what a reader of the file finds; a part whose member the
// file leaves out names no type and is not asked about.
void CheckCommIfTypes(const CCommonUtility& service, CMSF_Profile_ProfileData& content, CCheckMessageArray& messages)
{
    CMSF_Profile_SectionArray sections;
    content.Get(SECTIONTYPE_COMM_IF, sections);
    for (CMSF_Profile_SectionInfo* pSection : std::as_const(sections)) {
        CMSF_Profile_PartArray parts;
        pSection->Get(PARTTYPE_COMM_IF_INFO, parts);
        for (CMSF_Profile_PartInfo* pPart : std::as_const(parts)) {
            CMSF_Profile_ElemInfo* pElem = pPart->FindElem(QStringLiteral("CommIFTypeID"));
            CMSF_Profile_ItemInfo* pData = pElem ? pElem->FindItem(ITEMTYPE_DATA, 0) : nullptr;
            if (!pData || pData->m_arrData.isEmpty())
                continue;
            if (IsServed(service, pData->m_arrData.first().strText))
                continue;

            // The content's member keeps the project's row.
            const qint32 row = qint32(pElem->m_dwRowNumber);
            _ST_KVD_CHECK_MESSAGE message;
            message.strText = FormatMessageText(LoadResourceString(IDS_UNSERVED_COMM_IF_TYPE),
                                                QVariantList{BoundedDisplayText(pSection->m_strLabel),
                                                             BoundedDisplayText(pPart->m_strLabel), row + 1,
                                                             GetItemTypeName(pData->m_dwItemType)});
            message.strSection = pSection->m_strLabel;
            message.strPart = pPart->m_strLabel;
            message.nMessageId = qint32(IDS_UNSERVED_COMM_IF_TYPE);
            message.nRow = row;
            message.nItemType = qint32(pData->m_dwItemType);
            messages.append(message);
        }
    }
}

}  // namespace

void LoadAllParts(CMSF_Profile_ProfileData* pProfile)
{
    if (!pProfile)
        return;
    for (CMSF_Profile_SectionInfo* pSection : std::as_const(pProfile->m_arrSections)) {
        if (!pSection)
            continue;
        for (CMSF_Profile_PartInfo* pPart : std::as_const(pSection->m_arrParts)) {
            if (pPart)
                pPart->EnsureElementsLoaded();
        }
    }
}

int RunCheckSequence(const CCommonUtility& service, CProfileFileContent& content, QObject* pProgress,
                     CCheckMessageArray& messages)
{
    messages.clear();
    IProfilePlugin& format = service.GetFormatPlugin();
    CMSF_Profile_ProfileData* pMadeFrom = &content.Project();
    CallIntoPlugin([&] { format.RunContentCheck(pProgress, &content, pMadeFrom, &messages); });
    CheckCommIfTypes(service, content.Profile(), messages);

    const bool bHasError = std::any_of(messages.begin(), messages.end(),
                                       [](const _ST_KVD_CHECK_MESSAGE& message) { return message.IsError(); });
    if (bHasError)
        return 1;
    for (const _ST_DLL_DEVICE_MODEL& model : service.m_arrDeviceModelPlugin) {
        if (!model.pPlugin)
            continue;
        CCheckMessageArray modelMessages;
        CallIntoPlugin([&] { model.pPlugin->CheckContent(&modelMessages, &content, pMadeFrom); });
        messages.append(modelMessages);
    }
    return 1;
}
