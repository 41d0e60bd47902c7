#pragma once
// The service object of the TSN extension-module plug-in: its identity, the
// predefined communication-interface elements and the check of a whole
// profile. The members below hold the state of one check; the rules are free
// functions (ModuleRules.h) that report through the message adders of
// CheckMessageEx.h and record their numbers in the failed-rule set here.

#include "plugin_api/DeviceModelPlugin.h"
#include "plugins/device_model/common/CheckMessage.h"

#include <QMap>
#include <QString>
#include <QStringList>

class CMSF_Profile_ElemInfo;
class CMSF_Profile_ProfileData;
class CMSF_Profile_SectionInfo;

class CDeviceModelPlugin final : public IDeviceModelPlugin
{
public:
    CDeviceModelPlugin() = default;
    ~CDeviceModelPlugin() = default;
    CDeviceModelPlugin(const CDeviceModelPlugin&) = delete;
    CDeviceModelPlugin& operator=(const CDeviceModelPlugin&) = delete;

    void GetPluginInfo(_ST_CT_PLUGININFO* pInfo) override;
    int IsTargetProfile(QString profilePluginName, int version) override;
    int CheckPluginSelection(CPluginInfoArray* pSelection) override;
    void CheckProfile(CCheckMessageArray* pMessages, CMSF_Profile_ProfileData* pProfile) override;
    void GetCommIfElements(CElemInfoArray* pRows) override;
    int IsTargetCommIF(QString commIfType) override;
    void GetDeviceInfoElements(CElemInfoArray* pRows) override;

    void RecordFailedRule(quint32 rule) { ::RecordFailedRule(m_mapFailedRule, rule); }
    bool IsRuleFailed(quint32 rule) const { return ::IsRuleFailed(m_mapFailedRule, rule); }

    // 0 when the label list already holds the label (ignoring case); else
    // appends it and returns 1.
    int AddLabelIfNew(const QString& label);

    // The error-history chains and the QORD message types of the current section.
    void CheckErrorHistory();

    CCheckMessageArray m_arrMessage;
    CMSF_Profile_ProfileData* m_pCheckProfile = nullptr;  // not owned; set during a check only
    CMSF_Profile_SectionInfo* m_pSection = nullptr;       // section the rules visit; not owned
    QStringList m_arrLabel;                               // scratch list of the duplicate-label rules
    qint32 m_nOccupiedModule = 1;
    QString m_strDeviceModel;
    QMap<QString, qint32> m_mapLabelValue;                // -1: not given
    CMSF_Profile_ElemInfo* m_pErrHistoryCommand = nullptr;  // not owned
    CFailedRuleMap m_mapFailedRule;
    int m_bHasResponseType = 0;
    int m_bSSFunction = 0;

private:
    void CheckDeviceSections();
    void CheckCommIfSections();
    void CheckBlockSections();
    void CheckFileSections();
};
