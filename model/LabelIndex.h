#pragma once
// Finding nodes by label. Every find of the model and of the editors (a
// section of a profile, a part of a section, a member of a part) takes the
// first node of the list whose label equals a text with letter case
// ignored as QString::compare ignores it (Qt::CaseInsensitive: code point by
// code point, simply case folded), null places passed over. CLabelIndex is
// the one index of a list's labels that answers such finds without a walk;
// every user (the finds of a lookup scope below, the parameter editor, the
// command-information editor) asks it.
//
// A lookup scope: label lookups by index for the length of a run that does
// not edit the profile (a check, an export). Outside such a run every find
// of the model searches its list, as an edit may change any label at any
// time; inside it, the finds of the model (FindSection, FindPart, FindElem
// and their profile-file forms, model/KeptContent.h) answer from an index of
// each list, made the first time the list is asked, so that a rule which
// finds one member per member stays linear in the members. What the run
// resolves is kept there as well (ResolvedKey, model/ReferenceResolution.h;
// the element an item's reference names): the rules follow the same
// references many times over. All of it lives in the scope and goes with
// it; nothing of it is kept in a node.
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

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

// A label as the finds compare it: ignoring case, code point by code
// point simply case folded (QString::compare with Qt::CaseInsensitive). The
// hash folds the same way, so labels equal ignoring case hash alike, and
// nothing is copied to look one up.
struct ST_CASELESS_LABEL {
    QString strLabel;
    bool operator==(const ST_CASELESS_LABEL& other) const { return Same(strLabel, other.strLabel); }
    // The compare, of two labels as they are.
    static bool Same(const QString& a, const QString& b);
};
size_t qHash(const ST_CASELESS_LABEL& key, size_t seed = 0) noexcept;
// The hash of a label as the finds compare it (qHash of ST_CASELESS_LABEL),
// without a key made for it.
size_t HashCaselessLabel(const QString& label, size_t seed = 0) noexcept;

// The label folded as the finds fold it: two labels are equal ignoring case
// exactly when their foldings are equal, for a key of one's own (an ASCII
// label without capitals is its own folding, shared, not copied).
QString FoldLabel(const QString& label);

// The nodes of one list by label (TNode has a QString m_strLabel): the first
// of a label, each of a label in list order, whether a label is held
// exactly, and whether no two nodes share a label, each without a walk of
// the list. Null nodes are passed over. The nodes must keep their labels
// while the index is used (a node renamed is still found under its old
// label); Append adds a node at the end of the list, Remove takes one out.
// Positions are the places of the list the index was made of, appended
// nodes after them.
template <class TNode>
class CLabelIndex
{
public:
    CLabelIndex() = default;
    // With room for at least `room` nodes in all: a list about to be
    // filled again (a part whose members a write takes out and puts back)
    // is indexed without the regrowths of its filling.
    explicit CLabelIndex(const QList<TNode*>& nodes, qsizetype room = 0)
    {
        const qsizetype n = std::max(nodes.size(), room);
        m_nodes.reserve(n);
        m_next.reserve(n);
        // Labels are mostly distinct: room for each, made once, spares the
        // index its regrowths.
        m_chains.reserve(n);
        Rehash(SlotsFor(n));
        for (TNode* pNode : nodes)
            Append(pNode);
    }

    void Append(TNode* pNode)
    {
        const qsizetype i = m_nodes.size();
        m_nodes.append(pNode);
        m_next.append(-1);
        if (!pNode)
            return;
        if (!m_at.isEmpty())
            m_at.insert(pNode, i);
        ++m_nIndexed;
        // Each label's nodes are a chain through m_next, in order.
        const QString& label = pNode->m_strLabel;
        const size_t hash = HashCaselessLabel(label);
        if (m_slots.isEmpty())
            Rehash(SlotsFor(1));
        qsizetype slot = SlotOf(label, hash);
        if (m_slots.at(slot) < 0) {
            if ((m_chains.size() + 1) * 4 > m_slots.size() * 3) {
                Rehash(SlotsFor(m_chains.size() + 1));
                slot = SlotOf(label, hash);
            }
            m_slots[slot] = qint32(m_chains.size());
            m_chains.append(ST_CHAIN{label, hash, i, i});
            ++m_nLabels;
            return;
        }
        ST_CHAIN& chain = m_chains[m_slots.at(slot)];
        m_next[chain.nTail] = i;
        // A chain whose nodes were all removed starts again here.
        if (chain.nHead < 0)
            chain.nHead = i;
        chain.nTail = i;
    }

