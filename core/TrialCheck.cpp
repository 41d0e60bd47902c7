#include "core/TrialCheck.h"

#include "core/CommonUtility.h"
#include "core/PluginCall.h"
#include "core/ProfileFileRoad.h"
#include "model/KeptContent.h"
#include "model/ProfileModel.h"

#include <QDateTime>

#include <algorithm>
#include <new>

namespace {

// The trial's own section for source, listing no part yet.
CMSF_Profile_SectionInfo* AddStandIn(CMSF_Profile_ProfileData& listing, const QString& label, quint32 sectionType,
                                     const QString& comment)
{
    auto* pSection = new CMSF_Profile_SectionInfo;
    pSection->m_strLabel = label;
    pSection->m_strComment = comment;
    pSection->m_dwSectionType = sectionType;
    pSection->m_pParentProfile = &listing;
    listing.m_arrSections.append(pSection);
    return pSection;
}

QString PartKey(const QString& section, const QString& part)
{
    return section + u'\n' + part;
}

}  // namespace

bool ST_TRIAL_CHECK_RESULT::HasError() const
{
    return std::any_of(findings.begin(), findings.end(),
                       [](const ST_TRIAL_FINDING& finding) { return finding.message.IsError(); });
}

CTrialProject::CTrialProject(CMSF_Profile_ProfileData& project)
    : m_project(project), m_pListing(std::make_unique<CPartsListingProfile>(project.m_dwDeviceModelKind))
{
    CopyProfileHeader(m_project, *m_pListing);
    for (const CMSF_Profile_SectionInfo* pSource : std::as_const(m_project.m_arrSections)) {
        if (!pSource)
            continue;
        CMSF_Profile_SectionInfo* pSection =
            AddStandIn(*m_pListing, pSource->m_strLabel, pSource->m_dwSectionType, pSource->m_strComment);
        m_standIns.insert(pSource, pSection);
        for (CMSF_Profile_PartInfo* pPart : pSource->m_arrParts) {
            if (!pPart)
                continue;
            pSection->m_arrParts.append(pPart);
            m_projectParts.insert(pPart);
        }
    }
}

CTrialProject::~CTrialProject() = default;

CMSF_Profile_SectionInfo* CTrialProject::SectionFor(const CMSF_Profile_SectionInfo* pSection) const
{
    return m_standIns.value(pSection, nullptr);
}

bool CTrialProject::IsWouldBe(const CMSF_Profile_PartInfo* pPart) const
{
    return pPart && (!m_projectParts.contains(pPart) || m_judgedProjectParts.contains(pPart));
}

void CTrialProject::JudgeProjectPart(const CMSF_Profile_PartInfo* pPart)
{
    if (pPart)
        m_judgedProjectParts.insert(pPart);
}

void CTrialProject::SetSectionParts(const CMSF_Profile_SectionInfo* pSection,
                                    const QList<CMSF_Profile_PartInfo*>& parts)
{
    if (CMSF_Profile_SectionInfo* pStandIn = SectionFor(pSection)) {
        pStandIn->m_arrParts = parts;
        pStandIn->m_arrParts.removeAll(nullptr);
    }
}

void CTrialProject::ReplacePart(const CMSF_Profile_SectionInfo* pSection, const CMSF_Profile_PartInfo* pOld,
                                CMSF_Profile_PartInfo* pWouldBe)
{
    CMSF_Profile_SectionInfo* pStandIn = SectionFor(pSection);
    if (!pStandIn || !pWouldBe)
        return;
    const qsizetype at = pOld ? pStandIn->m_arrParts.indexOf(pOld) : -1;
    if (at >= 0)
        pStandIn->m_arrParts[at] = pWouldBe;
    else
        pStandIn->m_arrParts.append(pWouldBe);
}

void CTrialProject::AddPart(const CMSF_Profile_SectionInfo* pSection, CMSF_Profile_PartInfo* pWouldBe)
{
    if (CMSF_Profile_SectionInfo* pStandIn = SectionFor(pSection); pStandIn && pWouldBe)
        pStandIn->m_arrParts.append(pWouldBe);
}

void CTrialProject::RemovePart(const CMSF_Profile_SectionInfo* pSection, const CMSF_Profile_PartInfo* pOld)
{
    if (CMSF_Profile_SectionInfo* pStandIn = SectionFor(pSection))
        pStandIn->m_arrParts.removeOne(pOld);
}

void CTrialProject::ListOnly(const QList<const CMSF_Profile_SectionInfo*>& sections)
{
    for (const CMSF_Profile_SectionInfo* pSource : std::as_const(m_project.m_arrSections)) {
        if (!pSource || sections.contains(pSource) || pSource->m_dwSectionType == SECTIONTYPE_FILE
            || pSource->m_dwSectionType == SECTIONTYPE_DEVICE)
            continue;
        CMSF_Profile_SectionInfo* pStandIn = m_standIns.take(pSource);
        if (!pStandIn)
            continue;
        m_pListing->m_arrSections.removeOne(pStandIn);
        // A listing's section owns no part.
        pStandIn->m_arrParts.clear();
        delete pStandIn;
    }
}

