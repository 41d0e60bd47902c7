#pragma once
// One value of an item, and the ordered values of one item.
//
// Nearly every item of a profile holds exactly one value, and a profile holds
// hundreds of thousands of items: a list of its own per item would cost each
// of them a heap block for that one value. This list keeps a single value in
// the item itself and takes heap storage (a QList) only from the second value
// on; with one value or none it allocates nothing. It offers the QList calls
// the profile code makes on an item's values, converts to a QList where one
// is wanted, and its storage is contiguous, so iterators are plain pointers.

#include "platform/CheckedIndex.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <initializer_list>
#include <new>
#include <utility>

namespace ProfileInnerConst {

// One value of an item.
struct _ST_MSF_PROFILE_DATAINFO {
    // 1 "item", 2 "enumRefItem", 3 "structRefItem", 4 "conditionRefItem";
    // 0 in a fresh record, 15 in the items of a wildcard list expansion.
    quint32 dwDataKind = 0;
    QString strText;

    bool operator==(const _ST_MSF_PROFILE_DATAINFO&) const = default;
};

enum : quint32 {
    DATAKIND_NONE = 0,
    DATAKIND_ITEM = 1,
    DATAKIND_ENUMREF = 2,
    DATAKIND_STRUCTREF = 3,
    DATAKIND_CONDITIONREF = 4,
    DATAKIND_WILDCARD = 15,
};

}  // namespace ProfileInnerConst

using ProfileInnerConst::_ST_MSF_PROFILE_DATAINFO;

// The values of an item: one inline, several in a QList.
class CMSF_Profile_ValueList
{
public:
    using value_type = _ST_MSF_PROFILE_DATAINFO;
    using size_type = qsizetype;
    using difference_type = qsizetype;
    using reference = value_type&;
    using const_reference = const value_type&;
    using pointer = value_type*;
    using const_pointer = const value_type*;
    using iterator = value_type*;
    using const_iterator = const value_type*;
    using List = QList<value_type>;

    CMSF_Profile_ValueList() noexcept {}
    CMSF_Profile_ValueList(const CMSF_Profile_ValueList& other) { CopyFrom(other); }
    CMSF_Profile_ValueList(CMSF_Profile_ValueList&& other) noexcept { TakeFrom(other); }
    // Explicit, so that a conditional of a list and a QList has one type (QList).
    explicit CMSF_Profile_ValueList(const List& values) { CopyFrom(values); }
    CMSF_Profile_ValueList(std::initializer_list<value_type> values)
    {
        for (const value_type& value : values)
            append(value);
    }
    ~CMSF_Profile_ValueList() { Destroy(); }

    CMSF_Profile_ValueList& operator=(const CMSF_Profile_ValueList& other)
    {
        if (this != &other) {
            Destroy();
            CopyFrom(other);
        }
        return *this;
    }
    CMSF_Profile_ValueList& operator=(CMSF_Profile_ValueList&& other) noexcept
    {
        if (this != &other) {
            Destroy();
            TakeFrom(other);
        }
        return *this;
    }
    CMSF_Profile_ValueList& operator=(const List& values)
    {
        // The QList may be one this list handed out; hold on to it first.
        const List held = values;
        Destroy();
        CopyFrom(held);
        return *this;
    }
    CMSF_Profile_ValueList& operator=(std::initializer_list<value_type> values)
    {
        return *this = CMSF_Profile_ValueList(values);
    }

    // A QList of the values: shares the storage when there are several.
    List toList() const
    {
        switch (m_nState) {
        case STATE_ONE:
            return List{m_one};
        case STATE_MANY:
            return m_many;
        default:
            return List();
        }
    }
    operator List() const { return toList(); }

    qsizetype size() const noexcept
    {
        return m_nState == STATE_MANY ? m_many.size() : static_cast<qsizetype>(m_nState);
    }
    qsizetype count() const noexcept { return size(); }
    qsizetype length() const noexcept { return size(); }
    bool isEmpty() const noexcept { return size() == 0; }
    bool empty() const noexcept { return isEmpty(); }

    // With several values a shared QList is detached first, as QList does.
    value_type* data() { return m_nState == STATE_MANY ? m_many.data() : &m_one; }
    const value_type* data() const noexcept { return constData(); }
    const value_type* constData() const noexcept { return m_nState == STATE_MANY ? m_many.constData() : &m_one; }