    void Remove(const TNode* pNode)
    {
        if (!pNode)
            return;
        if (m_at.isEmpty()) {
            for (qsizetype i = 0; i < m_nodes.size(); ++i)
                if (m_nodes[i])
                    m_at.insert(m_nodes[i], i);
        }
        const auto found = m_at.constFind(pNode);
        if (found == m_at.cend())
            return;
        m_nodes[found.value()] = nullptr;
        m_at.erase(found);
    }

    // The position of the first node of the label; -1 when none is.
    qsizetype FirstAt(const QString& label) const
    {
        if (m_chains.isEmpty())
            return -1;
        const qint32 at = m_slots.at(SlotOf(label, HashCaselessLabel(label)));
        if (at < 0)
            return -1;
        const qsizetype head = m_chains.at(at).nHead;
        if (head < 0 || m_nodes.at(head))
            return head;
        // Nodes removed from the front of the chain are passed for good.
        ST_CHAIN& chain = m_chains[at];
        while (chain.nHead >= 0 && !m_nodes[chain.nHead])
            chain.nHead = m_next[chain.nHead];
        return chain.nHead;
    }
    // The position of the next node of the label after the one at `at`.
    qsizetype NextAt(qsizetype at) const
    {
        qsizetype i = m_next[at];
        while (i >= 0 && !m_nodes[i])
            i = m_next[i];
        return i;
    }
    TNode* At(qsizetype at) const { return m_nodes[at]; }

    TNode* Find(const QString& label) const
    {
        const qsizetype at = FirstAt(label);
        return at < 0 ? nullptr : m_nodes[at];
    }
    QList<TNode*> AllOf(const QString& label) const
    {
        QList<TNode*> nodes;
        for (qsizetype at = FirstAt(label); at >= 0; at = NextAt(at))
            nodes.append(m_nodes[at]);
        return nodes;
    }
    // A node whose label is exactly the text.
    bool HasExact(const QString& label) const
    {
        for (qsizetype at = FirstAt(label); at >= 0; at = NextAt(at))
            if (m_nodes[at]->m_strLabel == label)
                return true;
        return false;
    }
    // No label borne by two of the nodes appended (those removed counted).
    bool Unique() const { return m_nLabels == m_nIndexed; }

private:
    // A label's nodes: the first and last, and the label as it was
    // indexed, with its hash.
    struct ST_CHAIN {
        QString strLabel;
        size_t nHash = 0;
        qsizetype nHead = -1;
        qsizetype nTail = -1;
    };

    // The labels are kept in one table of chains, in the order they were
    // first met, and found through an open table of their places in it
    // (probed in line, at most three quarters full): an index is two
    // blocks made once, not a node a label, and it grows without moving a
    // label.
    static qsizetype SlotsFor(qsizetype labels)
    {
        qsizetype n = 16;
        while (n * 3 < labels * 4)
            n *= 2;
        return n;
    }
    // The slot of the label (the table has slots): the one of its chain,
    // or the empty one where it would go.
    qsizetype SlotOf(const QString& label, size_t hash) const
    {
        const size_t mask = size_t(m_slots.size()) - 1;
        const qint32* const pSlots = m_slots.constData();
        const ST_CHAIN* const pChains = m_chains.constData();
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            const qint32 at = pSlots[i];
            if (at < 0)
                return qsizetype(i);
            const ST_CHAIN& chain = pChains[at];
            if (chain.nHash == hash && ST_CASELESS_LABEL::Same(chain.strLabel, label))
                return qsizetype(i);
        }
    }
    void Rehash(qsizetype nSlots)
    {
        if (nSlots <= m_slots.size())
            return;
        m_slots = QList<qint32>(nSlots, -1);
        const size_t mask = size_t(nSlots) - 1;
        qint32* const pSlots = m_slots.data();
        const ST_CHAIN* const pChains = m_chains.constData();
        for (qsizetype at = 0; at < m_chains.size(); ++at) {
            size_t i = pChains[at].nHash & mask;
            while (pSlots[i] >= 0)
                i = (i + 1) & mask;
            pSlots[i] = qint32(at);
        }
    }

    QList<TNode*> m_nodes;
    // The next node of the same label; -1 at the end.
    QList<qsizetype> m_next;
    // Shared by copies of the index until one changes (a find moves a
    // chain's head past removed nodes).
    mutable QList<ST_CHAIN> m_chains;
    // Each slot holds the place of a chain in m_chains, or -1; a power of
    // two of them, or none.
    QList<qint32> m_slots;
    // Where each node stands, made on the first removal.
    QHash<const TNode*, qsizetype> m_at;
    qsizetype m_nIndexed = 0;
    qsizetype m_nLabels = 0;
};

