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
    return m_pSection ? m_pSection : m_pPart ? m_pPart->m_pParentSection : nullptr;
}

QString CProfileNodeRef::Label() const
{
    return m_pSection ? m_pSection->m_strLabel : m_pPart ? m_pPart->m_strLabel : QString();
}

CHeldProfileNode::CHeldProfileNode(const CProfileNodeRef& node)
    : m_node(node)
{
    if (const CMSF_Profile_SectionInfo* pSection = node.OwnSection())
        m_strSectionLabel = pSection->m_strLabel;
    if (node.IsPart())
        m_strPartLabel = node.Part()->m_strLabel;
}

CProfileNodeRef CHeldProfileNode::Find(const CMSF_Profile_ProfileData* pProfile) const
{
    if (m_node.IsNull() || !pProfile)
        return {};
    for (CMSF_Profile_SectionInfo* pSection : pProfile->m_arrSections) {
        if (!pSection)
            continue;
        if (m_node.IsSection()) {
            if (pSection == m_node.Section())
                return pSection->m_strLabel == m_strSectionLabel ? m_node : CProfileNodeRef();
            continue;
        }
        for (CMSF_Profile_PartInfo* pPart : pSection->m_arrParts) {
            if (pPart == m_node.Part()) {
                const bool bSamePath = pSection->m_strLabel == m_strSectionLabel && pPart->m_strLabel == m_strPartLabel;
                return bSamePath ? m_node : CProfileNodeRef();
            }
        }
    }
    return {};
}
