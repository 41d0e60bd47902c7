#include "core/ProfileFileRoad.h"

#include "core/CheckSequence.h"
#include "core/CommonUtility.h"
#include "core/PluginCall.h"
#include "model/InfoMember.h"
#include "model/KeptContent.h"
#include "model/ProfileModel.h"
#include "plugin_api/ProfilePlugin.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <iterator>
#include <span>
#include <stdexcept>

namespace {

CMSF_Profile_SectionInfo* FirstSectionOf(const CMSF_Profile_ProfileData& profile, quint32 sectionType)
{
    for (CMSF_Profile_SectionInfo* pSection : ChangeableNodesOf(profile.m_arrSections)) {
        if (pSection && pSection->m_dwSectionType == sectionType)
            return pSection;
    }
    return nullptr;
}

// A section of the label, type and comment of source, without parts.
CMSF_Profile_SectionInfo* AddSectionLike(CMSF_Profile_ProfileData& profile, const CMSF_Profile_SectionInfo& source,
                                         qsizetype at)
{
    auto* pSection = new CMSF_Profile_SectionInfo;
    pSection->m_strLabel = source.m_strLabel;
    pSection->m_strComment = source.m_strComment;
    pSection->m_dwSectionType = source.m_dwSectionType;
    pSection->m_bExpanded = source.m_bExpanded;
    pSection->m_pParentProfile = &profile;
    profile.m_arrSections.insert(at, pSection);
    return pSection;
}

// The road's own parts: its retyped and stamped copies of the information
// parts, which its profiles list beside the project's parts.
using COwnParts = std::vector<std::unique_ptr<CMSF_Profile_PartInfo>>;

CMSF_Profile_PartInfo* AddPartCopy(CMSF_Profile_SectionInfo& section, const CMSF_Profile_PartInfo& part,
                                   COwnParts& own)
{
    own.push_back(std::make_unique<CMSF_Profile_PartInfo>(part));
    CMSF_Profile_PartInfo* pCopy = own.back().get();
    pCopy->m_pParentSection = &section;
    section.m_arrParts.append(pCopy);
    return pCopy;
}

// The information parts of a DEVICE section as the road's files hold them:
// ROAD_CHECK judges every replacement part as the device information it
// stands for; ROAD_EXPORT leaves them out, or, with a choice (first DEVICE
// section only), leaves out the DEVICE_INFO parts and the replacement parts
// not chosen and takes the chosen ones as device information. The
// section's other parts are listed as they stand, in their places; under
// ROAD_CHECK the replacement parts follow them all, so that the header rule
// (model/InfoMember.h) reads the device information the export writes, not
// a replacement part that stood before it.
void AddDeviceParts(CMSF_Profile_SectionInfo& source, CMSF_Profile_SectionInfo& target, int mode,
                    const QList<int>* pChoice, COwnParts& own)
{
    const bool bChosen = mode == ROAD_EXPORT && pChoice && !pChoice->isEmpty();
    qsizetype replacement = 0;
    QList<const CMSF_Profile_PartInfo*> judged;
    for (CMSF_Profile_PartInfo* pPart : std::as_const(source.m_arrParts.List())) {
        if (!pPart)
            continue;
        if (pPart->m_dwPartType == PARTTYPE_DEVICE_INFO_REPLACE) {
            if (mode == ROAD_CHECK)
                judged.append(pPart);
            else if (bChosen && replacement < pChoice->size() && (*pChoice)[replacement] != -1)
                AddPartCopy(target, *pPart, own)->m_dwPartType = PARTTYPE_DEVICE_INFO;
            ++replacement;
        } else if (pPart->m_dwPartType == PARTTYPE_DEVICE_INFO) {
            if (!bChosen)
                AddPartCopy(target, *pPart, own);
        } else {
            target.m_arrParts.append(pPart);
        }
    }
    for (const CMSF_Profile_PartInfo* pPart : std::as_const(judged))
        AddPartCopy(target, *pPart, own)->m_dwPartType = PARTTYPE_DEVICE_INFO;
}

// The part types the profile file holds in a section of the type that are
// information parts: the only parts the road copies; it lists the others.
bool IsCopiedPart(quint32 sectionType, quint32 partType)
{
    if (!IsInfoPartType(partType))
        return false;
    const std::span<const quint32> held = GetProfileFilePartTypes(sectionType);
    return std::find(held.begin(), held.end(), partType) != held.end();
}

}  // namespace