// A table a run fills and reads, keys to values, that never gives an entry
// up: the entries stand in blocks made as they fill (none moves when the
// table grows, so an entry found holds its address for the table's life),
// found through an open table of their places, probed in line and at most
// half full. The run's tables gain many thousands of entries each; as
// hash tables of a node a bucket they were regrown and moved many times
// over, and their entries spread over as many small blocks. THash gives a
// key's hash (mixed well in its low bits), TKey's == compares.
template <class TKey, class TValue, class THash>
class CRunTable
{
public:
    CRunTable() = default;
    CRunTable(const CRunTable&) = delete;
    CRunTable& operator=(const CRunTable&) = delete;

    qsizetype Size() const { return m_nSize; }
    const TValue* Find(const TKey& key) const
    {
        if (m_nSize == 0)
            return nullptr;
        const std::size_t hash = THash{}(key);
        const quint32 at = m_slots[SlotOf(key, hash)];
        return at == 0 ? nullptr : &EntryAt(at - 1).value;
    }
    // The value kept for the key: the one given, in place of any before.
    TValue& Keep(const TKey& key, TValue value) { return Put(key, std::move(value), true).first; }
    // The key with the value where the table holds no value for it yet:
    // true when it was added, false when a value was there (and stays).
    bool Add(const TKey& key, TValue value = {}) { return Put(key, std::move(value), false).second; }

private:
    std::pair<TValue&, bool> Put(const TKey& key, TValue value, bool bReplace)
    {
        const std::size_t hash = THash{}(key);
        if ((m_nSize + 1) * 2 > qsizetype(m_slots.size()))
            Grow();
        const std::size_t slot = SlotOf(key, hash);
        if (m_slots[slot] != 0) {
            TValue& kept = EntryAt(m_slots[slot] - 1).value;
            if (bReplace)
                kept = std::move(value);
            return {kept, false};
        }
        if (m_nSize % kBlock == 0)
            m_blocks.push_back(std::make_unique<ST_ENTRY[]>(kBlock));
        ST_ENTRY& entry = EntryAt(quint32(m_nSize));
        entry.key = key;
        entry.value = std::move(value);
        entry.nHash = hash;
        m_slots[slot] = quint32(++m_nSize);
        return {entry.value, true};
    }

    struct ST_ENTRY {
        TKey key;
        TValue value;
        std::size_t nHash = 0;
    };
    static constexpr qsizetype kBlock = 256;

    ST_ENTRY& EntryAt(quint32 at) const { return m_blocks[at / kBlock][at % kBlock]; }
    // The slot of the key: its entry's, or the empty one where it would go.
    std::size_t SlotOf(const TKey& key, std::size_t hash) const
    {
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const quint32 at = m_slots[i];
            if (at == 0)
                return i;
            const ST_ENTRY& entry = EntryAt(at - 1);
            if (entry.nHash == hash && entry.key == key)
                return i;
        }
    }
    void Grow()
    {
        const std::size_t n = std::max<std::size_t>(64, m_slots.size() * 2);
        m_slots.assign(n, 0);
        const std::size_t mask = n - 1;
        for (quint32 at = 0; at < quint32(m_nSize); ++at) {
            std::size_t i = EntryAt(at).nHash & mask;
            while (m_slots[i] != 0)
                i = (i + 1) & mask;
            m_slots[i] = at + 1;
        }
    }

    std::vector<std::unique_ptr<ST_ENTRY[]>> m_blocks;
    qsizetype m_nSize = 0;
    // Each slot holds an entry's place + 1, or 0; a power of two of them.
    std::vector<quint32> m_slots;
};

class CMSF_Profile_SectionInfo;
class CMSF_Profile_PartInfo;
class CMSF_Profile_ElemInfo;

// While one lives, this thread's label finds use indexes. Scopes nest: an
// inner one shares the outer's indexes; the outermost drops them all.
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

