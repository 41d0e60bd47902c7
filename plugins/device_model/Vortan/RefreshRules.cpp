// The refresh rules: members of the input and output parts whose ACCESS is
// "RF" are refreshed to their devices; their labels must be unique, their
// data types must suit their devices, a refresh part holds nothing else,
// and their devices belong to the part's direction without overlapping.

#include "plugins/device_model/Vortan/DeviceModelPlugin.h"

#include "model/ProfileModel.h"
#include "model/RangeValue.h"
#include "platform/CheckedIndex.h"
#include "platform/StrToUL.h"
#include "plugins/device_model/Vortan/ExpressionEvaluator.h"
#include "plugins/device_model/Vortan/PluginStringTable.h"
#include "plugins/device_model/Vortan/RuleNumbers.h"
#include "plugins/device_model/Vortan/RuleSupport.h"
#include "plugins/device_model/common/RuleToolkit.h"

using namespace VortanRules;

namespace {

// Contains all the types of the word list and adds the narrower ones, such as INT4 or BYTE, which
// a word device does not accept.
const char* const kBitDeviceTypes[] = {
    "BOOL",  "INT4",  "UINT4",  "BCD4",  "BIT_STRING4",  "BYTE",  "INT8",   "UINT8",  "BCD8",  "BIT_STRING8",
    "INT12", "UINT12", "BCD12", "BIT_STRING12", "WORD", "INT16", "UINT16", "BCD16", "DWORD", "INT32",
    "UINT32", "BCD32", "REAL",
};
const char* const kWordDeviceTypes[] = {
    "WORD", "INT16", "UINT16", "BCD16", "DWORD", "INT32", "UINT32", "BCD32", "REAL",
};

// N is deduced from the array, so the loop covers the whole list whatever its length. The
// comparison is exact and case-sensitive.
template <size_t N>
bool IsListed(const QString& text, const char* const (&list)[N])
{
    for (const char* entry : list) {
        if (text == QLatin1String(entry))
            return true;
    }
    return false;
}

// A null item counts as not refreshed, so callers can pass the result of a lookup straight in.
bool IsRefreshAccess(CMSF_Profile_ItemInfo* pAccess)
{
    return pAccess && pAccess->GetValueText() == QLatin1String("RF");
}

// These texts fill the "Set %6" insert of the direction message; they are for display and take no
// part in the prefix tests.
const QString kOutputDevices = QStringLiteral("RY") + u',' + QStringLiteral("RWw");
const QString kInputDevices = QStringLiteral("RX") + u',' + QStringLiteral("RWr");

}  // namespace

// One walk over members and item types serves four checks, and the result depends on the mode.
// SCAN_IS_REFRESH returns false as soon as it finds an "RF" item, so false means "found".
// SCAN_MIXING stops at the first violation, while SCAN_DATA_TYPES and SCAN_DEVICE_RANGE go on to
// the end so that each bad member is reported. A part without members gives true in all modes.
bool CDeviceModelPlugin::ForEachRefreshItem(int mode, CMSF_Profile_PartInfo* pPart,
                                            std::initializer_list<quint32> itemTypes)
{
    CMSF_Profile_ElemArray elems;
    pPart->GetElems(elems);
    bool bResult = true;
    for (CMSF_Profile_ElemInfo* pElem : std::as_const(elems)) {
        for (quint32 itemType : itemTypes) {
            CMSF_Profile_ItemInfo* pItem = FindItemThroughRef(pElem, itemType);
            switch (mode) {
            case SCAN_IS_REFRESH:
                if (IsRefreshAccess(pItem))
                    return false;
                break;
            case SCAN_DATA_TYPES:
                if (pItem && !CheckAssignDataType(pItem, pElem))
                    bResult = false;
                break;
            case SCAN_MIXING:
                // "RF" and "NA" may stand side by side; a missing item or any other text is the
                // violation.
                if (!pItem || (pItem->GetValueText() != QLatin1String("RF")
                               && pItem->GetValueText() != QLatin1String("NA"))) {
                    // With no item to ask, the type searched for tells the message which column is
                    // meant.
                    AddElemError(pElem, pItem ? pItem->m_dwItemType : itemType, IDS_ERR_REFRESH_MIXED);
                    return false;
                }
                break;
            case SCAN_DEVICE_RANGE:
                if (pItem && !CheckDeviceRange(pItem, FindItemThroughRef(pElem, ITEMTYPE_DATATYPE), pElem))
                    bResult = false;
                break;
            default:
                break;
            }
        }
    }
    return bResult;
}

