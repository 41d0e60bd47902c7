// The PDO-configuration groups of a COMM_IF_INFO part, plain and for the
// safety sending function, and the word sizes that go with them.

#include "plugins/device_model/VXNEOrrery_EX_5.0/ModuleRules.h"

#include "plugins/device_model/VXNEOrrery_EX_5.0/CheckMessageEx.h"
#include "plugins/device_model/VXNEOrrery_EX_5.0/DeviceModelPlugin.h"
#include "plugins/device_model/VXNEOrrery_EX_5.0/PluginStringTable.h"
#include "plugins/device_model/common/MemberRules.h"
#include "plugins/device_model/common/RuleToolkit.h"

#include <iterator>
#include <map>
#include <set>

namespace {

// A configuration label without its number.
const char* const kBarePdoNames[] = {"PDOCONFIGINDEX", "PDOCONFIGPDOTYPE", "PDOCONFIGPOSSIBLEMAPPING"};

// Word sizes a module with PDO configurations must give.
const char* const kPdoWordSizeLabels[] = {"S_W_DefaultSize", "R_W_DefaultSize", "S_W_MaxSize", "R_W_MaxSize"};

// The order carries meaning: the entries that are required with the safety sending function come
// first, the optional ones last, because CheckSafetyWordSizeLabels picks its labels by counting
// from the start.
const char* const kSafetyWordSizeLabels[] = {
    "S_W_DefaultSize_SM", "S_W_DefaultSize_SS", "R_W_DefaultSize_SM", "R_W_DefaultSize_SS",
    "S_W_MaxSize_SM",     "S_W_MaxSize_SS",     "R_W_MaxSize_SM",     "R_W_MaxSize_SS",
    // Optional with the safety sending function, forbidden without it.
    "S_W_MinSize_SM",     "S_W_MinSize_SS",     "R_W_MinSize_SM",     "R_W_MinSize_SS",
};
// Must equal the number of leading entries above the optional ones. A required label added to the
// table without raising this count would go unchecked while the function is on.
constexpr qsizetype REQUIRED_SAFETY_WORD_SIZES = 8;

const QLatin1String kSSFunction("SSFunction");

// Keeps the message and the failed-rule number together, so that a reported label cannot be left
// out of the failed-rule set.
void AddLabelMessage(CDeviceModelPlugin& plugin, unsigned id, const CMSF_Profile_PartInfo* pPart,
                     const QString& label, quint32 rule)
{
    AddLabelMessageEx(id, plugin, pPart, label, 0);
    plugin.RecordFailedRule(rule);
}

// The leading decimal number of a text, as the group numbers are compared.
qint32 LeadingDecimal(const QString& text)
{
    // The result of ParseInt is not looked at; the variable starts at 0 so that it is defined even
    // if nothing is written to it.
    qint32 value = 0;
    ParseInt(text, &value);
    return value;
}

// Compares the whole label, ignoring case: "PDOConfigIndex" matches, "PDOConfigIndex1" does not.
// The communication type is not among these names, so it may stand without a number.
bool IsBarePdoName(const QString& label)
{
    const QString upper = label.toUpper();
    for (const char* name : kBarePdoNames) {
        if (upper == QLatin1String(name))
            return true;
    }
    return false;
}

// The part's own spelling of a label when it holds one.
QString LabelAsWritten(CMSF_Profile_PartInfo* pPart, const QString& label)
{
    // The label sets of CheckPdoConfigLabels compare with case. A required label built from the
    // table's spelling would miss a member written in other case, so the member's own spelling is
    // preferred.
    const CMSF_Profile_ElemInfo* pElem = pPart->FindElem(label);
    return pElem ? pElem->m_strLabel : label;
}

}  // namespace

