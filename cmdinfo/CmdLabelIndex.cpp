#include "cmdinfo/CmdLabelIndex.h"

#include "model/KeptContent.h"

QString FoldLabel(const QString& label)
{
    // Labels are mostly ASCII, which folds to its small letters; the full
    // folding costs many times more. A label that has no capital letter is
    // its own folding and is shared, not copied.
    const qsizetype n = label.size();
    const QChar* const pText = label.constData();
    qsizetype first = 0;
    for (; first < n; ++first) {
        const char16_t u = pText[first].unicode();
        if (u >= 0x80)
            return label.toCaseFolded();
        if (u >= u'A' && u <= u'Z')
            break;
    }
    if (first == n)
        return label;
    QString folded = label;
    QChar* const pFolded = folded.data();
    for (qsizetype i = first; i < n; ++i) {
        const char16_t u = pFolded[i].unicode();
        if (u >= 0x80)
            return label.toCaseFolded();
        if (u >= u'A' && u <= u'Z')
            pFolded[i] = QChar(char16_t(u + (u'a' - u'A')));
    }
    return folded;
}

bool operator==(const ST_FOLDED_LABEL& a, const ST_FOLDED_LABEL& b)
{
    return a.text.compare(b.text, Qt::CaseInsensitive) == 0;
}

namespace {

constexpr size_t kFnvBasis = 0xcbf29ce484222325ull;
constexpr size_t kFnvPrime = 0x100000001b3ull;

ST_FOLDED_LABEL Key(const QString& label)
{
    return {label};
}

}  // namespace

size_t qHash(const ST_FOLDED_LABEL& key, size_t seed)
{
    // The hash of the folded label, whatever its letters: two labels the
    // compare takes for one must hash alike, a Kelvin sign like a "k". ASCII
    // folds letter by letter, as the full folding does; a label with any
    // other letter is folded whole and hashed from its start.
    size_t hash = seed ^ kFnvBasis;
    for (const QChar c : key.text) {
        char16_t u = c.unicode();
        if (u >= 0x80) {
            hash = seed ^ kFnvBasis;
            for (const QChar f : key.text.toCaseFolded())
                hash = (hash ^ f.unicode()) * kFnvPrime;
            return hash;
        }
        if (u >= u'A' && u <= u'Z')
            u = char16_t(u + (u'a' - u'A'));
        hash = (hash ^ u) * kFnvPrime;
    }
    return hash;
}

CCmdLabelIndex::ST_SECTION_INDEX& CCmdLabelIndex::SectionIndex(const CMSF_Profile_SectionInfo* pSection)
{
    ST_SECTION_INDEX& index = m_sections[pSection];
    if (index.nParts == pSection->m_arrParts.size())
        return index;
    index.parts.clear();
    index.nParts = pSection->m_arrParts.size();
    m_nLooked += quint64(index.nParts);
    if (!IsInProjectFile(*pSection))
        return index;
    for (CMSF_Profile_PartInfo* pPart : pSection->m_arrParts) {
        if (pPart && IsInProjectFile(*pPart))
            index.parts[Key(pPart->m_strLabel)].append(pPart);
    }
    return index;
}

CCmdLabelIndex::ST_PART_INDEX* CCmdLabelIndex::PartIndex(CMSF_Profile_PartInfo* pPart)
{
    if (!pPart || !pPart->EnsureElementsLoaded())
        return nullptr;
    ST_PART_INDEX& index = m_parts[pPart];
    if (index.nMembers == pPart->m_arrElems.size())
        return &index;
    index.first.clear();
    index.shared.clear();
    index.nMembers = pPart->m_arrElems.size();
    m_nLooked += quint64(index.nMembers);
    index.first.reserve(index.nMembers);
    for (CMSF_Profile_ElemInfo* pElement : std::as_const(pPart->m_arrElems)) {
        if (!pElement)
            continue;
        ST_FOLDED_LABEL key = Key(pElement->m_strLabel);
        if (index.first.contains(key))
            index.shared.insert(key);
        else
            index.first.insert(std::move(key), pElement);
    }
    return &index;
}

QList<CMSF_Profile_PartInfo*> CCmdLabelIndex::KeptPartsOfLabel(const CMSF_Profile_SectionInfo* pSection,
                                                               const QString& label)
{
    if (!pSection)
        return {};
    if (m_nScopes == 0) {
        m_nLooked += quint64(pSection->m_arrParts.size());
        return FindProjectFilePartsOfLabel(pSection, label);
    }
    ++m_nLooked;
    return SectionIndex(pSection).parts.value(Key(label));
}

CMSF_Profile_PartInfo* CCmdLabelIndex::KeptPart(const CMSF_Profile_SectionInfo* pSection, const QString& label,
                                                quint32 dwPartType)
{
    if (!pSection)
        return nullptr;
    if (m_nScopes == 0) {
        m_nLooked += quint64(pSection->m_arrParts.size());
        return FindProjectFilePart(pSection, label, dwPartType);
    }
    ++m_nLooked;
    const ST_SECTION_INDEX& index = SectionIndex(pSection);
    const auto found = index.parts.constFind(Key(label));
    if (found == index.parts.cend())
        return nullptr;
    for (CMSF_Profile_PartInfo* pPart : found.value()) {
        if (pPart->m_dwPartType == dwPartType)
            return pPart;
    }
    return nullptr;
}