quint32 MissingRoadSection(const CMSF_Profile_ProfileData& project)
{
    for (const quint32 sectionType : {quint32(SECTIONTYPE_FILE), quint32(SECTIONTYPE_DEVICE)}) {
        if (!FirstSectionOf(project, sectionType))
            return sectionType;
    }
    return SECTIONTYPE_UNKNOW;
}

void StampFileInfoDates(CMSF_Profile_ProfileData* pProfile, int mode, const QDateTime& now)
{
    if (!pProfile)
        return;
    // Only the first FILE_INFO part, the header's (a FILE section without
    // one before it changes nothing): a stamp that followed the first member
    // with text could land in a later section and leave this part's date
    // empty, which the check refuses and the header reads past.
    CMSF_Profile_PartInfo* pInfo = FindHeaderPart(pProfile, SECTIONTYPE_FILE, PARTTYPE_FILE_INFO);
    if (!pInfo)
        return;
    // Fixed formats: a stamp never depends on the user's locale.
    const QString date = now.toString(QStringLiteral("yyyy/MM/dd"));
    const QString time = now.toString(QStringLiteral("HH:mm:ss"));
    const struct {
        const char* label;
        bool bDate;
    } stamps[] = {{"CreateDate", true}, {"CreateTime", false}, {"ModDate", true}, {"ModTime", false}};
    for (size_t i = mode == 1 ? 0 : 2; i < std::size(stamps); ++i) {
        // Of the part's members of the label, the one the file holds, or the
        // first where none has text: stamped, it is the one the header
        // rule (FindHeaderMember) reads, being the first part it visits.
        CMSF_Profile_ElemInfo* pElem = FindInfoMember(pInfo, QString::fromLatin1(stamps[i].label));
        CMSF_Profile_ItemInfo* pData = pElem ? pElem->FindItem(ITEMTYPE_DATA, 0) : nullptr;
        if (!pData)
            return;
        // The stamp is the member's one value: a further value would be
        // written after it. A DATA without a value takes a plain one.
        _ST_MSF_PROFILE_DATAINFO value;
        value.dwDataKind = ProfileInnerConst::DATAKIND_ITEM;
        if (!pData->m_arrData.isEmpty())
            value = pData->m_arrData.first();
        value.strText = stamps[i].bDate ? date : time;
        pData->SetValues({value});
    }
}

// ---- the files of one check or export ----------------------------------------

