#pragma once
// The finds by label of the editor and of the profile model walk a part's
// members or a section's parts and take the first whose label equals a
// text, letter case ignored as QString::compare ignores it. Asked once per
// row, such walks make the editor's opening and OK cost the square of the
// rows; an index built once answers each find alike.

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <algorithm>

inline bool IsAsciiLabel(const QString& label)
{
    return std::all_of(label.cbegin(), label.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

// A text of ASCII characters as a key that ignores their letter case,
// without a lower-case copy.
struct ST_ASCII_FOLDED {
    QString text;

    static char16_t Fold(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c; }
    bool operator==(const ST_ASCII_FOLDED& other) const
    {
        if (text.size() != other.text.size())
            return false;
        for (qsizetype i = 0; i < text.size(); ++i)
            if (Fold(text[i].unicode()) != Fold(other.text[i].unicode()))
                return false;
        return true;
    }
};

inline size_t qHash(const ST_ASCII_FOLDED& key, size_t seed = 0)
{
    // FNV-1a over the folded characters, then mixed with the seed.
    size_t h = 14695981039346656037ull;
    for (QChar c : key.text)
        h = (h ^ ST_ASCII_FOLDED::Fold(c.unicode())) * 1099511628211ull;
    return qHash(h, seed);
}

// The first of the nodes (parts or members, null ones passed over), in
// their order, whose label equals a text with letter case ignored, and
// whether a label is exactly a text. Two labels of ASCII characters alone
// compare equal so exactly when they are equal with A to Z taken as a to z. A label
// with other characters may equal an ASCII text (a Kelvin sign folds to
// "k"), so those labels are compared one by one, and a text with other
// characters is compared with every label. The nodes must keep their
// labels and their order while the index is used; Append adds a node at
// their end, Remove takes one out.
template <class TNode>
class CFirstByLabel
{
public:
    CFirstByLabel() = default;
    explicit CFirstByLabel(const QList<TNode*>& nodes)
    {
        m_nodes.reserve(nodes.size());
        m_next.reserve(nodes.size());
        // Labels are mostly distinct: room for each, made once, spares the
        // index its regrowths.
        m_ascii.reserve(nodes.size());
        for (TNode* pNode : nodes)
            Append(pNode);
    }

    void Append(TNode* pNode)
    {
        const qsizetype i = m_nodes.size();
        m_nodes.append(pNode);
        m_next.append(-1);
        if (!m_at.isEmpty() && pNode)
            m_at.insert(pNode, i);
        if (!pNode)
            return;
        if (!IsAsciiLabel(pNode->m_strLabel)) {
            m_others.append(i);
            return;
        }
        // Each class of labels is a chain through m_next, in order.
        ST_CHAIN& chain = m_ascii[ST_ASCII_FOLDED{pNode->m_strLabel}];
        if (chain.nTail >= 0)
            m_next[chain.nTail] = i;
        // A chain whose nodes were all removed starts again here.
        if (chain.nHead < 0)
            chain.nHead = i;
        chain.nTail = i;
    }

    void Remove(TNode* pNode)
    {
        if (!pNode)
            return;
        if (m_at.isEmpty()) {
            for (qsizetype i = 0; i < m_nodes.size(); ++i)
                if (m_nodes[i])
                    m_at.insert(m_nodes[i], i);
        }
        const qsizetype i = m_at.value(pNode, -1);
        if (i < 0)
            return;
        m_at.remove(pNode);
        m_nodes[i] = nullptr;
    }

    TNode* Find(const QString& label) const
    {
        const auto same = [&label](const TNode* pNode) {
            return pNode && pNode->m_strLabel.compare(label, Qt::CaseInsensitive) == 0;
        };
        if (!IsAsciiLabel(label)) {
            const auto found = std::find_if(m_nodes.cbegin(), m_nodes.cend(), same);
            return found == m_nodes.cend() ? nullptr : *found;
        }
        const qsizetype nFirst = FirstOfChain(label);
        qsizetype nFound = nFirst;
        for (qsizetype i : m_others) {
            if (nFirst >= 0 && i > nFirst)
                break;
            if (same(m_nodes[i])) {
                nFound = i;
                break;
            }
        }
        return nFound < 0 ? nullptr : m_nodes[nFound];
    }

    // A label that is exactly the text: an ASCII text can only be one of
    // its chain, another only a label outside ASCII.
    bool HasExact(const QString& label) const
    {
        if (!IsAsciiLabel(label)) {
            for (qsizetype i : m_others)
                if (m_nodes[i] && m_nodes[i]->m_strLabel == label)
                    return true;
            return false;
        }
        for (qsizetype i = FirstOfChain(label); i >= 0; i = m_next[i])
            if (m_nodes[i] && m_nodes[i]->m_strLabel == label)
                return true;
        return false;
    }

private:
    // The first and last node of a class of ASCII labels.
    struct ST_CHAIN {
        qsizetype nHead = -1;
        qsizetype nTail = -1;
    };

    // The first node left of the text's class; nodes removed from the front
    // of the chain are passed for good. -1 when none is left.
    qsizetype FirstOfChain(const QString& label) const
    {
        const auto chain = m_ascii.find(ST_ASCII_FOLDED{label});
        if (chain == m_ascii.end())
            return -1;
        while (chain->nHead >= 0 && !m_nodes[chain->nHead])
            chain->nHead = m_next[chain->nHead];
        return chain->nHead;
    }

    QList<TNode*> m_nodes;
    // The next node of the same class; -1 at the end.
    QList<qsizetype> m_next;
    mutable QHash<ST_ASCII_FOLDED, ST_CHAIN> m_ascii;
    QList<qsizetype> m_others;
    // Where each node stands, made on the first removal.
    QHash<const TNode*, qsizetype> m_at;
};
