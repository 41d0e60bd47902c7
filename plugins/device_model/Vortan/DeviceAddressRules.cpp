// The device-address rules: the syntax of device items and how a value sits
// in the bits of a word device, the parts the station's I/O type allows,
// and the device ranges the station values give.

#include "plugins/device_model/Vortan/DeviceModelPlugin.h"

#include "model/ProfileModel.h"
#include "model/RangeValue.h"
#include "platform/StrToUL.h"
#include "plugins/device_model/Vortan/ExpressionEvaluator.h"
#include "plugins/device_model/Vortan/PluginStringTable.h"
#include "plugins/device_model/Vortan/RuleNumbers.h"
#include "plugins/device_model/Vortan/RuleSupport.h"
#include "plugins/device_model/common/MemberRules.h"
#include "plugins/device_model/common/RuleToolkit.h"

using namespace VortanRules;

namespace {

// Types found by their exact name, for those whose name does not state the width.
struct ST_FIXED_WIDTH {
    const char* dataType;
    quint32 bits;
};

const ST_FIXED_WIDTH kFixedWidths[] = {
    {"BOOL", 1}, {"BYTE", 8}, {"WORD", 16}, {"DWORD", 32}, {"REAL", 32}, {"LREAL", 64},
};

// Types whose width follows their name ("INT16", "BIT_STRING4").
const char* const kWidthPrefixes[] = {"INT", "UINT", "BCD", "BIT_STRING"};

// A 32-bit value at a device is tested one device number further on.
const char* const kDoubleWordTypes[] = {"DWORD", "INT32", "UINT32", "BCD32", "REAL"};

// The width of a data-type text; false leaves the caller's width as it was.
bool ReadBitWidth(const QString& dataType, quint32& width)
{
    // The rest of the name after the prefix is the width: "INT16" leaves "16" and gives 16,
    // "BIT_STRING4" gives 4. Since "UINT16" does not start with "INT", the order of the prefixes
    // makes no difference.
    for (const char* prefix : kWidthPrefixes) {
        const QLatin1String text(prefix);
        if (dataType.startsWith(text)) {
            width = StrToUL32(dataType.mid(text.size()), 0);
            return true;
        }
    }
    for (const ST_FIXED_WIDTH& row : kFixedWidths) {
        if (dataType == QLatin1String(row.dataType)) {
            width = row.bits;
            return true;
        }
    }
    return false;
}

// Reads the bit number behind the point of a word device: "RWw0.A" gives 10. An empty text gives
// 0.
quint32 LastHexDigit(const QString& text)
{
    return text.isEmpty() ? 0 : StrToUL32(text.right(1), 16);
}

bool IsDoubleWordType(const QString& dataType)
{
    for (const char* type : kDoubleWordTypes) {
        if (dataType == QLatin1String(type))
            return true;
    }
    return false;
}

}  // namespace

// Visits the parts, their members and the requested columns in that order, and passes each item
// found to the check the mode selects. It does not stop at a failure, so each bad item gets its
// own message. A column the member lacks is skipped, and a mode without a case counts as passed.
bool CDeviceModelPlugin::ForEachItemOfParts(int mode, const QList<CMSF_Profile_PartInfo*>& parts,
                                            std::initializer_list<quint32> itemTypes)
{
    bool bResult = true;
    for (CMSF_Profile_PartInfo* pPart : parts) {
        CMSF_Profile_ElemArray elems;
        pPart->GetElems(elems);
        for (CMSF_Profile_ElemInfo* pElem : std::as_const(elems)) {
            for (quint32 itemType : itemTypes) {
                CMSF_Profile_ItemInfo* pItem = FindColumnItem(pElem, itemType);
                if (!pItem)
                    continue;
                bool bPassed = true;
                switch (mode) {
                case WALK_DEVICE_BITS:
                    bPassed = CheckAssignDeviceBits(pElem, pItem);
                    break;
                case WALK_CONDITIONS:
                    bPassed = CheckConditionItem(pElem, pItem);
                    break;
                case WALK_DEVICE_RANGE: {
                    // Any item type other than the write register is paired with the read data
                    // type, so this mode suits only the two register columns.
                    const quint32 dataTypeItem =
                        itemType == ITEMTYPE_WRITE_REGISTER ? ITEMTYPE_WRITE_DATATYPE : ITEMTYPE_READ_DATATYPE;
                    bPassed = CheckDeviceRange(pItem, FindColumnItem(pElem, dataTypeItem), pElem);
                    break;
                }
                default:
                    break;
                }
                bResult = bPassed && bResult;
            }
        }
    }
    return bResult;
}

