// The refreshed members of the COMM_IF_INPUT and COMM_IF_OUTPUT parts:
// unique labels, data types that fit their devices, no mix with members that
// are not refreshed, and device numbers inside the declared sizes without
// overlaps.

#include "plugins/device_model/VortanIEField/DeviceModelPlugin.h"

#include "model/ProfileModel.h"
#include "model/RangeValue.h"
#include "platform/StrToUL.h"
#include "plugins/device_model/VortanIEField/PluginStringTable.h"
#include "plugins/device_model/common/MemberRules.h"
#include "plugins/device_model/common/RuleToolkit.h"

#include <QStringList>

namespace {

// The dwIOType value for which RX and RY numbers share one range, so that a number may be used by
// only one of the two.
enum : quint32 { IO_TYPE_MIXED = 3 };

}  // namespace

void CDeviceModelPlugin::CheckRefreshLabels()
{
    if (IsRuleFailed(RULE_COMM_IF_INFO))
        return;
    for (quint32 partType : {PARTTYPE_COMM_IF_INPUT, PARTTYPE_COMM_IF_OUTPUT}) {
        const CMSF_Profile_PartArray parts = SectionParts(partType);
        // Labels are compared between parts here, so a direction with a single part has nothing to
        // compare. The test is repeated below on the refresh parts alone, since the others do not
        // count.
        if (parts.size() < 2)
            continue;
        CMSF_Profile_PartArray refreshParts;
        for (CMSF_Profile_PartInfo* pPart : parts) {
            if (IsRefreshPart(pPart))
                refreshParts.append(pPart);
        }
        if (refreshParts.size() < 2)
            continue;
        // The maps span the refresh parts of one direction.
        m_mapRefreshLabel.clear();
        m_mapRefreshLabel2.clear();
        for (CMSF_Profile_PartInfo* pPart : std::as_const(refreshParts)) {
            // Both maps are handed on from part to part, which is what lets a later part be held
            // against the labels of earlier ones. A failing part does not end the loop.
            if (!CheckUniqueRefreshLabels(m_arrErrMessage, m_mapRefreshLabel, m_mapRefreshLabel2, pPart))
                RecordFailedRule(RULE_REFRESH_LABELS);
        }
    }
}

void CDeviceModelPlugin::CheckAssignDataTypes()
{
    for (quint32 partType : {PARTTYPE_COMM_IF_INPUT, PARTTYPE_COMM_IF_OUTPUT}) {
        for (CMSF_Profile_PartInfo* pPart : SectionParts(partType)) {
            // Parts that are not refresh parts are skipped before the scan and so can neither add
            // messages nor fail the rule.
            if (IsRefreshPart(pPart)
                && !ScanPartMembers(m_arrErrMessage, SCAN_ASSIGN_DATATYPES, pPart, {ITEMTYPE_ASSIGN}))
                RecordFailedRule(RULE_ASSIGN_DATATYPES);
        }
    }
}

void CDeviceModelPlugin::CheckRefreshMix()
{
    for (quint32 partType : {PARTTYPE_COMM_IF_INPUT, PARTTYPE_COMM_IF_OUTPUT}) {
        for (CMSF_Profile_PartInfo* pPart : SectionParts(partType)) {
            if (IsRefreshPart(pPart) && !ScanPartMembers(m_arrErrMessage, SCAN_REFRESH_MIX, pPart, {ITEMTYPE_ACCESS}))
                RecordFailedRule(RULE_REFRESH_MIX);
        }
    }
}

