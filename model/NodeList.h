#pragma once
// A node's list of its children (a profile's sections, a section's parts, a
// part's elements, an element's items), as the node holds it.
//
// Through a changeable list it is a QList of changeable nodes: the owner
// adds, moves, removes and changes its children as before. Through a const
// list (the list of a const node) every child comes out const: indexing,
// at, first, last, value and iteration give `const TNode*`, and nothing
// turns a const list into the QList it holds. So whoever is handed a node
// const reaches no child it could change, by the lookups or by the list.
//
// It holds the QList alone, so a node keeps its size and field layout.

#include <QList>

#include <concepts>
#include <cstddef>
#include <span>
#include <type_traits>
#include <utility>

// The node type TNode, const where TOwner is: what a lookup answers for an
// owner held so.
template <class TOwner, class TNode>
using LikeConst = std::conditional_t<std::is_const_v<TOwner>, const TNode, TNode>;

// A node of the type TNode held changeable. The changeable form of a lookup
// that takes its node by pointer takes it as a template constrained so:
// the const form answers a null pointer, which no template parameter is
// deduced from, rather than the two forms being equally good for it.
template <class T, class TNode>
concept ChangeableNodeOf = std::same_as<T, TNode>;

// A lookup's answer for a node the caller holds changeable: the answer is
// of the same project, which the caller may change.
template <class TNode>
TNode* AsChangeable(const TNode* pNode)
{
    return const_cast<TNode*>(pNode);
}

template <class TNode>
class CProfileNodeList
{
public:
    using List_t = QList<TNode*>;
    using value_type = TNode*;
    using size_type = qsizetype;
    using iterator = typename List_t::iterator;
    // A const list iterates its children as const nodes.
    using const_iterator = const TNode* const*;

    CProfileNodeList() = default;
    CProfileNodeList(std::initializer_list<TNode*> nodes) : m_list(nodes) {}
    explicit CProfileNodeList(const List_t& nodes) : m_list(nodes) {}
    explicit CProfileNodeList(List_t&& nodes) : m_list(std::move(nodes)) {}
    CProfileNodeList& operator=(const List_t& nodes)
    {
        m_list = nodes;
        return *this;
    }
    CProfileNodeList& operator=(List_t&& nodes)
    {
        m_list = std::move(nodes);
        return *this;
    }

    // The QList itself, for the owner that hands it on to change; none for
    // a const list, which turns into no QList either.
    List_t& List() { return m_list; }
    operator List_t&() { return m_list; }
    // The children as const nodes.
    std::span<const TNode* const> ConstNodes() const
    {
        return std::span<const TNode* const>(m_list.constData(), std::size_t(m_list.size()));
    }

    // ---- size
    qsizetype size() const { return m_list.size(); }
    qsizetype count() const { return m_list.size(); }
    qsizetype length() const { return m_list.size(); }
    bool isEmpty() const { return m_list.isEmpty(); }
    bool empty() const { return m_list.isEmpty(); }
    void reserve(qsizetype n) { m_list.reserve(n); }

    // ---- reading: a changeable list gives changeable nodes, a const one const nodes
    TNode*& operator[](qsizetype i) { return m_list[i]; }
    const TNode* operator[](qsizetype i) const { return m_list.at(i); }
    TNode* at(qsizetype i) { return m_list.at(i); }
    const TNode* at(qsizetype i) const { return m_list.at(i); }
    TNode*& first() { return m_list.first(); }
    const TNode* first() const { return m_list.first(); }
    TNode*& last() { return m_list.last(); }
    const TNode* last() const { return m_list.last(); }
    TNode*& front() { return m_list.first(); }
    const TNode* front() const { return m_list.first(); }
    TNode*& back() { return m_list.last(); }
    const TNode* back() const { return m_list.last(); }
    const TNode* constFirst() const { return m_list.constFirst(); }
    const TNode* constLast() const { return m_list.constLast(); }
    TNode* value(qsizetype i) { return m_list.value(i); }
    const TNode* value(qsizetype i) const { return m_list.value(i); }
    TNode* value(qsizetype i, TNode* fallback) { return m_list.value(i, fallback); }
    const TNode* value(qsizetype i, const TNode* fallback) const
    {
        return i >= 0 && i < m_list.size() ? m_list.at(i) : fallback;
    }