void CDeviceModelPlugin::CheckDeviceAddresses()
{
    const struct {
        quint32 partType;
        std::initializer_list<quint32> itemTypes;
    } steps[] = {
        {PARTTYPE_COMM_IF_INPUT, {ITEMTYPE_ASSIGN}},
        {PARTTYPE_COMM_IF_OUTPUT, {ITEMTYPE_ASSIGN}},
        {PARTTYPE_METHOD, {ITEMTYPE_WRITE_REGISTER, ITEMTYPE_READ_REGISTER}},
        {PARTTYPE_STRUCT, {ITEMTYPE_OFFSET}},
    };
    for (const auto& step : steps) {
        CMSF_Profile_PartArray parts;
        // The walk takes changeable parts, while m_pSection points to a constant section.
        ChangeableNode(m_pSection)->Get(step.partType, parts);
        if (!ForEachItemOfParts(WALK_DEVICE_BITS, parts, step.itemTypes))
            RecordFailedRule(RULE_DEVICE_ADDRESSES);
    }
}

// Expands the address text and the data-type text into lists and tests them pair by pair. An item
// with no data type to pair with passes, because the width of the value is then unknown.
bool CDeviceModelPlugin::CheckAssignDeviceBits(CMSF_Profile_ElemInfo* pElem, CMSF_Profile_ItemInfo* pItem)
{
    CMSF_Profile_ElemInfo* pBase = GetContextMember(pElem);
    QStringList addresses;
    VortanRules::EvaluateExpression(pBase, pItem, addresses);

    CMSF_Profile_ItemInfo* pDataType = nullptr;
    if (pItem->m_dwItemType == ITEMTYPE_WRITE_REGISTER)
        pDataType = FindColumnItem(pElem, ITEMTYPE_WRITE_DATATYPE);
    else if (pItem->m_dwItemType == ITEMTYPE_READ_REGISTER)
        pDataType = FindColumnItem(pElem, ITEMTYPE_READ_DATATYPE);
    else
        pDataType = FindColumnItem(pElem, ITEMTYPE_DATATYPE, 1);
    if (!pDataType)
        return true;

    QStringList dataTypes;
    VortanRules::EvaluateExpression(pBase, pDataType, dataTypes);
    // Addresses and data types pair only when both expand alike.
    if (addresses.size() != dataTypes.size())
        return true;

    // An offset has no device name in front, so its bit is looked for in the whole text rather
    // than after the first three characters.
    const bool bOffset = pItem->m_dwItemType == ITEMTYPE_OFFSET;
    bool bResult = true;
    // Both live outside the loop because an entry may leave them unchanged and so inherit from the
    // one before. Until a type has been read the width is 0, which fits at any bit from 0 to 15.
    quint32 bit = 0;
    quint32 width = 0;
    for (qsizetype i = 0; i < addresses.size(); ++i) {
        const QString& address = addresses[i];
        // A malformed address is reported with the item's unexpanded text and skips the bit test;
        // the bit message below shows the single expanded address instead.
        if (!IsValidDeviceAddress(address, pItem->m_dwItemType)) {
            AddItemError(pItem, IDS_ERR_ADDRESS_FORMAT, {pItem->GetValueText()});
            bResult = false;
            continue;
        }
        // Texts that name no bit ("$(...)", "DUMMY") keep the previous bit.
        if (IsBitDevice(address))
            bit = 0;
        else if (IsWordDevice(address))
            bit = address.mid(3).contains(u'.') ? LastHexDigit(address) : 0;
        else if (bOffset)
            bit = address.contains(u'.') ? LastHexDigit(address) : 0;
        // The result is ignored on purpose of the inheritance above: an unknown type keeps the
        // previous width.
        ReadBitWidth(dataTypes[i], width);

        // Up to a word the value must fit in the word; a wider one starts
        // at bit 0 and fills whole words.
        const bool bFits = width <= 16 ? width + bit <= 16 : bit == 0 && (width & 0xF) == 0;
        // A BOOL at bit F fits, since 1 + 15 = 16, but a BYTE at bit 9 does not, since 8 + 9 = 17.
        // A DWORD fits at bit 0 only, and a width of 24 is refused everywhere because it leaves
        // half a word over.
        if (!bFits) {
            AddItemError(pItem, IDS_ERR_WORD_DEVICE_BITS, {address});
            bResult = false;
        }
    }
    return bResult;
}

