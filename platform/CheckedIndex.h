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

template <class T>
const T& CheckedAt(const QList<T>& list, qsizetype index)
{
    if (index < 0 || index >= list.size())
        throw CInvalidArgException();
    return list.at(index);
}

template <class T>
T& CheckedAt(QList<T>& list, qsizetype index)
{
    if (index < 0 || index >= list.size())
        throw CInvalidArgException();
    return list[index];
}
