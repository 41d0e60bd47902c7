#pragma once
// Plug-ins built against the entries that take a profile alone: they serve
// RunCheck and SaveProfileXml (a format) or CheckProfile (a device model)
// from a shipped plug-in, and take no content. Each notes the profiles it
// was given, part by part, and, where a test asks, then works on each as a
// plug-in may on a profile of its own. Asked to (m_bTakesContent), each
// takes the content instead, serves its content entries from the shipped
// plug-in's, and works on whatever profile the read-only content leads it
// to without a cast.

#include "model/KeptContent.h"
#include "model/ProfileModel.h"
#include "plugin_api/DeviceModelPlugin.h"
#include "plugin_api/ProfilePlugin.h"

#include <QStringList>

#include <algorithm>
#include <functional>

namespace OldEntryPlugins {

// What a plug-in does to the profile it was given once it has served a call
// with it; none: nothing.
using CAfterCall = std::function<void(const CMSF_Profile_ProfileData*)>;

inline qsizetype FileMemberCount(CMSF_Profile_PartInfo& part)
{
    CMSF_Profile_ElemArray elems;
    part.GetElems(elems);
    return std::count_if(elems.begin(), elems.end(),
                         [](const CMSF_Profile_ElemInfo* pElem) { return !IsLeftOutInfoMember(*pElem); });
}

// One line per part: "section label/part type/part label: members", all of
// them, or (bFileMembers) those a profile file holds: of an information
// part, only those whose DATA has text.
inline QStringList PartLines(const CMSF_Profile_ProfileData* pProfile, bool bFileMembers = false)
{
    QStringList lines;
    if (!pProfile)
        return lines;
    for (CMSF_Profile_SectionInfo* pSection : ChangeableNodesOf(pProfile->m_arrSections)) {
        for (CMSF_Profile_PartInfo* pPart : std::as_const(pSection->m_arrParts.List())) {
            lines.append(QStringLiteral("%1/%2/%3: %4")
                             .arg(pSection->m_strLabel)
                             .arg(pPart->m_dwPartType)
                             .arg(pPart->m_strLabel)
                             .arg(bFileMembers ? FileMemberCount(*pPart) : pPart->GetElemCount()));
        }
    }
    return lines;
}

class CFormatPlugin final : public IProfilePlugin
{
public:
    explicit CFormatPlugin(IProfilePlugin& real) : m_real(real) {}