bool CDeviceModelPlugin::IsRefreshPart(CMSF_Profile_PartInfo* pPart)
{
    // The scan gives false when it meets an "RF" member, hence the negation. One such member is
    // enough to make the whole part a refresh part, and an empty part is none.
    return !ForEachRefreshItem(SCAN_IS_REFRESH, pPart, {ITEMTYPE_ACCESS});
}

QList<CMSF_Profile_PartInfo*> CDeviceModelPlugin::RefreshParts(quint32 partType)
{
    CMSF_Profile_PartArray parts;
    ChangeableNode(m_pSection)->Get(partType, parts);
    CMSF_Profile_PartArray refreshParts;
    for (CMSF_Profile_PartInfo* pPart : std::as_const(parts)) {
        if (IsRefreshPart(pPart))
            refreshParts.append(pPart);
    }
    return refreshParts;
}

// Both size tests skip types with fewer than two parts to compare: first all parts, which is
// cheap, then those with an "RF" member. Two input parts of which one is refreshed are therefore
// not compared.
void CDeviceModelPlugin::CheckRefreshDuplicates()
{
    for (quint32 partType : {PARTTYPE_COMM_IF_INPUT, PARTTYPE_COMM_IF_OUTPUT}) {
        CMSF_Profile_ConstPartArray parts;
        m_pSection->Get(partType, parts);
        if (parts.size() < 2)
            continue;
        const CMSF_Profile_PartArray refreshParts = RefreshParts(partType);
        if (refreshParts.size() < 2)
            continue;
        // Labels repeat only across parts of one type.
        m_setLabel.clear();
        m_setLabel2.clear();
        for (CMSF_Profile_PartInfo* pPart : refreshParts)
            CheckRefreshLabels(pPart);
    }
}

// Adds the part's labels to sets that the caller empties once for each part type, so labels of
// earlier parts are still known here. Duplicates show as messages; the return value is true either
// way.
bool CDeviceModelPlugin::CheckRefreshLabels(CMSF_Profile_PartInfo* pPart)
{
    const QString sectionLabel = SectionLabelOf(pPart);
    const QString partTypeName = GetPartTypeName(pPart->m_dwPartType);
    const auto checkUnique = [&](CMSF_Profile_ElemInfo* pElem, std::set<QString>& used, const QString& text,
                                 quint32 itemType) {
        // insert reports in `second` whether the text was new. The first use stays silent and each
        // later one gives a message, so three equal labels give two messages.
        if (used.insert(text).second)
            return;
        const QString itemName = DeviceModelCheck::GetItemTypeName(itemType);
        // The text names the part type and the item twice, as %2 and %5 and as %3 and %6, so both
        // values are passed twice.
        AddElemMessage(pElem, m_arrErrMessage,
                       FormatCheckMessage(IDS_ERR_REFRESH_DUPLICATE,
                                          {sectionLabel, partTypeName, itemName, text, partTypeName, itemName}),
                       DEVICE_MODEL_MESSAGE_FLAG, SEVERITY_ERROR, itemType);
    };

    CMSF_Profile_ElemArray elems;
    pPart->GetElems(elems);
    for (CMSF_Profile_ElemInfo* pElem : std::as_const(elems)) {
        if (!IsRefreshAccess(FindItemThroughRef(pElem, ITEMTYPE_ACCESS)))
            continue;
        // LABEL and LABEL2 have sets of their own, so a text used once in each column is no
        // duplicate. LABEL2 is optional and skipped when absent.
        checkUnique(pElem, m_setLabel, pElem->m_strLabel, ITEMTYPE_LABEL);
        if (CMSF_Profile_ItemInfo* pLabel2 = FindItemThroughRef(pElem, ITEMTYPE_LABEL2))
            checkUnique(pElem, m_setLabel2, pLabel2->GetValueText(), ITEMTYPE_LABEL2);
    }
    return true;
}

