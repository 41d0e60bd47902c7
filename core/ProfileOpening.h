#pragma once
// Opening a profile or project file as File > Open does, without a window:
// the window, the probe's read and the tests all take this one decision, so
// that what one opens the others open and what one refuses the others
// refuse, for the same reason.

#include "model/UnreadPlace.h"

#include <QList>
#include <QString>

#include <memory>

class CCommonUtility;
class CMSF_Profile_ProfileData;

// What an open came to.
enum : int {
    PROFILE_OPENED = 0,
    PROFILE_OPEN_EXTENSION_REFUSED,   // neither extension of the profile type
    PROFILE_OPEN_UNREADABLE,          // the reader fails (strReason: the XML parser's words, if any)
    PROFILE_OPEN_SCHEMA_REFUSED,      // the format's schema refuses it (strReason: the validator's words, if any)
    PROFILE_OPEN_NOT_A_PROFILE,       // no FILE or no DEVICE section
    PROFILE_OPEN_UNSERVED_COMM_IF,    // an interface type no device model serves (strReason: that type)
    PROFILE_OPEN_PLUGINS_NOT_LOADED,  // no format plug-in to validate with
};

struct ST_PROFILE_OPENING {
    int nResult = PROFILE_OPEN_UNREADABLE;
    // The profile read; null unless opened.
    std::unique_ptr<CMSF_Profile_ProfileData> pProfile;
    // What no save keeps, asked before anything touched the profile.
    QList<ST_UNREAD_PLACE> unread;
    QString strReason;
    // The section type a refused profile lacks (FILE first); 0 otherwise.
    quint32 nMissingSection = 0;

    ST_PROFILE_OPENING();
    ST_PROFILE_OPENING(ST_PROFILE_OPENING&&) noexcept;
    ST_PROFILE_OPENING& operator=(ST_PROFILE_OPENING&&) noexcept;
    ~ST_PROFILE_OPENING();
};

// Whether a file of the name is one the profile type opens: its extension
// (ignoring case) is the profile type's profile or project extension, or,
// under the HWL device model, one of that model's own two.
bool IsOpenedExtension(const CCommonUtility& service, const QString& path);
// Whether the file of the name is validated against the format's schema
// when opened: a profile file is, a project file is not.
bool IsValidatedOnOpen(const CCommonUtility& service, const QString& path);

// Reads the file as the profile type opens it: a profile file validated
// against the format plug-in's schema, a project file as it stands; refused
// when it lacks the FILE or DEVICE section and, for a profile file, when it
// names a communication-interface type (core/CommIfTypes.h) no loaded
// device model serves, since nothing of such a file could be checked. A
// file an export wrote passes all of this.
ST_PROFILE_OPENING OpenProfile(const CCommonUtility& service, const QString& path);
