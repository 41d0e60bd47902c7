#pragma once
// Observer registry of the command manager: observers registered under an
// event key hear about state changes.

#include <QtGlobal>

#include <map>
#include <sstream>

class Subject;

// An observer of a Subject. Update is its first virtual operation.
class Observer
{
public:
    // Called by Subject::Notify with (subject, 0, 1, the text of the change).
    virtual void Update(Subject* pSubject, qint32 nHint, qint32 nEvent, std::stringstream& stream) = 0;
    virtual ~Observer() = default;
    // The subject is going away and no longer knows this observer.
    virtual void OnSubjectDetached(Subject* /*pSubject*/) {}
};

class Subject
{
public:
    // The only event key the system notifies.
    static constexpr quint32 EVENT_STATE_CHANGED = 1;

    Subject() = default;
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;
    virtual ~Subject();

    void Attach(quint32 dwEventKey, Observer* pObserver);
    void Detach(quint32 dwEventKey, Observer* pObserver);

    // Calls Update (pSubject, 0, 1, stream) on every observer of event key 1.
    void Notify(Subject* pSubject, std::stringstream& stream);

private:
    std::multimap<quint32, Observer*> m_mapObservers;
};
