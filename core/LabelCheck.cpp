// Whether a new section, part or second label may be used.
#include "core/CommonUtility.h"

#include "core/PluginCall.h"
#include "model/ProfileModel.h"
#include "plugin_api/ProfilePlugin.h"

namespace {

bool SameIgnoringCase(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

// A label that matches a sibling's gives 1 before the plug-in is asked: beside a section "Device",
// "DEVICE" gives 1. Otherwise the result is the plug-in's own answer.
int CCommonUtility::CheckNodeName(QString label, const void* parent, int kind) const
{
    // The casts below rest on the kind GetNodeKind reports for the untyped pointer; a null parent
    // or another kind skips the sibling scan.
    if (parent) {
        const quint32 parentKind = GetNodeKind(parent);
        if (parentKind == MSF_KIND_PROFILE) {
            for (const auto* pSection : static_cast<const CMSF_Profile_ProfileData*>(parent)->m_arrSections) {
                if (pSection && SameIgnoringCase(pSection->m_strLabel, label))
                    return 1;
            }
        } else if (parentKind == MSF_KIND_SECTION) {
            for (const auto* pPart : static_cast<const CMSF_Profile_SectionInfo*>(parent)->m_arrParts) {
                if (pPart && SameIgnoringCase(pPart->m_strLabel, label))
                    return 1;
            }
        }
    }
    // Throws CPluginsNotLoadedError when no format plug-in is loaded.
    IProfilePlugin& format = GetFormatPlugin();
    return CallIntoPlugin([&] { return format.CheckLabelName(label, kind); });
}

int CCommonUtility::IsLabel2Used(const CMSF_Profile_SectionInfo* section, QString label2) const
{
    // Without a section there are no parts to compare with, so the plug-in judges the label, even
    // an empty one, as kind 2.
    if (!section) {
        IProfilePlugin& format = GetFormatPlugin();
        return CallIntoPlugin([&] { return format.CheckLabelName(label2, 2); });
    }
    // Several parts may go without a second label, so an empty one is no clash.
    if (label2.isEmpty())
        return 0;
    for (const auto* pPart : section->m_arrParts) {
        if (pPart && SameIgnoringCase(pPart->m_strLabel2, label2))
            return 1;
    }
    return 0;
}
