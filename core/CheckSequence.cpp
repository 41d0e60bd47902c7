#include "core/CheckSequence.h"

#include "core/CommIfTypes.h"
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
#include <memory>

namespace {

// One error per COMM_IF_INFO part of the content whose CommIFTypeID names a
// type no device-model plug-in serves, at the member's DATA, whichever of
// its values that is. The content holds what the file holds, so the types
// judged are the ones the file's open asks about.
void CheckCommIfTypes(const CCommonUtility& service, CMSF_Profile_ProfileData& content, CCheckMessageArray& messages)
{
    for (const ST_COMM_IF_TYPE_MEMBER& member : FindCommIfTypeMembers(content)) {
        if (FirstUnservedCommIfType(service, member).isEmpty())
            continue;
        // The content's member keeps the project's row.
        const qint32 row = qint32(member.pElem->m_dwRowNumber);
        _ST_KVD_CHECK_MESSAGE message;
        message.strText = FormatMessageText(LoadResourceString(IDS_UNSERVED_COMM_IF_TYPE),
                                            QVariantList{BoundedDisplayText(member.pSection->m_strLabel),
                                                         BoundedDisplayText(member.pPart->m_strLabel), row + 1,
                                                         GetItemTypeName(member.pData->m_dwItemType)});
        message.strSection = member.pSection->m_strLabel;
        message.strPart = member.pPart->m_strLabel;
        message.nMessageId = qint32(IDS_UNSERVED_COMM_IF_TYPE);
        message.nRow = row;
        message.nItemType = qint32(member.pData->m_dwItemType);
        messages.append(message);
    }
}

}  // namespace

void LoadAllParts(CMSF_Profile_ProfileData* pProfile)
{
    if (!pProfile)
        return;
    for (CMSF_Profile_SectionInfo* pSection : std::as_const(pProfile->m_arrSections.List())) {
        if (!pSection)
            continue;
        for (CMSF_Profile_PartInfo* pPart : std::as_const(pSection->m_arrParts.List())) {
            if (pPart)
                pPart->EnsureElementsLoaded();
        }
    }
}

int RunCheckSequence(const CCommonUtility& service, CProfileFileContent& content, QObject* pProgress,
                     CCheckMessageArray& messages, const CCheckMessageFilter& fnStopsModels)
{
    messages.clear();
    IProfilePlugin& format = service.GetFormatPlugin();
    // A plug-in that takes no content is given the whole profile the
    // content was made from, a copy of its own for each call.
    if (CallIntoPlugin([&] { return format.TakesContent(); }) == 1) {
        CallIntoPlugin([&] { format.RunContentCheck(pProgress, &content, &messages); });
    } else {
        const std::unique_ptr<CMSF_Profile_ProfileData> pOwn = content.CopyMadeFrom();
        CallIntoPlugin([&] { format.RunCheck(pProgress, pOwn.get(), &messages); });
    }
    CheckCommIfTypes(service, content.Profile(), messages);

    const bool bHasError =
        std::any_of(messages.begin(), messages.end(), [&fnStopsModels](const _ST_KVD_CHECK_MESSAGE& message) {
            return message.IsError() && (!fnStopsModels || fnStopsModels(message));
        });
    if (bHasError)
        return 1;
    for (const _ST_DLL_DEVICE_MODEL& model : service.m_arrDeviceModelPlugin) {
        if (!model.pPlugin)
            continue;
        CCheckMessageArray modelMessages;
        IDeviceModelPlugin& plugin = *model.pPlugin;
        if (CallIntoPlugin([&] { return plugin.TakesContent(); }) == 1) {
            CallIntoPlugin([&] { plugin.CheckContent(&modelMessages, &content); });
        } else {
            const std::unique_ptr<CMSF_Profile_ProfileData> pOwn = content.CopyMadeFrom();
            CallIntoPlugin([&] { plugin.CheckProfile(&modelMessages, pOwn.get()); });
        }
        messages.append(modelMessages);
    }
    return 1;
}