// Relies on the station values that CheckCommIfInfoParts stored, and is skipped once that rule has
// failed. The I/O type can rule out input or output parts altogether; method registers are tested
// for their range only.
void CDeviceModelPlugin::CheckIoTypeAndDeviceRanges()
{
    for (quint32 partType : {PARTTYPE_COMM_IF_INPUT, PARTTYPE_COMM_IF_OUTPUT}) {
        CMSF_Profile_PartArray parts;
        ChangeableNode(m_pSection)->Get(partType, parts);
        for (CMSF_Profile_PartInfo* pPart : std::as_const(parts)) {
            // An input-only station has no output parts, an output-only one no input parts.
            const bool bRefused = (m_nIOType == 1 && partType == PARTTYPE_COMM_IF_OUTPUT)
                                  || (m_nIOType == 2 && partType == PARTTYPE_COMM_IF_INPUT);
            if (bRefused) {
                const QString sectionLabel = SectionLabelOf(pPart);
                const QString text = FormatCheckMessage(
                    IDS_ERR_DEVICE_RANGE,
                    {sectionLabel, pPart->m_strLabel, 1, DeviceModelCheck::GetItemTypeName(ITEMTYPE_ASSIGN),
                     sectionLabel, GetPartTypeName(partType), LoadResourceString(IDS_RANGE_NOT_USABLE)});
                AddPartMessage(pPart, m_arrErrMessage, text, DEVICE_MODEL_MESSAGE_FLAG, SEVERITY_ERROR);
                RecordFailedRule(RULE_DEVICE_RANGES);
                // The first refused part ends the rule for this section, so the remaining parts
                // and the methods get no range messages.
                return;
            }
            if (!ForEachRefreshItem(SCAN_DEVICE_RANGE, pPart, {ITEMTYPE_ASSIGN}))
                RecordFailedRule(RULE_DEVICE_RANGES);
        }
    }
    CMSF_Profile_PartArray methods;
    ChangeableNode(m_pSection)->Get(PARTTYPE_METHOD, methods);
    if (!ForEachItemOfParts(WALK_DEVICE_RANGE, methods, {ITEMTYPE_WRITE_REGISTER, ITEMTYPE_READ_REGISTER}))
        RecordFailedRule(RULE_DEVICE_RANGES);
}

// `range` is both the verdict and the text: it stays empty while the address is within its limits,
// and otherwise holds the limit to show. An address that is neither a bit nor a word device
// passes. Without a data-type item the value counts as a BOOL, which takes no extra device number.
bool CDeviceModelPlugin::CheckDeviceRange(CMSF_Profile_ItemInfo* pItem, CMSF_Profile_ItemInfo* pDataType,
                                          CMSF_Profile_ElemInfo* pElem)
{
    const QString address = pItem->GetValueText();
    const QString dataType = pDataType ? pDataType->GetValueText() : QStringLiteral("BOOL");
    const qint64 extra = IsDoubleWordType(dataType) ? 1 : 0;

    // The bit points of the station; a station of few I/O points has a fixed number.
    qint64 points = m_nExtCycle == 1 ? qint64(m_nNumOccupiedStations) * 32
                                     : (2 * qint64(m_nNumOccupiedStations) - 1) * m_nExtCycle * 16;
    // Two stations give 2 * 32 = 64 points with ExtCycle 1, and (2 * 2 - 1) * 2 * 16 = 96 with
    // ExtCycle 2. The values 1, 2 and 3 of TotalNumOfIO replace that result, while 0 keeps it.
    if (m_nTotalNumOfIO == 1)
        points = 8;
    else if (m_nTotalNumOfIO == 2)
        points = 32;
    else if (m_nTotalNumOfIO == 3)
        points = 16;

    // The limits go into the text as the 32-bit words they are.
    QString range;
    if (IsBitDevice(address)) {
        // Device numbers are hexadecimal: "RX1F" is 31, and a DWORD there is tested as 32.
        const qint64 number = qint64(StrToUL32(address.mid(2), 16)) + extra;
        // With I/O type 3 the points are split: of 64, RX may use 0 to 31 and RY 32 to 63. With
        // the other types both prefixes share the full range.
        if (m_nIOType == 3) {
            const qint64 half = points / 2;
            if (address.startsWith(QLatin1String("RY")) && (number < half || number > points - 1))
                range = FormatCheckMessage(IDS_RANGE_BETWEEN, {quint32(half), quint32(points - 1)});
            else if (address.startsWith(QLatin1String("RX")) && number >= half)
                range = FormatCheckMessage(IDS_RANGE_BETWEEN, {0, quint32(half - 1)});
        } else if (number >= points) {
            range = FormatCheckMessage(IDS_RANGE_ABOVE, {quint32(points - 1)});
        }
    } else if (IsWordDevice(address)) {
        // Station type 0 has no word devices, so any such address is refused whatever its number.
        if (m_nStationType == 0) {
            range = LoadResourceString(IDS_RANGE_NOT_USABLE);
        } else {
            // Cuts off the device name and the bit, so "RWw1A.3" leaves "1A", which is 26.
            const QString word = address.mid(3).section(u'.', 0, 0);
            const qint64 number = qint64(StrToUL32(word, 16)) + extra;
            // One station with ExtCycle 1 has 4 words, numbered 0 to 3. A WORD at RWw3 passes, but
            // a DWORD there is tested as 4 and refused.
            const qint64 words = qint64(m_nExtCycle) * m_nNumOccupiedStations * 4;
            if (number >= words)
                range = FormatCheckMessage(IDS_RANGE_ABOVE, {quint32(words - 1)});
        }
    }
    if (range.isEmpty())
        return true;

    AddElemError(pElem, pItem->m_dwItemType, IDS_ERR_DEVICE_RANGE,
                 {SectionLabelOf(pElem), DevicePrefix(address), range});
    return false;
}
