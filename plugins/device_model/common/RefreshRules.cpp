/*
 * Checks the members of communication parts that link devices refresh, adding messages to the
 * caller's array and returning false when a rule is broken. ScanPartMembers is the common walk
 * over a part: its mode selects a silent test, which IsRefreshPart uses, or a reporting check, one
 * of which calls CheckAssignDataType. The system-area checks look members up by label instead.
 * CheckUniqueRefreshLabels remembers texts between calls in maps the caller owns, so
 * ClearRefreshMaps has to empty them before another direction is checked.
 */
#include "plugins/device_model/common/RefreshRules.h"

#include "model/RangeValue.h"
#include "platform/StrToUL.h"
#include "plugins/device_model/common/MemberRules.h"

#include <QVariantList>

#include <iterator>

namespace {

enum : unsigned {
    IDS_WARN_SYSTEM_AREA_ASSIGN = 10004,
    IDS_ERR_SYSTEM_AREA_ITEM = 10005,
    IDS_ERR_REFRESH_LABEL_DUPLICATED = 10013,
    IDS_ERR_ASSIGN_DATATYPE = 10014,
    IDS_ERR_REFRESH_MIX = 10015,
};

// Compared exactly, so "rf" matches neither text. CheckSystemAreaItem spells "RF" itself in
// kRequired; a change here has to be repeated there.
const QLatin1String kRefresh("RF");
const QLatin1String kNotRefreshed("NA");

// Data types a bit device (RX, RY) can refresh.
constexpr const char* kBitDeviceTypes[] = {
    "BOOL",
    "INT4", "UINT4", "BCD4", "BIT_STRING4",
    "BYTE", "INT8", "UINT8", "BCD8", "BIT_STRING8",
    "INT12", "UINT12", "BCD12", "BIT_STRING12",
    "WORD", "INT16", "UINT16", "BCD16",
    "DWORD", "INT32", "UINT32", "BCD32", "REAL",
};
// Adding or removing a type means changing this count; row by row the list holds 1 + 4 + 5 + 4 + 4
// + 5 names.
static_assert(std::size(kBitDeviceTypes) == 23);

// Data types a word device (RWr, RWw) can refresh, besides structures.
constexpr const char* kWordDeviceTypes[] = {
    "WORD", "INT16", "UINT16", "BCD16", "DWORD", "INT32", "UINT32", "BCD32", "REAL",
};

template <size_t N>
bool IsTypeOneOf(const QString& text, const char* const (&names)[N])
{
    for (const char* name : names) {
        if (text == QLatin1String(name))
            return true;
    }
    return false;
}

// The inserts only fill the text, while itemType is the column the message is tied to; callers
// pass both and keep them in step.
void AddElemError(CErrMessageArray& messages, const CMSF_Profile_ElemInfo* pElem, unsigned id,
                  const QVariantList& inserts, quint32 itemType)
{
    AddElemMessage(pElem, messages, FormatCheckMessage(id, inserts), DEVICE_MODEL_MESSAGE_FLAG, SEVERITY_ERROR,
                   itemType);
}

QString SectionLabelOf(const CMSF_Profile_PartInfo* pPart)
{
    return pPart && pPart->m_pParentSection ? pPart->m_pParentSection->m_strLabel : QString();
}

// Looks through a REF as well, so a member can be refreshed by an ACCESS it does not hold itself.
// Without any ACCESS it counts as not refreshed.
bool IsRefreshMember(const CMSF_Profile_ElemInfo* pElem)
{
    const CMSF_Profile_ItemInfo* pAccess = FindMemberItem(pElem, ITEMTYPE_ACCESS);
    return pAccess && pAccess->GetValueText() == kRefresh;
}

// The value was met before in a refresh part of this direction: reported at
// the member. The first user stays in the map.
bool RegisterRefreshText(CErrMessageArray& messages, QMap<QString, QString>& map, const QString& text,
                         const CMSF_Profile_ElemInfo* pElem, quint32 itemType)
{
    bool bUnique = true;
    // With "A" used by three members, the first is stored and the second and third are each
    // reported. The member needs a parent part here, because the part type goes into the message.
    if (map.contains(text)) {
        const QString partType = GetPartTypeName(pElem->m_pParentPart->m_dwPartType);
        const QString itemName = DeviceModelCheck::GetItemTypeName(itemType);
        AddElemError(messages, pElem, IDS_ERR_REFRESH_LABEL_DUPLICATED,
                     {SectionLabelOf(pElem->m_pParentPart), partType, itemName, text, partType, itemName}, itemType);
        bUnique = false;
    } else {
        map.insert(text, text);
    }
    return bUnique;
}

}  // namespace

