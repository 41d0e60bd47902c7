/*
 * Turns untyped node addresses into references that know their class, and finds a held node again
 * in a changed profile. At most one of a reference's two pointers is set, so the accessors ask for
 * the section first, then the part, and end in a null result. A holder keeps only class and serial
 * number, and Find walks the profile for them.
 */
#include "editor/ProfileNodeRef.h"

CProfileNodeRef CProfileNodeRef::FromNode(void* pNode)
{
    if (!pNode)
        return {};
    switch (GetNodeKind(pNode)) {
    case MSF_KIND_SECTION:
        return static_cast<CMSF_Profile_SectionInfo*>(pNode);
    case MSF_KIND_PART:
        return static_cast<CMSF_Profile_PartInfo*>(pNode);
    default:
        return {};
    }
}

void* CProfileNodeRef::Node() const
{
    return m_pSection ? static_cast<void*>(m_pSection) : static_cast<void*>(m_pPart);
}

CMSF_Profile_SectionInfo* CProfileNodeRef::OwnSection() const
{
    return m_pSection ? m_pSection : m_pPart ? m_pPart->m_pParentSection.Get() : nullptr;
}

QString CProfileNodeRef::Label() const
{
    return m_pSection ? m_pSection->m_strLabel : m_pPart ? m_pPart->m_strLabel : QString();
}

quint64 CProfileNodeRef::Serial() const
{
    return m_pSection ? m_pSection->m_nSerial : m_pPart ? m_pPart->m_nSerial : 0;
}

CHeldProfileNode::CHeldProfileNode(const CProfileNodeRef& node)
    : m_bSection(node.IsSection()),
      m_nSerial(node.Serial())
{
}

bool CHeldProfileNode::Is(const CProfileNodeRef& node) const
{
    // A null reference gives false and 0, just as an empty holder has, so null matches null.
    return node.IsSection() == m_bSection && node.Serial() == m_nSerial;
}

CProfileNodeRef CHeldProfileNode::Find(const CMSF_Profile_ProfileData* pProfile) const
{
    if (IsNull() || !pProfile)
        return {};
    for (CMSF_Profile_SectionInfo* pSection : ChangeableNodesOf(pProfile->m_arrSections)) {
        if (!pSection)
            continue;
        if (m_bSection) {
            if (pSection->m_nSerial == m_nSerial)
                return pSection;
            // A held section is not sought among parts.
            continue;
        }
        for (CMSF_Profile_PartInfo* pPart : pSection->m_arrParts) {
            if (pPart && pPart->m_nSerial == m_nSerial)
                return pPart;
        }
    }
    return {};
}
