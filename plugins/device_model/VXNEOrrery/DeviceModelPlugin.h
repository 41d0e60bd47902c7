#pragma once
// The service object of the TSN base-device plug-in: its identity, the
// predefined communication-interface elements and the check of a whole
// profile. The members below hold the state of one check; the rules of the
// check are members too, run by the driver in a fixed order.

#include "plugin_api/DeviceModelPlugin.h"
#include "plugins/device_model/common/CheckMessage.h"

#include <QList>
#include <QMap>
#include <QString>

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

    // Rules of the driver itself.
    void CheckQordPrefixLabels();
    void CheckDiagCodeInfoInAllSections();
    void CheckSameCommIfValues();

    // Rules of the QORD messages, methods and parameters of a COMM_IF section.
    void CheckDeviceAddresses();
    void CheckAutoParameterMessages();
    void CheckMessageTypes();
    void CheckMethodConditions();
    void CheckParameterMessageAddresses();
    void CheckAutoSettingType();

    // Used-device maps by link device.
    enum : int {
        USED_RX = 0,
        USED_RY = 1,
        USED_RWR = 2,
        USED_RWW = 3,
    };

    CMSF_Profile_ProfileData* m_pCheckProfile = nullptr;  // not owned
    CMSF_Profile_SectionInfo* m_pSection = nullptr;       // section the rules visit; not owned
    CFailedRuleMap m_mapFailedRule;
    CErrMessageArray m_arrErrMessage;
    QMap<QString, QString> m_mapRefreshLabel;
    QMap<QString, QString> m_mapRefreshLabel2;
    // Device number in lower-case hexadecimal -> label of its first user.
    QMap<QString, QString> m_mapUsedDevice[4];
    QList<CMSF_Profile_SectionInfo*> m_arrNoDiagSection;  // not owned
    bool m_bDiagCodeInfo = false;
    bool m_bMemberReported = false;
    CMSF_Profile_ElemInfo* m_pErrHistoryCommand = nullptr;  // not owned
    QMap<quint32, quint32> m_mapStationModeValue;

private:
    void ResetCheckState(CMSF_Profile_ProfileData* pProfile);
    void RunSectionRules();
    void CheckFileSection();
    void CheckDeviceSection();
    void CheckCommIfSection();
    void CheckBlockSection();
};
