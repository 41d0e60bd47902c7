#pragma once
// Label lookups by index for the length of a run that does not edit the
// profile (a check, an export). Outside such a run every find searches its
// list, as an edit may change any label at any time; inside it, the finds of
// the model (FindSection, FindPart, FindElem and their profile-file forms,
// model/KeptContent.h) answer from a hash of each list's labels, built the
// first time the list is asked, so that a rule which finds one member per
// member stays linear in the members. The references resolved during the
// run are kept as well (ResolvedKey, model/ReferenceResolution.h): the rules
// follow the same reference texts many times over.
//
// A scope is opened only around a run that edits nothing: the indexes are
// made for that run and dropped with it, so an edit outside finds every
// list searched again. The index is the thread's own: another thread, and
// a run on another thread, search as before. Each copy of this library
// (the program's and every plug-in's) has its own, so each opens its scope
// where its run starts. As a safeguard, a list that gained or lost nodes
// at either end or in number since its index was made, or whose found
// node no longer bears the label, is indexed again; a node put in the
// middle of a list in place of another, or renamed to a label no index
// holds it under, is not seen until the scope ends.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>

#include <cstddef>
#include <deque>
#include <limits>

// While one lives, this thread's label finds use indexes. Scopes nest: an
// inner one shares the outer's indexes.
class CProfileLookupScope
{
public:
    CProfileLookupScope();
    ~CProfileLookupScope();
    CProfileLookupScope(const CProfileLookupScope&) = delete;
    CProfileLookupScope& operator=(const CProfileLookupScope&) = delete;

private:
    bool m_bOutermost = false;
};

// A label as the finds compare it: ignoring case, code point by code
// point simply case folded (QString::compare with Qt::CaseInsensitive). The
// hash folds the same way, so labels equal ignoring case hash alike, and
// nothing is copied to look one up.
struct ST_CASELESS_LABEL {
    QString strLabel;
    bool operator==(const ST_CASELESS_LABEL& other) const;
};
size_t qHash(const ST_CASELESS_LABEL& key, size_t seed = 0) noexcept;

class CLabelIndexes
{
public:
    // The positions in `nodes` (the list of the node `pOwner`, whose serial
    // is nSerial, 0 where it has none) of the nodes whose label equals
    // `label` ignoring case, in list order.
    template <class TNode>
    const QList<qsizetype>& Positions(const void* pOwner, quint64 nSerial, const QList<TNode*>& nodes,
                                      const QString& label)
    {
        const ST_CASELESS_LABEL key{label};
        ++m_nAnswered;
        for (int attempt = 0; attempt < 2; ++attempt) {
            const ST_INDEX& index = Index(pOwner, nSerial, nodes, attempt > 0);
            const auto found = index.positions.constFind(key);
            if (found == index.positions.cend())
                return m_none;
            // A node renamed since the index was built: build it again.
            bool bStill = true;
            for (const qsizetype i : *found)
                bStill = bStill && nodes[i] && ST_CASELESS_LABEL{nodes[i]->m_strLabel} == key;
            if (bStill)
                return *found;
        }
        return m_none;
    }

    // Whether no two nodes of the list bear one label, ignoring case, as
    // the list's index has them.
    template <class TNode>
    bool LabelsUnique(const void* pOwner, quint64 nSerial, const QList<TNode*>& nodes)
    {
        return Index(pOwner, nSerial, nodes, false).bUnique;
    }

    // Answers kept on the node they were asked of, for the rest of the run:
    // the node holds its slot (from 1; 0 for none). A slot answers only the
    // node it was kept for, so a node made later at a freed node's address
    // (which starts without a slot) or one holding another run's slot asks
    // again.
    bool NodeAnswer(const void* pNode, quint32 nSlot, void*& pAnswer) const
    {
        if (nSlot == 0 || nSlot > m_nodeAnswers.size())
            return false;
        const ST_NODE_ANSWER& kept = m_nodeAnswers[nSlot - 1];
        if (kept.pNode != pNode)
            return false;
        pAnswer = kept.pAnswer;
        return true;
    }
    // The slot the node is to hold; 0 (none) once slots run out.
    quint32 KeepNodeAnswer(const void* pNode, void* pAnswer)
    {
        if (m_nodeAnswers.size() >= std::size_t(std::numeric_limits<quint32>::max()))
            return 0;
        m_nodeAnswers.push_back({pNode, pAnswer});
        return quint32(m_nodeAnswers.size());
    }

