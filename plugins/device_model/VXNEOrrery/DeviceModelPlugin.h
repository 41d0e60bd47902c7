#pragma once
// The service object of the TSN base-device plug-in: the check of a whole
// profile. The members below hold the state of one check beside the shared
// state of the base; the rules of the check are members too, run by the
// driver in a fixed order.

#include "plugins/device_model/common/DeviceModelPluginBase.h"

#include <QList>
#include <QMap>
#include <QString>

class CDeviceModelPlugin final : public CDeviceModelPluginBase
{
public:
    void CheckFileContent(CCheckMessageArray* pMessages, CMSF_Profile_ProfileData* pProfile,
                          const CProfileFileContent* pContent) override;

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

    QMap<QString, QString> m_mapRefreshLabel;
    QMap<QString, QString> m_mapRefreshLabel2;
    // Device number in lower-case hexadecimal -> label of its first user.
    QMap<QString, QString> m_mapUsedDevice[4];
    QList<const CMSF_Profile_SectionInfo*> m_arrNoDiagSection;  // not owned
    bool m_bDiagCodeInfo = false;
    bool m_bMemberReported = false;
    CMSF_Profile_ElemInfo* m_pErrHistoryCommand = nullptr;  // not owned
    QMap<quint32, quint32> m_mapStationModeValue;

private:
    void ClearCheckState() override;
    void RunSectionRules();
    void CheckFileSection();
    void CheckDeviceSection();
    void CheckCommIfSection();
    void CheckBlockSection();
};
