#pragma once
// The service object of the IE Field plug-in: the check of the COMM_IF
// sections of a profile. The members below hold the state of one check
// beside the shared state of the base; the rules of the check are members
// too, run by the driver section by section in a fixed order.

#include "plugins/device_model/common/DeviceModelPluginBase.h"
#include "plugins/device_model/common/RefreshRules.h"

#include <QList>
#include <QMap>
#include <QString>

class CDeviceModelPlugin final : public CDeviceModelPluginBase
{
public:
    void CheckFileContent(CCheckMessageArray* pMessages, CMSF_Profile_ProfileData* pProfile,
                          const CProfileFileContent* pContent) override;

    // Numbers a failing rule records; only 6 and 21 hold later rules back.
    enum : quint32 {
        RULE_SECTION_COMMENTS = 1,
        RULE_ERROR_LOG_MESSAGES = 2,
        RULE_DEVICE_ADDRESSES = 3,
        RULE_SYSTEM_AREA_ASSIGNS = 4,
        RULE_SYSTEM_AREA_MEMBERS = 5,
        RULE_COMM_IF_INFO = 6,
        RULE_QORD_MESSAGES = 10,
        RULE_REFRESH_LABELS = 13,
        RULE_ASSIGN_DATATYPES = 14,
        RULE_REFRESH_MIX = 15,
        RULE_REFRESH_DEVICES = 16,
        RULE_ERROR_HISTORY_COMMANDS = 21,
        RULE_PARAM_INITIALIZE = 25,
        RULE_MESSAGE_TYPE_VALUES = 26,
        RULE_RESPONSE_TYPE = 27,
        RULE_ERROR_LOG_MESSAGE_PARTS = 28,
        RULE_METHOD_CONDITIONS = 31,
        RULE_ERROR_HISTORY_REFERENCES = 33,
    };

    // Codes of the member walker.
    enum : int {
        CODE_ERROR_LOG_DATES = 0,
        CODE_DEVICE_BITS = 1,
        CODE_MESSAGE_TYPE_VALUES = 6,
        CODE_RESPONSE_TYPE = 7,
        CODE_METHOD_OPERANDS = 9,
    };

    // Device maps of the refresh-device check, by link device.
    enum : int {
        USED_RX = 0,
        USED_RY = 1,
        USED_MIXED = 2,  // RX and RY numbers together, for a mixed I/O type
        USED_RWR = 3,
        USED_RWW = 4,
        USED_DEVICE_MAPS = 5,
    };

    QMap<QString, QString> m_mapRefreshLabel;
    QMap<QString, QString> m_mapRefreshLabel2;
    // Device number in lower-case hexadecimal -> label of its first user.
    QMap<QString, QString> m_mapUsedDevice[USED_DEVICE_MAPS];
    bool m_bMemberReported = false;

private:
    void ClearCheckState() override;
    void RunSectionRules();
    CMSF_Profile_PartArray SectionParts(quint32 partType) const;

    // Section rules, in the order the driver runs them.
    void CheckDeviceAddresses();
    void CheckSystemAreaAssigns();
    void CheckSystemAreaMembers();
    void CheckCommIfInfoParts();
    void CheckQordMessageParts();
    void CheckRefreshLabels();
    void CheckAssignDataTypes();
    void CheckRefreshMix();
    void CheckRefreshDevices();
    void CheckErrorHistoryCommands();
    void CheckErrorLogMessages();
    void CheckParamInitialize();
    void CheckErrorHistoryReferences();
    void CheckTransIntervalMonitorTime();
    void CheckSafetyParameterWriteMessages();
    void CheckMessageTypes();
    void CheckMethodConditions();
    void CheckSectionComments();

    // The member walker with this plug-in's rule codes.
    bool ApplyElementRule(int code, const CMSF_Profile_PartArray& parts, const QList<quint32>& itemTypes);

    // Part and member checks; each is true when it added no message.
    bool CheckCommIfInfo(CMSF_Profile_PartInfo* pPart);
    bool CheckQordMessages(quint32 reception, const CMSF_Profile_SectionInfo* pSection, const CMSF_Profile_ItemInfo* pFlag);
    bool CheckRefreshDeviceRanges(CMSF_Profile_PartInfo* pPart, quint32 partType, const ST_COMM_IF_SIZES& sizes);
    bool CheckErrorLogCommandPart(CMSF_Profile_PartInfo* pPart);
    bool CheckErrorLogArgumentPart(CMSF_Profile_PartInfo* pPart);
    bool CheckErrorTimeDataType(CMSF_Profile_ElemInfo* pElem);
    bool CheckErrorLogMessagePart(CMSF_Profile_PartInfo* pPart);
    bool CheckSequenceRelatedMessages(const CMSF_Profile_PartArray& parts, const QList<quint32>& itemTypes);
    bool CheckParamInitializeMember(CMSF_Profile_ElemInfo* pElem);
    bool CheckFixedItemValue(CMSF_Profile_ElemInfo* pElem, quint32 itemType, const QString& value);
    bool CheckInitialHandshakeItem(CMSF_Profile_ElemInfo* pElem, quint32 itemType, int count);
    bool CheckMethodDeviceOperands(CMSF_Profile_ElemInfo* pElem, CMSF_Profile_ItemInfo* pItem);

    // Message helpers: an error at an item, or at a member for an item type.
    // They only record where the finding lies, so they take the nodes const.
    void AddItemError(const CMSF_Profile_ItemInfo* pItem, unsigned id, const QVariantList& extra = {});
    void AddElemError(const CMSF_Profile_ElemInfo* pElem, quint32 itemType, unsigned id,
                      const QVariantList& extra = {});
    void AddPartError(const CMSF_Profile_PartInfo* pPart, unsigned id, const QVariantList& inserts);
};