void CDeviceModelPlugin::CheckRefreshDataTypes()
{
    for (quint32 partType : {PARTTYPE_COMM_IF_INPUT, PARTTYPE_COMM_IF_OUTPUT}) {
        for (CMSF_Profile_PartInfo* pPart : RefreshParts(partType)) {
            if (!ForEachRefreshItem(SCAN_DATA_TYPES, pPart, {ITEMTYPE_ASSIGN}))
                RecordFailedRule(RULE_REFRESH_DATATYPES);
        }
    }
}

bool CDeviceModelPlugin::CheckAssignDataType(CMSF_Profile_ItemInfo* pAssign, CMSF_Profile_ElemInfo* pElem)
{
    CMSF_Profile_ItemInfo* pDataType = FindItemThroughRef(pElem, ITEMTYPE_DATATYPE);
    // Without a DATATYPE there is nothing to compare, and the member passes this rule.
    if (!pDataType)
        return true;
    const QString assign = pAssign->GetValueText();
    const QString dataType = pDataType->GetValueText();
    // Stays true for an ASSIGN that is neither a bit nor a word device; unknown prefixes are
    // turned away by CheckRefreshPart. For example, INT4 passes on a bit device and fails on a
    // word device, while a structure reference passes on a word device alone.
    bool bAllowed = true;
    if (IsBitDevice(assign))
        bAllowed = IsListed(dataType, kBitDeviceTypes);
    else if (IsWordDevice(assign))
        bAllowed = IsListed(dataType, kWordDeviceTypes) || pDataType->GetValueKind() == VALUEKIND_STRUCT_REF;
    if (bAllowed)
        return true;
    // The message is attached to DATATYPE, the item to correct, and names the prefix of the ASSIGN
    // device that rules the type out.
    AddElemError(pElem, ITEMTYPE_DATATYPE, IDS_ERR_REFRESH_DATATYPE, {DevicePrefix(assign)});
    return false;
}

void CDeviceModelPlugin::CheckRefreshMixing()
{
    // RefreshParts has already dropped the parts without any "RF" member, so a part that is "NA"
    // throughout is not looked at.
    for (quint32 partType : {PARTTYPE_COMM_IF_INPUT, PARTTYPE_COMM_IF_OUTPUT}) {
        for (CMSF_Profile_PartInfo* pPart : RefreshParts(partType)) {
            if (!ForEachRefreshItem(SCAN_MIXING, pPart, {ITEMTYPE_ACCESS}))
                RecordFailedRule(RULE_REFRESH_MIXING);
        }
    }
}

void CDeviceModelPlugin::CheckRefreshRanges()
{
    // The rule needs the section's information part; without one the
    // empty selection ends the check run.
    CMSF_Profile_ConstPartArray infos;
    m_pSection->Get(PARTTYPE_COMM_IF_INFO, infos);
    (void)CheckedAt(infos, 0);

    // Kept across the parts of the section, so overlaps show between parts.
    m_mapRX.clear();
    // Each device family has its own map from number to label, so RX10 and RWr10 do not clash.
    m_mapRY.clear();
    m_mapRWw.clear();
    m_mapRWr.clear();
    for (quint32 partType : {PARTTYPE_COMM_IF_INPUT, PARTTYPE_COMM_IF_OUTPUT}) {
        for (CMSF_Profile_PartInfo* pPart : RefreshParts(partType)) {
            if (!CheckRefreshPart(pPart, partType))
                RecordFailedRule(RULE_REFRESH_RANGES);
        }
    }
}

