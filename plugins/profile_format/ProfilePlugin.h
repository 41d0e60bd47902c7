#pragma once
// The profile-format plug-in's service object: answers the program's
// questions about the format for the current mode. It holds only constant
// data; the mode and the check state belong to the application object.

#include "plugin_api/ProfilePlugin.h"
#include "plugins/profile_format/FormatTables.h"

class CProfilePlugin final : public IProfilePlugin
{
public:
    CProfilePlugin();

    void GetPluginInfo(_ST_CT_PLUGININFO* pInfo) override;
    int IsEnabled() override;
    void Reserved() override;
    void GetExtensions(QString* pair) override;
    QString GetSchemaFileName(QString extension) override;
    int SaveProfileXml(QString path, CMSF_Profile_ProfileData* pProfile, CLeftOutValueArray* pLeftOut) override;
    int CreateArchive(QString archivePath, QStringList* pFiles, QString baseFolder) override;
    void BuildNewProfileItems(CElemInfoArray* pFileInfo, CElemInfoArray* pDeviceInfo) override;
    void GetBlockInfoElements(CElemInfoArray* pRows) override;
    void GetCommIfInfoElements(CElemInfoArray* pRows) override;
    QString GetNamespace() override;
    void RunCheck(QObject* pProgress, CMSF_Profile_ProfileData* pProfile, CCheckMessageArray* pMessages) override;
    void SetMode(int mode) override;
    void GetAddMenuInfo(CAddMenuInfoArray* pEntries) override;
    void GetPartMembers(int partType, QList<quint32>& itemTypes) override;
    void GetAddableParts(int sectionType, QList<quint32>& partTypes, quint8 flag) override;
    int IsElementDeletable(CMSF_Profile_ElemInfo* pElem) override;
    int CheckLabelName(QString label, int kind) override;
    QString GetDatatypeList() override;
    int TakesContent() override { return 1; }
    void RunContentCheck(QObject* pProgress, const CProfileFileContent* pContent,
                         CCheckMessageArray* pMessages) override;
    int SaveContentXml(QString path, const CProfileFileContent* pContent, CLeftOutValueArray* pLeftOut) override;

private:
    // Element names of the XML format, shared by every object of the library.
    const ST_FORMAT_NAME_TABLES* m_pNameTables;
};