// Splits "PDOConfigIndex_SS3" into the prefix "PDOConfigIndex_SS", the text "3" and the number 3,
// and returns 1. For "PDOConfigIndex_SS0" it returns 2, with prefix and text set but nNumber still
// 0. The prefix is given in the table's spelling, not the label's.
int ParsePdoConfigSsLabel(const QString& label, _ST_LABEL_NUMBER& result)
{
    if (label.isEmpty())
        return 0;
    for (QLatin1String prefix : kSafetyPdoPrefixes) {
        if (!HasLabelPrefix(label, prefix))
            continue;
        result.strPrefix = prefix;
        result.strNumber = label.mid(prefix.size());
        quint32 number = 0;
        if (!ParseUInt(result.strNumber, &number, 0) || number == 0)
            return 2;
        result.nNumber = qint32(number);
        return 1;
    }
    return 0;
}

int ParsePdoConfigLabel(const QString& label, QString& prefix, QString& number, int& kind)
{
    if (label.isEmpty())
        return 0;
    _ST_LABEL_NUMBER safety;
    // "PDOConfigIndex_SS1" also begins with the plain prefix "PDOConfigIndex". Without this test
    // it would be taken for a plain label with the bad number "_SS1".
    const bool bSafetyLabel = ParsePdoConfigSsLabel(label, safety) != 0;
    for (int i = 0; i < int(std::size(kPlainPdoPrefixes)); ++i) {
        const QLatin1String candidate = kPlainPdoPrefixes[i];
        if (!HasLabelPrefix(label, candidate) || bSafetyLabel)
            continue;
        prefix = label.left(candidate.size());
        number = label.mid(candidate.size());
        quint32 value = 0;
        // The caller relies on prefix and number being filled in although 0 is returned: that is
        // how it tells a wrong number from a label that is no PDO label. The kind stays untouched
        // here.
        if (!ParseUInt(number, &value, 0) || value == 0)
            return 0;
        kind = i == PDO_INDEX ? 1 : 2;
        return 1;
    }
    return 0;
}

int IsPdoConfigOrderValid(const CMSF_Profile_ElemInfo* pElem, const QString& prefix, const QString& number,
                          const CMSF_Profile_ElemInfo* pPrevious, bool bNextMember)
{
    // A group member follows the one before it in the group, on the next row.
    for (int i = PDO_TYPE; i <= PDO_POSSIBLE_MAPPING; ++i) {
        // Covers the PDO type and the possible mapping; other prefixes fall through to 0. For
        // "PDOConfigPossibleMapping2" the row directly above must hold "PDOConfigPDOType2":
        // another number, another member or a row in between makes it invalid.
        if (prefix.compare(kPlainPdoPrefixes[i], Qt::CaseInsensitive) != 0)
            continue;
        const QString expected = kPlainPdoPrefixes[i - 1] + number;
        return pElem && pPrevious && pPrevious->m_strLabel.compare(expected, Qt::CaseInsensitive) == 0
                       && bNextMember
                   ? 1
                   : 0;
    }
    return 0;
}

int IsPdoConfigSsOrderValid(const CMSF_Profile_ElemInfo* pPrevious, const CMSF_Profile_ElemInfo* pElem,
                            const QString& number, bool bNextMember)
{
    // An index opens its group, so it needs no predecessor; its number is checked by the caller.
    if (HasLabelPrefix(pElem->m_strLabel, kSafetyPdoPrefixes[PDO_INDEX]))
        return 1;
    if (!pPrevious)
        return 0;
    // Unlike the plain groups, the communication type belongs to the chain:
    // "PDOConfigCommunicationType_SS2" must come directly after "PDOConfigPossibleMapping_SS2".
    for (int i = PDO_TYPE; i <= PDO_COMMUNICATION_TYPE; ++i) {
        if (!HasLabelPrefix(pElem->m_strLabel, kSafetyPdoPrefixes[i]))
            continue;
        const QString expected = kSafetyPdoPrefixes[i - 1] + number;
        return pPrevious->m_strLabel.compare(expected, Qt::CaseInsensitive) == 0 && bNextMember
                   ? 1
                   : 0;
    }
    return 0;
}