CProfileFileRoad::CProfileFileRoad(CMSF_Profile_ProfileData& project, int mode, const QList<int>& choice,
                                   const QDateTime& stampTime)
    : m_project(project), m_stampTime(stampTime), m_pMade(std::make_unique<CPartsListingProfile>())
{
    LoadAllParts(&m_project);
    CMSF_Profile_ProfileData& made = *m_pMade;
    COwnParts ownParts;
    CopyProfileHeader(m_project, made);
    for (CMSF_Profile_SectionInfo* pSource : std::as_const(m_project.m_arrSections.List())) {
        if (!pSource || pSource->m_dwSectionType == SECTIONTYPE_DEVICE)
            continue;
        CMSF_Profile_SectionInfo* pSection = AddSectionLike(made, *pSource, made.m_arrSections.size());
        for (CMSF_Profile_PartInfo* pPart : std::as_const(pSource->m_arrParts.List())) {
            if (!pPart)
                continue;
            if (IsCopiedPart(pSource->m_dwSectionType, pPart->m_dwPartType))
                AddPartCopy(*pSection, *pPart, ownParts);
            else
                pSection->m_arrParts.append(pPart);
        }
    }
    // The file's order: every DEVICE section from the second place on.
    qsizetype at = std::min<qsizetype>(1, made.m_arrSections.size());
    bool bFirstDevice = true;
    for (CMSF_Profile_SectionInfo* pSource : std::as_const(m_project.m_arrSections.List())) {
        if (!pSource || pSource->m_dwSectionType != SECTIONTYPE_DEVICE)
            continue;
        CMSF_Profile_SectionInfo* pSection = AddSectionLike(made, *pSource, at);
        // The choice names the first DEVICE section's replacement parts.
        AddDeviceParts(*pSource, *pSection, mode, bFirstDevice ? &choice : nullptr, ownParts);
        bFirstDevice = false;
        ++at;
    }
    // The road's own parts go into a profile of their own, each section as
    // the one that lists it, so that they lead nowhere into the project.
    m_pOwn = std::make_unique<CMSF_Profile_ProfileData>(m_project.m_dwDeviceModelKind);
    CopyProfileHeader(made, *m_pOwn);
    QHash<const CMSF_Profile_PartInfo*, std::unique_ptr<CMSF_Profile_PartInfo>*> unplaced;
    for (std::unique_ptr<CMSF_Profile_PartInfo>& pPart : ownParts)
        unplaced.insert(pPart.get(), &pPart);
    for (const CMSF_Profile_SectionInfo* pSection : std::as_const(made.m_arrSections)) {
        CMSF_Profile_SectionInfo* pOwnSection = AddSectionLike(*m_pOwn, *pSection, m_pOwn->m_arrSections.size());
        for (const CMSF_Profile_PartInfo* pPart : pSection->m_arrParts) {
            if (std::unique_ptr<CMSF_Profile_PartInfo>* pOwnPart = unplaced.take(pPart))
                pOwnSection->AddPart(pOwnPart->release());
        }
    }
    m_bPerPart = mode == ROAD_EXPORT && std::any_of(choice.begin(), choice.end(), [](int c) { return c != -1; })
                 && !DevicePartLabels().isEmpty();
    // Stamped first: the checks judge the files as they are written.
    StampFileInfoDates(&made, 1, m_stampTime);
    // The first file's content is made here, on the caller's thread: making
    // it classifies the project's values, which a check on another thread
    // then only reads.
    ContentOf(0);
}

CProfileFileRoad::~CProfileFileRoad() = default;

qsizetype CProfileFileRoad::FileCount() const
{
    return m_bPerPart ? DevicePartLabels().size() : 1;
}

QStringList CProfileFileRoad::DevicePartLabels() const
{
    QStringList labels;
    if (const CMSF_Profile_SectionInfo* pDevice = FirstSectionOf(*m_pMade, SECTIONTYPE_DEVICE)) {
        for (const CMSF_Profile_PartInfo* pPart : pDevice->m_arrParts) {
            if (IsOwn(pPart))
                labels.append(pPart->m_strLabel);
        }
    }
    return labels;
}

void CProfileFileRoad::Restamp(const QDateTime& time)
{
    if (time == m_stampTime)
        return;
    m_stampTime = time;
    // A file's own profile lists the road's parts: stamped with them. The
    // content made holds the stamped members, with text, where the stamp
    // finds them again: stamped in place, it is not made anew.
    StampFileInfoDates(m_pMade.get(), 1, m_stampTime);
    if (m_pContent) {
        StampFileInfoDates(&m_pContent->Profile(), 1, m_stampTime);
        StampFileInfoDates(&m_pContent->MadeFrom(), 1, m_stampTime);
    }
}

bool CProfileFileRoad::IsOwn(const CMSF_Profile_PartInfo* pPart) const
{
    return pPart && pPart->m_pParentSection && pPart->m_pParentSection->m_pParentProfile == m_pOwn.get();
}