class CLabelIndexes
{
public:
    // The first node of `nodes` (the list of the node `pOwner`, whose serial
    // is nSerial, 0 where it has none) whose label equals `label` ignoring
    // case; null for none.
    template <class TNode>
    TNode* First(const void* pOwner, quint64 nSerial, const QList<TNode*>& nodes, const QString& label)
    {
        ++m_nAnswered;
        for (int attempt = 0; attempt < 2; ++attempt) {
            const CLabelIndex<TNode>& index = Index(pOwner, nSerial, nodes, attempt > 0);
            const qsizetype at = index.FirstAt(label);
            if (at < 0)
                return nullptr;
            // A node renamed since the index was built: build it again.
            if (Bears(nodes[at], label))
                return nodes[at];
        }
        return nullptr;
    }
    // Each node of the label, in list order, to `take`.
    template <class TNode, class TTake>
    void ForEachOf(const void* pOwner, quint64 nSerial, const QList<TNode*>& nodes, const QString& label,
                   TTake&& take)
    {
        ++m_nAnswered;
        for (int attempt = 0; attempt < 2; ++attempt) {
            const CLabelIndex<TNode>& index = Index(pOwner, nSerial, nodes, attempt > 0);
            const qsizetype first = index.FirstAt(label);
            bool bStill = true;
            for (qsizetype at = first; at >= 0 && bStill; at = index.NextAt(at))
                bStill = Bears(nodes[at], label);
            if (!bStill)
                continue;
            for (qsizetype at = first; at >= 0; at = index.NextAt(at))
                take(nodes[at]);
            return;
        }
    }

    // Whether no two nodes of the list bear one label, ignoring case, as
    // the list's index has them.
    template <class TNode>
    bool LabelsUnique(const void* pOwner, quint64 nSerial, const QList<TNode*>& nodes)
    {
        return Index(pOwner, nSerial, nodes, false).Unique();
    }

    // The element an item's reference names, kept for the rest of the run
    // (GetRefElem) under the item; an item leaving the run (deleted) takes
    // its answer with it, so an item made later at its address asks again.
    // The answers are kept const: whoever finds one holds it const.
    bool NodeAnswer(const void* pNode, const void*& pAnswer) const { return m_nodeAnswers.Find(pNode, pAnswer); }
    void KeepNodeAnswer(const void* pNode, const void* pAnswer) { m_nodeAnswers.Keep(pNode, pAnswer); }
    void ForgetNodeAnswer(const void* pNode) { m_nodeAnswers.Forget(pNode); }
    // How many answers are kept under nodes' addresses.
    std::size_t NodeAnswersKept() const { return m_nodeAnswers.Live(); }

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
    // Kept const, as for the node answers.
    using CResolvedNodes = QVarLengthArray<const void*, 1>;
    const CResolvedNodes* Resolved(const ST_RESOLVED_KEY& key) const
    {
        const CResolvedNodes* pFound = m_resolved.Find(key);
        if (pFound)
            ++m_nResolvedAgain;
        return pFound;
    }
    void KeepResolved(const ST_RESOLVED_KEY& key, CResolvedNodes nodes) { m_resolved.Keep(key, std::move(nodes)); }
    quint64 ResolvedAgain() const { return m_nResolvedAgain; }
    // Texts made during the run from what a key names, kept for the run
    // (valid for the run).
    const QStringList* Texts(const ST_RESOLVED_KEY& key) const { return m_texts.Find(key); }
    const QStringList& KeepTexts(const ST_RESOLVED_KEY& key, QStringList texts)
    {
        return m_texts.Keep(key, std::move(texts));
    }
    // The pieces a macro text splits into (ExpandMacroValue), kept for the
    // run as its items take them: each piece's text without the mark of a
    // literal, and whether it bore one. A rule asks for them item after
    // item; kept so, a piece is handed out without a copy of its text.
    struct ST_MACRO_PIECES {
        QStringList texts;
        QList<quint32> literals;
        // The value kind of each piece as an item of one item type and data
        // kind, where the kind follows from those and the text alone (0
        // where it does not): the pieces' items are made anew for every
        // rule that asks, and each would be classified again. Added to
        // while the pieces are handed out, hence mutable.
        struct ST_KINDS {
            quint32 dwItemType = 0;
            quint32 dwDataKind = 0;
            QList<quint32> kinds;
        };
        mutable QList<ST_KINDS> kinds;
    };
    // Valid for the run.
    const ST_MACRO_PIECES* MacroPieces(const QString& text) const
    {
        // The rules of one item ask for the pieces of its one text, rule
        // after rule: the texts found last are found again without hashing
        // the text, by its characters' place. The kept copy holds those
        // characters (unless nothing holds them, as a literal's), and
        // nothing changes them while they are shared.
        for (const ST_RECENT_PIECES& recent : m_recentPieces) {
            if (recent.pPieces && recent.text.constData() == text.constData() && recent.text.size() == text.size()
                && recent.text.data_ptr().isMutable())
                return recent.pPieces;
        }
        const ST_MACRO_PIECES* pFound = m_macroPieces.Find(text);
        if (pFound)
            NoteRecentPieces(text, pFound);
        return pFound;
    }
    const ST_MACRO_PIECES& KeepMacroPieces(const QString& text, ST_MACRO_PIECES pieces)
    {
        const ST_MACRO_PIECES& kept = m_macroPieces.Keep(text, std::move(pieces));
        NoteRecentPieces(text, &kept);
        return kept;
    }

