#include "core/ProfileFileRoad.h"

#include "core/CheckSequence.h"
#include "core/CommonUtility.h"
#include "core/PluginCall.h"
#include "model/KeptContent.h"
#include "model/ProfileModel.h"
#include "plugin_api/ProfilePlugin.h"

#include <QSet>

#include <algorithm>
#include <iterator>

namespace {

// The part taken out of the section and deleted.
void TakeOut(CMSF_Profile_SectionInfo& section, CMSF_Profile_PartInfo* pPart)
{
    section.m_arrParts.removeOne(pPart);
    delete pPart;
}

// Prepares one DEVICE section of the working copy (see BuildWorkingCopy).
void PrepareDeviceSection(CMSF_Profile_SectionInfo& device, int mode, QList<int>* pReplaceChoice)
{
    QList<CMSF_Profile_PartInfo*> replacements;
    QList<CMSF_Profile_PartInfo*> deviceInfos;
    for (CMSF_Profile_PartInfo* pPart : std::as_const(device.m_arrParts)) {
        if (pPart && pPart->m_dwPartType == PARTTYPE_DEVICE_INFO_REPLACE)
            replacements.append(pPart);
        else if (pPart && pPart->m_dwPartType == PARTTYPE_DEVICE_INFO)
            deviceInfos.append(pPart);
    }
    if (mode == ROAD_CHECK) {
        // Every replacement part is judged as the device information it stands for.
        for (CMSF_Profile_PartInfo* pPart : std::as_const(replacements))
            pPart->m_dwPartType = PARTTYPE_DEVICE_INFO;
        return;
    }
    if (!pReplaceChoice || pReplaceChoice->isEmpty()) {
        for (CMSF_Profile_PartInfo* pPart : std::as_const(replacements))
            TakeOut(device, pPart);
        return;
    }
    for (CMSF_Profile_PartInfo* pPart : std::as_const(deviceInfos))
        TakeOut(device, pPart);
    qsizetype choice = 0;
    for (CMSF_Profile_PartInfo* pPart : std::as_const(replacements)) {
        if (choice >= pReplaceChoice->size())
            break;
        if ((*pReplaceChoice)[choice] != -1) {
            pPart->m_dwPartType = PARTTYPE_DEVICE_INFO;
            ++choice;
        } else {
            TakeOut(device, pPart);
            pReplaceChoice->removeAt(choice);
        }
    }
}

CMSF_Profile_SectionInfo* FirstDeviceSection(const CMSF_Profile_ProfileData& profile)
{
    CMSF_Profile_SectionArray devices;
    profile.Get(SECTIONTYPE_DEVICE, devices);
    return devices.isEmpty() ? nullptr : devices.first();
}

}  // namespace

void CopyProfileHeader(const CMSF_Profile_ProfileData& source, CMSF_Profile_ProfileData& target)
{
    target.m_dwKind = source.m_dwKind;
    target.m_strDeviceModel = source.m_strDeviceModel;
    target.m_strDeviceVersion = source.m_strDeviceVersion;
    target.m_strFormatVersion = source.m_strFormatVersion;
    target.m_strFileVersion = source.m_strFileVersion;
    target.m_strLanguage = source.m_strLanguage;
    target.m_strFilePath = source.m_strFilePath;
    target.m_dwFormatFamily = source.m_dwFormatFamily;
    target.m_dwDeviceModelKind = source.m_dwDeviceModelKind;
    target.m_pSectionElemNames = source.m_pSectionElemNames;
    target.m_pPartElemNames = source.m_pPartElemNames;
    target.m_strFamilyVersion = source.m_strFamilyVersion;
    target.m_bExpanded = source.m_bExpanded;
    std::copy(std::begin(source.m_bGroupExpanded), std::end(source.m_bGroupExpanded),
              std::begin(target.m_bGroupExpanded));
}

int BuildWorkingCopy(const CMSF_Profile_ProfileData* pProject, int mode, QList<int>* pReplaceChoice,
                     CMSF_Profile_ProfileData& copy)
{
    ReleaseWorkingCopy(copy);
    if (!pProject || !FirstDeviceSection(*pProject))
        return 0;
    CopyProfileHeader(*pProject, copy);
    QList<CMSF_Profile_SectionInfo*> devices;
    for (CMSF_Profile_SectionInfo* pSection : std::as_const(pProject->m_arrSections)) {
        if (!pSection)
            continue;
        auto* pCopy = new CMSF_Profile_SectionInfo(*pSection);
        pCopy->m_pParentProfile = &copy;
        if (pSection->m_dwSectionType == SECTIONTYPE_DEVICE) {
            // The replacement choice names the first DEVICE section's parts.
            PrepareDeviceSection(*pCopy, mode, devices.isEmpty() ? pReplaceChoice : nullptr);
            devices.append(pCopy);
        } else {
            copy.m_arrSections.append(pCopy);
        }
    }
    const qsizetype at = std::min<qsizetype>(1, copy.m_arrSections.size());
    for (qsizetype i = 0; i < devices.size(); ++i)
        copy.m_arrSections.insert(at + i, devices[i]);
    return 1;
}