    // References resolved during the run: what a reference text, read in a
    // part, named. A reference of one or two steps is read from its own
    // part or section, so the part is part of the key; its serial keeps a
    // part made later at a freed part's address from taking its answers.
    // Nodes are neither made nor freed between a resolution and its reuse,
    // as nothing edits the profile while the scope lives.
    struct ST_RESOLVED_KEY {
        const void* pPart = nullptr;
        quint64 nSerial = 0;
        quint32 nWhat = 0;  // what was resolved: a caller's own code
        QString strText;
        bool operator==(const ST_RESOLVED_KEY& other) const
        {
            return pPart == other.pPart && nSerial == other.nSerial && nWhat == other.nWhat
                && strText == other.strText;
        }
    };
    // Most resolutions name one node: it is kept without an allocation.
    using CResolvedNodes = QVarLengthArray<void*, 1>;
    const CResolvedNodes* Resolved(const ST_RESOLVED_KEY& key) const
    {
        const auto found = m_resolved.constFind(key);
        if (found == m_resolved.cend())
            return nullptr;
        ++m_nResolvedAgain;
        return &*found;
    }
    void KeepResolved(const ST_RESOLVED_KEY& key, CResolvedNodes nodes) { m_resolved.insert(key, std::move(nodes)); }
    quint64 ResolvedAgain() const { return m_nResolvedAgain; }
    // Texts made during the run from what a key names, kept for the run.
    const QStringList* Texts(const ST_RESOLVED_KEY& key) const
    {
        const auto found = m_texts.constFind(key);
        return found == m_texts.cend() ? nullptr : &*found;
    }
    const QStringList& KeepTexts(const ST_RESOLVED_KEY& key, QStringList texts)
    {
        return *m_texts.insert(key, std::move(texts));
    }

    // The finds answered, and the labels hashed to make the indexes: what
    // the finds of a run cost, whatever the machine.
    quint64 FindsAnswered() const { return m_nAnswered; }
    quint64 LabelsIndexed() const { return m_nIndexed; }

private:
    struct ST_INDEX {
        quint64 nSerial = 0;
        const void* pData = nullptr;
        qsizetype nSize = -1;
        const void* pFirst = nullptr;
        const void* pLast = nullptr;
        QHash<ST_CASELESS_LABEL, QList<qsizetype>> positions;
        bool bUnique = true;  // no label held by two nodes
    };
    struct ST_NODE_ANSWER {
        const void* pNode;
        void* pAnswer;
    };

    // The list's index, made again when the list changed or bAgain is set.
    template <class TNode>
    const ST_INDEX& Index(const void* pOwner, quint64 nSerial, const QList<TNode*>& nodes, bool bAgain)
    {
        ST_INDEX& index = m_indexes[pOwner];
        const void* pFirst = nodes.isEmpty() ? nullptr : nodes.first();
        const void* pLast = nodes.isEmpty() ? nullptr : nodes.last();
        if (bAgain || index.nSerial != nSerial || index.pData != nodes.constData() || index.nSize != nodes.size()
            || index.pFirst != pFirst || index.pLast != pLast) {
            index.nSerial = nSerial;
            index.pData = nodes.constData();
            index.nSize = nodes.size();
            index.pFirst = pFirst;
            index.pLast = pLast;
            index.positions.clear();
            index.positions.reserve(nodes.size());
            m_nIndexed += quint64(nodes.size());
            qsizetype nIndexed = 0;
            for (qsizetype i = 0; i < nodes.size(); ++i) {
                if (nodes[i]) {
                    index.positions[ST_CASELESS_LABEL{nodes[i]->m_strLabel}].append(i);
                    ++nIndexed;
                }
            }
            index.bUnique = index.positions.size() == nIndexed;
        }
        return index;
    }

    friend size_t qHash(const ST_RESOLVED_KEY& key, size_t seed) noexcept
    {
        return qHashMulti(seed, key.pPart, key.nSerial, key.nWhat, key.strText);
    }
    QHash<const void*, ST_INDEX> m_indexes;
    QHash<ST_RESOLVED_KEY, CResolvedNodes> m_resolved;
    QHash<ST_RESOLVED_KEY, QStringList> m_texts;
    // A deque: a check keeps an answer for every member a "*" expands to,
    // over and over, and the answers kept stay where they are as it grows.
    std::deque<ST_NODE_ANSWER> m_nodeAnswers;
    mutable quint64 m_nResolvedAgain = 0;
    const QList<qsizetype> m_none{};  // what a label no list holds finds
    quint64 m_nAnswered = 0;
    quint64 m_nIndexed = 0;
};

// This thread's indexes while a lookup scope lives, else null.
CLabelIndexes* ActiveLabelIndexes();
