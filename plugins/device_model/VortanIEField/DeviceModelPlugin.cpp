#include "plugins/device_model/VortanIEField/DeviceModelPlugin.h"

#include "model/ProfileModel.h"
#include "plugins/device_model/VortanIEField/PluginStringTable.h"
#include "plugins/device_model/common/MemberRules.h"
#include "plugins/device_model/common/PluginIdentity.h"

namespace {

constexpr ST_PLUGIN_IDENTITY PLUGIN_IDENTITY = {
    .nVersion = 0x20001,   // 2.1
    .name = "VortanIEField[2.0]",
    .nVersion2 = 0x20000,  // 2.0, stored by the program only
    .nKind = 5,
};

// The one profile-format plug-in this device model works with.
constexpr const char* TARGET_PROFILE_NAME = "KVD+[2.0]";
constexpr qint32 TARGET_PROFILE_VERSION = 0x20000;

constexpr const char* TARGET_COMM_IF = "VortanIEField";

}  // namespace

void CDeviceModelPlugin::GetPluginInfo(_ST_CT_PLUGININFO* pInfo)
{
    CModuleStateGuard guard(GetPluginStringTable());
    if (pInfo)
        FillPluginInfo(*pInfo, PLUGIN_IDENTITY, LoadResourceString(IDS_DISPLAY_NAME));

    // A description call leaves no check state behind.
    m_pCheckProfile = nullptr;
    m_pSection = nullptr;
    m_mapFailedRule.clear();
    m_arrErrMessage.clear();
    m_mapRefreshLabel.clear();
    m_mapRefreshLabel2.clear();
    for (QMap<QString, QString>& used : m_mapUsedDevice)
        used.clear();
}

int CDeviceModelPlugin::IsTargetProfile(QString profilePluginName, int version)
{
    return profilePluginName == QLatin1String(TARGET_PROFILE_NAME) && version == TARGET_PROFILE_VERSION ? 1 : 0;
}

int CDeviceModelPlugin::CheckPluginSelection(CPluginInfoArray* /*pSelection*/)
{
    return 1;
}

int CDeviceModelPlugin::IsTargetCommIF(QString commIfType)
{
    return commIfType == QLatin1String(TARGET_COMM_IF) ? 1 : 0;
}

void CDeviceModelPlugin::GetDeviceInfoElements(CElemInfoArray* /*pRows*/)
{
}

// Errors about one item of a member carry the standard inserts first; the
// rule's own follow.
void CDeviceModelPlugin::AddItemError(CMSF_Profile_ItemInfo* pItem, unsigned id, const QVariantList& extra)
{
    const QVariantList inserts = ElemInserts(pItem->m_pParentElem, pItem->m_dwItemType) + extra;
    AddItemMessage(pItem, m_arrErrMessage, FormatCheckMessage(id, inserts), DEVICE_MODEL_MESSAGE_FLAG,
                   SEVERITY_ERROR);
}

void CDeviceModelPlugin::AddElemError(CMSF_Profile_ElemInfo* pElem, quint32 itemType, unsigned id,
                                      const QVariantList& extra)
{
    const QVariantList inserts = ElemInserts(pElem, itemType) + extra;
    AddElemMessage(pElem, m_arrErrMessage, FormatCheckMessage(id, inserts), DEVICE_MODEL_MESSAGE_FLAG,
                   SEVERITY_ERROR, itemType);
}

void CDeviceModelPlugin::AddPartError(CMSF_Profile_PartInfo* pPart, unsigned id, const QVariantList& inserts)
{
    AddPartMessage(pPart, m_arrErrMessage, FormatCheckMessage(id, inserts), DEVICE_MODEL_MESSAGE_FLAG,
                   SEVERITY_ERROR);
}