CProfileFileContent& CProfileFileRoad::ContentOf(qsizetype file)
{
    if (file < 0 || file >= FileCount())
        throw std::out_of_range("no such file on the road");
    if (m_nCurrent == file && m_pContent)
        return *m_pContent;
    // One content at a time: the one before goes first.
    m_pContent.reset();
    m_pFileMade.reset();
    m_nCurrent = -1;
    CMSF_Profile_ProfileData* pMade = m_pMade.get();
    if (m_bPerPart) {
        // The file's part alone among the first DEVICE section's device
        // information, every other part as the road lists it.
        m_pFileMade = std::make_unique<CPartsListingProfile>();
        CopyProfileHeader(*m_pMade, *m_pFileMade);
        const CMSF_Profile_SectionInfo* pDevice = FirstSectionOf(*m_pMade, SECTIONTYPE_DEVICE);
        for (const CMSF_Profile_SectionInfo* pSection : std::as_const(m_pMade->m_arrSections)) {
            CMSF_Profile_SectionInfo* pCopy =
                AddSectionLike(*m_pFileMade, *pSection, m_pFileMade->m_arrSections.size());
            qsizetype own = 0;
            for (CMSF_Profile_PartInfo* pPart : ChangeableNodesOf(pSection->m_arrParts)) {
                if (pSection != pDevice || !IsOwn(pPart) || own++ == file)
                    pCopy->m_arrParts.append(pPart);
            }
        }
        pMade = m_pFileMade.get();
    }
    // The content takes the road's own parts as the information parts it
    // was made from where the file lists them all (not a per-part file,
    // which lists one of its replacement parts).
    m_pContent = std::make_unique<CProfileFileContent>(*pMade, nullptr, m_bPerPart ? nullptr : m_pOwn.get());
    m_nCurrent = file;
    return *m_pContent;
}

