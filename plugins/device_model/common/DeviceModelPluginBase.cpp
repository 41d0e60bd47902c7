/*
 * Answers questions about the plug-in from m_identity and provides the frame in which its rules
 * run. CheckProfile and CheckContent both end in the plug-in's CheckFileContent, which can hand
 * its rules to RunCheck. RunCheck selects the string table, obtains the content through
 * TakeCheckContent, runs the rules and copies the collected messages to the caller. The rules
 * share the check state through members, so one object can run only one check at a time.
 */
#include "plugins/device_model/common/DeviceModelPluginBase.h"

#include "plugins/device_model/common/PluginModule.h"

#include "model/KeptContent.h"
#include "model/ProfileModel.h"

#include <memory>

void CDeviceModelPluginBase::GetPluginInfo(_ST_CT_PLUGININFO* pInfo)
{
    if (pInfo) {
        pInfo->nVersion = m_identity.nVersion;
        pInfo->strName = QString::fromLatin1(m_identity.name);
        pInfo->nVersion2 = m_identity.nVersion2;
        pInfo->strDisplayName = DisplayName();
        pInfo->vecStrings.clear();
        pInfo->nKind = m_identity.nKind;
    }
    // Runs for a null pInfo too, so the call resets the check state either way.
    ClearCheckState();
}

int CDeviceModelPluginBase::IsTargetProfile(QString profilePluginName, int version)
{
    return profilePluginName == QLatin1String(m_identity.targetProfileName)
                   && version == m_identity.targetProfileVersion
               ? 1
               : 0;
}

int CDeviceModelPluginBase::CheckPluginSelection(CPluginInfoArray* /*pSelection*/)
{
    return 1;
}

void CDeviceModelPluginBase::GetCommIfElements(CElemInfoArray* pRows)
{
    // Must be in place before the rows are built, because their texts are loaded from the selected
    // string table.
    CModuleStateGuard guard(GetPluginStringTable());
    if (!pRows)
        return;
    *pRows = MakeCommIfElementRows(m_identity.commIfElements, m_identity.servedCommIf);
}

int CDeviceModelPluginBase::IsTargetCommIF(QString commIfType)
{
    // The comparison is exact, including case.
    return !m_identity.servedCommIf || commIfType == QLatin1String(m_identity.servedCommIf) ? 1 : 0;
}

void CDeviceModelPluginBase::GetDeviceInfoElements(CElemInfoArray* /*pRows*/)
{
}

QString CDeviceModelPluginBase::DisplayName() const
{
    if (m_identity.fixedDisplayName)
        return QString::fromLatin1(m_identity.fixedDisplayName);
    CModuleStateGuard guard(GetPluginStringTable());
    return LoadResourceString(m_identity.displayNameId);
}

void CDeviceModelPluginBase::CheckProfile(CCheckMessageArray* pMessages, CMSF_Profile_ProfileData* pProfile)
{
    CheckFileContent(pMessages, pProfile, nullptr);
}

void CDeviceModelPluginBase::CheckContent(CCheckMessageArray* pMessages, const CProfileFileContent* pContent)
{
    CheckFileContent(pMessages, nullptr, pContent);
}

const CProfileFileContent* CDeviceModelPluginBase::TakeCheckContent(CMSF_Profile_ProfileData* pProfile,
                                                                    const CProfileFileContent* pContent,
                                                                    std::unique_ptr<CProfileFileContent>& pOwn)
{
    // The rules judge the profile file the export writes, made as the
    // writer makes it; its members keep their project rows.
    if (!pContent && pProfile) {
        // The caller owns the new content through pOwn, so it outlives this call and the pointers
        // set below stay valid while the rules run.
        pOwn = std::make_unique<CProfileFileContent>(*pProfile);
        pContent = pOwn.get();
    }
    // Its maker classified every value: the rules read the kinds.
    if (!pContent)
        return nullptr;
    m_pCheckContent = pContent;
    m_pCheckProfile = &pContent->Profile();
    return pContent;
}

void CDeviceModelPluginBase::RunCheck(CCheckMessageArray* pMessages, CMSF_Profile_ProfileData* pProfile,
                                      const CProfileFileContent* pContent, const std::function<void()>& rules)
{
    CModuleStateGuard guard(GetPluginStringTable());
    m_arrErrMessage.clear();
    m_mapFailedRule.clear();
    // Declared outside the lambda so that a content made for this check is destroyed only after
    // the two pointers to it are cleared below.
    std::unique_ptr<CProfileFileContent> pOwn;
    RunCheckRules(m_arrErrMessage, DisplayName(), [&] {
        // Without a content the rules are skipped, and no rule needs to test for a missing
        // profile.
        if (TakeCheckContent(pProfile, pContent, pOwn))
            rules();
    });
    // Reached after a throwing rule as well, since RunCheckRules turns the exception into a
    // message. The messages collected up to then are still copied out.
    m_pCheckProfile = nullptr;
    m_pCheckContent = nullptr;
    CopyCheckMessages(m_arrErrMessage, pMessages);
}

void CDeviceModelPluginBase::ClearCheckState()
{
    m_pCheckProfile = nullptr;
    m_pCheckContent = nullptr;
    m_pSection = nullptr;
    m_mapFailedRule.clear();
    m_arrErrMessage.clear();
}