    // The finds answered, and the labels hashed to make the indexes: what
    // the finds of a run cost, whatever the machine.
    quint64 FindsAnswered() const { return m_nAnswered; }
    quint64 LabelsIndexed() const { return m_nIndexed; }

private:
    // Answers by a node's address: a check keeps one for every member a "*"
    // expands to and drops it with the item, over and over, so the table
    // is open and probed in line, and a dropped answer's slot is filled
    // from the probes after it, leaving no marks to pass.
    class CNodeAnswers
    {
    public:
        std::size_t Live() const { return m_nLive; }
        bool Find(const void* pNode, const void*& pAnswer) const
        {
            if (m_nLive == 0)
                return false;
            for (std::size_t i = Home(pNode);; i = (i + 1) & m_nMask) {
                const ST_SLOT& slot = m_slots[i];
                if (slot.pNode == pNode) {
                    pAnswer = slot.pAnswer;
                    return true;
                }
                if (!slot.pNode)
                    return false;
            }
        }
        void Keep(const void* pNode, const void* pAnswer)
        {
            if ((m_nLive + 1) * 2 > m_slots.size())
                Grow();
            for (std::size_t i = Home(pNode);; i = (i + 1) & m_nMask) {
                ST_SLOT& slot = m_slots[i];
                if (slot.pNode == pNode) {
                    slot.pAnswer = pAnswer;
                    return;
                }
                if (!slot.pNode) {
                    slot = {pNode, pAnswer};
                    ++m_nLive;
                    return;
                }
            }
        }
        void Forget(const void* pNode)
        {
            if (m_nLive == 0)
                return;
            std::size_t i = Home(pNode);
            for (;; i = (i + 1) & m_nMask) {
                if (m_slots[i].pNode == pNode)
                    break;
                if (!m_slots[i].pNode)
                    return;
            }
            --m_nLive;
            // Each later slot of the run moves up when the freed slot lies
            // on its probe from its home.
            for (std::size_t j = (i + 1) & m_nMask; m_slots[j].pNode; j = (j + 1) & m_nMask) {
                const std::size_t home = Home(m_slots[j].pNode);
                if (((j - home) & m_nMask) >= ((j - i) & m_nMask)) {
                    m_slots[i] = m_slots[j];
                    i = j;
                }
            }
            m_slots[i] = ST_SLOT{};
        }

    private:
        struct ST_SLOT {
            const void* pNode = nullptr;
            const void* pAnswer = nullptr;
        };
        std::size_t Home(const void* pNode) const
        {
            return std::size_t((quintptr(pNode) * 0x9E3779B97F4A7C15ULL) >> m_nShift);
        }
        void Grow()
        {
            std::vector<ST_SLOT> old = std::move(m_slots);
            const std::size_t n = std::max<std::size_t>(64, old.size() * 2);
            m_slots.assign(n, ST_SLOT{});
            m_nMask = n - 1;
            m_nShift = 64 - std::countr_zero(n);
            m_nLive = 0;
            for (const ST_SLOT& slot : old) {
                if (slot.pNode)
                    Keep(slot.pNode, slot.pAnswer);
            }
        }

        std::vector<ST_SLOT> m_slots;
        std::size_t m_nMask = 0;
        int m_nShift = 64;
        std::size_t m_nLive = 0;
    };

    template <class TNode>
    struct ST_INDEX {
        quint64 nSerial = 0;
        const void* pData = nullptr;
        qsizetype nSize = -1;
        const void* pFirst = nullptr;
        const void* pLast = nullptr;
        CLabelIndex<TNode> labels;
    };

    template <class TNode>
    static bool Bears(const TNode* pNode, const QString& label)
    {
        return pNode && ST_CASELESS_LABEL::Same(pNode->m_strLabel, label);
    }