    iterator begin() { return data(); }
    iterator end() { return data() + size(); }
    const_iterator begin() const noexcept { return constData(); }
    const_iterator end() const noexcept { return constData() + size(); }
    const_iterator cbegin() const noexcept { return begin(); }
    const_iterator cend() const noexcept { return end(); }
    const_iterator constBegin() const noexcept { return begin(); }
    const_iterator constEnd() const noexcept { return end(); }

    value_type& operator[](qsizetype i)
    {
        Q_ASSERT(i >= 0 && i < size());
        return data()[i];
    }
    const value_type& operator[](qsizetype i) const
    {
        Q_ASSERT(i >= 0 && i < size());
        return constData()[i];
    }
    const value_type& at(qsizetype i) const { return (*this)[i]; }
    // The value at i, or an empty record where there is none.
    value_type value(qsizetype i) const { return i >= 0 && i < size() ? constData()[i] : value_type(); }

    value_type& first() { return (*this)[0]; }
    const value_type& first() const { return (*this)[0]; }
    const value_type& constFirst() const { return (*this)[0]; }
    value_type& last() { return (*this)[size() - 1]; }
    const value_type& last() const { return (*this)[size() - 1]; }
    const value_type& constLast() const { return (*this)[size() - 1]; }

    void append(const value_type& value) { insert(size(), value); }
    void append(value_type&& value) { insert(size(), std::move(value)); }
    void push_back(const value_type& value) { append(value); }
    void push_back(value_type&& value) { append(std::move(value)); }

    void insert(qsizetype i, const value_type& value) { insert(i, value_type(value)); }
    void insert(qsizetype i, value_type&& value)
    {
        Q_ASSERT(i >= 0 && i <= size());
        switch (m_nState) {
        case STATE_EMPTY:
            new (&m_one) value_type(std::move(value));
            m_nState = STATE_ONE;
            return;
        case STATE_ONE: {
            List values;
            values.reserve(2);
            values.append(m_one);
            values.insert(i, std::move(value));
            Destroy();
            new (&m_many) List(std::move(values));
            m_nState = STATE_MANY;
            return;
        }
        default:
            m_many.insert(i, std::move(value));
        }
    }

    void removeAt(qsizetype i)
    {
        Q_ASSERT(i >= 0 && i < size());
        if (m_nState != STATE_MANY) {
            Destroy();
            return;
        }
        m_many.removeAt(i);
        if (m_many.size() <= 1) {
            // Back to the value kept inline.
            const List rest = std::move(m_many);
            Destroy();
            CopyFrom(rest);
        }
    }
    void removeFirst() { removeAt(0); }
    void removeLast() { removeAt(size() - 1); }
    void clear() noexcept { Destroy(); }

    friend bool operator==(const CMSF_Profile_ValueList& a, const CMSF_Profile_ValueList& b)
    {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
    friend bool operator==(const CMSF_Profile_ValueList& a, const List& b)
    {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    enum : quint32 { STATE_EMPTY = 0, STATE_ONE = 1, STATE_MANY = 2 };

    // Requires the empty state.
    void CopyFrom(const CMSF_Profile_ValueList& other)
    {
        if (other.m_nState == STATE_ONE)
            new (&m_one) value_type(other.m_one);
        else if (other.m_nState == STATE_MANY)
            new (&m_many) List(other.m_many);
        m_nState = other.m_nState;
    }
    void CopyFrom(const List& values)
    {
        if (values.size() == 1) {
            new (&m_one) value_type(values.constFirst());
            m_nState = STATE_ONE;
        } else if (values.size() > 1) {
            new (&m_many) List(values);
            m_nState = STATE_MANY;
        }
    }
    // Requires the empty state; leaves other empty.
    void TakeFrom(CMSF_Profile_ValueList& other) noexcept
    {
        if (other.m_nState == STATE_ONE)
            new (&m_one) value_type(std::move(other.m_one));
        else if (other.m_nState == STATE_MANY)
            new (&m_many) List(std::move(other.m_many));
        m_nState = other.m_nState;
        other.Destroy();
    }
    void Destroy() noexcept
    {
        if (m_nState == STATE_ONE)
            m_one.~value_type();
        else if (m_nState == STATE_MANY)
            m_many.~List();
        m_nState = STATE_EMPTY;
    }

    // STATE_ONE: the value is m_one. STATE_MANY: the values (two or more) are
    // m_many. STATE_EMPTY: neither is alive.
    union {
        value_type m_one;
        List m_many;
    };
    quint32 m_nState = STATE_EMPTY;
};
