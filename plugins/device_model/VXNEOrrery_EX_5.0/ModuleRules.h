#pragma once
// The rules of an extension module's profile, run by the check driver in a
// fixed order. Each takes the service object, reports through the message
// adders and records its rule number in the failed-rule set; none changes
// the profile. A value that cannot be read raises the profile library's
// exception, which ends the whole check.

#include "model/ProfileModel.h"

#include <QString>

#include <initializer_list>

class CDeviceModelPlugin;

// Rule numbers of the failed-rule set.
enum : quint32 {
    RULE_CYCLIC_PDU_FLAG = 0,
    RULE_DEVICE_INFO_DATATYPE = 1,
    RULE_INFO_LABELS = 3,
    RULE_PDO_CONFIG = 4,
    RULE_SS_FUNCTION_LABELS = 5,
    RULE_SAFETY_WORD_SIZES = 6,
    RULE_INFO_DATATYPE = 7,
    RULE_INFO_DATA = 8,
    RULE_AUTO_PARAMETER = 9,
    RULE_AUTO_SETTING_TYPE = 10,
    RULE_MESSAGE_TYPE_VALUE = 11,
    RULE_RESPONSE_TYPE_OMITTED = 12,
    RULE_QORD_PREFIX = 13,
};

// Label prefixes of a PDO configuration group, in the order its members stand
// (index, PDO type, possible mapping, communication type).
inline constexpr QLatin1String kPlainPdoPrefixes[] = {
    QLatin1String("PDOConfigIndex"), QLatin1String("PDOConfigPDOType"), QLatin1String("PDOConfigPossibleMapping"),
    QLatin1String("PDOConfigCommunicationType")};
inline constexpr QLatin1String kSafetyPdoPrefixes[] = {
    QLatin1String("PDOConfigIndex_SS"), QLatin1String("PDOConfigPDOType_SS"),
    QLatin1String("PDOConfigPossibleMapping_SS"), QLatin1String("PDOConfigCommunicationType_SS")};
enum : int { PDO_INDEX = 0, PDO_TYPE = 1, PDO_POSSIBLE_MAPPING = 2, PDO_COMMUNICATION_TYPE = 3 };

// The label begins with the prefix, ignoring case.
inline bool HasLabelPrefix(const QString& label, QLatin1String prefix)
{
    return label.startsWith(prefix, Qt::CaseInsensitive);
}

// A label split into one of the known PDO prefixes and the number after it.
struct _ST_LABEL_NUMBER {
    QString strPrefix;
    QString strNumber;
    qint32 nNumber = 0;
};

// Temporary items of the profile library's splitters, freed on every way out.
struct CTempItemArray {
    CMSF_Profile_ItemArray items;
    CTempItemArray() = default;
    CTempItemArray(const CTempItemArray&) = delete;
    CTempItemArray& operator=(const CTempItemArray&) = delete;
    ~CTempItemArray() { DeleteItemInfoArray(items); }
};

// ---- shared helpers

// The member has a DATA item (no REF followed) whose text is not empty.
int HasDataValue(CMSF_Profile_ElemInfo* pElem);
// The first value's text of the member's own item of the type; empty without one.
QString OwnItemText(const CMSF_Profile_ElemInfo* pElem, quint32 itemType);
// The whole text read as a signed 32-bit decimal number; the empty text gives 0.
bool ParseInt(const QString& text, qint32* pValue);

// ---- information parts
void CheckInfoPart(CMSF_Profile_PartInfo* pPart, CDeviceModelPlugin& plugin);
void CheckCommIfInfoPart(CMSF_Profile_PartInfo* pPart, CDeviceModelPlugin& plugin);
void CheckBasicModuleCommIf(CDeviceModelPlugin& plugin, CMSF_Profile_PartInfo* pPart);
void CheckCanProfileLabels(CDeviceModelPlugin& plugin, CMSF_Profile_PartInfo* pPart);
void CheckSafetyLabels(CDeviceModelPlugin& plugin, CMSF_Profile_PartInfo* pPart);
void CheckCyclicPduFlag(CDeviceModelPlugin& plugin, CMSF_Profile_PartInfo* pPart);
void CheckParallelSectionLabels(CDeviceModelPlugin& plugin, CMSF_Profile_PartInfo* pPart);