CMSF_Profile_ElemInfo* CCmdLabelIndex::Member(CMSF_Profile_PartInfo* pPart, const QString& label)
{
    if (m_nScopes == 0) {
        if (!pPart || !pPart->EnsureElementsLoaded())
            return nullptr;
        for (CMSF_Profile_ElemInfo* pElement : std::as_const(pPart->m_arrElems)) {
            ++m_nLooked;
            if (pElement && pElement->m_strLabel.compare(label, Qt::CaseInsensitive) == 0)
                return pElement;
        }
        return nullptr;
    }
    ++m_nLooked;
    const ST_PART_INDEX* pIndex = PartIndex(pPart);
    return pIndex ? pIndex->first.value(Key(label)) : nullptr;
}

QList<CMSF_Profile_ElemInfo*> CCmdLabelIndex::MembersOfLabel(CMSF_Profile_PartInfo* pPart, const QString& label)
{
    if (m_nScopes == 0) {
        QList<CMSF_Profile_ElemInfo*> members;
        if (pPart && pPart->EnsureElementsLoaded()) {
            m_nLooked += quint64(pPart->m_arrElems.size());
            for (CMSF_Profile_ElemInfo* pElement : std::as_const(pPart->m_arrElems)) {
                if (pElement && pElement->m_strLabel.compare(label, Qt::CaseInsensitive) == 0)
                    members.append(pElement);
            }
        }
        return members;
    }
    ++m_nLooked;
    const ST_PART_INDEX* pIndex = PartIndex(pPart);
    if (!pIndex)
        return {};
    const ST_FOLDED_LABEL key = Key(label);
    if (!pIndex->shared.contains(key)) {
        CMSF_Profile_ElemInfo* pFirst = pIndex->first.value(key);
        return pFirst ? QList<CMSF_Profile_ElemInfo*>{pFirst} : QList<CMSF_Profile_ElemInfo*>();
    }
    QList<CMSF_Profile_ElemInfo*> members;
    m_nLooked += quint64(pPart->m_arrElems.size());
    for (CMSF_Profile_ElemInfo* pElement : std::as_const(pPart->m_arrElems)) {
        if (pElement && Key(pElement->m_strLabel) == key)
            members.append(pElement);
    }
    return members;
}

void CCmdLabelIndex::NotePartAdded(const CMSF_Profile_SectionInfo* pSection, CMSF_Profile_PartInfo* pPart)
{
    const auto found = m_sections.find(pSection);
    if (found == m_sections.end() || !pPart)
        return;
    ST_SECTION_INDEX& index = found.value();
    // Only a part put at the end keeps the lists in section order.
    if (index.nParts + 1 != pSection->m_arrParts.size() || pSection->m_arrParts.constLast() != pPart) {
        m_sections.erase(found);
        return;
    }
    ++index.nParts;
    if (IsInProjectFile(*pSection) && IsInProjectFile(*pPart))
        index.parts[Key(pPart->m_strLabel)].append(pPart);
}

void CCmdLabelIndex::NotePartRemoved(const CMSF_Profile_SectionInfo* pSection, const CMSF_Profile_PartInfo* pPart)
{
    const auto found = m_sections.find(pSection);
    m_parts.remove(pPart);
    if (found == m_sections.end() || !pPart)
        return;
    ST_SECTION_INDEX& index = found.value();
    if (index.nParts - 1 != pSection->m_arrParts.size()) {
        m_sections.erase(found);
        return;
    }
    --index.nParts;
    const auto parts = index.parts.find(Key(pPart->m_strLabel));
    if (parts != index.parts.end())
        parts.value().removeOne(const_cast<CMSF_Profile_PartInfo*>(pPart));
}

void CCmdLabelIndex::NoteMemberAppended(const CMSF_Profile_PartInfo* pPart, CMSF_Profile_ElemInfo* pElement)
{
    const auto found = m_parts.find(pPart);
    if (found == m_parts.end() || !pElement)
        return;
    ST_PART_INDEX& index = found.value();
    if (index.nMembers + 1 != pPart->m_arrElems.size() || pPart->m_arrElems.constLast() != pElement) {
        m_parts.erase(found);
        return;
    }
    ++index.nMembers;
    ST_FOLDED_LABEL key = Key(pElement->m_strLabel);
    if (index.first.contains(key))
        index.shared.insert(key);
    else
        index.first.insert(std::move(key), pElement);
}

void CCmdLabelIndex::NoteMemberRemoved(const CMSF_Profile_PartInfo* pPart, const CMSF_Profile_ElemInfo* pElement)
{
    const auto found = m_parts.find(pPart);
    if (found == m_parts.end() || !pElement)
        return;
    ST_PART_INDEX& index = found.value();
    if (index.nMembers - 1 != pPart->m_arrElems.size()) {
        m_parts.erase(found);
        return;
    }
    --index.nMembers;
    const ST_FOLDED_LABEL key = Key(pElement->m_strLabel);
    const auto first = index.first.find(key);
    if (first == index.first.end() || first.value() != pElement)
        return;
    if (!index.shared.contains(key)) {
        index.first.erase(first);
        return;
    }
    // The next member of the label, if one is left, comes first now.
    int nLeft = 0;
    CMSF_Profile_ElemInfo* pNext = nullptr;
    m_nLooked += quint64(pPart->m_arrElems.size());
    for (CMSF_Profile_ElemInfo* pOther : std::as_const(pPart->m_arrElems)) {
        if (pOther && pOther != pElement && Key(pOther->m_strLabel) == key && nLeft++ == 0)
            pNext = pOther;
    }
    if (pNext)
        first.value() = pNext;
    else
        index.first.erase(first);
    if (nLeft < 2)
        index.shared.remove(key);
}

void CCmdLabelIndex::Clear()
{
    m_sections.clear();
    m_parts.clear();
}