void CheckPdoConfigLabels(CDeviceModelPlugin& plugin, CMSF_Profile_PartInfo* pPart)
{
    const QLatin1String communicationType = kPlainPdoPrefixes[PDO_COMMUNICATION_TYPE];
    CMSF_Profile_ElemArray elems;
    pPart->GetElems(elems);
    // Labels that the valued indexes call for. The set drops repeats, such as the word sizes that
    // each index adds again, and it also selects the members for the order check below.
    std::set<QString> required;
    std::set<QString> orphans;

    // Collect what each valued index requires, and the members that may lack their index.
    for (CMSF_Profile_ElemInfo* pElem : std::as_const(elems)) {
        // Members without a value count as not given here: an index without DATA requires nothing,
        // and its number is not checked.
        if (!pElem || pElem->m_strLabel.isEmpty() || !HasDataValue(pElem))
            continue;
        const QString& label = pElem->m_strLabel;
        // Has to be caught before the parsing, since a bare name leaves the number empty and the
        // number check at the end of the loop skips empty numbers.
        if (IsBarePdoName(label)) {
            AddLabelMessage(plugin, IDS_ERR_LABEL_NUMBER, pPart, label, RULE_PDO_CONFIG);
            continue;
        }
        QString prefix;
        QString number;
        int kind = 0;
        if (ParsePdoConfigLabel(label, prefix, number, kind)) {
            if (kind == 1) {
                required.insert(label);
                required.insert(LabelAsWritten(pPart, kPlainPdoPrefixes[PDO_TYPE] + number));
                required.insert(LabelAsWritten(pPart, kPlainPdoPrefixes[PDO_POSSIBLE_MAPPING] + number));
                for (const char* size : kPdoWordSizeLabels)
                    required.insert(QLatin1String(size));
            } else if (prefix.compare(communicationType, Qt::CaseInsensitive) != 0 && !required.count(label)) {
                // Only a suspicion at this point, because the index may still follow; the final
                // decision is made after the loop.
                orphans.insert(label);
            }
        }
        // Reached with a bad number when parsing returned 0 but left the text set, as for
        // "PDOConfigPDOType0". Safety labels leave both texts empty and are passed over.
        if (!number.isEmpty() && prefix.compare(communicationType, Qt::CaseInsensitive) != 0) {
            quint32 value = 0;
            if (!ParseUInt(number, &value, 0) || value < 1)
                AddLabelMessage(plugin, IDS_ERR_LABEL_NUMBER, pPart, label, RULE_PDO_CONFIG);
        }
    }

    // An index that comes later in the part still owns its members.
    for (const QString& label : orphans) {
        if (!required.count(label))
            AddLabelMessage(plugin, IDS_ERR_LABEL_NOT_ALLOWED, pPart, label, RULE_INFO_LABELS);
    }

    // Groups numbered from 1 without gaps, each group's members on consecutive rows.
    qint32 lastIndex = 0;
    const CMSF_Profile_ElemInfo* pPrevious = nullptr;
    // Rows as the profile file holds them, not the project's.
    qsizetype previousPosition = -2;
    for (qsizetype position = 0; position < elems.size(); ++position) {
        CMSF_Profile_ElemInfo* pElem = elems[position];
        // Required members take part in the order even when they have no value. The word sizes are
        // in the set too, but fail the parsing below and so do not become the previous member.
        if (!pElem || !required.count(pElem->m_strLabel))
            continue;
        QString prefix;
        QString number;
        int kind = 0;
        if (!ParsePdoConfigLabel(pElem->m_strLabel, prefix, number, kind))
            continue;
        const qint32 value = LeadingDecimal(number);
        if (kind == 1) {
            // After a gap the counter stays where it was: with the indexes 1, 2, 4, 5 both 4 and 5
            // are reported, since 3 is still expected.
            if (value == lastIndex + 1)
                lastIndex = value;
            else
                AddLabelMessage(plugin, IDS_ERR_PDO_ORDER, pPart, pElem->m_strLabel, RULE_PDO_CONFIG);
        } else if (!pPrevious
                   || !IsPdoConfigOrderValid(pElem, prefix, number, pPrevious, position == previousPosition + 1)) {
            AddLabelMessage(plugin, IDS_ERR_PDO_ORDER, pPart, pElem->m_strLabel, RULE_PDO_CONFIG);
        }
        // Moves on even after an error, so each member is judged by its real neighbour. With
        // index, mapping, type in that order, both the mapping and the type are reported.
        pPrevious = pElem;
        previousPosition = position;
    }

    for (const QString& label : required) {
        if (label.contains(communicationType))
            continue;
        // An id of 0 means that there is nothing to report for this label.
        if (const unsigned id =
                RequiredLabelMessage(plugin, pPart, label, IDS_ERR_LABEL_REQUIRED_PDO, IDS_ERR_DATA_REQUIRED_PDO))
            AddLabelMessage(plugin, id, pPart, label, RULE_INFO_LABELS);
    }
}