// ---- PDO configurations and the safety sending function
// 1 for a plain PDO label with a number other than 0 (kind 1 "PDOConfigIndex",
// 2 the others); prefix and number text stay set when only the prefix fits.
int ParsePdoConfigLabel(const QString& label, QString& prefix, QString& number, int& kind);
// 1 for a safety PDO label with a number other than 0, 2 with another tail, 0 for no safety label.
int ParsePdoConfigSsLabel(const QString& label, _ST_LABEL_NUMBER& result);
// bNextMember: pPrevious stands just above pElem in the profile file.
int IsPdoConfigOrderValid(const CMSF_Profile_ElemInfo* pElem, const QString& prefix, const QString& number,
                          const CMSF_Profile_ElemInfo* pPrevious, bool bNextMember);
int IsPdoConfigSsOrderValid(const CMSF_Profile_ElemInfo* pPrevious, const CMSF_Profile_ElemInfo* pElem,
                            const QString& number, bool bNextMember);
void CheckPdoConfigLabels(CDeviceModelPlugin& plugin, CMSF_Profile_PartInfo* pPart);
void CheckSSFunctionLabels(CDeviceModelPlugin& plugin, CMSF_Profile_PartInfo* pPart);
void CheckSafetyWordSizeLabels(CDeviceModelPlugin& plugin, CMSF_Profile_PartInfo* pPart);

// ---- DATATYPE and DATA of the known labels, labels that may carry no value
void CheckLabelTable(CDeviceModelPlugin& plugin, CMSF_Profile_PartInfo* pPart);
void CheckUndescribableLabels(CDeviceModelPlugin& plugin, CMSF_Profile_PartInfo* pPart);
int CheckLabelDataType(CMSF_Profile_ElemInfo* pElem, CDeviceModelPlugin& plugin);
int CheckLabelDataValues(CDeviceModelPlugin& plugin, CMSF_Profile_ElemInfo* pElem);
int IsLabelValueValid(CMSF_Profile_ItemInfo* pValue, CDeviceModelPlugin& plugin, const QString& label);
int IsIntInRange(const QString& text, qint32 minimum, qint32 maximum);
int IsAllowedValue(const QString& text, int kind);

// ---- duplicate labels
void CheckExtAssignMembers(CDeviceModelPlugin& plugin, quint32 partType);
void CheckExtAssignPart(CDeviceModelPlugin& plugin, CMSF_Profile_PartInfo* pPart);
void CheckExtMemberLabel(CMSF_Profile_ElemInfo* pElem, CDeviceModelPlugin& plugin);
void CheckExtMemberAccess(CMSF_Profile_ElemInfo* pElem, CDeviceModelPlugin& plugin);
int IsLabelUniqueInList(const QString& label, const CDeviceModelPlugin& plugin);
void CheckCommandLabels(CDeviceModelPlugin& plugin, quint32 partType);
void CheckCommandPartLabels(CDeviceModelPlugin& plugin, CMSF_Profile_PartInfo* pPart);
void CheckCommandMemberLabel(CMSF_Profile_ElemInfo* pElem, CDeviceModelPlugin& plugin);

// ---- extension prefixes of ASSIGN values
qint32 GetOccupiedModuleCount(const CMSF_Profile_SectionInfo* pSection);
int CheckExtPrefix(const QString& text, qint32 occupiedModules, int& hasPrefix);
void AddAssignPrefixMessage(qint32 occupiedModules, CDeviceModelPlugin& plugin, const CMSF_Profile_ElemInfo* pElem);
void CheckAssignPrefixes(CDeviceModelPlugin& plugin, CMSF_Profile_ElemInfo* pElem, int& hasPrefix);
void CheckParameterAssignPrefixes(CDeviceModelPlugin& plugin);

// ---- error history and message types (CDeviceModelPlugin::CheckErrorHistory)
int CheckErrHistoryMessagePart(CDeviceModelPlugin& plugin, CMSF_Profile_PartInfo* pPart);
int CheckMessageTypes(CDeviceModelPlugin& plugin, int mode, const CMSF_Profile_PartArray& parts,
                      std::initializer_list<quint32> itemTypes);
int IsMessageTypeValueValid(CMSF_Profile_ItemInfo* pItem, CDeviceModelPlugin& plugin);

// ---- automatic parameter setting
void CheckAutoParameterSetting(CDeviceModelPlugin& plugin);
void CheckAutoSettingType(CDeviceModelPlugin& plugin);
