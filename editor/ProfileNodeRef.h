#pragma once
// Sections and parts as the tree pane and the commands hold them: by their
// class, not as untyped addresses, and, where a node is held while the
// profile changes (the node clipboard, the tree's items), with the path it
// had, so that a later node at a freed node's address is not taken for it.

#include "model/ProfileModel.h"

#include <QMetaType>
#include <QString>

#include <cstddef>

class CProfileNodeRef
{
public:
    CProfileNodeRef() = default;
    CProfileNodeRef(std::nullptr_t) {}
    CProfileNodeRef(CMSF_Profile_SectionInfo* pSection) : m_pSection(pSection) {}
    CProfileNodeRef(CMSF_Profile_PartInfo* pPart) : m_pPart(pPart) {}
    // A node of unknown class, told by its kind tag; null for any other kind.
    static CProfileNodeRef FromNode(void* pNode);

    bool IsNull() const { return !m_pSection && !m_pPart; }
    explicit operator bool() const { return !IsNull(); }
    bool IsSection() const { return m_pSection != nullptr; }
    bool IsPart() const { return m_pPart != nullptr; }
    CMSF_Profile_SectionInfo* Section() const { return m_pSection; }
    CMSF_Profile_PartInfo* Part() const { return m_pPart; }
    // The node for the calls that take a node of either class.
    void* Node() const;
    // The section itself, or the part's section.
    CMSF_Profile_SectionInfo* OwnSection() const;
    QString Label() const;

    bool operator==(const CProfileNodeRef&) const = default;
    friend bool operator==(const CProfileNodeRef& ref, const void* pNode) { return ref.Node() == pNode; }

private:
    CMSF_Profile_SectionInfo* m_pSection = nullptr;
    CMSF_Profile_PartInfo* m_pPart = nullptr;
};

// A node held while the profile changes under it. Its address is never
// read again until the live profile shows a node of its class there, and
// that node counts as the held one only while its section's and its own
// labels are those it had when it was taken.
class CHeldProfileNode
{
public:
    CHeldProfileNode() = default;
    CHeldProfileNode(std::nullptr_t) {}
    // node must be live now.
    CHeldProfileNode(const CProfileNodeRef& node);

    bool IsNull() const { return m_node.IsNull(); }
    // The node as it was taken; it may have gone since.
    const CProfileNodeRef& Taken() const { return m_node; }
    // The node when it is still in the profile under its path; null otherwise.
    CProfileNodeRef Find(const CMSF_Profile_ProfileData* pProfile) const;

    friend bool operator==(const CHeldProfileNode& held, const void* pNode) { return held.m_node == pNode; }

private:
    CProfileNodeRef m_node;
    QString m_strSectionLabel;
    QString m_strPartLabel;
};

Q_DECLARE_METATYPE(CProfileNodeRef)