// Checks one part and returns true when it added no message. The maps in m_mapUsedDevice are not
// cleared here: numbers taken in earlier calls still count as used, so the caller decides which
// parts are held against each other.
bool CDeviceModelPlugin::CheckRefreshDeviceRanges(CMSF_Profile_PartInfo* pPart, quint32 partType,
                                                  const ST_COMM_IF_SIZES& sizes)
{
    const bool bInput = partType == PARTTYPE_COMM_IF_INPUT;
    const bool bMixed = sizes.dwIOType == IO_TYPE_MIXED;
    // Limits are added in 64 bits: a number near the top of the 32-bit range
    // must not wrap round into a small one and pass.
    const quint64 bitLimit = quint64(sizes.dwRXSize) + sizes.dwRYSize;
    // With sizes RX 32 and RY 16, both limits are 48 when mixed; otherwise they stay 32 and 16.
    const quint64 rxLimit = bMixed ? bitLimit : sizes.dwRXSize;
    const quint64 ryLimit = bMixed ? bitLimit : sizes.dwRYSize;
    const QString sectionLabel = m_pSection->m_strLabel;
    const QString partTypeName = GetPartTypeName(partType);
    const qsizetype messagesBefore = m_arrErrMessage.size();

    CMSF_Profile_ElemArray elems;
    pPart->GetElems(elems);
    for (CMSF_Profile_ElemInfo* pElem : std::as_const(elems)) {
        if (!pElem)
            continue;
        CMSF_Profile_ItemInfo* pAssign = FindMemberItem(pElem, ITEMTYPE_ASSIGN);
        if (!pAssign)
            continue;
        const quint32 assignType = pAssign->m_dwItemType;
        QStringList texts;
        EvaluateExpression(GetContextMember(pElem), pAssign, texts);
        // Device numbers one text occupies.
        const CMSF_Profile_ItemInfo* pDataType = FindMemberItem(pElem, ITEMTYPE_DATATYPE);
        // Without a DATATYPE the count is 0: the start number is still held against the limit, but
        // no number is marked as used.
        const quint64 words = pDataType ? GetDataTypeWordSize(pDataType) : 0;

        auto addError = [&](unsigned id, const QVariantList& extra = {}) {
            AddElemError(pElem, assignType, id, extra);
        };
        // Occupies N .. N+W-1 in the device map; true when no number was taken before.
        auto occupy = [&](QMap<QString, QString>& map, quint64 number, unsigned id, const QString& direction) {
            bool bReported = false;
            for (quint64 k = 0; k < words; ++k) {
                // The key is the number in hexadecimal and the value is the label of the first
                // member that took it. Number 0x1f with a count of 2 takes the keys 1f and 20.
                const QString key = QString::number(number + k, 16);
                const auto it = map.constFind(key);
                if (it == map.constEnd()) {
                    // Free numbers are claimed even after a clash in the same run, so later
                    // members are also held against the rest of this one. A number already taken
                    // keeps its first owner.
                    map.insert(key, pElem->m_strLabel);
                } else if (!bReported) {
                    // A null direction selects the shorter insert list. The order of the inserts
                    // must fit the numbered places in the text of the given id.
                    const QVariantList inserts = direction.isNull()
                                                     ? QVariantList{sectionLabel, it.value(), pElem->m_strLabel}
                                                     : QVariantList{sectionLabel, direction, it.value(),
                                                                    pElem->m_strLabel};
                    AddElemMessage(pElem, m_arrErrMessage, FormatCheckMessage(id, inserts),
                                   DEVICE_MODEL_MESSAGE_FLAG, SEVERITY_ERROR, assignType);
                    // One message per run is enough: a member that overlaps another in four
                    // numbers is reported once, with the owner of the first number that clashes.
                    bReported = true;
                }
            }
            return !bReported;
        };
        // The steps run from format to range to overlap, and a text that fails one goes no
        // further. A number outside the range is therefore never entered in the maps.
        auto numberCheck = [&](const QString& text, qsizetype prefixLength, int map, quint64 limit) {
            if (!IsValidDeviceAddress(text, assignType))
                return;  // the address format is reported by the device-address rule
            // The digits after the prefix are hexadecimal: RX1F gives 31.
            const quint64 number = StrToUL32(text.mid(prefixLength), 16);
            // The end of the run may equal the limit. With a limit of 32, number 31 passes with a
            // count of 1 (32) and fails with a count of 2 (33).
            if (number + words > limit) {
                addError(IDS_ERR_DEVICE_RANGE);
                return;
            }
            const QString direction = GetPartTypeName(map == USED_RX || map == USED_RWR ? PARTTYPE_COMM_IF_INPUT
                                                                                         : PARTTYPE_COMM_IF_OUTPUT);
            // A clash within the same device kind ends the check here, so the same numbers are not
            // reported a second time as a mixed overlap.
            if (!occupy(m_mapUsedDevice[map], number, IDS_ERR_DEVICE_OVERLAP, direction))
                return;
            // RX and RY numbers meet in this one map, so RX5 and RY5 clash. One call accepts only
            // one of the two kinds, so such a clash shows only if the map is kept between the
            // input and the output calls.
            if (bMixed && (map == USED_RX || map == USED_RY))
                occupy(m_mapUsedDevice[USED_MIXED], number, IDS_ERR_MIXED_NUMBER_OVERLAP, QString());
        };

        const QString allowed = bInput ? QStringLiteral("RX,RWr") : QStringLiteral("RY,RWw");
        // The four prefixes exclude each other, so the order of the branches does not matter, but
        // the match is case-sensitive: RWR0 falls through to the last branch.
        for (const QString& text : std::as_const(texts)) {
            if (text.startsWith(QLatin1String("RX"))) {
                if (!bInput)
                    addError(IDS_ERR_DEVICE_KIND, {partTypeName, allowed});
                else
                    numberCheck(text, 2, USED_RX, rxLimit);
            } else if (text.startsWith(QLatin1String("RY"))) {
                if (bInput)
                    addError(IDS_ERR_DEVICE_KIND, {partTypeName, allowed});
                else
                    numberCheck(text, 2, USED_RY, ryLimit);
            } else if (text.startsWith(QLatin1String("RWr"))) {
                // The direction is tested before the bit notation, so RWr5.1 in an output part
                // gives only the device-kind error. Neither error marks a number as used.
                if (!bInput)
                    addError(IDS_ERR_DEVICE_KIND, {partTypeName, allowed});
                else if (text.contains(u'.'))
                    addError(IDS_ERR_WORD_DEVICE_BIT);
                else
                    numberCheck(text, 3, USED_RWR, sizes.dwRWrSize);
            } else if (text.startsWith(QLatin1String("RWw"))) {
                if (bInput)
                    addError(IDS_ERR_DEVICE_KIND, {partTypeName, allowed});
                else if (text.contains(u'.'))
                    addError(IDS_ERR_WORD_DEVICE_BIT);
                else
                    numberCheck(text, 3, USED_RWW, sizes.dwRWwSize);
            } else {
                // "DUMMY", a reference, or the "," between list entries.
                addError(IDS_ERR_DEVICE_KIND, {partTypeName, allowed});
            }
        }
    }
    // Comparing the counts covers the messages of all members in this part, while those already in
    // the list before the call do not affect the result.
    return m_arrErrMessage.size() == messagesBefore;
}
