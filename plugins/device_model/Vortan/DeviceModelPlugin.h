#pragma once
// The service object of the plain-network plug-in: the check of every
// COMM_IF section of a profile. The rules are members, run by the driver in
// a fixed order; they share the station values that the information rule
// reads and the work sets of the refresh rules.

#include "plugins/device_model/common/DeviceModelPluginBase.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <initializer_list>
#include <set>

class CDeviceModelPlugin final : public CDeviceModelPluginBase
{
public:
    void CheckFileContent(CCheckMessageArray* pMessages, CMSF_Profile_ProfileData* pProfile,
                          const CProfileFileContent* pContent) override;

    // The station value a member of the information part sets.
    enum EStationValue : int {
        STATION_NONE,
        STATION_IO_TYPE,
        STATION_NUM_OCCUPIED,
        STATION_EXT_CYCLE,
        STATION_TYPE,
        STATION_TOTAL_NUM_OF_IO,
    };

private:
    using CRule = void (CDeviceModelPlugin::*)();
    struct ST_RULE_STEP {
        CRule pfnRule;
        quint32 skipWhenFailed[3];  // rule numbers, 0 ends the list
    };
    static const ST_RULE_STEP s_ruleOrder[];

    // Modes of the two member walks.
    enum : int {
        WALK_DEVICE_BITS = 0,
        WALK_CONDITIONS = 4,
        WALK_DEVICE_RANGE = 5,
    };
    enum : int {
        SCAN_IS_REFRESH = 1,
        SCAN_DATA_TYPES = 2,
        SCAN_MIXING = 3,
        SCAN_DEVICE_RANGE = 5,
    };

    void RunSectionRules();

    // Message adders: the first four inserts (section, part, row + 1, item
    // name) come from the member; `extra` follows them.
    void AddElemError(const CMSF_Profile_ElemInfo* pElem, quint32 itemType, unsigned id,
                      const QVariantList& extra = {}, quint32 severity = SEVERITY_ERROR);
    void AddItemError(const CMSF_Profile_ItemInfo* pItem, unsigned id, const QVariantList& extra = {},
                      quint32 severity = SEVERITY_ERROR);
    qint32* StationValue(EStationValue which);

    // Communication-interface information.
    void CheckCommIfInfoParts();
    bool CheckCommIfInfo(const CMSF_Profile_PartInfo* pPart);
    void CheckMessageParts();
    void CheckSectionComments();

    // Device addresses and ranges.
    bool ForEachItemOfParts(int mode, const QList<CMSF_Profile_PartInfo*>& parts, std::initializer_list<quint32> itemTypes);
    void CheckDeviceAddresses();
    bool CheckAssignDeviceBits(CMSF_Profile_ElemInfo* pElem, CMSF_Profile_ItemInfo* pItem);
    void CheckIoTypeAndDeviceRanges();
    bool CheckDeviceRange(CMSF_Profile_ItemInfo* pItem, CMSF_Profile_ItemInfo* pDataType, CMSF_Profile_ElemInfo* pElem);

    // System area.
    bool GetSystemAreaStation(const CMSF_Profile_PartInfo* pPart, quint32& station);
    bool BuildSystemAreaSignals(QStringList& names, QStringList& addresses);
    void CheckSystemAreaLabels();
    void CheckSystemAreaAddresses();
    void CheckSystemAreaItems();
    bool CheckSystemAreaAssign(const CMSF_Profile_PartInfo* pPart, const QStringList& names, const QStringList& addresses);
    bool CheckSystemAreaLabel(const CMSF_Profile_PartInfo* pPart, const QStringList& names, const QStringList& addresses);

    // Refresh members.
    bool ForEachRefreshItem(int mode, CMSF_Profile_PartInfo* pPart, std::initializer_list<quint32> itemTypes);
    bool IsRefreshPart(CMSF_Profile_PartInfo* pPart);
    QList<CMSF_Profile_PartInfo*> RefreshParts(quint32 partType);
    void CheckRefreshDuplicates();
    bool CheckRefreshLabels(CMSF_Profile_PartInfo* pPart);
    void CheckRefreshDataTypes();
    bool CheckAssignDataType(CMSF_Profile_ItemInfo* pAssign, CMSF_Profile_ElemInfo* pElem);
    void CheckRefreshMixing();
    void CheckRefreshRanges();
    bool CheckRefreshPart(CMSF_Profile_PartInfo* pPart, quint32 partType);

    // Methods.
    void CheckParamInitialize();
    bool CheckParamInitializeMember(const CMSF_Profile_ElemInfo* pMember);
    void CheckMethodConditions();
    bool CheckConditionItem(CMSF_Profile_ElemInfo* pMember, CMSF_Profile_ItemInfo* pItem);

    // Station values of the section's information part; they survive from
    // one information part, section or check to the next unless reset.
    qint32 m_nIOType = 0;
    qint32 m_nNumOccupiedStations = 0;
    qint32 m_nExtCycle = 1;
    qint32 m_nStationType = 0;
    qint32 m_nTotalNumOfIO = 0;
    std::set<QString> m_setLabel;
    std::set<QString> m_setLabel2;
    // Device number in lower-case hexadecimal -> label of its first user.
    QMap<QString, QString> m_mapRX;
    QMap<QString, QString> m_mapRY;
    QMap<QString, QString> m_mapRWw;
    QMap<QString, QString> m_mapRWr;
};