void CTrialProject::AddSection(CMSF_Profile_SectionInfo* pWouldBe)
{
    if (!pWouldBe)
        return;
    CMSF_Profile_SectionInfo* pSection =
        AddStandIn(*m_pListing, pWouldBe->m_strLabel, pWouldBe->m_dwSectionType, pWouldBe->m_strComment);
    m_standIns.insert(pWouldBe, pSection);
    for (CMSF_Profile_PartInfo* pPart : std::as_const(pWouldBe->m_arrParts)) {
        if (pPart)
            pSection->m_arrParts.append(pPart);
    }
}

int CTrialProject::Check(const CCommonUtility& service, ST_TRIAL_CHECK_RESULT& result)
{
    result = ST_TRIAL_CHECK_RESULT{};

    // The road takes a project with a FILE and a DEVICE section; the ones
    // missing stand in empty, for this check alone. A section is found by
    // label and type rank alike, so a stand-in labelled as its type would
    // outrank a section of another type bearing that label, and a reference
    // to that section's parts would find none. Its label holds a ".", which
    // parts every reference path: no reference names it. (Not an empty
    // label: ".P.m" names a section of the empty label.)
    std::vector<CMSF_Profile_SectionInfo*> added;
    for (quint32 missing = MissingRoadSection(*m_pListing); missing != SECTIONTYPE_UNKNOW;
         missing = MissingRoadSection(*m_pListing)) {
        const QString label = missing == SECTIONTYPE_FILE ? QStringLiteral("FILE.") : QStringLiteral("DEVICE.");
        added.push_back(AddStandIn(*m_pListing, label, missing, QString()));
    }
    struct CTakeAway {
        CMSF_Profile_ProfileData& listing;
        std::vector<CMSF_Profile_SectionInfo*>& added;
        ~CTakeAway()
        {
            for (CMSF_Profile_SectionInfo* pSection : added) {
                listing.m_arrSections.removeOne(pSection);
                delete pSection;
            }
        }
    } takeAway{*m_pListing, added};

    // The would-be parts by the labels the check's messages name them by.
    QHash<QString, QList<CMSF_Profile_PartInfo*>> wouldBe;
    QHash<QString, QList<CMSF_Profile_PartInfo*>> wouldBeAnyCase;
    for (const CMSF_Profile_SectionInfo* pSection : std::as_const(m_pListing->m_arrSections)) {
        for (CMSF_Profile_PartInfo* pPart : pSection->m_arrParts) {
            if (!IsWouldBe(pPart))
                continue;
            wouldBe[PartKey(pSection->m_strLabel, pPart->m_strLabel)].append(pPart);
            wouldBeAnyCase[PartKey(pSection->m_strLabel, pPart->m_strLabel).toCaseFolded()].append(pPart);
        }
    }
    const auto partOf = [&](const _ST_KVD_CHECK_MESSAGE& message) -> CMSF_Profile_PartInfo* {
        if (message.strPart.isEmpty())
            return nullptr;
        const QString key = PartKey(message.strSection, message.strPart);
        if (const auto found = wouldBe.constFind(key); found != wouldBe.cend())
            return found->first();
        if (const auto found = wouldBeAnyCase.constFind(key.toCaseFolded()); found != wouldBeAnyCase.cend())
            return found->first();
        return nullptr;
    };

    CCheckMessageArray messages;
    try {
        // Said before anything is made, as F7 says it.
        service.GetFormatPlugin();
        CProfileFileRoad road(*m_pListing, ROAD_CHECK, {}, QDateTime::currentDateTime());
        if (road.Check(service, nullptr, messages,
                       [&](const _ST_KVD_CHECK_MESSAGE& message) { return partOf(message) != nullptr; })
            != 1) {
            result.strNotJudged = QStringLiteral("the check did not run to its end");
            return result.nResult = TRIAL_NOT_JUDGED;
        }
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        result.strNotJudged = QString::fromUtf8(e.what());
        return result.nResult = TRIAL_NOT_JUDGED;
    } catch (...) {
        result.strNotJudged = QStringLiteral("a plug-in failed during the check");
        return result.nResult = TRIAL_NOT_JUDGED;
    }

    bool bFormatError = false;
    for (const _ST_KVD_CHECK_MESSAGE& message : std::as_const(messages)) {
        CMSF_Profile_PartInfo* pPart = partOf(message);
        // Device-model messages carry their flag; the rest ran before them.
        if (message.IsError() && !(message.nFlags & 0x10000) && pPart)
            bFormatError = true;
        if (!pPart)
            continue;
        ST_TRIAL_FINDING finding;
        finding.message = message;
        finding.pPart = pPart;
        CMSF_Profile_ElemArray elems;
        pPart->GetElems(elems);
        if (message.nRow >= 0 && message.nRow < elems.size())
            finding.pElem = elems[message.nRow];
        result.findings.append(finding);
    }
    result.bDeviceModelsRan = !bFormatError;
    return result.nResult = TRIAL_JUDGED;
}
