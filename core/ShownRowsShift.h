#pragma once
// What a grid's rows before and after a command tell of the change: the
// editors' refusal marks go from the cells a command changed, but stay on
// cells whose rows only moved because rows were added or taken out above
// them.

#include <QList>

#include <algorithm>

// True when `after` is `before` with rows added or taken out in one place
// (an inserted or deleted block, or its undo or redo): the rows above that
// place are the same, those below it too, and the counts differ. `same`
// tells whether two shown rows are the same row as shown.
template <class TRow, class FSame>
bool OnlyRowsAddedOrTakenOutInOnePlace(const QList<TRow>& before, const QList<TRow>& after, FSame same)
{
    if (before.size() == after.size())
        return false;
    const qsizetype nCommon = std::min(before.size(), after.size());
    qsizetype nHead = 0;
    while (nHead < nCommon && same(before[nHead], after[nHead]))
        ++nHead;
    qsizetype nTail = 0;
    while (nHead + nTail < nCommon && same(before[before.size() - 1 - nTail], after[after.size() - 1 - nTail]))
        ++nTail;
    return nHead + nTail == nCommon;
}
