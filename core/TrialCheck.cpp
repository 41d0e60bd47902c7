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
        for (CMSF_Profile_PartInfo* pPart : ChangeableNodesOf(pSource->m_arrParts)) {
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
    return pPart && !m_projectParts.contains(pPart);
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

void CTrialProject::AddSection(CMSF_Profile_SectionInfo* pWouldBe)
{
    if (!pWouldBe)
        return;
    CMSF_Profile_SectionInfo* pSection =
        AddStandIn(*m_pListing, pWouldBe->m_strLabel, pWouldBe->m_dwSectionType, pWouldBe->m_strComment);
    m_standIns.insert(pWouldBe, pSection);
    for (CMSF_Profile_PartInfo* pPart : std::as_const(pWouldBe->m_arrParts.List())) {
        if (pPart)
            pSection->m_arrParts.append(pPart);
    }
}

QString CTrialProject::NamesGone(const CMSF_Profile_ElemInfo* pElem) const
{
    if (!pElem)
        return {};
    QStringList texts;
    for (const CMSF_Profile_ItemInfo* pItem : pElem->m_arrItems) {
        if (pItem)
            texts.append(pItem->GetValueText());
    }
    // The members of each project part OK takes away or writes anew that
    // the part of its label holds no more as OK leaves the section.
    for (auto it = m_standIns.cbegin(); it != m_standIns.cend(); ++it) {
        const CMSF_Profile_SectionInfo* pSource = it.key();
        const CMSF_Profile_SectionInfo* pStandIn = it.value();
        if (!m_project.m_arrSections.contains(const_cast<CMSF_Profile_SectionInfo*>(pSource))
            || pStandIn->m_arrParts == pSource->m_arrParts)
            continue;
        for (const CMSF_Profile_PartInfo* pWas : pSource->m_arrParts) {
            if (!pWas || pStandIn->m_arrParts.contains(const_cast<CMSF_Profile_PartInfo*>(pWas)))
                continue;
            QSet<QString> after;
            bool bStays = false;
            for (const CMSF_Profile_PartInfo* pIs : pStandIn->m_arrParts) {
                if (pIs && pIs->m_strLabel == pWas->m_strLabel) {
                    bStays = true;
                    for (const CMSF_Profile_ElemInfo* pMember : pIs->m_arrElems)
                        after.insert(pMember->m_strLabel);
                }
            }
            // A part taken away as a whole: a "*" of it names nothing more.
            if (!bStays) {
                const QString all = pWas->m_strLabel + QStringLiteral(".*");
                for (const QString& text : std::as_const(texts)) {
                    if (text.contains(all))
                        return all;
                }
            }
            for (const CMSF_Profile_ElemInfo* pMember : pWas->m_arrElems) {
                if (after.contains(pMember->m_strLabel))
                    continue;
                const QString named = pWas->m_strLabel + u'.' + pMember->m_strLabel;
                for (const QString& text : std::as_const(texts)) {
                    const qsizetype at = text.indexOf(named);
                    const qsizetype end = at + named.size();
                    // The whole label, not the start of a longer one.
                    if (at >= 0 && (end == text.size() || !(text[end].isLetterOrNumber() || text[end] == u'_')))
                        return named;
                }
            }
        }
    }
    return {};
}

namespace {

// Runs the road's check on the listing, the device models whatever the
// format check says; false with the reason where no check ran to its end.
bool RunRoadCheck(const CCommonUtility& service, CMSF_Profile_ProfileData& listing, CCheckMessageArray& messages,
                  QString& whyNot)
{
    // The road takes a project with a FILE and a DEVICE section; the ones
    // missing stand in empty, for this check alone. A section is found by
    // label and type rank alike, so a stand-in labelled as its type would
    // outrank a section of another type bearing that label, and a reference
    // to that section's parts would find none. Its label holds a ".", which
    // parts every reference path: no reference names it. (Not an empty
    // label: ".P.m" names a section of the empty label.)
    std::vector<CMSF_Profile_SectionInfo*> added;
    for (quint32 missing = MissingRoadSection(listing); missing != SECTIONTYPE_UNKNOW;
         missing = MissingRoadSection(listing)) {
        const QString label = missing == SECTIONTYPE_FILE ? QStringLiteral("FILE.") : QStringLiteral("DEVICE.");
        added.push_back(AddStandIn(listing, label, missing, QString()));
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
    } takeAway{listing, added};
    try {
        // Said before anything is made, as F7 says it.
        service.GetFormatPlugin();
        CProfileFileRoad road(listing, ROAD_CHECK, {}, QDateTime::currentDateTime());
        if (road.Check(service, nullptr, messages, [](const _ST_KVD_CHECK_MESSAGE&) { return false; }) == 1)
            return true;
        whyNot = QStringLiteral("the check did not run to its end");
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        whyNot = QString::fromUtf8(e.what());
    } catch (...) {
        whyNot = QStringLiteral("a plug-in failed during the check");
    }
    return false;
}

// The parts of a listing by the labels the check's messages name them by.
class CPartsByLabel
{
public:
    template <class IsPreferred>
    CPartsByLabel(const CMSF_Profile_ProfileData& listing, IsPreferred isPreferred)
    {
        for (const CMSF_Profile_SectionInfo* pSection : listing.m_arrSections) {
            for (CMSF_Profile_PartInfo* pPart : ChangeableNodesOf(pSection->m_arrParts)) {
                const QString key = PartKey(pSection->m_strLabel, pPart->m_strLabel);
                // The first of the labels stands, unless a later one is
                // preferred (a part OK writes, over one of the same labels
                // in another section).
                Add(m_exact, key, pPart, isPreferred(pPart));
                Add(m_anyCase, key.toCaseFolded(), pPart, isPreferred(pPart));
            }
        }
    }

    CMSF_Profile_PartInfo* PartOf(const _ST_KVD_CHECK_MESSAGE& message) const
    {
        if (message.strPart.isEmpty())
            return nullptr;
        const QString key = PartKey(message.strSection, message.strPart);
        if (const auto found = m_exact.constFind(key); found != m_exact.cend())
            return found->first;
        if (const auto found = m_anyCase.constFind(key.toCaseFolded()); found != m_anyCase.cend())
            return found->first;
        return nullptr;
    }

private:
    using CTable = QHash<QString, std::pair<CMSF_Profile_PartInfo*, bool>>;
    static void Add(CTable& table, const QString& key, CMSF_Profile_PartInfo* pPart, bool bPreferred)
    {
        auto found = table.find(key);
        if (found == table.end())
            table.insert(key, {pPart, bPreferred});
        else if (bPreferred && !found->second)
            *found = {pPart, bPreferred};
    }

    CTable m_exact;
    CTable m_anyCase;
};

// The member the message names in its part, and how many members of its
// label stand before it; null for none.
CMSF_Profile_ElemInfo* MemberOf(const _ST_KVD_CHECK_MESSAGE& message, CMSF_Profile_PartInfo* pPart,
                                qsizetype* pSameBefore = nullptr)
{
    // A message of no item is said of the part as a whole.
    if (!pPart || message.nRow < 0 || message.nItemType <= 0)
        return nullptr;
    CMSF_Profile_ElemArray elems;
    pPart->GetElems(elems);
    if (message.nRow >= elems.size())
        return nullptr;
    CMSF_Profile_ElemInfo* pElem = elems[message.nRow];
    if (pSameBefore) {
        *pSameBefore = 0;
        for (qint32 i = 0; i < message.nRow; ++i)
            *pSameBefore += elems[i] && pElem && elems[i]->m_strLabel == pElem->m_strLabel;
    }
    return pElem;
}

// What makes two errors one: the labels, the member by label and its
// count among the members of that label, the item type and the words.
QString ErrorKey(const _ST_KVD_CHECK_MESSAGE& message, CMSF_Profile_PartInfo* pPart)
{
    qsizetype nSameBefore = 0;
    const CMSF_Profile_ElemInfo* pElem = MemberOf(message, pPart, &nSameBefore);
    const QString member = pElem ? QStringLiteral("m%1#%2").arg(pElem->m_strLabel).arg(nSameBefore)
                                 : QStringLiteral("r%1").arg(message.nRow);
    return QStringList{message.strSection, message.strPart, member, QString::number(message.nItemType),
                       QString::number(message.nFlags & 0x10000), message.strText}
        .join(QChar(0));
}

}  // namespace

int CTrialProject::Check(const CCommonUtility& service, ST_TRIAL_CHECK_RESULT& result)
{
    result = ST_TRIAL_CHECK_RESULT{};

    CCheckMessageArray after;
    if (!RunRoadCheck(service, *m_pListing, after, result.strNotJudged))
        return result.nResult = TRIAL_NOT_JUDGED;
    const bool bAnyError =
        std::any_of(after.cbegin(), after.cend(), [](const _ST_KVD_CHECK_MESSAGE& m) { return m.IsError(); });
    if (!bAnyError)
        return result.nResult = TRIAL_JUDGED;

    // The project as it stands, listed alike, checked alike.
    CPartsListingProfile asItStands(m_project.m_dwDeviceModelKind);
    CopyProfileHeader(m_project, asItStands);
    for (const CMSF_Profile_SectionInfo* pSource : std::as_const(m_project.m_arrSections)) {
        if (!pSource)
            continue;
        CMSF_Profile_SectionInfo* pSection =
            AddStandIn(asItStands, pSource->m_strLabel, pSource->m_dwSectionType, pSource->m_strComment);
        for (CMSF_Profile_PartInfo* pPart : ChangeableNodesOf(pSource->m_arrParts)) {
            if (pPart)
                pSection->m_arrParts.append(pPart);
        }
    }
    CCheckMessageArray before;
    if (!RunRoadCheck(service, asItStands, before, result.strNotJudged))
        return result.nResult = TRIAL_NOT_JUDGED;
    result.bBeforeChecked = true;

    const CPartsByLabel partsBefore(asItStands, [](const CMSF_Profile_PartInfo*) { return false; });
    QHash<QString, int> held;
    for (const _ST_KVD_CHECK_MESSAGE& message : std::as_const(before)) {
        if (message.IsError())
            ++held[ErrorKey(message, partsBefore.PartOf(message))];
    }
    const CPartsByLabel partsAfter(*m_pListing, [this](const CMSF_Profile_PartInfo* pPart) { return IsWouldBe(pPart); });
    for (const _ST_KVD_CHECK_MESSAGE& message : std::as_const(after)) {
        if (!message.IsError())
            continue;
        CMSF_Profile_PartInfo* pPart = partsAfter.PartOf(message);
        if (auto found = held.find(ErrorKey(message, pPart)); found != held.end() && *found > 0) {
            --*found;
            continue;
        }
        ST_TRIAL_FINDING finding;
        finding.message = message;
        finding.pPart = pPart;
        finding.pElem = MemberOf(message, pPart);
        finding.bWouldBe = IsWouldBe(pPart);
        finding.strNamesGone = NamesGone(finding.pElem);
        result.findings.append(finding);
    }
    return result.nResult = TRIAL_JUDGED;
}