bool ScanPartMembers(CErrMessageArray& messages, int mode, CMSF_Profile_PartInfo* pPart,
                     const QList<quint32>& itemTypes)
{
    // An unknown mode passes without the part being read.
    if (mode != SCAN_REFRESH_TEST && mode != SCAN_ASSIGN_DATATYPES && mode != SCAN_REFRESH_MIX)
        return true;
    bool bResult = true;
    CMSF_Profile_ElemArray elems;
    pPart->GetElems(elems);
    for (CMSF_Profile_ElemInfo* pElem : std::as_const(elems)) {
        if (!pElem)
            continue;
        for (quint32 itemType : itemTypes) {
            CMSF_Profile_ItemInfo* pItem = FindMemberItem(pElem, itemType);
            if (mode == SCAN_REFRESH_TEST) {
                // Here false means "found", not "failed", and no message is added.
                if (pItem && pItem->GetValueText() == kRefresh)
                    return false;
            } else if (mode == SCAN_ASSIGN_DATATYPES) {
                // One message per member at most; the scan goes on with the next.
                if (pItem && !CheckAssignDataType(messages, pItem, pElem)) {
                    bResult = false;
                    break;
                }
            } else {
                // One message per part: the first member that breaks the mix.
                if (!pItem) {
                    // With no item to take a type from, the message names ACCESS, whatever item
                    // type the caller listed.
                    AddElemError(messages, pElem, IDS_ERR_REFRESH_MIX, ElemInserts(pElem, ITEMTYPE_ACCESS),
                                 ITEMTYPE_ACCESS);
                    return false;
                }
                const QString value = pItem->GetValueText();
                if (value != kRefresh && value != kNotRefreshed) {
                    AddElemError(messages, pElem, IDS_ERR_REFRESH_MIX, ElemInserts(pElem, pItem->m_dwItemType),
                                 itemType);
                    return false;
                }
            }
        }
    }
    return bResult;
}

bool IsRefreshPart(CMSF_Profile_PartInfo* pPart)
{
    CErrMessageArray unused;
    // The scan returns false on the first "RF", hence the negation; a part without members is not
    // a refresh part. The message array is only there to satisfy the signature, as this mode
    // writes nothing to it.
    return !ScanPartMembers(unused, SCAN_REFRESH_TEST, pPart, {ITEMTYPE_ACCESS});
}

// Compares the prefix of the ASSIGN text with the type list of that device kind. Both pointers
// must be valid. A member without a DATATYPE passes, since there is nothing to compare.
bool CheckAssignDataType(CErrMessageArray& messages, CMSF_Profile_ItemInfo* pAssign, CMSF_Profile_ElemInfo* pElem)
{
    const QString assign = pAssign->GetValueText();
    const CMSF_Profile_ItemInfo* pDataType = FindMemberItem(pElem, ITEMTYPE_DATATYPE);
    if (!pDataType)
        return true;

    // Any other ASSIGN ("DUMMY", a reference) puts no limit on the type.
    QString device;
    // "RX10" with "WORD" passes through the bit list. "RWr0" with "BOOL" fails, because the word
    // list has no "BOOL", and "RWr" becomes the device named in the message.
    if (assign.startsWith(QLatin1String("RX")) || assign.startsWith(QLatin1String("RY"))) {
        if (IsTypeOneOf(pDataType->GetValueText(), kBitDeviceTypes))
            return true;
        device = assign.left(2);
    } else if (assign.startsWith(QLatin1String("RWr")) || assign.startsWith(QLatin1String("RWw"))) {
        if (IsTypeOneOf(pDataType->GetValueText(), kWordDeviceTypes) || pDataType->GetValueKind() == VALUEKIND_STRUCT_REF)
            return true;
        device = assign.left(3);
    } else {
        return true;
    }
    QVariantList inserts = ElemInserts(pElem, pDataType->m_dwItemType);
    // The device goes behind the usual member inserts, so the text of this message can use one
    // insert more than the others.
    inserts.append(device);
    AddElemError(messages, pElem, IDS_ERR_ASSIGN_DATATYPE, inserts, ITEMTYPE_DATATYPE);
    return false;
}

// A label the part does not have is skipped, not reported. The result is false although the
// messages are only warnings, so a caller must not take false to mean that an error was added.
bool CheckSystemAreaAssign(CErrMessageArray& messages, const CMSF_Profile_PartInfo* pPart, const QStringList& labels,
                           const QString& prefix)
{
    bool bResult = true;
    for (const QString& label : labels) {
        const CMSF_Profile_ElemInfo* pElem = pPart->FindElem(label);
        if (!pElem)
            continue;
        // Whatever the cell, the text names the LABEL as what indicates the system area.
        const QString text = FormatCheckMessage(IDS_WARN_SYSTEM_AREA_ASSIGN, ElemInserts(pElem, ITEMTYPE_LABEL));
        // Only the member's own column counts here. Without an ASSIGN the warning is tied to the
        // member's LABEL; with a wrong prefix, such as "RY5" where "RX" is expected, it is tied to
        // the ASSIGN item itself.
        const CMSF_Profile_ItemInfo* pAssign = FindColumnItem(pElem, ITEMTYPE_ASSIGN);
        if (!pAssign) {
            AddElemMessage(pElem, messages, text, DEVICE_MODEL_MESSAGE_FLAG, SEVERITY_WARNING, ITEMTYPE_LABEL);
            bResult = false;
        } else if (!pAssign->GetValueText().startsWith(prefix)) {
            AddItemMessage(pAssign, messages, text, DEVICE_MODEL_MESSAGE_FLAG, SEVERITY_WARNING);
            bResult = false;
        }
    }
    return bResult;
}

