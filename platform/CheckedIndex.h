#pragma once
// Index checks that throw where the profile code relies on an out-of-range
// index raising the container's invalid-argument error.

#include <QList>
#include <stdexcept>

class __attribute__((visibility("default"))) CInvalidArgException : public std::invalid_argument
{
public:
    CInvalidArgException() : std::invalid_argument("index out of range") {}
};

// For a QList and every list that offers size(), at() and operator[] the
// same way (an item's values).
template <class List>
const typename List::value_type& CheckedAt(const List& list, qsizetype index)
{
    if (index < 0 || index >= list.size())
        throw CInvalidArgException();
    return list.at(index);
}

template <class List>
typename List::value_type& CheckedAt(List& list, qsizetype index)
{
    if (index < 0 || index >= list.size())
        throw CInvalidArgException();
    return list[index];
}