    template <class TNode>
    QHash<const void*, ST_INDEX<TNode>>& IndexesOf()
    {
        if constexpr (std::is_same_v<TNode, CMSF_Profile_SectionInfo>)
            return m_sectionIndexes;
        else if constexpr (std::is_same_v<TNode, CMSF_Profile_PartInfo>)
            return m_partIndexes;
        else {
            static_assert(std::is_same_v<TNode, CMSF_Profile_ElemInfo>);
            return m_elemIndexes;
        }
    }

    // The list's index, made again when the list changed or bAgain is set.
    template <class TNode>
    const CLabelIndex<TNode>& Index(const void* pOwner, quint64 nSerial, const QList<TNode*>& nodes, bool bAgain)
    {
        ST_INDEX<TNode>& index = IndexesOf<TNode>()[pOwner];
        const void* pFirst = nodes.isEmpty() ? nullptr : nodes.first();
        const void* pLast = nodes.isEmpty() ? nullptr : nodes.last();
        if (bAgain || index.nSerial != nSerial || index.pData != nodes.constData() || index.nSize != nodes.size()
            || index.pFirst != pFirst || index.pLast != pLast) {
            index.nSerial = nSerial;
            index.pData = nodes.constData();
            index.nSize = nodes.size();
            index.pFirst = pFirst;
            index.pLast = pLast;
            index.labels = CLabelIndex<TNode>(nodes);
            m_nIndexed += quint64(nodes.size());
        }
        return index.labels;
    }

    friend size_t qHash(const ST_RESOLVED_KEY& key, size_t seed) noexcept
    {
        return qHashMulti(seed, key.pPart, key.nSerial, key.nWhat, TextHash(key.strText));
    }
    // A key's text is hashed at every find (a check asks hundreds of
    // thousands of them, each text a short reference or macro): eight bytes
    // at a time, mixed once at the end, costs a fraction of the general
    // string hash. The table is the run's own, its texts the profile's.
    static quint64 TextHash(QStringView text) noexcept
    {
        constexpr quint64 kMul = 0x9E3779B97F4A7C15ULL;
        const char16_t* p = text.utf16();
        qsizetype n = text.size();
        quint64 h = quint64(n) * kMul;
        for (; n >= 4; p += 4, n -= 4) {
            quint64 word;
            std::memcpy(&word, p, sizeof word);
            h = (h ^ word) * kMul;
            h ^= h >> 29;
        }
        for (; n > 0; ++p, --n)
            h = (h ^ quint64(*p)) * kMul;
        h ^= h >> 33;
        h *= 0xFF51AFD7ED558CCDULL;
        h ^= h >> 33;
        return h;
    }
    QHash<const void*, ST_INDEX<CMSF_Profile_SectionInfo>> m_sectionIndexes;
    QHash<const void*, ST_INDEX<CMSF_Profile_PartInfo>> m_partIndexes;
    QHash<const void*, ST_INDEX<CMSF_Profile_ElemInfo>> m_elemIndexes;
    struct ST_RESOLVED_HASH {
        std::size_t operator()(const ST_RESOLVED_KEY& key) const noexcept { return qHash(key, 0); }
    };
    struct ST_TEXT_HASH {
        std::size_t operator()(const QString& text) const noexcept { return TextHash(text); }
    };
    CRunTable<ST_RESOLVED_KEY, CResolvedNodes, ST_RESOLVED_HASH> m_resolved;
    CRunTable<ST_RESOLVED_KEY, QStringList, ST_RESOLVED_HASH> m_texts;
    CRunTable<QString, ST_MACRO_PIECES, ST_TEXT_HASH> m_macroPieces;
    struct ST_RECENT_PIECES {
        QString text;
        const ST_MACRO_PIECES* pPieces = nullptr;
    };
    void NoteRecentPieces(const QString& text, const ST_MACRO_PIECES* pPieces) const
    {
        m_recentPieces[m_nNextRecent] = {text, pPieces};
        m_nNextRecent = (m_nNextRecent + 1) % m_recentPieces.size();
    }
    mutable std::array<ST_RECENT_PIECES, 4> m_recentPieces;
    mutable std::size_t m_nNextRecent = 0;
    CNodeAnswers m_nodeAnswers;
    mutable quint64 m_nResolvedAgain = 0;
    quint64 m_nAnswered = 0;
    quint64 m_nIndexed = 0;
};

// This thread's indexes while a lookup scope lives, else null.
CLabelIndexes* ActiveLabelIndexes();
