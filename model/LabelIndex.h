#pragma once
// Label lookups by index for the length of a run that does not edit the
// profile (a check, an export). Outside such a run every find searches its
// list, as an edit may change any label at any time; inside it, the finds of
// the model (FindSection, FindPart, FindElem and their profile-file forms,
// model/KeptContent.h) answer from a hash of each list's labels, built the
// first time the list is asked, so that a rule which finds one member per
// member stays linear in the members.
//
// The index is the thread's own: another thread, and a run on another
// thread, search as before. Each copy of this library (the program's and
// every plug-in's) has its own, so each opens its scope where its run
// starts. A list whose elements were added or removed since its index was
// built, or whose found node no longer bears the label, is indexed again;
// a node renamed inside a run to a label of its list is not seen.

#include <QHash>
#include <QList>
#include <QString>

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
        for (int attempt = 0; attempt < 2; ++attempt) {
            ST_INDEX& index = m_indexes[pOwner];
            if (attempt > 0 || index.nSerial != nSerial || index.pData != nodes.constData()
                || index.nSize != nodes.size()) {
                index.nSerial = nSerial;
                index.pData = nodes.constData();
                index.nSize = nodes.size();
                index.positions.clear();
                index.positions.reserve(nodes.size());
                for (qsizetype i = 0; i < nodes.size(); ++i) {
                    if (nodes[i])
                        index.positions[ST_CASELESS_LABEL{nodes[i]->m_strLabel}].append(i);
                }
            }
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

private:
    struct ST_INDEX {
        quint64 nSerial = 0;
        const void* pData = nullptr;
        qsizetype nSize = -1;
        QHash<ST_CASELESS_LABEL, QList<qsizetype>> positions;
    };
    QHash<const void*, ST_INDEX> m_indexes;
    const QList<qsizetype> m_none;
};

// This thread's indexes while a lookup scope lives, else null.
CLabelIndexes* ActiveLabelIndexes();
