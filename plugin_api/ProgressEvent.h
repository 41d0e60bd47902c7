#pragma once
// The progress messages of a running check as Qt events, posted to the
// progress dialog from the check's thread. The event type is QEvent::User
// plus one of the WM_PROFILE_PROGRESS_* offsets; receivers test type()
// before casting, since each library has its own copy of this class.

#include "plugin_api/PluginRecords.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

class CProfileProgressEvent : public QEvent
{
public:
    CProfileProgressEvent(int message, qint32 wParam, qint32 lParam = 0)
        : QEvent(EventType(message)), m_nWParam(wParam), m_nLParam(lParam)
    {
    }

    static QEvent::Type EventType(int message) { return QEvent::Type(QEvent::User + message); }
    static bool IsProgressEvent(const QEvent* pEvent, int message)
    {
        return pEvent && pEvent->type() == EventType(message);
    }

    // Posts, never sends; a null receiver gets nothing.
    static void Post(QObject* pReceiver, int message, qint32 wParam, qint32 lParam = 0)
    {
        if (pReceiver)
            QCoreApplication::postEvent(pReceiver, new CProfileProgressEvent(message, wParam, lParam));
    }

    qint32 m_nWParam;  // range maximum or position
    qint32 m_nLParam;
};
