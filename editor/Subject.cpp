/*
 * Keeps observers by event key and calls them on a state change. It does not own them, and tells
 * those still registered when it is destroyed.
 */
#include "editor/Subject.h"

#include <set>
#include <vector>

Subject::~Subject()
{
    // An observer registered under several keys is told only once.
    std::set<Observer*> told;
    for (const auto& [key, pObserver] : m_mapObservers) {
        if (pObserver && told.insert(pObserver).second)
            pObserver->OnSubjectDetached(this);
    }
    m_mapObservers.clear();
}

void Subject::Attach(quint32 dwEventKey, Observer* pObserver)
{
    if (pObserver)
        m_mapObservers.emplace(dwEventKey, pObserver);
}

void Subject::Detach(quint32 dwEventKey, Observer* pObserver)
{
    auto [it, end] = m_mapObservers.equal_range(dwEventKey);
    while (it != end) {
        // Removes repeated registrations under this key as well; those under other keys stay.
        if (it->second == pObserver)
            it = m_mapObservers.erase(it);
        else
            ++it;
    }
}

void Subject::Notify(Subject* pSubject, std::stringstream& stream)
{
    // An observer may detach itself while it is told.
    std::vector<Observer*> observers;
    auto [it, end] = m_mapObservers.equal_range(EVENT_STATE_CHANGED);
    for (; it != end; ++it)
        observers.push_back(it->second);
    for (Observer* pObserver : observers)
        pObserver->Update(pSubject, 0, 1, stream);
}