    // ---- iteration
    iterator begin() { return m_list.begin(); }
    iterator end() { return m_list.end(); }
    const_iterator begin() const { return m_list.constData(); }
    const_iterator end() const { return m_list.constData() + m_list.size(); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    const_iterator constBegin() const { return begin(); }
    const_iterator constEnd() const { return end(); }

    // ---- search (by address; a const node finds itself in its parent's list)
    qsizetype indexOf(const TNode* pNode, qsizetype from = 0) const { return m_list.indexOf(pNode, from); }
    qsizetype lastIndexOf(const TNode* pNode, qsizetype from = -1) const { return m_list.lastIndexOf(pNode, from); }
    bool contains(const TNode* pNode) const { return m_list.contains(pNode); }

    // ---- change
    void append(TNode* pNode) { m_list.append(pNode); }
    void append(const List_t& nodes) { m_list.append(nodes); }
    void push_back(TNode* pNode) { m_list.push_back(pNode); }
    void prepend(TNode* pNode) { m_list.prepend(pNode); }
    void insert(qsizetype i, TNode* pNode) { m_list.insert(i, pNode); }
    void replace(qsizetype i, TNode* pNode) { m_list.replace(i, pNode); }
    void move(qsizetype from, qsizetype to) { m_list.move(from, to); }
    void swapItemsAt(qsizetype i, qsizetype j) { m_list.swapItemsAt(i, j); }
    void removeAt(qsizetype i) { m_list.removeAt(i); }
    void removeFirst() { m_list.removeFirst(); }
    void removeLast() { m_list.removeLast(); }
    bool removeOne(const TNode* pNode) { return m_list.removeOne(pNode); }
    qsizetype removeAll(const TNode* pNode) { return m_list.removeAll(pNode); }
    template <class TPredicate>
    qsizetype removeIf(TPredicate pred)
    {
        return m_list.removeIf(pred);
    }
    TNode* takeAt(qsizetype i) { return m_list.takeAt(i); }
    TNode* takeFirst() { return m_list.takeFirst(); }
    TNode* takeLast() { return m_list.takeLast(); }
    void clear() { m_list.clear(); }
    iterator erase(iterator first, iterator last) { return m_list.erase(first, last); }
    iterator erase(iterator pos) { return m_list.erase(pos); }

    // Same nodes in the same order.
    friend bool operator==(const CProfileNodeList& a, const CProfileNodeList& b) { return a.m_list == b.m_list; }
    friend bool operator==(const CProfileNodeList& a, const List_t& b) { return a.m_list == b; }

private:
    template <class T>
    friend const QList<T*>& ChangeableNodesOf(const CProfileNodeList<T>& nodes);

    List_t m_list;
};

// A node's link to its parent (an item's element, an element's part, a
// part's section, a section's profile), as the node holds it. Through a
// changeable node it is the parent's pointer, to change and to point
// elsewhere; through a const node the parent comes out const (by
// conversion, -> and *), so that whoever is handed a node const reaches no
// parent it could change. It holds the pointer alone: a node keeps its
// size and field layout.
template <class TNode>
class CProfileNodeLink
{
public:
    CProfileNodeLink() = default;
    CProfileNodeLink(TNode* pNode) : m_pNode(pNode) {}
    CProfileNodeLink& operator=(TNode* pNode)
    {
        m_pNode = pNode;
        return *this;
    }

    operator TNode*() { return m_pNode; }
    operator const TNode*() const { return m_pNode; }
    TNode* operator->() { return m_pNode; }
    const TNode* operator->() const { return m_pNode; }
    TNode& operator*() { return *m_pNode; }
    const TNode& operator*() const { return *m_pNode; }
    TNode* Get() { return m_pNode; }
    const TNode* Get() const { return m_pNode; }

    friend bool operator==(const CProfileNodeLink& a, const CProfileNodeLink& b) { return a.m_pNode == b.m_pNode; }
    friend bool operator==(const CProfileNodeLink& a, TNode* pNode) { return a.m_pNode == pNode; }
    friend bool operator==(const CProfileNodeLink& a, const TNode* pNode) { return a.m_pNode == pNode; }
    friend bool operator==(const CProfileNodeLink& a, std::nullptr_t) { return a.m_pNode == nullptr; }

private:
    TNode* m_pNode = nullptr;
};

// The nodes of a const list as the QList holds them, changeable. Only for
// the model's own lookups, which hand the node out const again (a label
// index keeps the QList it was made from), and for the few places that
// still give a changeable node from a const one, each named where it does.
template <class T>
const QList<T*>& ChangeableNodesOf(const CProfileNodeList<T>& nodes)
{
    return nodes.m_list;
}

// The same for one node: the node handed over const, changeable. For the
// code that still loads or changes what it reads through such a node (the
// device-model rules load a part's elements through GetElems), each use
// named where it is made.
template <class T>
T* ChangeableNode(const T* pNode)
{
    return const_cast<T*>(pNode);
}
