#pragma once
// The service interface of a profile-format plug-in. The operations keep
// their fixed order; program and plug-in are built from this one declaration.

#include "plugin_api/PluginRecords.h"

#include <utility>

class CMSF_Profile_ElemInfo;
class CMSF_Profile_ProfileData;
class CProfileFileContent;
class QObject;

class IProfilePlugin
{
public:
    virtual void GetPluginInfo(_ST_CT_PLUGININFO* pInfo) = 0;
    virtual int IsEnabled() = 0;
    virtual void Reserved() = 0;
    // pair[0] project-file extension, pair[1] profile-file extension, no dot.
    virtual void GetExtensions(QString* pair) = 0;
    virtual QString GetSchemaFileName(QString extension) = 0;
    // pLeftOut, when not null, receives the values with text the file leaves
    // out, once the file is written. No default argument: a default binds
    // by the caller's static type, so a derived class could not give its own.
    virtual int SaveProfileXml(QString path, CMSF_Profile_ProfileData* pProfile, CLeftOutValueArray* pLeftOut) = 0;
    // For a caller that does not ask what was left out.
    int SaveProfileXml(QString path, CMSF_Profile_ProfileData* pProfile)
    {
        return SaveProfileXml(std::move(path), pProfile, nullptr);
    }
    virtual int CreateArchive(QString archivePath, QStringList* pFiles, QString baseFolder) = 0;
    virtual void BuildNewProfileItems(CElemInfoArray* pFileInfo, CElemInfoArray* pDeviceInfo) = 0;
    virtual void GetBlockInfoElements(CElemInfoArray* pRows) = 0;
    virtual void GetCommIfInfoElements(CElemInfoArray* pRows) = 0;
    virtual QString GetNamespace() = 0;
    // pProgress receives the progress events; null runs silently.
    virtual void RunCheck(QObject* pProgress, CMSF_Profile_ProfileData* pProfile, CCheckMessageArray* pMessages) = 0;
    virtual void SetMode(int mode) = 0;
    virtual void GetAddMenuInfo(CAddMenuInfoArray* pEntries) = 0;
    virtual void GetPartMembers(int partType, QList<quint32>& itemTypes) = 0;
    virtual void GetAddableParts(int sectionType, QList<quint32>& partTypes, quint8 flag) = 0;
    virtual int IsElementDeletable(CMSF_Profile_ElemInfo* pElem) = 0;
    virtual int CheckLabelName(QString label, int kind) = 0;
    virtual QString GetDatatypeList() = 0;
    // Whether the plug-in takes the profile file's content that the program
    // makes once (model/KeptContent.h): 1 for one that serves the two
    // content entries below. A plug-in that takes none (0, the default) is
    // given, for each RunCheck and SaveProfileXml, a profile of its own: the
    // whole profile the content is made from (every section, part and
    // member the file will hold, as it will hold them, replacement parts
    // retyped, dates stamped, beside what the file leaves out), copied for
    // that call. Whatever it does to that profile stays there: the
    // project's parts are never in it.
    virtual int TakesContent() { return 0; }
    // The check and the writer of the content, so that the format check,
    // the device models' checks and the written file all take the same
    // content; called only where TakesContent() gives 1, and stated by
    // every plug-in, so that none can say it takes content it cannot serve.
    // The content is read-only, and nothing in it leads to the project.
    virtual void RunContentCheck(QObject* pProgress, const CProfileFileContent* pContent,
                                 CCheckMessageArray* pMessages) = 0;
    virtual int SaveContentXml(QString path, const CProfileFileContent* pContent, CLeftOutValueArray* pLeftOut) = 0;

protected:
    // Only the library that made the object destroys it (export DeleteInstance).
    ~IProfilePlugin() = default;
};