// Does not stop at the first finding: one member can add six messages, one for each of the four
// forbidden items and the two required ones. Labels the part lacks are skipped.
bool CheckSystemAreaItem(CErrMessageArray& messages, const CMSF_Profile_PartInfo* pPart, const QStringList& labels)
{
    static const quint32 kForbidden[] = {ITEMTYPE_DEFAULT, ITEMTYPE_RANGE, ITEMTYPE_MIN_INC, ITEMTYPE_ENG_UNIT};
    static const struct {
        quint32 itemType;
        const char* value;
    } kRequired[] = {{ITEMTYPE_DATATYPE, "BOOL"}, {ITEMTYPE_ACCESS, "RF"}};

    bool bResult = true;
    for (const QString& label : labels) {
        const CMSF_Profile_ElemInfo* pElem = pPart->FindElem(label);
        if (!pElem)
            continue;
        for (quint32 itemType : kForbidden) {
            // The mere presence of the item is the error, whatever its value, and an item reached
            // through a REF counts too.
            if (FindMemberItem(pElem, itemType)) {
                AddElemError(messages, pElem, IDS_ERR_SYSTEM_AREA_ITEM, ElemInserts(pElem, itemType), itemType);
                bResult = false;
            }
        }
        for (const auto& required : kRequired) {
            const CMSF_Profile_ItemInfo* pItem = FindMemberItem(pElem, required.itemType);
            // A missing item breaks the rule just as a wrong value does.
            if (!pItem || pItem->GetValueText() != QLatin1String(required.value)) {
                AddElemError(messages, pElem, IDS_ERR_SYSTEM_AREA_ITEM, ElemInserts(pElem, required.itemType),
                             required.itemType);
                bResult = false;
            }
        }
    }
    return bResult;
}

// Labels and LABEL2 values go into separate maps, so a label may equal the LABEL2 of another
// member. Members that are not refreshed are neither checked nor stored.
bool CheckUniqueRefreshLabels(CErrMessageArray& messages, QMap<QString, QString>& labels,
                              QMap<QString, QString>& labels2, CMSF_Profile_PartInfo* pPart)
{
    bool bResult = true;
    CMSF_Profile_ElemArray elems;
    pPart->GetElems(elems);
    for (const CMSF_Profile_ElemInfo* pElem : std::as_const(elems)) {
        if (!pElem || !IsRefreshMember(pElem))
            continue;
        // A duplicate label does not end the work on the member: its LABEL2 must still be
        // registered, or later duplicates of it would go unnoticed.
        if (!RegisterRefreshText(messages, labels, pElem->m_strLabel, pElem, ITEMTYPE_LABEL))
            bResult = false;
        if (const CMSF_Profile_ItemInfo* pLabel2 = FindMemberItem(pElem, ITEMTYPE_LABEL2)) {
            if (!RegisterRefreshText(messages, labels2, pLabel2->GetValueText(), pElem, ITEMTYPE_LABEL2))
                bResult = false;
        }
    }
    return bResult;
}

// Each label is paired with the field it fills, so a further size needs only a new row. Fields
// without a DATA item are left alone; a caller reusing the structure has to reset it first.
void GetCommIfSizes(CMSF_Profile_PartInfo* pInfoPart, ST_COMM_IF_SIZES& sizes)
{
    const struct {
        const char* label;
        quint32* pValue;
    } fields[] = {
        {"IOType", &sizes.dwIOType},   {"RYSize", &sizes.dwRYSize},   {"RWwSize", &sizes.dwRWwSize},
        {"RXSize", &sizes.dwRXSize},   {"RWrSize", &sizes.dwRWrSize},
    };
    for (const auto& field : fields) {
        // Only the member's own DATA declares a size.
        const CMSF_Profile_ElemInfo* pElem = pInfoPart->FindElem(QLatin1String(field.label));
        const CMSF_Profile_ItemInfo* pData = pElem ? FindColumnItem(pElem, ITEMTYPE_DATA) : nullptr;
        if (pData)
            *field.pValue = StrToUL32(pData->GetValueText(), 0);
    }
}

// The span refers to the caller's own maps, which are emptied in place.
void ClearRefreshMaps(QMap<QString, QString>& labels, QMap<QString, QString>& labels2,
                      std::span<QMap<QString, QString>> usedDevices)
{
    labels.clear();
    labels2.clear();
    for (QMap<QString, QString>& used : usedDevices)
        used.clear();
}