void ReleaseWorkingCopy(CMSF_Profile_ProfileData& copy)
{
    qDeleteAll(copy.m_arrSections);
    copy.m_arrSections.clear();
}

void StampFileInfoDates(CMSF_Profile_ProfileData* pProfile, int mode, const QDateTime& now)
{
    if (!pProfile)
        return;
    CMSF_Profile_SectionArray sections;
    pProfile->Get(SECTIONTYPE_FILE, sections);
    if (sections.isEmpty())
        return;
    CMSF_Profile_PartArray parts;
    sections.first()->Get(PARTTYPE_FILE_INFO, parts);
    if (parts.isEmpty())
        return;

    // Fixed formats: a stamp never depends on the user's locale.
    const QString date = now.toString(QStringLiteral("yyyy/MM/dd"));
    const QString time = now.toString(QStringLiteral("HH:mm:ss"));
    const struct {
        const char* label;
        bool bDate;
    } stamps[] = {{"CreateDate", true}, {"CreateTime", false}, {"ModDate", true}, {"ModTime", false}};
    CMSF_Profile_PartInfo* pFileInfo = parts.first();
    for (size_t i = mode == 1 ? 0 : 2; i < std::size(stamps); ++i) {
        const QString label = QString::fromLatin1(stamps[i].label);
        // The member a reader of the file finds: of case twins, the first
        // with data, which is the one the checks judge.
        CMSF_Profile_ElemInfo* pElem = FindProfileFileElem(pFileInfo, label);
        if (!pElem)
            pElem = pFileInfo->FindElem(label);
        CMSF_Profile_ItemInfo* pData = pElem ? pElem->FindItem(ITEMTYPE_DATA, 0) : nullptr;
        if (!pData || pData->m_arrData.isEmpty())
            return;
        pData->SetValueText(stamps[i].bDate ? date : time);
    }
}

// ---- the files of one check or export ----------------------------------------

struct CProfileFileRoad::ST_FILE {
    // A per-part file's own profile; null where the file is the working copy.
    std::unique_ptr<CMSF_Profile_ProfileData> pOwnProfile;
    CMSF_Profile_ProfileData* pProfile = nullptr;
    std::unique_ptr<CProfileFileContent> pContent;
    QString strPartLabel;
};

CProfileFileRoad::CProfileFileRoad(CMSF_Profile_ProfileData& workingCopy, bool bPerPart, const QDateTime& stampTime)
    : m_workingCopy(workingCopy), m_stampTime(stampTime)
{
    LoadAllParts(&m_workingCopy);
    const auto addFile = [&](std::unique_ptr<ST_FILE> pFile) {
        // Stamped first: the checks judge the file as it is written.
        StampFileInfoDates(pFile->pProfile, 1, m_stampTime);
        pFile->pContent = std::make_unique<CProfileFileContent>(*pFile->pProfile);
        m_files.push_back(std::move(pFile));
    };
    CMSF_Profile_SectionInfo* pDevice = bPerPart ? FirstDeviceSection(m_workingCopy) : nullptr;
    if (!pDevice) {
        auto pFile = std::make_unique<ST_FILE>();
        pFile->pProfile = &m_workingCopy;
        addFile(std::move(pFile));
        return;
    }
    // Each chosen part alone in a profile of its own, the rest as the
    // working copy has it.
    for (const CMSF_Profile_PartInfo* pPart : std::as_const(pDevice->m_arrParts)) {
        if (!pPart)
            continue;
        auto pFile = std::make_unique<ST_FILE>();
        pFile->pOwnProfile = std::make_unique<CMSF_Profile_ProfileData>();
        CMSF_Profile_ProfileData& profile = *pFile->pOwnProfile;
        CopyProfileHeader(m_workingCopy, profile);
        for (const CMSF_Profile_SectionInfo* pSection : std::as_const(m_workingCopy.m_arrSections)) {
            CMSF_Profile_SectionInfo* pCopy = nullptr;
            if (pSection == pDevice) {
                pCopy = new CMSF_Profile_SectionInfo(*pSection);
                qDeleteAll(pCopy->m_arrParts);
                pCopy->m_arrParts.clear();
                auto* pPartCopy = new CMSF_Profile_PartInfo(*pPart);
                pPartCopy->m_pParentSection = pCopy;
                pCopy->m_arrParts.append(pPartCopy);
            } else {
                pCopy = new CMSF_Profile_SectionInfo(*pSection);
            }
            pCopy->m_pParentProfile = &profile;
            profile.m_arrSections.append(pCopy);
        }
        pFile->pProfile = &profile;
        pFile->strPartLabel = pPart->m_strLabel;
        addFile(std::move(pFile));
    }
}