    void GetPluginInfo(_ST_CT_PLUGININFO* pInfo) override { m_real.GetPluginInfo(pInfo); }
    int IsEnabled() override { return m_real.IsEnabled(); }
    void Reserved() override { m_real.Reserved(); }
    void GetExtensions(QString* pair) override { m_real.GetExtensions(pair); }
    QString GetSchemaFileName(QString extension) override { return m_real.GetSchemaFileName(extension); }
    int SaveProfileXml(QString path, CMSF_Profile_ProfileData* pProfile, CLeftOutValueArray* pLeftOut) override
    {
        m_written.append(PartLines(pProfile));
        const int written = m_real.SaveProfileXml(path, pProfile, pLeftOut);
        if (m_afterCall)
            m_afterCall(pProfile);
        return written;
    }
    int CreateArchive(QString archivePath, QStringList* pFiles, QString baseFolder) override
    {
        return m_real.CreateArchive(archivePath, pFiles, baseFolder);
    }
    void BuildNewProfileItems(CElemInfoArray* pFileInfo, CElemInfoArray* pDeviceInfo) override
    {
        m_real.BuildNewProfileItems(pFileInfo, pDeviceInfo);
    }
    void GetBlockInfoElements(CElemInfoArray* pRows) override { m_real.GetBlockInfoElements(pRows); }
    void GetCommIfInfoElements(CElemInfoArray* pRows) override { m_real.GetCommIfInfoElements(pRows); }
    QString GetNamespace() override { return m_real.GetNamespace(); }
    void RunCheck(QObject* pProgress, CMSF_Profile_ProfileData* pProfile, CCheckMessageArray* pMessages) override
    {
        m_checked.append(PartLines(pProfile));
        m_real.RunCheck(pProgress, pProfile, pMessages);
        if (m_afterCall)
            m_afterCall(pProfile);
    }
    void SetMode(int mode) override { m_real.SetMode(mode); }
    void GetAddMenuInfo(CAddMenuInfoArray* pEntries) override { m_real.GetAddMenuInfo(pEntries); }
    void GetPartMembers(int partType, QList<quint32>& itemTypes) override
    {
        m_real.GetPartMembers(partType, itemTypes);
    }
    void GetAddableParts(int sectionType, QList<quint32>& partTypes, quint8 flag) override
    {
        m_real.GetAddableParts(sectionType, partTypes, flag);
    }
    int IsElementDeletable(CMSF_Profile_ElemInfo* pElem) override { return m_real.IsElementDeletable(pElem); }
    int CheckLabelName(QString label, int kind) override { return m_real.CheckLabelName(label, kind); }
    QString GetDatatypeList() override { return m_real.GetDatatypeList(); }
    int TakesContent() override { return m_bTakesContent; }
    void RunContentCheck(QObject* pProgress, const CProfileFileContent* pContent,
                         CCheckMessageArray* pMessages) override
    {
        m_checked.append(PartLines(&pContent->MadeFrom()));
        m_real.RunContentCheck(pProgress, pContent, pMessages);
        if (m_afterCall)
            m_afterCall(&pContent->MadeFrom());
    }
    int SaveContentXml(QString path, const CProfileFileContent* pContent, CLeftOutValueArray* pLeftOut) override
    {
        m_written.append(PartLines(&pContent->MadeFrom()));
        const int written = m_real.SaveContentXml(path, pContent, pLeftOut);
        if (m_afterCall)
            m_afterCall(&pContent->MadeFrom());
        return written;
    }

    // The parts of each profile checked and written, in call order.
    QList<QStringList> m_checked;
    QList<QStringList> m_written;
    CAfterCall m_afterCall;
    int m_bTakesContent = 0;

private:
    IProfilePlugin& m_real;
};

class CDeviceModelPlugin final : public IDeviceModelPlugin
{
public:
    explicit CDeviceModelPlugin(IDeviceModelPlugin& real) : m_real(real) {}

    void GetPluginInfo(_ST_CT_PLUGININFO* pInfo) override { m_real.GetPluginInfo(pInfo); }
    int IsTargetProfile(QString profilePluginName, int version) override
    {
        return m_real.IsTargetProfile(profilePluginName, version);
    }
    int CheckPluginSelection(CPluginInfoArray* pSelection) override { return m_real.CheckPluginSelection(pSelection); }
    void CheckProfile(CCheckMessageArray* pMessages, CMSF_Profile_ProfileData* pProfile) override
    {
        m_checked.append(PartLines(pProfile));
        m_real.CheckProfile(pMessages, pProfile);
        if (m_afterCall)
            m_afterCall(pProfile);
    }
    void GetCommIfElements(CElemInfoArray* pRows) override { m_real.GetCommIfElements(pRows); }
    int IsTargetCommIF(QString commIfType) override { return m_real.IsTargetCommIF(commIfType); }
    void GetDeviceInfoElements(CElemInfoArray* pRows) override { m_real.GetDeviceInfoElements(pRows); }
    int TakesContent() override { return m_bTakesContent; }
    void CheckContent(CCheckMessageArray* pMessages, const CProfileFileContent* pContent) override
    {
        m_checked.append(PartLines(&pContent->MadeFrom()));
        m_real.CheckContent(pMessages, pContent);
        if (m_afterCall)
            m_afterCall(&pContent->MadeFrom());
    }

    QList<QStringList> m_checked;
    CAfterCall m_afterCall;
    int m_bTakesContent = 0;

private:
    IDeviceModelPlugin& m_real;
};

}  // namespace OldEntryPlugins
