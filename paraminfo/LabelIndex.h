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

// The first of the nodes (parts or members, null ones passed over), in
// their order, whose label equals a text with letter case ignored, and
// whether a label is exactly a text. Two labels of ASCII characters alone
// compare equal so exactly when their lower-case forms are equal. A label
// with other characters may equal an ASCII text (a Kelvin sign folds to
// "k"), so those labels are compared one by one, and a text with other
// characters is compared with every label. The nodes must keep their
// labels and their order while the index is used; Append adds a node at
// their end.
template <class TNode>
class CFirstByLabel
{
public:
    CFirstByLabel() = default;
    explicit CFirstByLabel(const QList<TNode*>& nodes)
    {
        for (TNode* pNode : nodes)
            Append(pNode);
    }

    void Append(TNode* pNode)
    {
        const qsizetype i = m_nodes.size();
        m_nodes.append(pNode);
        if (!pNode)
            return;
        m_exact.insert(pNode->m_strLabel);
        if (!IsAsciiLabel(pNode->m_strLabel)) {
            m_others.append(i);
            return;
        }
        const QString key = pNode->m_strLabel.toLower();
        if (!m_ascii.contains(key))
            m_ascii.insert(key, i);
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
        qsizetype nFirst = m_ascii.value(label.toLower(), -1);
        for (qsizetype i : m_others) {
            if (nFirst >= 0 && i > nFirst)
                break;
            if (same(m_nodes[i])) {
                nFirst = i;
                break;
            }
        }
        return nFirst < 0 ? nullptr : m_nodes[nFirst];
    }

    // A label that is exactly the text.
    bool HasExact(const QString& label) const { return m_exact.contains(label); }

private:
    QList<TNode*> m_nodes;
    QHash<QString, qsizetype> m_ascii;
    QList<qsizetype> m_others;
    QSet<QString> m_exact;
};