int CProfileFileRoad::Check(const CCommonUtility& service, QObject* pProgress, CCheckMessageArray& messages,
                            const std::function<bool(const _ST_KVD_CHECK_MESSAGE&)>& fnStopsModels)
{
    messages.clear();
    // Said before anything is made.
    service.GetFormatPlugin();
    CCheckMessageArray fileMessages;
    // The files of a per-part export share every section but the device's:
    // a finding there is said once, however many files repeat it.
    QSet<QString> said;
    const qsizetype files = FileCount();
    const auto take = [&] {
        // One file's findings are all said: moved, with no key made for
        // each (a key a message, kept to the end, weighed as much as the
        // messages of a check that finds an error a part).
        if (files == 1) {
            messages.append(std::move(fileMessages));
            fileMessages.clear();
            return;
        }
        for (const _ST_KVD_CHECK_MESSAGE& message : std::as_const(fileMessages)) {
            const QString key = QString::number(message.nMessageId) + u'\n' + QString::number(message.nRow) + u'\n'
                                + QString::number(message.nItemType) + u'\n' + message.strSection + u'\n'
                                + message.strPart + u'\n' + message.strText;
            if (!said.contains(key)) {
                said.insert(key);
                messages.append(message);
            }
        }
    };
    for (qsizetype file = 0; file < files; ++file) {
        int ran = 0;
        try {
            ran = RunCheckSequence(service, ContentOf(file), pProgress, fileMessages, fnStopsModels);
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
    return service.MakeDefaultFileName(&ContentOf(0).Profile(), pOut, pNeeded);
}

int CProfileFileRoad::Write(const CCommonUtility& service, qsizetype file, const QString& path,
                            CLeftOutValueArray* pLeftOut)
{
    IProfilePlugin& format = service.GetFormatPlugin();
    CProfileFileContent& content = ContentOf(file);
    if (CallIntoPlugin([&] { return format.TakesContent(); }) == 1)
        return CallIntoPlugin([&] { return format.SaveContentXml(path, &content, pLeftOut); });
    // A writer that takes no content is given the whole profile the
    // content was made from, a copy of its own, and makes the same content
    // of it.
    const std::unique_ptr<CMSF_Profile_ProfileData> pOwn = content.CopyMadeFrom();
    return CallIntoPlugin([&] { return format.SaveProfileXml(path, pOwn.get(), pLeftOut); });
}

// ---- the one driver ---------------------------------------------------------------

int CProfileFileRoadSteps::RunCheck(const CCommonUtility& service, CProfileFileRoad& road,
                                    CCheckMessageArray& messages)
{
    // A check that could not run or stopped part-way says nothing of the file.
    try {
        return road.Check(service, nullptr, messages);
    } catch (...) {
        return 0;
    }
}

bool CProfileFileRoadSteps::GoOn(const CCheckMessageArray& messages)
{
    return std::none_of(messages.begin(), messages.end(),
                        [](const _ST_KVD_CHECK_MESSAGE& message) { return message.IsError(); });
}

bool CProfileFileRoadSteps::ChoosePaths(const CCommonUtility&, CProfileFileRoad&, const QString&, bool,
                                        const QStringList&, QStringList&)
{
    return false;
}

int CProfileFileRoadSteps::WriteFiles(const CCommonUtility& service, CProfileFileRoad& road,
                                      const QStringList& paths, CLeftOutValueArray& leftOut)
{
    for (qsizetype file = 0; file < paths.size(); ++file) {
        CLeftOutValueArray fileLeftOut;
        if (road.Write(service, file, paths[file], &fileLeftOut) != 1)
            return 0;
        leftOut.append(fileLeftOut);
    }
    return 1;
}

bool CFolderRoadSteps::ChoosePaths(const CCommonUtility& service, CProfileFileRoad& road, const QString& proposal,
                                   bool bFromDeviceInfo, const QStringList&, QStringList& paths)
{
    if (!bFromDeviceInfo)
        return false;
    QString path = m_strFolder;
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    const qsizetype files = road.FileCount();
    for (qsizetype file = 0; file < files; ++file) {
        const QString number = road.PerPart() ? QString::asprintf("_%02d", int(file + 1)) : QString();
        paths.append(path + proposal + number + QLatin1Char('.') + service.m_strProfileExt);
    }
    return true;
}

int DriveProfileFileRoad(const CCommonUtility& service, CMSF_Profile_ProfileData& project,
                         const ST_PROFILE_FILE_ROAD_REQUEST& request, CProfileFileRoadSteps& steps,
                         ST_PROFILE_FILE_ROAD_RESULT& result)
{
    result = ST_PROFILE_FILE_ROAD_RESULT{};
    result.nMissingSection = MissingRoadSection(project);
    if (result.nMissingSection != SECTIONTYPE_UNKNOW)
        return result.nResult = ROAD_NO_SECTION;
    const auto now = [&] {
        if (request.stampTime)
            return *request.stampTime;
        return request.clock ? request.clock() : QDateTime::currentDateTime();
    };
    CProfileFileRoad road(project, request.nMode, request.choice, now());
    if (road.PerPart())
        result.partLabels = road.DevicePartLabels();
    if (request.nMode == ROAD_CHECK || request.bCheck) {
        if (steps.RunCheck(service, road, result.messages) != 1)
            return result.nResult = ROAD_NOT_RUN;
        if (request.nMode == ROAD_CHECK)
            return result.nResult = ROAD_CHECKED;
        if (!steps.GoOn(result.messages))
            return result.nResult = ROAD_REFUSED;
    }
    // Without the format plug-in nothing can be exported: said before a name is asked for.
    service.GetFormatPlugin();
    QStringList needed;
    const bool bFromDeviceInfo = road.ProposeName(service, &result.strName, &needed) != 0;
    if (!bFromDeviceInfo && needed.isEmpty())
        return result.nResult = ROAD_NO_NAME;
    QStringList paths;
    if (!steps.ChoosePaths(service, road, result.strName, bFromDeviceInfo, needed, paths))
        return result.nResult = bFromDeviceInfo ? ROAD_CANCELLED : ROAD_NO_NAME;
    // The files carry the time they are written.
    road.Restamp(now());
    result.stampTime = road.StampTime();
    if (steps.WriteFiles(service, road, paths, result.leftOut) != 1)
        return result.nResult = ROAD_NOT_WRITTEN;
    result.paths = paths;
    return result.nResult = ROAD_WRITTEN;
}

int ExportToFolder(const CCommonUtility& service, CMSF_Profile_ProfileData& project, const QString& folder,
                   bool bCheck, ST_PROFILE_FILE_ROAD_RESULT& result, const std::optional<QDateTime>& stampTime)
{
    CFolderRoadSteps steps(folder);
    ST_PROFILE_FILE_ROAD_REQUEST request;
    request.nMode = ROAD_EXPORT;
    request.bCheck = bCheck;
    request.stampTime = stampTime;
    return DriveProfileFileRoad(service, project, request, steps, result);
}
