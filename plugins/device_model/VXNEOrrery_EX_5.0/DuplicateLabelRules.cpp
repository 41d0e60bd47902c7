// Labels that must tell members apart across the parts of one type in a
// section: members assigned to an extension module's devices, and commands.

#include "plugins/device_model/VXNEOrrery_EX_5.0/ModuleRules.h"

#include "plugins/device_model/VXNEOrrery_EX_5.0/CheckMessageEx.h"
#include "plugins/device_model/VXNEOrrery_EX_5.0/DeviceModelPlugin.h"
#include "plugins/device_model/VXNEOrrery_EX_5.0/PluginStringTable.h"

namespace {

// Null entries are dropped and a missing section gives an empty array, so the callers' loops need
// no checks of their own.
CMSF_Profile_PartArray CurrentSectionParts(const CDeviceModelPlugin& plugin, quint32 partType)
{
    CMSF_Profile_PartArray parts;
    if (plugin.m_pSection)
        ChangeableNode(plugin.m_pSection)->Get(partType, parts);
    parts.removeAll(nullptr);
    return parts;
}

CMSF_Profile_ElemArray MembersOf(CMSF_Profile_PartInfo* pPart)
{
    CMSF_Profile_ElemArray elems;
    pPart->GetElems(elems);
    elems.removeAll(nullptr);
    return elems;
}

}  // namespace

// Runs in two passes because IsLabelUniqueInList needs the complete list: judged while the list
// was still growing, the first of two equal labels would pass.
void CheckExtAssignMembers(CDeviceModelPlugin& plugin, quint32 partType)
{
    plugin.m_arrLabel.clear();
    const CMSF_Profile_PartArray parts = CurrentSectionParts(plugin, partType);
    // Every member counts as a duplicate partner, whatever its ASSIGN holds.
    for (CMSF_Profile_PartInfo* pPart : parts) {
        for (const CMSF_Profile_ElemInfo* pElem : MembersOf(pPart))
            plugin.m_arrLabel.append(pElem->m_strLabel);
    }
    for (CMSF_Profile_PartInfo* pPart : parts)
        CheckExtAssignPart(plugin, pPart);
    plugin.m_arrLabel.clear();
}

// Needs m_arrLabel as CheckExtAssignMembers filled it; with an empty list every label would count
// as unique.
void CheckExtAssignPart(CDeviceModelPlugin& plugin, CMSF_Profile_PartInfo* pPart)
{
    for (CMSF_Profile_ElemInfo* pElem : MembersOf(pPart)) {
        int hasPrefix = 0;
        CheckAssignPrefixes(plugin, pElem, hasPrefix);
        // A member without the prefix is not judged itself, though its label can still make
        // another member's label a duplicate.
        if (!hasPrefix)
            continue;
        CheckExtMemberLabel(pElem, plugin);
        CheckExtMemberAccess(pElem, plugin);
    }
}

// The judged member's own label is in the list, so one hit is normal and a second one means a
// duplicate. With the list A, b, B the label b reaches two hits and gives 0, while A gives 1.
int IsLabelUniqueInList(const QString& label, const CDeviceModelPlugin& plugin)
{
    int found = 0;
    for (const QString& entry : plugin.m_arrLabel) {
        if (entry.compare(label, Qt::CaseInsensitive) == 0 && ++found > 1)
            return 0;
    }
    return 1;
}

void CheckExtMemberLabel(CMSF_Profile_ElemInfo* pElem, CDeviceModelPlugin& plugin)
{
    if (!IsLabelUniqueInList(pElem->m_strLabel, plugin))
        AddLabelMessageEx(IDS_ERR_DUPLICATE_EXT_LABEL, plugin, pElem->m_pParentPart, pElem->m_strLabel, 0);
}

// Members on an extension module's devices are refreshed cyclically.
void CheckExtMemberAccess(CMSF_Profile_ElemInfo* pElem, CDeviceModelPlugin& plugin)
{
    if (OwnItemText(pElem, ITEMTYPE_ACCESS) != QLatin1String("RF"))
        AddElemMessageEx(ITEMTYPE_ACCESS, plugin, IDS_ERR_EXT_ACCESS, pElem);
}

// Unlike the extension-module rule, this one reports only the repeats: of Run, Stop, RUN the third
// member gets the message and the first passes. The list runs on across all parts of the type, so
// a repeat in another part counts too.
void CheckCommandLabels(CDeviceModelPlugin& plugin, quint32 partType)
{
    plugin.m_arrLabel.clear();
    for (CMSF_Profile_PartInfo* pPart : CurrentSectionParts(plugin, partType))
        CheckCommandPartLabels(plugin, pPart);
    plugin.m_arrLabel.clear();
}

void CheckCommandPartLabels(CDeviceModelPlugin& plugin, CMSF_Profile_PartInfo* pPart)
{
    for (CMSF_Profile_ElemInfo* pElem : MembersOf(pPart))
        CheckCommandMemberLabel(pElem, plugin);
}

void CheckCommandMemberLabel(CMSF_Profile_ElemInfo* pElem, CDeviceModelPlugin& plugin)
{
    if (!plugin.AddLabelIfNew(pElem->m_strLabel))
        AddLabelMessageEx(IDS_ERR_DUPLICATE_COMMAND_LABEL, plugin, pElem->m_pParentPart, pElem->m_strLabel, 0);
}