void CheckSSFunctionLabels(CDeviceModelPlugin& plugin, CMSF_Profile_PartInfo* pPart)
{
    const CMSF_Profile_ElemInfo* pFunction = pPart->FindElem(kSSFunction);
    const CMSF_Profile_ItemInfo* pFunctionData = pFunction ? FindColumnItem(pFunction, ITEMTYPE_DATA) : nullptr;
    // Stored in the plugin because CheckSafetyWordSizeLabels reads it, so this check must run
    // before that one. The text must be exactly "1"; a missing member or item switches the
    // function off.
    plugin.m_bSSFunction = pFunctionData && pFunctionData->GetValueText() == QLatin1String("1") ? 1 : 0;

    CMSF_Profile_ElemArray elems;
    pPart->GetElems(elems);
    std::map<QString, _ST_LABEL_NUMBER> valid;
    std::map<QString, _ST_LABEL_NUMBER> badNumber;
    for (CMSF_Profile_ElemInfo* pElem : std::as_const(elems)) {
        if (!pElem || !HasDataValue(pElem))
            continue;
        _ST_LABEL_NUMBER parsed;
        const int result = ParsePdoConfigSsLabel(pElem->m_strLabel, parsed);
        // With the function off, a valued safety label is itself the error. With it on, labels are
        // sorted by whether their number is usable, for the checks below.
        if (result == 1 && !plugin.m_bSSFunction)
            AddLabelMessage(plugin, IDS_ERR_SS_LABEL_NOT_ALLOWED, pPart, pElem->m_strLabel, RULE_SS_FUNCTION_LABELS);
        else if (result == 1)
            valid.emplace(pElem->m_strLabel, parsed);
        else if (result == 2)
            badNumber.emplace(pElem->m_strLabel, parsed);
    }
    if (!plugin.m_bSSFunction)
        return;

    // The function needs at least one group, so the four labels of group 1 are reported as
    // missing. The loop below still runs, to report labels with bad numbers.
    if (valid.empty()) {
        for (QLatin1String prefix : kSafetyPdoPrefixes)
            AddLabelMessageEx(IDS_ERR_SS_LABEL_REQUIRED, plugin, pPart, prefix + QLatin1Char('1'), 0);
        plugin.RecordFailedRule(RULE_SS_FUNCTION_LABELS);
    }

    // A working copy that shrinks as groups are checked; the full map is still needed for the
    // order check of each member.
    std::map<QString, _ST_LABEL_NUMBER> unchecked = valid;
    qint32 lastIndex = 0;
    const CMSF_Profile_ElemInfo* pPrevious = nullptr;
    // Rows as the profile file holds them, not the project's.
    qsizetype previousPosition = -2;
    for (qsizetype position = 0; position < elems.size(); ++position) {
        CMSF_Profile_ElemInfo* pElem = elems[position];
        if (!pElem)
            continue;
        const QString& label = pElem->m_strLabel;

        // Each group is checked once, at the first of its members in the part.
        const auto group = unchecked.find(label);
        if (group != unchecked.end()) {
            // Copied, because erasing the entry in the loop below would invalidate the iterator
            // while its number is still in use.
            const _ST_LABEL_NUMBER own = group->second;
            for (QLatin1String prefix : kSafetyPdoPrefixes) {
                if (own.strPrefix.compare(prefix, Qt::CaseInsensitive) == 0) {
                    unchecked.erase(label);
                    continue;
                }
                const QString partner = prefix + own.strNumber;
                const CMSF_Profile_ElemInfo* pPartner = pPart->FindElem(partner);
                const QString partnerLabel = pPartner ? pPartner->m_strLabel : QString();
                // Succeeds for a partner with a value and a usable number. Removing it also keeps
                // the group from being checked again when the loop reaches that partner.
                if (unchecked.erase(partnerLabel))
                    continue;
                // Chooses between two messages: a partner that is held but did not qualify lacks
                // its data, otherwise the label itself is missing.
                const bool bHeld = pPartner || FindLeftOutMember(plugin.m_pCheckContent, pPart, partner);
                AddLabelMessage(plugin, bHeld ? IDS_ERR_SS_DATA_REQUIRED : IDS_ERR_SS_LABEL_REQUIRED, pPart, partner,
                                RULE_SS_FUNCTION_LABELS);
            }
        }

        const auto parsed = valid.find(label);
        if (parsed == valid.end()) {
            // Members that are neither valid nor badly numbered are skipped without becoming the
            // previous member. A safety member without a value therefore also breaks the order for
            // the one after it.
            if (!badNumber.count(label))
                continue;
            AddLabelMessage(plugin, IDS_ERR_SS_LABEL_NUMBER, pPart, label, RULE_SS_FUNCTION_LABELS);
        } else if (parsed->second.strPrefix.compare(kSafetyPdoPrefixes[PDO_INDEX], Qt::CaseInsensitive) == 0) {
            // As with the plain groups, the counter does not advance past a gap, so later indexes
            // are reported until the expected number appears.
            if (parsed->second.nNumber == lastIndex + 1)
                lastIndex = parsed->second.nNumber;
            else
                AddLabelMessage(plugin, IDS_ERR_SS_ORDER, pPart, label, RULE_SS_FUNCTION_LABELS);
        } else if (!IsPdoConfigSsOrderValid(pPrevious, pElem, parsed->second.strNumber,
                                            position == previousPosition + 1)) {
            AddLabelMessage(plugin, IDS_ERR_SS_ORDER, pPart, label, RULE_SS_FUNCTION_LABELS);
        }
        // A label with a bad number becomes the previous member too: after "PDOConfigIndex_SS0", a
        // "PDOConfigPDOType_SS1" is out of order.
        pPrevious = pElem;
        previousPosition = position;
    }
}

void CheckSafetyWordSizeLabels(CDeviceModelPlugin& plugin, CMSF_Profile_PartInfo* pPart)
{
    // With the function on, the first 8 labels are required and the optional ones are not looked
    // at. With it off, all 12 are searched for values that must not be there.
    const qsizetype count =
        plugin.m_bSSFunction ? REQUIRED_SAFETY_WORD_SIZES : qsizetype(std::size(kSafetyWordSizeLabels));
    for (qsizetype i = 0; i < count; ++i) {
        const QString label = QLatin1String(kSafetyWordSizeLabels[i]);
        CMSF_Profile_ElemInfo* pElem = pPart->FindElem(label);
        if (plugin.m_bSSFunction) {
            if (const unsigned id = RequiredLabelMessage(plugin, pPart, label, IDS_ERR_SS_SIZE_REQUIRED,
                                                         IDS_ERR_SS_SIZE_DATA_REQUIRED))
                AddLabelMessage(plugin, id, pPart, label, RULE_SAFETY_WORD_SIZES);
        } else if (pElem && HasDataValue(pElem)) {
            AddLabelMessage(plugin, IDS_ERR_SS_SIZE_NOT_ALLOWED, pPart, label, RULE_SAFETY_WORD_SIZES);
        }
    }
}
