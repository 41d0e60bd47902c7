/*
 * Builds, searches, copies and tears down the upper levels of the profile tree. Adding a child
 * sets its parent link and puts it in the list that its container's destructor deletes. Lookups by
 * label ask the label indexes while these are active and scan the list otherwise. A part stays
 * unbuilt until EnsureElementsLoaded runs the content loader on its kept XML node, so code that
 * needs the elements has to go through that call first.
 */
#include "model/ProfileModel.h"

#include "model/LabelIndex.h"
#include "model/ProfileException.h"
#include "model/XMLContentDeal.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace {

// Used by the Find methods, so "Main" finds "MAIN"; the Remove methods and IndexOfSection compare
// labels exactly instead.
bool SameLabelIgnoringCase(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

quint64 NewProfileNodeSerial()
{
    // Atomic: the profile check runs on a thread of its own.
    static std::atomic<quint64> s_nLastSerial{0};
    // Incremented before it is returned, so the first serial is 1.
    return ++s_nLastSerial;
}

// ---- profile --------------------------------------------------------------

CMSF_Profile_ProfileData::CMSF_Profile_ProfileData(quint32 dwDeviceModelKind)
    : m_dwDeviceModelKind(dwDeviceModelKind)
{
}

CMSF_Profile_ProfileData::~CMSF_Profile_ProfileData()
{
    // Deleting a section deletes its parts, and each part its elements.
    qDeleteAll(m_arrSections);
}

// From here on the profile deletes the section, so a section must not sit in two profiles, or
// twice in one: it would be deleted twice. Null is ignored.
void CMSF_Profile_ProfileData::AddSection(CMSF_Profile_SectionInfo* pSection)
{
    if (!pSection)
        return;
    pSection->m_pParentProfile = this;
    m_arrSections.append(pSection);
}

// Takes out the first section whose label matches exactly; an unknown label changes nothing.
// Nothing is returned, so a caller that has to free the section must fetch its pointer beforehand.
void CMSF_Profile_ProfileData::RemoveSection(const QString& label)
{
    for (qsizetype i = 0; i < m_arrSections.size(); ++i) {
        if (m_arrSections[i] && m_arrSections[i]->m_strLabel == label) {
            m_arrSections.removeAt(i);
            return;
        }
    }
}

CMSF_Profile_SectionInfo* CMSF_Profile_ProfileData::FindSection(const QString& label)
{
    // Without as_const this would call itself without end. The cast gives back only the access the
    // caller already had to this profile.
    return const_cast<CMSF_Profile_SectionInfo*>(std::as_const(*this).FindSection(label));
}

const CMSF_Profile_SectionInfo* CMSF_Profile_ProfileData::FindSection(const QString& label) const
{
    if (CLabelIndexes* pIndexes = ActiveLabelIndexes()) {
        // The 0 stands where sections and parts pass their serial; a profile has none.
        return pIndexes->First(this, 0, ChangeableNodesOf(m_arrSections), label);
    }
    // The first match wins where labels repeat or differ only in case.
    for (auto* pSection : m_arrSections) {
        if (pSection && SameLabelIgnoringCase(pSection->m_strLabel, label))
            return pSection;
    }
    return nullptr;
}

// With sections A, B and C, "C" gives 2 and "c" gives -1, although FindSection would find the
// latter.
int CMSF_Profile_ProfileData::IndexOfSection(const QString& label) const
{
    for (qsizetype i = 0; i < m_arrSections.size(); ++i) {
        if (m_arrSections[i] && m_arrSections[i]->m_strLabel == label)
            return static_cast<int>(i);
    }
    return -1;
}

void CMSF_Profile_ProfileData::GetSections(CMSF_Profile_SectionArray& array)
{
    array = m_arrSections.List();
}

void CMSF_Profile_ProfileData::GetSections(CMSF_Profile_ConstSectionArray& array) const
{
    // A list of changeable pointers does not convert to a list of const ones, so a new list is
    // filled from the range; the sections themselves are not copied.
    array = CMSF_Profile_ConstSectionArray(m_arrSections.begin(), m_arrSections.end());
}

namespace {

// The nodes of the list whose type (read by typeOf) is the type, in order.
template <class TNodes, class TOut, class TypeOf>
void NodesOfType(const TNodes& nodes, quint32 type, QList<TOut*>& out, TypeOf typeOf)
{
    // Emptied first, so nothing of an earlier call remains. For nodes of types 2, 5, 2 and a
    // search for 2, the first and third come out.
    out.clear();
    for (auto* pNode : nodes) {
        if (pNode && typeOf(*pNode) == type)
            out.append(pNode);
    }
}

}  // namespace

void CMSF_Profile_ProfileData::Get(quint32 dwSectionType, CMSF_Profile_SectionArray& rclsSectionInfoArray)
{
    // List() supplies the changeable pointers this array takes; the node list itself, read as
    // const, would hand out const ones.
    NodesOfType(std::as_const(m_arrSections.List()), dwSectionType, rclsSectionInfoArray,
                [](const CMSF_Profile_SectionInfo& section) { return section.m_dwSectionType; });
}

void CMSF_Profile_ProfileData::Get(quint32 dwSectionType, CMSF_Profile_ConstSectionArray& rclsSectionInfoArray) const
{
    NodesOfType(m_arrSections, dwSectionType, rclsSectionInfoArray,
                [](const CMSF_Profile_SectionInfo& section) { return section.m_dwSectionType; });
}

// ---- section --------------------------------------------------------------

CMSF_Profile_SectionInfo::CMSF_Profile_SectionInfo(const CMSF_Profile_SectionInfo& src)
    : m_dwKind(src.m_dwKind),
      m_strLabel(src.m_strLabel),
      m_strComment(src.m_strComment),
      m_dwSectionType(src.m_dwSectionType),
      m_pParentProfile(src.m_pParentProfile),
      m_bExpanded(src.m_bExpanded)
{
    for (auto* pPart : src.m_arrParts) {
        if (!pPart)
            continue;
        // Copying a part builds the source part's elements, so copying a section loads every part
        // in it.
        auto* pCopy = new CMSF_Profile_PartInfo(*pPart);
        // The part's copy constructor took over the source's parent link, which still names the
        // old section.
        pCopy->m_pParentSection = this;
        m_arrParts.append(pCopy);
    }
}

CMSF_Profile_SectionInfo::~CMSF_Profile_SectionInfo()
{
    qDeleteAll(m_arrParts);
}

void CMSF_Profile_SectionInfo::AddPart(CMSF_Profile_PartInfo* pPart)
{
    if (!pPart)
        return;
    pPart->m_pParentSection = this;
    m_arrParts.append(pPart);
}

void CMSF_Profile_SectionInfo::RemovePart(const QString& label)
{
    for (qsizetype i = 0; i < m_arrParts.size(); ++i) {
        if (m_arrParts[i] && m_arrParts[i]->m_strLabel == label) {
            m_arrParts.removeAt(i);
            return;
        }
    }
}

CMSF_Profile_PartInfo* CMSF_Profile_SectionInfo::FindPart(const QString& label)
{
    return const_cast<CMSF_Profile_PartInfo*>(std::as_const(*this).FindPart(label));
}

const CMSF_Profile_PartInfo* CMSF_Profile_SectionInfo::FindPart(const QString& label) const
{
    if (CLabelIndexes* pIndexes = ActiveLabelIndexes()) {
        // The serial goes with the address because a new section can be allocated where a deleted
        // one stood.
        return pIndexes->First(this, m_nSerial, ChangeableNodesOf(m_arrParts), label);
    }
    for (auto* pPart : m_arrParts) {
        if (pPart && SameLabelIgnoringCase(pPart->m_strLabel, label))
            return pPart;
    }
    return nullptr;
}

// Compares pointers, not labels: parts with equal labels are told apart, and a copy of a listed
// part gives -1.
int CMSF_Profile_SectionInfo::IndexOfPart(const CMSF_Profile_PartInfo* pPart) const
{
    const CConstNodeList<CMSF_Profile_PartInfo> parts = Parts();
    const auto found = std::find(parts.begin(), parts.end(), pPart);
    return found == parts.end() ? -1 : static_cast<int>(found - parts.begin());
}

void CMSF_Profile_SectionInfo::GetParts(CMSF_Profile_PartArray& array)
{
    array = m_arrParts.List();
}

void CMSF_Profile_SectionInfo::GetParts(CMSF_Profile_ConstPartArray& array) const
{
    array = CMSF_Profile_ConstPartArray(m_arrParts.begin(), m_arrParts.end());
}

void CMSF_Profile_SectionInfo::Get(quint32 dwPartType, CMSF_Profile_PartArray& rclsPartInfoArray)
{
    NodesOfType(std::as_const(m_arrParts.List()), dwPartType, rclsPartInfoArray,
                [](const CMSF_Profile_PartInfo& part) { return part.m_dwPartType; });
}

void CMSF_Profile_SectionInfo::Get(quint32 dwPartType, CMSF_Profile_ConstPartArray& rclsPartInfoArray) const
{
    NodesOfType(m_arrParts, dwPartType, rclsPartInfoArray,
                [](const CMSF_Profile_PartInfo& part) { return part.m_dwPartType; });
}

// ---- part -----------------------------------------------------------------

namespace {
// A direct call in every deliverable's copy of the library; tests may swap it.
CMSF_Profile_PartInfo::ContentLoader g_pfnContentLoader = &LoadPartContent;
}

// The pointer is never left null, so EnsureElementsLoaded calls it unchecked. The change applies
// to every part built afterwards by this copy of the library, not to one part.
void CMSF_Profile_PartInfo::SetContentLoader(ContentLoader loader)
{
    g_pfnContentLoader = loader ? loader : &LoadPartContent;
}

CMSF_Profile_PartInfo::CMSF_Profile_PartInfo(const CMSF_Profile_PartInfo& src)
    : m_dwKind(src.m_dwKind),
      m_strLabel(src.m_strLabel),
      m_strComment(src.m_strComment),
      m_dwPartType(src.m_dwPartType),
      m_pParentSection(src.m_pParentSection),
      m_strLabel2(src.m_strLabel2),
      m_dwConditionNumber(src.m_dwConditionNumber),
      m_dwResultNumber(src.m_dwResultNumber)
{
    // The source's elements are built first; the copy takes whatever the
    // source then holds and shares its kept node (if any is still held).
    const CMSF_Profile_PartInfo& source = src;
    // If the source's build fails here, the copy gets no elements.
    if (source.EnsureElementsLoaded()) {
        for (auto* pElem : source.m_arrElems) {
            if (!pElem)
                continue;
            auto* pCopy = new CMSF_Profile_ElemInfo(*pElem);
            pCopy->m_pParentPart = this;
            m_arrElems.append(pCopy);
        }
    }
    // The source is marked loaded by now, even after a failed build, so the copy will not start a
    // build of its own.
    m_dwLoaded = source.m_dwLoaded;
    m_pKeptNode = source.m_pKeptNode;
}

CMSF_Profile_PartInfo::~CMSF_Profile_PartInfo()
{
    DeleteElems();
}

// Clears the list too, because a part lives on after a failed build: pointers left behind would be
// read by lookups and deleted again by the destructor.
void CMSF_Profile_PartInfo::DeleteElems()
{
    qDeleteAll(m_arrElems);
    m_arrElems.clear();
}

// Returns 0 only from the call whose build threw. The flag stays set, so later calls return 1 with
// an empty list and the XML is not tried again. A part without a kept node counts as loaded at
// once.
int CMSF_Profile_PartInfo::EnsureElementsLoaded()
{
    if (m_dwLoaded)
        return 1;
    // Set first: elements added while building must not start another build.
    m_dwLoaded = 1;
    try {
        if (m_pKeptNode) {
            // A part outside a section, or in a section outside a profile, is still built; the
            // loader then gets a null profile.
            CMSF_Profile_ProfileData* pProfile =
                m_pParentSection ? m_pParentSection->m_pParentProfile : nullptr;
            g_pfnContentLoader(*m_pKeptNode, this, pProfile);
        }
        // The node keeps its whole document alive, so it is let go as soon as the elements exist.
        m_pKeptNode.reset();
        return 1;
    } catch (...) {
        // A failed build leaves the part loaded and empty.
        m_pKeptNode.reset();
        // If the third of five elements throws, the two already added go as well, so no half-built
        // part remains.
        DeleteElems();
        return 0;
    }
}

int CMSF_Profile_PartInfo::EnsureElementsLoaded() const
{
    // The members are the part's kept node read once (see the declaration):
    // every part is made changeable, so building them for a const holder is
    // the build any holder would make.
    return const_cast<CMSF_Profile_PartInfo*>(this)->EnsureElementsLoaded();
}

int CMSF_Profile_PartInfo::GetElemCount()
{
    if (!EnsureElementsLoaded())
        return 0;
    return static_cast<int>(m_arrElems.size());
}

void CMSF_Profile_PartInfo::AddElem(CMSF_Profile_ElemInfo* pElem)
{
    // Loads the kept content first, so that a new element lands behind those from the file. During
    // a build this returns at once.
    EnsureElementsLoaded();
    if (!pElem)
        return;
    // Must precede ArrangeItems, which takes the column order from the parent part.
    pElem->m_pParentPart = this;
    // Built before it had a part: its items take their columns' order now.
    pElem->ArrangeItems();
    m_arrElems.append(pElem);
}

void CMSF_Profile_PartInfo::GetElems(CMSF_Profile_ElemArray& array)
{
    // On a failed build the caller's array keeps what it held before.
    if (!EnsureElementsLoaded())
        return;
    array = m_arrElems;
}

CMSF_Profile_ElemInfo* CMSF_Profile_PartInfo::FindElem(const QString& label)
{
    // The const overload builds nothing, so the elements have to be loaded before the search is
    // passed on.
    if (!EnsureElementsLoaded())
        return nullptr;
    return const_cast<CMSF_Profile_ElemInfo*>(std::as_const(*this).FindElem(label));
}

const CMSF_Profile_ElemInfo* CMSF_Profile_PartInfo::FindElem(const QString& label) const
{
    if (CLabelIndexes* pIndexes = ActiveLabelIndexes()) {
        return pIndexes->First(this, m_nSerial, ChangeableNodesOf(m_arrElems), label);
    }
    for (auto* pElem : m_arrElems) {
        if (pElem && SameLabelIgnoringCase(pElem->m_strLabel, label))
            return pElem;
    }
    return nullptr;
}

void CollectCodeItems(CMSF_Profile_PartInfo* pPart, CMSF_Profile_ItemArray& array)
{
    // A null part or a failed build leaves the array untouched, not emptied.
    if (!pPart || !pPart->EnsureElementsLoaded())
        return;
    array.clear();
    for (auto* pElem : pPart->m_arrElems) {
        if (!pElem)
            continue;
        // Elements without a CODE item are skipped, so positions in the array need not match row
        // positions.
        if (auto* pCode = pElem->FindItem(ITEMTYPE_CODE, 0))
            array.append(pCode);
    }
}
