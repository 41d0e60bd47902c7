// The check state the plug-in clears besides the shared one, and its
// message helpers.

#include "plugins/device_model/VortanIEField/DeviceModelPlugin.h"

#include "model/ProfileModel.h"
#include "plugins/device_model/VortanIEField/PluginStringTable.h"
#include "plugins/device_model/common/MemberRules.h"

void CDeviceModelPlugin::ClearCheckState()
{
    CDeviceModelPluginBase::ClearCheckState();
    ClearRefreshMaps(m_mapRefreshLabel, m_mapRefreshLabel2, m_mapUsedDevice);
}

// Errors about one item of a member carry the standard inserts first; the
// rule's own follow.
void CDeviceModelPlugin::AddItemError(const CMSF_Profile_ItemInfo* pItem, unsigned id, const QVariantList& extra)
{
    const QVariantList inserts = ElemInserts(pItem->m_pParentElem, pItem->m_dwItemType) + extra;
    AddItemMessage(pItem, m_arrErrMessage, FormatCheckMessage(id, inserts), DEVICE_MODEL_MESSAGE_FLAG,
                   SEVERITY_ERROR);
}

void CDeviceModelPlugin::AddElemError(const CMSF_Profile_ElemInfo* pElem, quint32 itemType, unsigned id,
                                      const QVariantList& extra)
{
    const QVariantList inserts = ElemInserts(pElem, itemType) + extra;
    AddElemMessage(pElem, m_arrErrMessage, FormatCheckMessage(id, inserts), DEVICE_MODEL_MESSAGE_FLAG,
                   SEVERITY_ERROR, itemType);
}

void CDeviceModelPlugin::AddPartError(const CMSF_Profile_PartInfo* pPart, unsigned id, const QVariantList& inserts)
{
    AddPartMessage(pPart, m_arrErrMessage, FormatCheckMessage(id, inserts), DEVICE_MODEL_MESSAGE_FLAG,
                   SEVERITY_ERROR);
}