// Takes each device text of a member through a fixed chain: known prefix, right direction, no bit
// of a word device, valid address. A text that fails one step skips the rest, so just the devices
// that pass all of them take numbers in the maps. The other members are still checked after a
// failure.
bool CDeviceModelPlugin::CheckRefreshPart(CMSF_Profile_PartInfo* pPart, quint32 partType)
{
    const bool bInput = partType == PARTTYPE_COMM_IF_INPUT;
    const QString sectionLabel = SectionLabelOf(pPart);
    const QString inputName = GetPartTypeName(PARTTYPE_COMM_IF_INPUT);
    const QString outputName = GetPartTypeName(PARTTYPE_COMM_IF_OUTPUT);
    bool bResult = true;
    quint32 wordCount = 0;

    CMSF_Profile_ElemArray elems;
    pPart->GetElems(elems);
    for (CMSF_Profile_ElemInfo* pElem : std::as_const(elems)) {
        CMSF_Profile_ItemInfo* pAssign = FindItemThroughRef(pElem, ITEMTYPE_ASSIGN);
        if (!pAssign)
            continue;
        const QString& label = pElem->m_strLabel;
        QStringList devices;
        VortanRules::EvaluateExpression(GetContextMember(pElem), pAssign, devices);

        // The direction a device belongs to: the part type its parts have
        // and the device list the message names.
        const auto refuse = [&](bool bInputPart) {
            // Both callers pass the direction of the part itself, so the message tells what
            // belongs there: RY10 in an input part gives "RX,RWr".
            AddElemError(pElem, pAssign->m_dwItemType, IDS_ERR_REFRESH_DIRECTION,
                         {bInputPart ? inputName : outputName, bInputPart ? kInputDevices : kOutputDevices});
            bResult = false;
        };
        // Enters `count` numbers from `first` upwards; one message per text
        // however many of them are taken.
        const auto enter = [&](QMap<QString, QString>& used, quint32 first, const QString& partTypeName) {
            bool bReported = false;
            for (quint32 k = 0; k < wordCount; ++k) {
                // Numbers are kept as lower-case hexadecimal text without prefix. A two-word value
                // at RWr1F takes "1f" and "20", so another member at RWr20 overlaps with it.
                const QString key = QString::number(first + k, 16);
                const auto found = used.constFind(key);
                if (found == used.constEnd()) {
                    // Entered just when the number is free, so the first owner keeps it. A later
                    // clash then names that owner first and the current label second.
                    used.insert(key, label);
                } else if (!bReported) {
                    AddElemMessage(pElem, m_arrErrMessage,
                                   FormatCheckMessage(IDS_ERR_REFRESH_OVERLAP,
                                                      {sectionLabel, partTypeName, found.value(), label}),
                                   DEVICE_MODEL_MESSAGE_FLAG, SEVERITY_ERROR, pAssign->m_dwItemType);
                    bReported = true;
                    bResult = false;
                }
            }
        };

        for (const QString& device : std::as_const(devices)) {
            if (CMSF_Profile_ItemInfo* pDataType = FindItemThroughRef(pElem, ITEMTYPE_DATATYPE))
                wordCount = GetDataTypeWordSize(pDataType);

            // The four prefixes exclude each other, so at most one flag is true, and none after an
            // unknown prefix. Case counts, as it tells RWr from RWw.
            const bool bRX = device.startsWith(QLatin1String("RX"));
            const bool bRY = device.startsWith(QLatin1String("RY"));
            const bool bRWr = device.startsWith(QLatin1String("RWr"));
            const bool bRWw = device.startsWith(QLatin1String("RWw"));
            if (!bRX && !bRY && !bRWr && !bRWw) {
                refuse(bInput);
                continue;
            }
            const bool bInputDevice = bRX || bRWr;
            if (bInputDevice != bInput) {
                refuse(bInput);
                continue;
            }
            // A "." after a word device picks a single bit, as in RWr10.5, which a refresh member
            // may not do. RX and RY are not tested for it here.
            if ((bRWr || bRWw) && device.contains(u'.')) {
                AddElemError(pElem, pAssign->m_dwItemType, IDS_ERR_REFRESH_WORD_BIT);
                bResult = false;
                continue;
            }
            // An address that is not valid takes no numbers and gives no message from this method.
            // The test has to come before the conversion below, which expects a usable number
            // after the prefix.
            if (!IsValidDeviceAddress(device, 0))
                continue;
            // RX and RY have two letters, RWr and RWw three. RWr1A leaves "1A", read as
            // hexadecimal 26.
            const qsizetype prefixLength = (bRX || bRY) ? 2 : 3;
            const quint32 first = StrToUL32(device.mid(prefixLength), 16);
            // The prefix test above guarantees one true flag, so the last branch can stand for RWw
            // without testing it.
            QMap<QString, QString>& used = bRX ? m_mapRX : bRY ? m_mapRY : bRWr ? m_mapRWr : m_mapRWw;
            enter(used, first, bInputDevice ? inputName : outputName);
        }
    }
    return bResult;
}
