/*
 * Checks the refresh parts of the section in plugin.m_pSection, input and output directions apart,
 * for repeated labels, for their mix of members and for their device addresses. Each check picks
 * the refresh parts of a direction, goes through all of them even after a failure, and records its
 * own rule number on the plug-in. The address check empties the plug-in's used-device maps once
 * per section; CDeviceAddressRun then evaluates the ASSIGN of each member, sorts the texts by
 * device prefix and books the words they occupy. The label check relies on the information-part
 * rule having been judged before it.
 */
#include "plugins/device_model/VXNEOrrery/RefreshDeviceRules.h"

#include "model/RangeValue.h"
#include "plugins/device_model/VXNEOrrery/RuleSupport.h"
#include "plugins/device_model/common/RefreshRules.h"
#include "plugins/device_model/common/RuleToolkit.h"

using namespace BaseRules;

namespace {

enum : unsigned {
    IDS_ERR_DEVICE_KIND = 10017,
    IDS_ERR_WORD_DEVICE_BITS = 10018,
    IDS_ERR_DEVICE_DUPLICATED = 10019,
};

enum : quint32 {
    RULE_INFO_PARTS = 6,
    RULE_REFRESH_LABELS = 13,
    RULE_REFRESH_MIX = 15,
    RULE_REFRESH_DEVICES = 16,
};

constexpr quint32 kCyclicPartTypes[] = {PARTTYPE_COMM_IF_INPUT, PARTTYPE_COMM_IF_OUTPUT};

// The section must not be null; the callers test that first. Parts keep the order in which the
// section returns them, which decides who counts as the first user of a label or device.
CMSF_Profile_PartArray RefreshPartsOf(const CMSF_Profile_SectionInfo* pSection, quint32 partType)
{
    CMSF_Profile_PartArray parts;
    ChangeableNode(pSection)->Get(partType, parts);
    CMSF_Profile_PartArray refreshParts;
    for (CMSF_Profile_PartInfo* pPart : std::as_const(parts)) {
        if (IsRefreshPart(pPart))
            refreshParts.append(pPart);
    }
    return refreshParts;
}

// The bit and the word device of one direction.
struct ST_DIRECTION {
    // bitMap and wordMap are indexes into m_mapUsedDevice. Every device has a map of its own, so
    // RX10, RY10 and RWr10 do not collide although their number is the same.
    quint32 partType;
    const char* bitDevice;
    const char* wordDevice;
    int bitMap;
    int wordMap;
};
constexpr ST_DIRECTION kDirections[] = {
    {PARTTYPE_COMM_IF_INPUT, "RX", "RWr", CDeviceModelPlugin::USED_RX, CDeviceModelPlugin::USED_RWR},
    {PARTTYPE_COMM_IF_OUTPUT, "RY", "RWw", CDeviceModelPlugin::USED_RY, CDeviceModelPlugin::USED_RWW},
};
// No entry is the beginning of another, so a text matches one at most and the order is free. A
// plain "RW" placed before RWr would break this.
constexpr const char* kAllDevices[] = {"RX", "RY", "RWr", "RWw"};

class CDeviceAddressRun
{
public:
    CDeviceAddressRun(CDeviceModelPlugin& plugin, CMSF_Profile_PartInfo* pPart, const ST_DIRECTION& direction)
        : m_plugin(plugin), m_pPart(pPart), m_direction(direction)
    {
    }

    bool Run();

private:
    void CheckText(CMSF_Profile_ElemInfo* pElem, const QString& text, quint32 words);
    void CheckNumbers(CMSF_Profile_ElemInfo* pElem, const QString& text, qsizetype prefixLength, int map,
                      quint32 words);
    void AddError(CMSF_Profile_ElemInfo* pElem, unsigned id, const QVariantList& inserts)
    {
        AddElemError(m_plugin, pElem, ITEMTYPE_ASSIGN, id, inserts);
        m_bResult = false;
    }