CProfileFileRoad::~CProfileFileRoad() = default;

CMSF_Profile_ProfileData& CProfileFileRoad::FileProfile(qsizetype file)
{
    return *m_files.at(size_t(file))->pProfile;
}

CProfileFileContent& CProfileFileRoad::Content(qsizetype file)
{
    return *m_files.at(size_t(file))->pContent;
}

QString CProfileFileRoad::FilePartLabel(qsizetype file) const
{
    return m_files.at(size_t(file))->strPartLabel;
}

int CProfileFileRoad::Check(const CCommonUtility& service, QObject* pProgress, CCheckMessageArray& messages)
{
    messages.clear();
    CCheckMessageArray fileMessages;
    // The files of a per-part export share every section but the device's:
    // a finding there is said once, however many files repeat it.
    QSet<QString> said;
    const auto take = [&] {
        for (const _ST_KVD_CHECK_MESSAGE& message : std::as_const(fileMessages)) {
            const QString key = QString::number(message.nMessageId) + u'\n' + QString::number(message.nRow) + u'\n'
                                + QString::number(message.nItemType) + u'\n' + message.strSection + u'\n'
                                + message.strPart + u'\n' + message.strText;
            if (m_files.size() == 1 || !said.contains(key)) {
                said.insert(key);
                messages.append(message);
            }
        }
    };
    for (const std::unique_ptr<ST_FILE>& pFile : m_files) {
        int ran = 0;
        try {
            ran = RunCheckSequence(service, *pFile->pContent, pProgress, fileMessages);
        } catch (...) {
            // What a check found before it failed is kept with its failure.
            take();
            throw;
        }
        if (ran != 1)
            return 0;
        take();
    }
    return 1;
}

int CProfileFileRoad::ProposeName(const CCommonUtility& service, QString* pOut, QStringList* pNeeded)
{
    if (m_files.empty())
        return 0;
    return service.MakeDefaultFileName(&m_files.front()->pContent->Profile(), pOut, pNeeded);
}

int CProfileFileRoad::Write(const CCommonUtility& service, qsizetype file, const QString& path,
                            CLeftOutValueArray* pLeftOut)
{
    IProfilePlugin& format = service.GetFormatPlugin();
    ST_FILE& target = *m_files.at(size_t(file));
    return CallIntoPlugin(
        [&] { return format.SaveContentXml(path, target.pContent.get(), target.pProfile, pLeftOut); });
}

// ---- the whole road at once -------------------------------------------------------

int CheckProjectOnRoad(const CCommonUtility& service, const CMSF_Profile_ProfileData& project, QObject* pProgress,
                       CCheckMessageArray& messages, const QDateTime& stampTime)
{
    messages.clear();
    CMSF_Profile_ProfileData workingCopy;
    if (!BuildWorkingCopy(&project, ROAD_CHECK, nullptr, workingCopy))
        return 0;
    CProfileFileRoad road(workingCopy, false, stampTime);
    return road.Check(service, pProgress, messages);
}

int ExportProfileFile(const CCommonUtility& service, const CMSF_Profile_ProfileData& project, const QString& folder,
                      bool bCheck, ST_EXPORT_ROAD_RESULT& result, const QDateTime& stampTime)
{
    result = ST_EXPORT_ROAD_RESULT{};
    CMSF_Profile_ProfileData workingCopy;
    if (!BuildWorkingCopy(&project, ROAD_EXPORT, nullptr, workingCopy))
        return result.nResult;
    CProfileFileRoad road(workingCopy, false, stampTime);
    if (bCheck) {
        // A check that could not run or stopped part-way says nothing of the file.
        int checked = 0;
        try {
            checked = road.Check(service, nullptr, result.messages);
        } catch (...) {
            checked = 0;
        }
        if (checked != 1)
            return result.nResult;
        if (std::any_of(result.messages.begin(), result.messages.end(),
                        [](const _ST_KVD_CHECK_MESSAGE& message) { return message.IsError(); }))
            return result.nResult = EXPORT_ROAD_REFUSED;
    }
    if (!road.ProposeName(service, &result.strName))
        return result.nResult = EXPORT_ROAD_NO_NAME;
    QString path = folder;
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    path += result.strName + QLatin1Char('.') + service.m_strProfileExt;
    if (road.Write(service, 0, path, &result.leftOut) != 1)
        return result.nResult = EXPORT_ROAD_NOT_WRITTEN;
    result.strPath = path;
    return result.nResult = EXPORT_ROAD_WRITTEN;
}
