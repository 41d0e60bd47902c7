#pragma once
// Sections and parts as the tree pane and the commands hold them: by their
// class, not as untyped addresses, and, where a node is held while the
// profile changes (the node clipboard), by the model's serial number, so
// that a later node at a freed node's address is not taken for it.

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
    // The model's serial number of the node; 0 for null.
    quint64 Serial() const;

    bool operator==(const CProfileNodeRef&) const = default;
    friend bool operator==(const CProfileNodeRef& ref, const void* pNode) { return ref.Node() == pNode; }

private:
    CMSF_Profile_SectionInfo* m_pSection = nullptr;
    CMSF_Profile_PartInfo* m_pPart = nullptr;
};

// A node held while the profile changes under it, by its class and the
// serial number the model gave it, never by its address: the node stays the
// held one through renames and moves, and neither a copy of it nor a later
// node at its freed address is ever taken for it.
class CHeldProfileNode
{
public:
    CHeldProfileNode() = default;
    CHeldProfileNode(std::nullptr_t) {}
    // node must be live now.
    CHeldProfileNode(const CProfileNodeRef& node);

    bool IsNull() const { return m_nSerial == 0; }
    // The node when the profile still holds it, wherever it stands and
    // whatever it is called now; null otherwise.
    CProfileNodeRef Find(const CMSF_Profile_ProfileData* pProfile) const;
    // Whether a live node (or null) is the held one.
    bool Is(const CProfileNodeRef& node) const;

    friend bool operator==(const CHeldProfileNode& held, const void* pNode)
    {
        return held.Is(CProfileNodeRef::FromNode(const_cast<void*>(pNode)));
    }

private:
    bool m_bSection = false;
    quint64 m_nSerial = 0;
};

Q_DECLARE_METATYPE(CProfileNodeRef)
