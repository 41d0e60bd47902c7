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

// One error per COMM_IF_INFO part whose CommIFTypeID no device-model plug-in serves.
void CheckCommIfTypes(const CCommonUtility& service, CMSF_Profile_ProfileData* pProfile, CCheckMessageArray& messages)
{
    CMSF_Profile_SectionArray sections;
    pProfile->Get(SECTIONTYPE_COMM_IF, sections);
    for (CMSF_Profile_SectionInfo* pSection : std::as_const(sections)) {
        CMSF_Profile_PartArray parts;
        pSection->Get(PARTTYPE_COMM_IF_INFO, parts);
        for (CMSF_Profile_PartInfo* pPart : std::as_const(parts)) {
            // The member the profile file holds, of the labels that differ
            // only in case; where none has data, the first, which names no type.
            CMSF_Profile_ElemInfo* pElem = FindProfileFileElem(pPart, QStringLiteral("CommIFTypeID"));
            if (!pElem)
                pElem = pPart->FindElem(QStringLiteral("CommIFTypeID"));
            CMSF_Profile_ItemInfo* pData = pElem ? pElem->FindItem(ITEMTYPE_DATA, 0) : nullptr;
            if (!pData)
                continue;
            // The type the profile file names: it holds only the values that
            // have text. A DATA item without one names no type, which nobody
            // serves.
            QString commIfType;
            for (const auto& value : std::as_const(pData->m_arrData)) {
                if (!value.strText.isEmpty()) {
                    commIfType = value.strText;
                    break;
                }
            }
            if (IsServed(service, commIfType))
                continue;

            // The row is where the member stands now: the current profile's
            // stored rows date from its last save.
            const qint32 row = qint32(pPart->m_arrElems.indexOf(pElem));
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

int RunCheckSequence(const CCommonUtility& service, CMSF_Profile_ProfileData* pCurrent,
                     CMSF_Profile_ProfileData* pCheckTarget, QObject* pProgress, CCheckMessageArray& messages)
{
    messages.clear();
    IProfilePlugin& format = service.GetFormatPlugin();
    if (!pCurrent || !pCheckTarget)
        return 0;
    LoadAllParts(pCurrent);
    LoadAllParts(pCheckTarget);

    CallIntoPlugin([&] { format.RunCheck(pProgress, pCheckTarget, &messages); });
    CheckCommIfTypes(service, pCurrent, messages);

    const bool bHasError = std::any_of(messages.begin(), messages.end(),
                                       [](const _ST_KVD_CHECK_MESSAGE& message) { return message.IsError(); });
    if (bHasError)
        return 1;
    for (const _ST_DLL_DEVICE_MODEL& model : service.m_arrDeviceModelPlugin) {
        if (!model.pPlugin)
            continue;
        CCheckMessageArray modelMessages;
        CallIntoPlugin([&] { model.pPlugin->CheckProfile(&modelMessages, pCheckTarget); });
        messages.append(modelMessages);
    }
    return 1;
}