    CDeviceModelPlugin& m_plugin;
    CMSF_Profile_PartInfo* m_pPart;
    // Held by reference, so the direction must outlive the run; the entries of kDirections do.
    const ST_DIRECTION& m_direction;
    bool m_bResult = true;
};

bool CDeviceAddressRun::Run()
{
    CMSF_Profile_ElemArray elems;
    m_pPart->GetElems(elems);
    for (CMSF_Profile_ElemInfo* pElem : std::as_const(elems)) {
        CMSF_Profile_ItemInfo* pAssign = FindMemberItem(pElem, ITEMTYPE_ASSIGN);
        if (!pAssign)
            continue;
        QStringList texts;
        EvaluateExpression(GetContextMember(pElem), pAssign, texts);
        // Every device kind counts in words here: a WORD at RX10 occupies RX10 alone.
        const CMSF_Profile_ItemInfo* pDataType = FindMemberItem(pElem, ITEMTYPE_DATATYPE);
        // Without a data type the size is 0: the device prefix is still checked, but no word is
        // booked and no repeat can be found.
        const quint32 words = pDataType ? GetDataTypeWordSize(pDataType) : 0;
        for (const QString& text : std::as_const(texts))
            CheckText(pElem, text, words);
    }
    return m_bResult;
}

void CDeviceAddressRun::CheckText(CMSF_Profile_ElemInfo* pElem, const QString& text, quint32 words)
{
    const QLatin1String bitDevice(m_direction.bitDevice);
    const QLatin1String wordDevice(m_direction.wordDevice);
    for (const char* device : kAllDevices) {
        const QLatin1String prefix(device);
        if (!text.startsWith(prefix))
            continue;
        if (prefix == bitDevice) {
            CheckNumbers(pElem, text, prefix.size(), m_direction.bitMap, words);
        } else if (prefix == wordDevice) {
            // Bits of a word device are addressed through a STRUCT part.
            if (text.contains(u'.'))
                AddError(pElem, IDS_ERR_WORD_DEVICE_BITS, ElemInserts(pElem, ITEMTYPE_ASSIGN));
            else
                CheckNumbers(pElem, text, prefix.size(), m_direction.wordMap, words);
        } else {
            break;  // a device of the other direction
        }
        return;
    }
    // Two ways lead here: for an input part, RY10 leaves the loop by the break and D10 matches no
    // prefix at all. Both are told that RX,RWr is expected.
    const QString partType = GetPartTypeName(m_direction.partType);
    AddError(pElem, IDS_ERR_DEVICE_KIND,
             ItemInserts(pElem, ITEMTYPE_ASSIGN, {partType, bitDevice + QLatin1Char(',') + wordDevice}));
}

void CDeviceAddressRun::CheckNumbers(CMSF_Profile_ElemInfo* pElem, const QString& text, qsizetype prefixLength,
                                     int map, quint32 words)
{
    // A malformed address is the device-address rule's to report.
    if (!IsValidDeviceAddress(text, ITEMTYPE_ASSIGN))
        return;
    const quint32 first = StrToUL32(text.mid(prefixLength), 16);
    QMap<QString, QString>& used = m_plugin.m_mapUsedDevice[map];
    bool bReported = false;
    for (quint32 k = 0; k < words; ++k) {
        // Writing the number anew makes spellings meet: RX1F and RX01f both give the key 1f. Two
        // words at RWr1F take 1f and 20, so a later member at RWr20 is a repeat.
        const QString key = QString::number(first + k, 16);
        const auto it = used.constFind(key);
        if (it == used.constEnd()) {
            used.insert(key, pElem->m_strLabel);
        } else if (!bReported) {
            // Only the first clash of a text is reported, so a long overlap gives one message. The
            // earlier owner keeps its entry, and the words still free are booked for this member.
            AddError(pElem, IDS_ERR_DEVICE_DUPLICATED,
                     {SectionLabelOf(m_pPart), GetPartTypeName(m_direction.partType), it.value(), pElem->m_strLabel});
            bReported = true;
        }
    }
}

}  // namespace

void CheckRefreshLabels(CDeviceModelPlugin& plugin)
{
    if (!plugin.m_pSection || plugin.IsRuleFailed(RULE_INFO_PARTS))
        return;
    for (quint32 partType : kCyclicPartTypes) {
        CMSF_Profile_ConstPartArray parts;
        plugin.m_pSection->Get(partType, parts);
        if (parts.size() < 2)
            continue;
        const CMSF_Profile_PartArray refreshParts = RefreshPartsOf(plugin.m_pSection, partType);
        if (refreshParts.size() < 2)
            continue;
        // One pair of maps spans all refresh parts of the direction.
        plugin.m_mapRefreshLabel.clear();
        // Emptied per direction, so a label found in both an input and an output part is no
        // repeat. With fewer than two refresh parts there is nothing to compare across parts and
        // the maps are left as they were.
        plugin.m_mapRefreshLabel2.clear();
        for (CMSF_Profile_PartInfo* pPart : refreshParts) {
            if (!CheckUniqueRefreshLabels(plugin.m_arrErrMessage, plugin.m_mapRefreshLabel, plugin.m_mapRefreshLabel2,
                                          pPart))
                plugin.RecordFailedRule(RULE_REFRESH_LABELS);
        }
    }
}

void CheckRefreshMix(CDeviceModelPlugin& plugin)
{
    if (!plugin.m_pSection)
        return;
    for (quint32 partType : kCyclicPartTypes) {
        for (CMSF_Profile_PartInfo* pPart : RefreshPartsOf(plugin.m_pSection, partType)) {
            // Each part is scanned by itself, so a single refresh part is enough for a finding,
            // unlike in CheckRefreshLabels.
            if (!ScanPartMembers(plugin.m_arrErrMessage, SCAN_REFRESH_MIX, pPart, {ITEMTYPE_ACCESS}))
                plugin.RecordFailedRule(RULE_REFRESH_MIX);
        }
    }
}

void CheckRefreshDevices(CDeviceModelPlugin& plugin)
{
    if (!plugin.m_pSection)
        return;
    // The device numbers of all refresh parts of the section meet in one set of maps.
    for (QMap<QString, QString>& used : plugin.m_mapUsedDevice)
        used.clear();
    for (const ST_DIRECTION& direction : kDirections) {
        for (CMSF_Profile_PartInfo* pPart : RefreshPartsOf(plugin.m_pSection, direction.partType)) {
            if (!CheckRefreshDeviceAddresses(plugin, pPart, direction.partType))
                plugin.RecordFailedRule(RULE_REFRESH_DEVICES);
        }
    }
}

// Does not empty the used-device maps, so that parts checked one after another are compared with
// each other; a new section needs them cleared first, as CheckRefreshDevices does. A part type
// without a direction passes.
bool CheckRefreshDeviceAddresses(CDeviceModelPlugin& plugin, CMSF_Profile_PartInfo* pPart, quint32 partType)
{
    for (const ST_DIRECTION& direction : kDirections) {
        if (direction.partType == partType)
            return CDeviceAddressRun(plugin, pPart, direction).Run();
    }
    return true;
}
