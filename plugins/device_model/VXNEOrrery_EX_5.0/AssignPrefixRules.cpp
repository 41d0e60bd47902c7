// The extension prefixes of ASSIGN values against the number of modules the
// extension module occupies: "EXT_" for one module, "EXT" with a module
// number and "_" for more.

#include "plugins/device_model/VXNEOrrery_EX_5.0/ModuleRules.h"

#include "plugins/device_model/VXNEOrrery_EX_5.0/CheckMessageEx.h"
#include "plugins/device_model/VXNEOrrery_EX_5.0/DeviceModelPlugin.h"
#include "plugins/device_model/VXNEOrrery_EX_5.0/PluginStringTable.h"
#include "plugins/device_model/common/MemberRules.h"

namespace {

const QLatin1String kExtPrefix("EXT");

// Device models whose parameters keep their own prefixes.
const char* const kExemptDeviceModels[] = {"TR-KP4-A", "TR-KP5-07"};

// The whole model name has to match, case included; a longer name that starts with a listed one is
// not exempt.
bool IsExemptDeviceModel(const QString& deviceModel)
{
    for (const char* model : kExemptDeviceModels) {
        if (deviceModel == QLatin1String(model))
            return true;
    }
    return false;
}

// Runs the prefix rule on each ASSIGN value of the member until the first fault.
void CheckAssignValues(CDeviceModelPlugin& plugin, CMSF_Profile_ElemInfo* pElem, int& hasPrefix)
{
    CMSF_Profile_ItemInfo* pAssign = FindColumnItem(pElem, ITEMTYPE_ASSIGN);
    if (!pAssign)
        return;
    // The temporary array lives until the method ends, because values only borrows its pointers
    // for the loop below.
    CTempItemArray expanded;
    CMSF_Profile_ItemArray values;
    if (pAssign->GetValueKind() == VALUEKIND_MACRO) {
        pAssign->ExpandMacroValue(expanded.items);
        values = expanded.items;
    } else {
        values.append(pAssign);
    }
    for (const CMSF_Profile_ItemInfo* pValue : std::as_const(values)) {
        int bPrefix = 0;
        const int bValid = CheckExtPrefix(pValue->GetValueText(), plugin.m_nOccupiedModule, bPrefix);
        // Set before the validity test, so a forbidden prefix counts as a prefix too. The flag is
        // never reset here; the caller has to start it at 0.
        if (bPrefix)
            hasPrefix = 1;
        if (!bValid) {
            AddAssignPrefixMessage(plugin.m_nOccupiedModule, plugin, pElem);
            break;
        }
    }
}

}  // namespace

// Reads the DATA of EXTNumOccupiedModule in the first information part. A missing section, part or
// member and an empty or unreadable text all count as one module, while a number that can be read
// is returned unchanged, 0 included.
qint32 GetOccupiedModuleCount(const CMSF_Profile_SectionInfo* pSection)
{
    CMSF_Profile_ConstPartArray parts;
    if (pSection)
        pSection->Get(PARTTYPE_COMM_IF_INFO, parts);
    if (parts.isEmpty() || !parts.first())
        return 1;
    const QString text = OwnItemText(parts.first()->FindElem(QStringLiteral("EXTNumOccupiedModule")), ITEMTYPE_DATA);
    qint32 count = 0;
    if (text.isEmpty() || !ParseInt(text, &count))
        return 1;
    return count;
}

// Returns 1 for an acceptable text and reports separately whether it has a prefix. With 2 modules,
// "EXT_RWw0" gives 0 and "EXT2_RWw0" gives 1; with 1 module it is the other way round. "EXTRA_X"
// has no number before the underscore, so it passes as a text without prefix.
int CheckExtPrefix(const QString& text, qint32 occupiedModules, int& hasPrefix)
{
    hasPrefix = 0;
    if (!text.startsWith(kExtPrefix))
        return 1;
    const qsizetype underscore = text.indexOf(u'_');
    if (underscore == kExtPrefix.size()) {
        hasPrefix = 1;
        return occupiedModules <= 1 ? 1 : 0;
    }
    if (underscore < 0)
        return 1;
    // "EXT", a module number and "_"; anything else between is no prefix.
    if (!ParseInt(text.mid(kExtPrefix.size(), underscore - kExtPrefix.size()), nullptr))
        return 1;
    hasPrefix = 1;
    return occupiedModules != 1 ? 1 : 0;
}

void AddAssignPrefixMessage(qint32 occupiedModules, CDeviceModelPlugin& plugin, const CMSF_Profile_ElemInfo* pElem)
{
    // The message names the form that the module count rules out: "EXTx_" for one module, "EXT_"
    // otherwise.
    const QString forbidden = occupiedModules == 1 ? QStringLiteral("EXTx_") : QStringLiteral("EXT_");
    AddElemMessageWith(ITEMTYPE_ASSIGN, plugin, IDS_ERR_ASSIGN_EXT_PREFIX, pElem,
                       {QString::number(occupiedModules), forbidden});
}

void CheckAssignPrefixes(CDeviceModelPlugin& plugin, CMSF_Profile_ElemInfo* pElem, int& hasPrefix)
{
    hasPrefix = 0;
    CheckAssignValues(plugin, pElem, hasPrefix);
}

// Covers the members of the section's parameter parts. The prefix flag is needed for the call only
// and is dropped; faults show as messages alone.
void CheckParameterAssignPrefixes(CDeviceModelPlugin& plugin)
{
    if (IsExemptDeviceModel(plugin.m_strDeviceModel) || !plugin.m_pSection)
        return;
    plugin.m_arrLabel.clear();
    CMSF_Profile_PartArray parts;
    ChangeableNode(plugin.m_pSection)->Get(PARTTYPE_COMM_IF_PARAMETER, parts);
    for (CMSF_Profile_PartInfo* pPart : std::as_const(parts)) {
        if (!pPart)
            continue;
        CMSF_Profile_ElemArray elems;
        pPart->GetElems(elems);
        for (CMSF_Profile_ElemInfo* pElem : std::as_const(elems)) {
            int hasPrefix = 0;
            if (pElem)
                CheckAssignValues(plugin, pElem, hasPrefix);
        }
    }
    plugin.m_arrLabel.clear();
}
