/*
 * Copies sections, parts and elements of a profile as numbered or lettered instances, as told by
 * direction elements in its information parts. A direction names a target, and a partner element
 * with the same number holds the instance count. RunCopyTool first checks the directions and
 * gathers the lines on what would be replaced, then asks the user, and then copies elements, parts
 * and sections in that order. Nodes that a copy replaces move into the tool's own lists, because
 * views and trees may still point at them, and are freed only after the windows have let go.
 */
#include "editor/CopyTool.h"

#include "core/CommonUtility.h"
#include "core/ServiceShell.h"
#include "editor/CommandManager.h"
#include "editor/EditorFrame.h"
#include "model/KeptContent.h"
#include "model/MemberColumns.h"
#include "model/NodeParents.h"
#include "model/ProfileException.h"
#include "model/RangeValue.h"
#include "model/RegexMatch.h"
#include "platform/DisplayText.h"
#include "platform/Message.h"
#include "platform/StrToUL.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <exception>

namespace {

// A direction number: an optional minus and a number without leading zeros, or 0.
const QString kNumberPattern = QStringLiteral("^-?([1-9][0-9]*)|0$");
// The alternatives take one to four digits or exactly eight, so 0x1F and 0x0000001F each fit one,
// while none covers the five digits of 0x12345.
const QString kHexOffsetPattern = QStringLiteral("(0x[0-9a-fA-F]{1,4})|(0x[0-9a-fA-F]{8})");
const QString kWideHexOffsetPattern =
    QStringLiteral("(0x[0-9a-fA-F]{1,4})|(0x[0-9a-fA-F]{8})|(0x[0-9a-fA-F]{16})");
// What the C library's automatic-base conversion reads to the end.
const QString kWholeAutoBasePattern = QStringLiteral("[ \t\n\v\f\r]*[+-]?(0[xX][0-9a-fA-F]+|0[0-7]*|[1-9][0-9]*)");

const QString kSpecialToolInfo = QStringLiteral("P_SpecialToolInfo");

// A direction's label is a target prefix and a number, and its partners carry the same number:
// SecCopyTarget3 is read together with SecCopyNum3, and CopyElement3 with CopyElementNum3 and, in
// a COMM_IF section, also CopyElementAssignOffset3 and CopyElementAddRefNum3.
const QString kSecTarget = QStringLiteral("SecCopyTarget");
const QString kSecCount = QStringLiteral("SecCopyNum");
const QString kPartTarget = QStringLiteral("PartCopyTarget");
const QString kPartCount = QStringLiteral("PartCopyNum");
const QString kElemTarget = QStringLiteral("CopyElement");
const QString kElemCount = QStringLiteral("CopyElementNum");
const QString kElemOffset = QStringLiteral("CopyElementAssignOffset");
const QString kElemRefLevel = QStringLiteral("CopyElementAddRefNum");

// The count includes the target itself as instance 1, so 2 makes one copy and 1201 makes 1200.
constexpr int kMinInstances = 2;
constexpr int kMaxInstances = 1201;

// The profile-format plug-in kind whose offsets may have 16 hexadecimal digits.
constexpr qint32 kWideOffsetPluginKind = 10;

// How the number of an ASSIGN address is read, by device group.
enum EADDRESS_FORM {
    ADDRESS_DECIMAL,    // M, SM, L, ...: decimal digits
    ADDRESS_HEX,        // X, Y, FX, ...: hexadecimal digits
    ADDRESS_AUTO_BASE,  // D, SD, ..., SYS: automatic base, the whole number
    ADDRESS_PLAIN,      // no device name
};

// The group is the number ParseDeviceAddress reports; a group without a case here falls to
// ADDRESS_PLAIN, where the whole address is read instead of the number split off from it.
EADDRESS_FORM AddressForm(int group)
{
    switch (group) {
    case 2: return ADDRESS_DECIMAL;
    case 3: return ADDRESS_HEX;
    case 4:
    case 5:
    case 6:
    case 7: return ADDRESS_AUTO_BASE;
    default: return ADDRESS_PLAIN;
    }
}

// Only these endings can be counted on from, so a target has to look like a first instance: Pump1
// and PumpA qualify, Pump2 and PumpB do not. Pump11 qualifies too, and its second instance is
// Pump12.
bool EndsInInstanceChar(const QString& name)
{
    return name.endsWith(QLatin1Char('1')) || name.endsWith(QLatin1Char('a')) || name.endsWith(QLatin1Char('A'));
}

// The prefix followed by a direction number; the number is returned in pNumber.
bool IsDirection(const CMSF_Profile_ElemInfo* pElem, const QString& prefix, QString* pNumber)
{
    // The prefix is compared with its case. The number test matters because CopyElement also
    // begins CopyElementNum1, whose rest, Num1, is no number.
    if (!pElem || !pElem->m_strLabel.startsWith(prefix))
        return false;
    const QString number = pElem->m_strLabel.mid(prefix.size());
    if (!RegexMatch(number, kNumberPattern))
        return false;
    if (pNumber)
        *pNumber = number;
    return true;
}

// The directions of a part with this prefix, in part order.
void CollectDirections(CMSF_Profile_PartInfo* pPart, const QString& prefix, CMSF_Profile_ElemArray& directions,
                       QStringList& numbers)
{
    // Both lists grow together, so numbers[i] belongs to directions[i]; callers rely on this to
    // build the partner's label.
    CMSF_Profile_ElemArray candidates;
    CollectElemsByPrefix(candidates, pPart, prefix);
    directions.clear();
    numbers.clear();
    for (CMSF_Profile_ElemInfo* pElem : std::as_const(candidates)) {
        QString number;
        if (IsDirection(pElem, prefix, &number)) {
            directions.append(pElem);
            numbers.append(number);
        }
    }
}

CMSF_Profile_ItemInfo* DataItem(CMSF_Profile_ElemInfo* pElem)
{
    return pElem ? pElem->FindItem(ITEMTYPE_DATA, 0) : nullptr;
}

// The first value of an item; empty when the item has none.
QString FirstValue(const CMSF_Profile_ItemInfo* pItem)
{
    return pItem && pItem->GetDataCount() > 0 ? pItem->GetDataAt(0).strText : QString();
}

// The DATA value of the element found by label (ignoring case) in the part;
// empty when there is no such element or no value.
QString PartnerValue(CMSF_Profile_PartInfo* pPart, const QString& label)
{
    return FirstValue(DataItem(pPart ? pPart->FindElem(label) : nullptr));
}

bool IsValidInstanceCount(const QString& value)
{
    // The pattern admits a minus sign, so the range test is needed to refuse -5, and bOk refuses a
    // digit string too long for 64 bits.
    if (value.isEmpty() || !RegexMatch(value, kNumberPattern))
        return false;
    bool bOk = false;
    const qlonglong count = value.toLongLong(&bOk);
    return bOk && count >= kMinInstances && count <= kMaxInstances;
}

// A count the validation has passed; 0 for anything else, which makes no copies.
int InstanceCount(const QString& value)
{
    return IsValidInstanceCount(value) ? value.toInt() : 0;
}

bool IsCopyableSectionType(quint32 type)
{
    return type == SECTIONTYPE_COMM_IF || type == SECTIONTYPE_BLOCK;
}

QString GetSectionTypeName(quint32 sectionType)
{
    for (const _ST_MSF_PROFILE_SECTIONTYPE& row : MSF_PROFILE_SECTIONTYPE_LIST) {
        if (static_cast<quint32>(row.id) == sectionType)
            return QString::fromUtf8(row.name);
    }
    return QString();
}

// A type name with the article it is read with: "an ENUM", "a STRUCT".
QString WithArticle(const QString& typeName)
{
    const bool bVowel = !typeName.isEmpty() && QStringLiteral("AEIOU").contains(typeName.front().toUpper());
    return (bVowel ? QStringLiteral("an ") : QStringLiteral("a ")) + typeName;
}

// Every section of the label (compared ignoring case) that a project save
// keeps, in profile order.
QList<CMSF_Profile_SectionInfo*> SectionsOfLabel(const CMSF_Profile_ProfileData* pProfile, const QString& label)
{
    QList<CMSF_Profile_SectionInfo*> sections;
    for (CMSF_Profile_SectionInfo* pSection : ChangeableNodesOf(pProfile->m_arrSections)) {
        if (pSection && IsInProjectFile(*pSection) && pSection->m_strLabel.compare(label, Qt::CaseInsensitive) == 0)
            sections.append(pSection);
    }
    return sections;
}

// The target's item of the type that its column shows. The copy renames,
// steps and re-points only what the user sees in the target's row: an item
// no column shows (a second one of a column, or one of a type the part has
// no column for) goes into the copy as it stands.
CMSF_Profile_ItemInfo* ShownItem(CMSF_Profile_ElemInfo* pTarget, quint32 itemType)
{
    return pTarget ? GetColumnItem(*pTarget, itemType) : nullptr;
}

// Sets the first value of the copy's item of the type that its column
// shows, when it has a value, to the text. The element copy keeps the
// target's items in their order and stands in the target's part, so its
// shown item stands for the target's.
void SetCopiedValue(CMSF_Profile_ElemInfo& copy, quint32 itemType, const QString& text)
{
    CMSF_Profile_ItemInfo* pItem = GetColumnItem(copy, itemType);
    if (pItem && pItem->GetDataCount() > 0)
        pItem->SetValueText(text);
}

// Temporary items of a list value, freed on every way out.
struct ST_TEMP_ITEMS {
    CMSF_Profile_ItemArray items;
    ~ST_TEMP_ITEMS() { DeleteItemInfoArray(items); }
};

// The element an element-reference item leads to; null for any other value
// or a reference that leads nowhere.
CMSF_Profile_ElemInfo* ResolveElement(CMSF_Profile_ItemInfo* pItem)
{
    // A profile exception raised while the value is read is turned into null as well, so a broken
    // reference drops out instead of ending the run.
    try {
        if (!pItem || pItem->GetDataCount() == 0 || pItem->GetValueKind() != VALUEKIND_ELEM_REF)
            return nullptr;
        return pItem->GetRefElem();
    } catch (const CMSF_Profile_ExceptionBase&) {
        return nullptr;
    }
}

bool IsElementReference(CMSF_Profile_ItemInfo* pItem)
{
    // ResolveElement gives null both for a value that is no reference and for a reference that
    // leads nowhere. The element check needs this test to skip the first and report the second.
    try {
        return pItem && pItem->GetDataCount() > 0 && pItem->GetValueKind() == VALUEKIND_ELEM_REF;
    } catch (const CMSF_Profile_ExceptionBase&) {
        return false;
    }
}

// The entries of a DATA item: one temporary item per value of a list, else
// the item itself.
void GetEntries(CMSF_Profile_ItemInfo* pData, ST_TEMP_ITEMS& temp, CMSF_Profile_ItemArray& entries)
{
    // The entries are either the temporary items or pData itself, so temp has to outlive entries
    // and the caller must not free anything through entries. The kind is tested too, because a
    // list may hold a single value.
    entries.clear();
    if (pData->GetDataCount() > 1 || pData->GetValueKind() == VALUEKIND_LIST) {
        pData->SplitListValue(temp.items);
        entries = temp.items;
    } else {
        entries.append(pData);
    }
}

// The elements a "CopyElement" direction names, in entry order.
void GetDirectionTargets(CMSF_Profile_ElemInfo* pDirection, CMSF_Profile_ElemArray& targets)
{
    targets.clear();
    CMSF_Profile_ItemInfo* pData = DataItem(pDirection);
    if (!pData || pData->GetDataCount() == 0)
        return;
    // An entry that resolves to no element is passed over, but a profile exception from the
    // splitting empties the list, so that a direction is not carried out for half its targets.
    try {
        ST_TEMP_ITEMS temp;
        CMSF_Profile_ItemArray entries;
        GetEntries(pData, temp, entries);
        for (CMSF_Profile_ItemInfo* pEntry : std::as_const(entries)) {
            if (CMSF_Profile_ElemInfo* pTarget = ResolveElement(pEntry))
                targets.append(pTarget);
        }
    } catch (const CMSF_Profile_ExceptionBase&) {
        targets.clear();
    }
}

// The C library's "%d" of a 32-bit value.
QString SignedText(quint32 value)
{
    // A sum of 2147483648 or more comes out negative: 0x80000000 gives -2147483648.
    return QString::number(static_cast<qint32>(value));
}

// The C library's "%lX" of a 32-bit unsigned long.
QString HexText(quint32 value)
{
    return QString::number(value, 16).toUpper();
}

qsizetype MemberCount(CMSF_Profile_PartInfo* pPart)
{
    CMSF_Profile_ElemArray elems;
    pPart->GetElems(elems);
    return elems.size();
}

template <class T>
void Detach(QList<T*>& list, qsizetype index, std::vector<std::unique_ptr<T>>& replaced)
{
    // The old node's ownership goes to replaced while its pointer still stands in the list, so the
    // caller has to overwrite that slot at once; otherwise the node would be both in the profile
    // and due to be freed.
    replaced.emplace_back(list[index]);
}

}  // namespace

// ---- messages and names ------------------------------------------------------

void CollectElemsByPrefix(CMSF_Profile_ElemArray& array, CMSF_Profile_PartInfo* pPart, const QString& prefix)
{
    array.clear();
    if (!pPart)
        return;
    CMSF_Profile_ElemArray elems;
    pPart->GetElems(elems);
    for (CMSF_Profile_ElemInfo* pElem : std::as_const(elems)) {
        if (pElem && pElem->m_strLabel.startsWith(prefix))
            array.append(pElem);
    }
}

QString AdvanceAlphaName(const QString& name, int n)
{
    // Takes n - 1 steps, so the name itself counts as instance 1. From A, an n of 26 gives Z, 27
    // gives AA, 52 gives AZ and 53 gives BA.
    QString result = name;
    // This letter fills the wrapped places and is prepended when the name grows. It is lower-case
    // only when the name is exactly a, which is the form GetInstanceName passes.
    const QChar carry = name == QLatin1String("a") ? QLatin1Char('a') : QLatin1Char('A');
    auto isStepLetter = [](QChar c) {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('y')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Y'));
    };
    auto isLastLetter = [](QChar c) { return c == QLatin1Char('z') || c == QLatin1Char('Z'); };
    for (int step = 1; step < n; ++step) {
        qsizetype i = result.size() - 1;
        if (i >= 0 && isStepLetter(result[i])) {
            result[i] = QChar(result[i].unicode() + 1);
            continue;
        }
        // The lowest digit wraps; the carry runs left over further wraps.
        if (i >= 0)
            result[i--] = carry;
        // From AZZ, the last Z has become A, this loop turns the middle one into A, and the A in
        // front steps to B, which gives BAA. With ZZ nothing is left in front, so a letter is
        // prepended: AAA.
        while (i >= 0 && isLastLetter(result[i]))
            result[i--] = carry;
        if (i >= 0)
            result[i] = QChar(result[i].unicode() + 1);
        else
            result.prepend(carry);
    }
    return result;
}

QString GetInstanceName(const QString& name, int k)
{
    // A name without a countable ending comes back unchanged, so a caller that needs distinct
    // labels must test the ending first.
    if (!EndsInInstanceChar(name))
        return name;
    const QChar last = name.back();
    const QString stem = name.left(name.size() - 1);
    // The last character is replaced, not extended: Pump1 with k = 12 gives Pump12, and PumpA with
    // k = 28 gives PumpAB.
    if (last == QLatin1Char('1'))
        return stem + QString::number(k);
    return stem + AdvanceAlphaName(QString(last), k);
}

void AddSpecialToolMessage(CCheckMessageArray& messages, const CMSF_Profile_ElemInfo* pElem, int messageId,
                           quint32 itemType, const QStringList* pExtra)
{
    if (!pElem)
        return;
    _ST_KVD_CHECK_MESSAGE message;
    const CMSF_Profile_PartInfo* pPart = pElem->m_pParentPart;
    if (pPart) {
        message.strPart = pPart->m_strLabel;
        if (pPart->m_pParentSection)
            message.strSection = pPart->m_pParentSection->m_strLabel;
    }
    message.nMessageId = messageId;
    message.nRow = static_cast<qint32>(pElem->m_dwRowNumber);
    message.nItemType = static_cast<qint32>(itemType);
    message.nFlags = 0;
    message.nSeverity = 0;
    // Row number and column name come ahead of the extra texts, except for a missing partner,
    // whose arguments are the extra texts alone. The row is shown one higher than it is stored,
    // and is widened first so that adding 1 cannot wrap.
    if (messageId != IDS_COPY_TOOL_NO_PARTNER) {
        message.vecArgs.push_back(QString::number(static_cast<qint64>(pElem->m_dwRowNumber) + 1));
        message.vecArgs.push_back(GetItemTypeName(itemType));
    }
    if (pExtra) {
        for (const QString& text : *pExtra)
            message.vecArgs.push_back(text);
    }
    messages.append(message);
}

QString FormatCheckMessageLine(const _ST_KVD_CHECK_MESSAGE& message)
{
    // The inserts keep a fixed order of section, part, then the message's own arguments, so the
    // resource texts depend on the order in which vecArgs was filled.
    QStringList inserts{BoundedDisplayText(message.strSection), BoundedDisplayText(message.strPart)};
    for (const QString& arg : message.vecArgs)
        inserts.append(BoundedDisplayText(arg));
    return FormatResourceMessage(inserts, static_cast<unsigned>(message.nMessageId));
}

int ShowCheckMessages(const CCheckMessageArray& messages, ICheckMessageOutput& output)
{
    // The result is 1 when nothing was found and 0 otherwise; RunCopyTool stops on 0. The count
    // line is written in both cases, so a check without findings leaves its zero in the output.
    const QString count = QString::number(messages.size());
    output.ClearLines();
    output.AddLine(FormatResourceMessage({count}, IDS_COPY_TOOL_COUNT));
    if (messages.isEmpty())
        return 1;
    for (const _ST_KVD_CHECK_MESSAGE& message : messages)
        output.AddLine(FormatCheckMessageLine(message));
    ShowMessage({count}, IDS_COPY_TOOL_FOUND, MB_OK | MB_ICONWARNING);
    return 0;
}

// ---- the tool -----------------------------------------------------------------------

CCopyTool::CCopyTool(CCommonUtility& utility, ICopyToolHost& host, IEditorFrame* pFrame)
    : m_utility(utility), m_host(host), m_pFrame(pFrame)
{
}

CCopyTool::~CCopyTool() = default;

void CCopyTool::AddMessage(const CMSF_Profile_ElemInfo* pElem, int messageId, quint32 itemType,
                           const QStringList* pExtra)
{
    AddSpecialToolMessage(m_host.CheckMessages(), pElem, messageId, itemType, pExtra);
}

QString CCopyTool::HexOffsetPattern() const
{
    const bool bWide = m_utility.GetFormatPluginKind() == kWideOffsetPluginKind;
    return bWide ? kWideHexOffsetPattern : kHexOffsetPattern;
}

void CCopyTool::GetDeviceInfoParts(CMSF_Profile_PartArray& parts) const
{
    parts.clear();
    CMSF_Profile_ProfileData* pProfile = m_utility.m_pProfile;
    if (!pProfile)
        return;
    CMSF_Profile_SectionArray devices;
    pProfile->Get(SECTIONTYPE_DEVICE, devices);
    // Only the first DEVICE section is consulted; without a profile or such a section the list
    // stays empty, and with it there are no section directions.
    if (devices.isEmpty())
        return;
    CMSF_Profile_PartArray infos;
    devices.first()->Get(PARTTYPE_DEVICE_INFO, infos);
    for (CMSF_Profile_PartInfo* pPart : std::as_const(infos)) {
        if (pPart->m_strLabel != kSpecialToolInfo)
            parts.append(pPart);
    }
}

void CCopyTool::CheckCountPartner(CMSF_Profile_PartInfo* pPart, CMSF_Profile_ElemInfo* pTarget,
                                  const QString& prefix, const QString& number)
{
    // A missing partner is reported on the direction itself, as there is no other element to point
    // to, whereas a bad count is reported on the partner's own row.
    CMSF_Profile_ElemInfo* pPartner = pPart->FindElem(prefix + number);
    if (!pPartner) {
        const QStringList extra{pTarget->m_strLabel};
        AddMessage(pTarget, IDS_COPY_TOOL_NO_PARTNER, ITEMTYPE_LABEL, &extra);
        return;
    }
    CMSF_Profile_ItemInfo* pData = DataItem(pPartner);
    if (!pData || !IsValidInstanceCount(FirstValue(pData)))
        AddMessage(pPartner, IDS_COPY_TOOL_BAD_VALUE, ITEMTYPE_DATA);
}

bool CCopyTool::HasDirections() const
{
    // Called after RunCopyTool has made sure of a profile, since m_pProfile is used here without a
    // test. The two lists are scratch space that each call of holds refills.
    CMSF_Profile_ElemArray directions;
    QStringList numbers;
    const auto holds = [&](CMSF_Profile_PartInfo* pPart, const QString& prefix) {
        CollectDirections(pPart, prefix, directions, numbers);
        return !directions.isEmpty();
    };
    CMSF_Profile_PartArray parts;
    GetDeviceInfoParts(parts);
    for (CMSF_Profile_PartInfo* pPart : std::as_const(parts)) {
        if (holds(pPart, kSecTarget))
            return true;
    }
    const std::pair<quint32, quint32> infoParts[] = {{SECTIONTYPE_COMM_IF, PARTTYPE_COMM_IF_INFO},
                                                     {SECTIONTYPE_BLOCK, PARTTYPE_BLOCK_INFO}};
    for (const auto& [sectionType, infoPartType] : infoParts) {
        CMSF_Profile_SectionArray sections;
        m_utility.m_pProfile->Get(sectionType, sections);
        for (CMSF_Profile_SectionInfo* pSection : std::as_const(sections)) {
            CMSF_Profile_PartArray infos;
            pSection->Get(infoPartType, infos);
            for (CMSF_Profile_PartInfo* pPart : std::as_const(infos)) {
                if (holds(pPart, kPartTarget) || holds(pPart, kElemTarget))
                    return true;
            }
        }
    }
    return false;
}

void CCopyTool::CheckSectionCopyDirections()
{
    CMSF_Profile_ProfileData* pProfile = m_utility.m_pProfile;
    CMSF_Profile_PartArray parts;
    GetDeviceInfoParts(parts);
    // This pass judges each direction on its own, and the loop below goes over them again for
    // label clashes. A direction refused here brings no second message there, because
    // CheckSectionCopyLabels returns on an unsuitable target and a bad count yields 0 instances.
    for (CMSF_Profile_PartInfo* pPart : std::as_const(parts)) {
        CMSF_Profile_ElemArray directions;
        QStringList numbers;
        CollectDirections(pPart, kSecTarget, directions, numbers);
        for (qsizetype i = 0; i < directions.size(); ++i) {
            CMSF_Profile_ElemInfo* pDirection = directions[i];
            if (CMSF_Profile_ItemInfo* pData = DataItem(pDirection)) {
                const CMSF_Profile_SectionInfo* pTarget = FindProfileFileSection(pProfile, FirstValue(pData));
                if (!pTarget || !IsCopyableSectionType(pTarget->m_dwSectionType)
                    || !EndsInInstanceChar(pTarget->m_strLabel))
                    AddMessage(pDirection, IDS_COPY_TOOL_BAD_VALUE, ITEMTYPE_DATA);
            } else {
                AddMessage(pDirection, IDS_COPY_TOOL_BAD_VALUE, ITEMTYPE_DATA);
            }
            CheckCountPartner(pPart, pDirection, kSecCount, numbers[i]);
        }
    }
    // What the section copies meet under their labels, in the order the
    // copy stage goes.
    QHash<QString, quint32> made;
    for (CMSF_Profile_PartInfo* pPart : std::as_const(parts)) {
        CMSF_Profile_ElemArray directions;
        QStringList numbers;
        CollectDirections(pPart, kSecTarget, directions, numbers);
        for (qsizetype i = 0; i < directions.size(); ++i)
            CheckSectionCopyLabels(directions[i], FirstValue(DataItem(directions[i])),
                                   InstanceCount(PartnerValue(pPart, kSecCount + numbers[i])), &made);
    }
}

void CCopyTool::CheckSectionCopyLabels(CMSF_Profile_ElemInfo* pDirection, const QString& target, int n,
                                       QHash<QString, quint32>* pMade)
{
    CMSF_Profile_ProfileData* pProfile = m_utility.m_pProfile;
    const CMSF_Profile_SectionInfo* pTarget = FindProfileFileSection(pProfile, target);
    if (!pTarget || !IsCopyableSectionType(pTarget->m_dwSectionType) || !EndsInInstanceChar(pTarget->m_strLabel))
        return;
    const quint32 type = pTarget->m_dwSectionType;
    for (int k = 2; k <= n; ++k) {
        // The label is built from the direction's text, as CopySectionInstances builds it, so the
        // check and the copy agree on it. It is then case-folded for the lookup, so that If2 and
        // IF2 count as one label.
        const QString label = GetInstanceName(target, k);
        const QString key = label.toCaseFolded();
        // A copy an earlier direction made under this label stands in the
        // place of what bore it; the user's sections there are named already.
        const auto made = pMade->constFind(key);
        if (made != pMade->cend()) {
            // A clash ends the loop after one message, so a direction with 1000 instances does not
            // report each of them.
            if (made.value() != type) {
                const QStringList extra{label, label, WithArticle(GetSectionTypeName(made.value())),
                                        GetSectionTypeName(type)};
                AddMessage(pDirection, IDS_COPY_TOOL_OTHER_SECTION_TYPE, ITEMTYPE_DATA, &extra);
                return;
            }
            continue;
        }
        const QList<CMSF_Profile_SectionInfo*> holders = SectionsOfLabel(pProfile, label);
        // A FILE or DEVICE section keeps its label: that instance is not made.
        if (std::any_of(holders.cbegin(), holders.cend(), [](const CMSF_Profile_SectionInfo* pHolder) {
                return !IsCopyableSectionType(pHolder->m_dwSectionType);
            }))
            continue;
        // The holders are checked for the other type before a replacement line is recorded, since
        // one such holder refuses the direction.
        for (const CMSF_Profile_SectionInfo* pHolder : holders) {
            if (pHolder->m_dwSectionType == type)
                continue;
            // The user's section of the other kind would go unasked, with
            // every part it holds.
            const QStringList extra{label, pHolder->m_strLabel,
                                    WithArticle(GetSectionTypeName(pHolder->m_dwSectionType)),
                                    GetSectionTypeName(type)};
            AddMessage(pDirection, IDS_COPY_TOOL_OTHER_SECTION_TYPE, ITEMTYPE_DATA, &extra);
            return;
        }
        if (!holders.isEmpty())
            m_arrReplacedLines.append(FormatResourceMessage(
                {BoundedDisplayText(holders.first()->m_strLabel), QString::number(holders.first()->m_arrParts.size())},
                IDS_COPY_TOOL_REPLACED_SECTION));
        // Recorded also when nothing bore the label yet: if an earlier direction makes a COMM_IF
        // section Net2, a later one that would make a BLOCK section Net2 is refused.
        pMade->insert(key, type);
    }
}

void CCopyTool::CheckPartCopyLabels(CMSF_Profile_SectionInfo* pSection, CMSF_Profile_ElemInfo* pDirection,
                                    const CMSF_Profile_PartInfo* pTarget, const QString& target, int n,
                                    QHash<QString, quint32>* pMade)
{
    // pTarget must not be null; the caller passes one that has passed its own tests. The rules are
    // those of CheckSectionCopyLabels within one section, with one difference: no part type is
    // exempt, so a holder of another type refuses the direction.
    const quint32 type = pTarget->m_dwPartType;
    for (int k = 2; k <= n; ++k) {
        const QString label = GetInstanceName(target, k);
        const QString key = label.toCaseFolded();
        // A copy an earlier direction made under this label stands in the
        // place of what bore it; the user's parts there are named already.
        const auto made = pMade->constFind(key);
        if (made != pMade->cend()) {
            if (made.value() != type) {
                const QStringList extra{label, label, WithArticle(GetPartTypeName(made.value())),
                                        GetPartTypeName(type)};
                AddMessage(pDirection, IDS_COPY_TOOL_OTHER_TYPE, ITEMTYPE_DATA, &extra);
                return;
            }
            continue;
        }
        const QList<CMSF_Profile_PartInfo*> holders = FindProjectFilePartsOfLabel(pSection, label);
        for (const CMSF_Profile_PartInfo* pHolder : holders) {
            if (pHolder->m_dwPartType == type)
                continue;
            // Two parts of one label in one section would follow, or the
            // user's part of another kind would go unasked.
            const QStringList extra{label, pHolder->m_strLabel, WithArticle(GetPartTypeName(pHolder->m_dwPartType)),
                                    GetPartTypeName(type)};
            AddMessage(pDirection, IDS_COPY_TOOL_OTHER_TYPE, ITEMTYPE_DATA, &extra);
            return;
        }
        if (!holders.isEmpty())
            m_arrReplacedLines.append(FormatResourceMessage(
                {BoundedDisplayText(pSection->m_strLabel), BoundedDisplayText(holders.first()->m_strLabel),
                 GetPartTypeName(type), QString::number(MemberCount(holders.first()))},
                IDS_COPY_TOOL_REPLACED_PART));
        pMade->insert(key, type);
    }
}

void CCopyTool::CheckPartCopyDirections(quint32 sectionType, quint32 infoPartType)
{
    CMSF_Profile_SectionArray sections;
    m_utility.m_pProfile->Get(sectionType, sections);
    for (CMSF_Profile_SectionInfo* pSection : std::as_const(sections)) {
        // Part labels are compared within one section, so the map of made labels starts empty for
        // each.
        CMSF_Profile_PartArray infos;
        pSection->Get(infoPartType, infos);
        // The copy stage carries out the directions of the first
        // information part only.
        QHash<QString, quint32> made;
        for (CMSF_Profile_PartInfo* pPart : std::as_const(infos)) {
            // A direction in a further information part still has its target and count checked,
            // but its labels are not compared, since no copy will be made from it.
            const bool bCarriedOut = pPart == infos.first();
            CMSF_Profile_ElemArray directions;
            QStringList numbers;
            CollectDirections(pPart, kPartTarget, directions, numbers);
            for (qsizetype i = 0; i < directions.size(); ++i) {
                CMSF_Profile_ElemInfo* pDirection = directions[i];
                CMSF_Profile_ItemInfo* pData = DataItem(pDirection);
                if (!pData) {
                    AddMessage(pDirection, IDS_COPY_TOOL_BAD_VALUE, ITEMTYPE_DATA);
                    continue;
                }
                const CMSF_Profile_PartInfo* pTarget = FindProfileFilePart(pSection, FirstValue(pData));
                bool bValid = pTarget && EndsInInstanceChar(pTarget->m_strLabel);
                // Both labels of a STRUCT get the same new ending in CopyPartInstances, so they
                // must end alike: Data1 with Info1 passes, Data1 with InfoA is refused. An empty
                // second label is not tested.
                if (bValid && pTarget->m_dwPartType == PARTTYPE_STRUCT && !pTarget->m_strLabel2.isEmpty())
                    bValid = pTarget->m_strLabel2.back() == pTarget->m_strLabel.back();
                if (!bValid)
                    AddMessage(pDirection, IDS_COPY_TOOL_BAD_VALUE, ITEMTYPE_DATA);
                // Runs even when the target was refused, so that one run can report both mistakes
                // of a direction.
                CheckCountPartner(pPart, pDirection, kPartCount, numbers[i]);
                if (bValid && bCarriedOut)
                    CheckPartCopyLabels(pSection, pDirection, pTarget, FirstValue(pData),
                                        InstanceCount(PartnerValue(pPart, kPartCount + numbers[i])), &made);
            }
        }
    }
}

void CCopyTool::CheckElementCopyDirections(quint32 sectionType, quint32 infoPartType)
{
    CMSF_Profile_SectionArray sections;
    m_utility.m_pProfile->Get(sectionType, sections);
    const QString hexPattern = HexOffsetPattern();
    for (CMSF_Profile_SectionInfo* pSection : std::as_const(sections)) {
        CMSF_Profile_PartArray infos;
        pSection->Get(infoPartType, infos);
        for (CMSF_Profile_PartInfo* pPart : std::as_const(infos)) {
            CMSF_Profile_ElemArray directions;
            QStringList numbers;
            CollectDirections(pPart, kElemTarget, directions, numbers);
            for (qsizetype i = 0; i < directions.size(); ++i) {
                CMSF_Profile_ElemInfo* pDirection = directions[i];
                const QString& number = numbers[i];
                CMSF_Profile_ItemInfo* pData = DataItem(pDirection);
                if (!pData || pData->GetDataCount() == 0) {
                    AddMessage(pDirection, IDS_COPY_TOOL_BAD_VALUE, ITEMTYPE_DATA);
                } else {
                    // The first entry that is a reference leading nowhere, or to
                    // an element no instance name can be made for, is reported.
                    bool bValid = true;
                    // A profile exception from splitting or reading the entries counts as a bad
                    // value of this direction, so the check can go on to the next one.
                    try {
                        ST_TEMP_ITEMS temp;
                        CMSF_Profile_ItemArray entries;
                        GetEntries(pData, temp, entries);
                        for (CMSF_Profile_ItemInfo* pEntry : std::as_const(entries)) {
                            // A value that is no element reference is passed over without a
                            // message; GetDirectionTargets leaves it out in the same way when
                            // copying.
                            if (!IsElementReference(pEntry))
                                continue;
                            const CMSF_Profile_ElemInfo* pTarget = ResolveElement(pEntry);
                            if (!pTarget || !EndsInInstanceChar(pTarget->m_strLabel)) {
                                bValid = false;
                                break;
                            }
                        }
                    } catch (const CMSF_Profile_ExceptionBase&) {
                        bValid = false;
                    }
                    if (!bValid)
                        AddMessage(pDirection, IDS_COPY_TOOL_BAD_VALUE, ITEMTYPE_DATA);
                }
                CheckCountPartner(pPart, pDirection, kElemCount, number);
                // BLOCK directions need nothing beyond the count; the offset and reference level
                // below serve CopyCommIfElements alone.
                if (infoPartType != PARTTYPE_COMM_IF_INFO)
                    continue;

                CMSF_Profile_ElemInfo* pOffset = pPart->FindElem(kElemOffset + number);
                // The direction's own label is named, since the offset element is absent. The
                // check then goes on to the next direction, so a missing level shows up only in a
                // run after the offset has been added.
                if (!pOffset) {
                    AddMessage(pDirection, IDS_COPY_TOOL_BAD_VALUE, ITEMTYPE_LABEL);
                    continue;
                }
                if (CMSF_Profile_ItemInfo* pOffsetData = DataItem(pOffset)) {
                    const QString offset = FirstValue(pOffsetData);
                    if (offset.isEmpty() || !(RegexMatch(offset, kNumberPattern) || RegexMatch(offset, hexPattern)))
                        AddMessage(pOffset, IDS_COPY_TOOL_BAD_VALUE, ITEMTYPE_DATA);
                } else {
                    AddMessage(pOffset, IDS_COPY_TOOL_BAD_VALUE, ITEMTYPE_DATA);
                }

                CMSF_Profile_ElemInfo* pLevel = pPart->FindElem(kElemRefLevel + number);
                if (!pLevel) {
                    AddMessage(pDirection, IDS_COPY_TOOL_BAD_VALUE, ITEMTYPE_LABEL);
                    continue;
                }
                CMSF_Profile_ItemInfo* pLevelData = DataItem(pLevel);
                const QString level = FirstValue(pLevelData);
                // The three words are compared with their case, as CopyCommIfElements compares
                // them; another spelling would leave the copied references pointing where the
                // target's do.
                if (!pLevelData || (level != QLatin1String("Section") && level != QLatin1String("Part")
                                    && level != QLatin1String("Element")))
                    AddMessage(pLevel, IDS_COPY_TOOL_BAD_VALUE, ITEMTYPE_DATA);
            }
        }
    }
}

// ---- replication --------------------------------------------------------------------

void CCopyTool::InsertElement(CMSF_Profile_PartInfo* pPart, CMSF_Profile_ElemInfo* pCopy)
{
    // Takes over pCopy. An element that already bears the label is replaced in its place and hands
    // its row number to the copy. Otherwise the copy goes to the end with the old size as its row,
    // so a fourth element gets 3.
    pCopy->m_pParentPart = pPart;
    CMSF_Profile_ElemInfo* pFound = pPart->FindElem(pCopy->m_strLabel);
    const qsizetype index = pFound ? pPart->m_arrElems.indexOf(pFound) : -1;
    if (index < 0) {
        pCopy->m_dwRowNumber = static_cast<quint32>(pPart->m_arrElems.size());
        pPart->m_arrElems.append(pCopy);
        return;
    }
    pCopy->m_dwRowNumber = pFound->m_dwRowNumber;
    // The replaced element may be among the targets a caller is still looping over, so it is kept
    // alive in m_arrReplacedElems and not deleted here.
    Detach(pPart->m_arrElems.List(), index, m_arrReplacedElems);
    pPart->m_arrElems[index] = pCopy;
}

CMSF_Profile_ElemInfo* CCopyTool::CopyElementInstance(CMSF_Profile_ElemInfo* pTarget, int k)
{
    // The caller owns the returned element and must pass it on or free it. Label, name and second
    // label are each advanced by their own ending: Temp1 with the name TempA gives Temp3 and TempC
    // for k = 3, while a name without a countable ending is kept.
    auto pCopy = std::make_unique<CMSF_Profile_ElemInfo>(*pTarget);
    pCopy->m_strLabel = GetInstanceName(pTarget->m_strLabel, k);
    for (quint32 itemType : {quint32(ITEMTYPE_NAME), quint32(ITEMTYPE_LABEL2)}) {
        const CMSF_Profile_ItemInfo* pItem = ShownItem(pTarget, itemType);
        if (pItem && pItem->GetDataCount() > 0)
            SetCopiedValue(*pCopy, itemType, GetInstanceName(FirstValue(pItem), k));
    }
    return pCopy.release();
}

void CCopyTool::CopyBlockElements(const CMSF_Profile_ElemArray& targets, int n)
{
    // Here i counts the copies and i + 1 is the instance number. The outer loop goes by instance,
    // so new elements are appended in groups: X1 and Y1 with n = 3 give X2, Y2, X3, Y3. An n of 0
    // makes none.
    for (int i = 1; i < n; ++i) {
        for (CMSF_Profile_ElemInfo* pTarget : targets) {
            CMSF_Profile_PartInfo* pPart = pTarget->m_pParentPart;
            if (!pPart)
                continue;
            InsertElement(pPart, CopyElementInstance(pTarget, i + 1));
        }
    }
}

QString CCopyTool::StepAssignAddress(const QString& address, const QString& offset, int index) const
{
    // The offset is read in automatic base, so 16 and 0x10 are the same step. The index counts
    // copies from 1: the third instance has index 2 and moves two steps. The arithmetic is
    // unsigned 32-bit and wraps around.
    const quint32 step = StrToUL32(offset, 0) * static_cast<quint32>(index);
    QString device;
    QString number;
    int group = 0;
    int bDot = 0;
    m_utility.ParseDeviceAddress(address, ITEMTYPE_ASSIGN, &device, &number, &group, &bDot);
    if (bDot)
        return address;
    switch (AddressForm(group)) {
    case ADDRESS_DECIMAL:
        // With offset 10, M100 becomes M110 for the second instance and M120 for the third.
        return device + SignedText(StrToUL32(number, 10) + step);
    case ADDRESS_HEX:
        // The number is read and written in base 16: X1F with a step of 1 becomes X20. The digits
        // come out upper-case and without padding, so the number 00F becomes 10.
        return device + HexText(StrToUL32(number, 16) + step);
    case ADDRESS_AUTO_BASE:
        // A number that the conversion could not read to its end would lose its tail in the
        // result, so such an address is kept unchanged.
        if (!number.isEmpty() && !RegexMatch(number, kWholeAutoBasePattern))
            return address;
        return device + SignedText(StrToUL32(number, 0) + step);
    case ADDRESS_PLAIN:
        // The decimal form is tried first. A hexadecimal one gets its prefix back, since HexText
        // writes digits only: 0x00FF with a step of 1 becomes 0x100. Text of neither form is
        // returned as it is.
        if (RegexMatch(address, kNumberPattern))
            return SignedText(StrToUL32(address, 10) + step);
        if (RegexMatch(address, HexOffsetPattern()))
            return QStringLiteral("0x") + HexText(StrToUL32(address, 16) + step);
        return address;
    }
    return address;
}

void CCopyTool::CopyCommIfElements(const CMSF_Profile_ElemArray& targets, int n, const QString& offset,
                                   const QString& level)
{
    for (int i = 1; i < n; ++i) {
        const int k = i + 1;
        for (CMSF_Profile_ElemInfo* pTarget : targets) {
            CMSF_Profile_PartInfo* pPart = pTarget->m_pParentPart;
            if (!pPart)
                continue;
            // The copy is held here until InsertElement takes it, so an exception while its
            // address or reference is worked out frees it.
            std::unique_ptr<CMSF_Profile_ElemInfo> pCopy(CopyElementInstance(pTarget, k));

            // Each copy is computed from the target's address with i steps, not from the copy
            // before it.
            const CMSF_Profile_ItemInfo* pAssign = ShownItem(pTarget, ITEMTYPE_ASSIGN);
            if (pAssign && pAssign->GetDataCount() > 0)
                SetCopiedValue(*pCopy, ITEMTYPE_ASSIGN, StepAssignAddress(FirstValue(pAssign), offset, i));

            // Only a single reference that leads to an element is re-pointed;
            // the new path names the instance the other directions make.
            CMSF_Profile_ItemInfo* pRef = ShownItem(pTarget, ITEMTYPE_REF);
            const CMSF_Profile_ElemInfo* pReferenced =
                pRef && pRef->GetDataCount() == 1 && !FirstValue(pRef).isEmpty() ? ResolveElement(pRef) : nullptr;
            const CMSF_Profile_PartInfo* pRefPart = pReferenced ? pReferenced->m_pParentPart : nullptr;
            const CMSF_Profile_SectionInfo* pRefSection = pRefPart ? pRefPart->m_pParentSection : nullptr;
            // Without both parents no three-part path can be written, so the copy keeps the
            // target's reference.
            if (pRefSection) {
                QString section = pRefSection->m_strLabel;
                QString part = pRefPart->m_strLabel;
                QString element = pReferenced->m_strLabel;
                QString* pCounted = nullptr;
                // The level picks which one of the three names is advanced; the other two stay.
                // For Comm1.Data1.Speed1 and k = 3, Section gives Comm3.Data1.Speed1, Part gives
                // Comm1.Data3.Speed1 and Element gives Comm1.Data1.Speed3.
                if (level == QLatin1String("Section"))
                    pCounted = &section;
                else if (level == QLatin1String("Part"))
                    pCounted = &part;
                else if (level == QLatin1String("Element"))
                    pCounted = &element;
                if (pCounted && EndsInInstanceChar(*pCounted)) {
                    *pCounted = GetInstanceName(*pCounted, k);
                    // The path is set as text, and the part or section instance it names may not
                    // exist yet, because those copies are made after the elements.
                    SetCopiedValue(*pCopy, ITEMTYPE_REF,
                                   section + QLatin1Char('.') + part + QLatin1Char('.') + element);
                }
            }
            InsertElement(pPart, pCopy.release());
        }
    }
}

void CCopyTool::CopyDirectedElements(quint32 sectionType, quint32 infoPartType)
{
    CMSF_Profile_SectionArray sections;
    m_utility.m_pProfile->Get(sectionType, sections);
    for (CMSF_Profile_SectionInfo* pSection : std::as_const(sections)) {
        CMSF_Profile_PartArray infos;
        pSection->Get(infoPartType, infos);
        if (infos.isEmpty())
            continue;
        CMSF_Profile_PartInfo* pInfo = infos.first();
        CMSF_Profile_ElemArray directions;
        QStringList numbers;
        CollectDirections(pInfo, kElemTarget, directions, numbers);
        for (qsizetype i = 0; i < directions.size(); ++i) {
            // Targets are resolved only when their direction's turn comes, after the copies of
            // earlier directions are in place.
            CMSF_Profile_ElemArray targets;
            GetDirectionTargets(directions[i], targets);
            const int n = InstanceCount(PartnerValue(pInfo, kElemCount + numbers[i]));
            // Elements of a BLOCK section are only renamed; those of a COMM_IF section also get a
            // stepped address and a re-pointed reference, hence the two further partner values.
            if (sectionType == SECTIONTYPE_BLOCK)
                CopyBlockElements(targets, n);
            else
                CopyCommIfElements(targets, n, PartnerValue(pInfo, kElemOffset + numbers[i]),
                                   PartnerValue(pInfo, kElemRefLevel + numbers[i]));
        }
    }
}

void CCopyTool::CopyPartInstances(CMSF_Profile_SectionInfo* pSection, const QString& target, int n)
{
    CMSF_Profile_PartInfo* pTarget = FindProfileFilePart(pSection, target);
    if (!pTarget || n < kMinInstances)
        return;
    for (int k = 2; k <= n; ++k) {
        const QString label = GetInstanceName(target, k);
        // The text that took the place of the target's last character, needed for the second label
        // too: Data1 with k = 12 gives Data12 and the ending 12, so a second label Info1 becomes
        // Info12.
        const QString appended = label.mid(target.size() - 1);
        auto pCopy = std::make_unique<CMSF_Profile_PartInfo>(*pTarget);
        pCopy->m_strLabel = label;
        if (pCopy->m_dwPartType == PARTTYPE_STRUCT) {
            QString label2 = pTarget->m_strLabel2;
            label2.chop(1);
            pCopy->m_strLabel2 = label2 + appended;
        }
        pCopy->m_pParentSection = pSection;
        // Only a part of the copy's own type gives way; the validation has
        // refused a direction whose copy meets a part of another type.
        CMSF_Profile_PartInfo* pFound = FindProjectFilePart(pSection, label, pCopy->m_dwPartType);
        // The copy takes the replaced part's position, so the order of the section's parts is
        // kept; with no such part it goes to the end.
        const qsizetype index = pFound ? pSection->m_arrParts.indexOf(pFound) : -1;
        if (index < 0) {
            pSection->m_arrParts.append(pCopy.release());
        } else {
            Detach(pSection->m_arrParts.List(), index, m_arrReplacedParts);
            pSection->m_arrParts[index] = pCopy.release();
        }
    }
}

void CCopyTool::CopyDirectedParts(quint32 sectionType, quint32 infoPartType)
{
    CMSF_Profile_SectionArray sections;
    m_utility.m_pProfile->Get(sectionType, sections);
    CMSF_Profile_SectionInfo* pLastSection = nullptr;
    QString lastTarget;
    for (CMSF_Profile_SectionInfo* pSection : std::as_const(sections)) {
        CMSF_Profile_PartArray infos;
        pSection->Get(infoPartType, infos);
        if (infos.isEmpty())
            continue;
        CMSF_Profile_PartInfo* pInfo = infos.first();
        CMSF_Profile_ElemArray directions;
        QStringList numbers;
        CollectDirections(pInfo, kPartTarget, directions, numbers);
        for (qsizetype i = 0; i < directions.size(); ++i) {
            const QString target = FirstValue(DataItem(directions[i]));
            CopyPartInstances(pSection, target, InstanceCount(PartnerValue(pInfo, kPartCount + numbers[i])));
            pLastSection = pSection;
            lastTarget = target;
        }
    }
    // For BLOCK sections the frame is given the target of the last direction, before RunCopyTool
    // rebuilds the tree. The tool also runs without a frame, so m_pFrame is tested.
    if (sectionType == SECTIONTYPE_BLOCK && pLastSection && m_pFrame) {
        if (CMSF_Profile_PartInfo* pPart = FindProfileFilePart(pLastSection, lastTarget))
            m_pFrame->RememberSelection(pPart);
    }
}

void CCopyTool::CopySectionInstances(const QString& target, int n)
{
    CMSF_Profile_ProfileData* pProfile = m_utility.m_pProfile;
    CMSF_Profile_SectionInfo* pTarget = FindProfileFileSection(pProfile, target);
    if (!pTarget || n < kMinInstances)
        return;
    for (int k = 2; k <= n; ++k) {
        const QString label = GetInstanceName(target, k);
        CMSF_Profile_SectionInfo* pFound = FindProfileFileSection(pProfile, label);
        // A FILE or DEVICE section keeps its label; that instance is not
        // made. Only a section of the copy's own type gives way; the
        // validation has refused a direction whose copy meets one of the
        // other type.
        if (pFound && pFound->m_dwSectionType != pTarget->m_dwSectionType)
            continue;
        // Made after the type test, so a skipped instance costs no copy. The target is copied in
        // the state in which the element and part stages left it.
        auto pCopy = std::make_unique<CMSF_Profile_SectionInfo>(*pTarget);
        pCopy->m_strLabel = label;
        pCopy->m_pParentProfile = pProfile;
        const qsizetype index = pFound ? pProfile->m_arrSections.indexOf(pFound) : -1;
        if (index < 0) {
            pProfile->m_arrSections.append(pCopy.release());
        } else {
            Detach(pProfile->m_arrSections.List(), index, m_arrReplacedSections);
            pProfile->m_arrSections[index] = pCopy.release();
        }
    }
}

// Every device-information part's directions are carried out, in part
// order, as every one of them has been validated.
void CCopyTool::CopyDirectedSections()
{
    CMSF_Profile_PartArray parts;
    GetDeviceInfoParts(parts);
    bool bProcessed = false;
    QString lastTarget;
    for (CMSF_Profile_PartInfo* pPart : std::as_const(parts)) {
        CMSF_Profile_ElemArray directions;
        QStringList numbers;
        CollectDirections(pPart, kSecTarget, directions, numbers);
        for (qsizetype i = 0; i < directions.size(); ++i) {
            const QString target = FirstValue(DataItem(directions[i]));
            CopySectionInstances(target, InstanceCount(PartnerValue(pPart, kSecCount + numbers[i])));
            // The selection follows the last direction even when it made no copy.
            bProcessed = true;
            lastTarget = target;
        }
    }
    if (bProcessed && m_pFrame) {
        if (CMSF_Profile_SectionInfo* pSection = FindProfileFileSection(m_utility.m_pProfile, lastTarget))
            m_pFrame->RememberSelection(pSection);
    }
}

QString CCopyTool::QuestionText() const
{
    QString text = LoadResourceString(IDS_COPY_TOOL_QUESTION);
    if (m_arrReplacedLines.isEmpty())
        return text;
    // A box fits so many lines; the rest are counted.
    constexpr qsizetype kShownLines = 20;
    text += QStringLiteral("\n\n") + LoadResourceString(IDS_COPY_TOOL_REPLACES) + u'\n'
            + m_arrReplacedLines.mid(0, kShownLines).join(u'\n');
    // With 25 replacements 20 lines are listed and the closing line counts 5; with exactly 20
    // there is no closing line.
    if (m_arrReplacedLines.size() > kShownLines)
        text += u'\n' + FormatResourceMessage({QString::number(m_arrReplacedLines.size() - kShownLines)},
                                              IDS_COPY_TOOL_REPLACED_MORE);
    return text;
}

void CCopyTool::ReleaseReplacedNodes()
{
    // Must run after the views are closed and the tree is rebuilt. Each replaced node's slot in
    // its parent's list has been overwritten, so the parent does not free it a second time.
    m_arrReplacedElems.clear();
    m_arrReplacedParts.clear();
    m_arrReplacedSections.clear();
}

void CCopyTool::RunCopyTool()
{
    CMSF_Profile_ProfileData* pProfile = m_utility.m_pProfile;
    if (!m_utility.m_bProfileOpen || !pProfile)
        return;
    // The offsets are read by the format's rules and the profile is saved
    // before the copies: without the format plug-in nothing is checked or changed.
    m_utility.GetFormatPlugin();

    CCheckMessageArray& messages = m_host.CheckMessages();
    // The messages belong to the host and would otherwise carry over from an earlier run.
    messages.clear();
    m_arrReplacedLines.clear();
    // Rows are numbered first because the messages quote m_dwRowNumber and InsertElement hands it
    // on to copies.
    CCommonUtility::NumberElementRows(pProfile);
    // The section and part checks also fill m_arrReplacedLines, so they have to run before
    // QuestionText puts those lines into the question.
    CheckSectionCopyDirections();
    CheckPartCopyDirections(SECTIONTYPE_COMM_IF, PARTTYPE_COMM_IF_INFO);
    CheckPartCopyDirections(SECTIONTYPE_BLOCK, PARTTYPE_BLOCK_INFO);
    CheckElementCopyDirections(SECTIONTYPE_COMM_IF, PARTTYPE_COMM_IF_INFO);
    CheckElementCopyDirections(SECTIONTYPE_BLOCK, PARTTYPE_BLOCK_INFO);
    // One faulty direction stops the run for all of them, before the profile's sections, parts or
    // elements are copied.
    if (ShowCheckMessages(messages, m_host) == 0)
        return;
    // Without a direction there is nothing to copy, and nothing to ask.
    if (!HasDirections()) {
        m_host.ClearLines();
        m_host.AddLine(LoadResourceString(IDS_COPY_TOOL_NO_DIRECTIONS_LINE));
        ShowMessage({}, IDS_COPY_TOOL_NO_DIRECTIONS, MB_OK | MB_ICONINFORMATION);
        return;
    }

    if (ShowMessageText(QuestionText(), MB_YESNO | MB_ICONQUESTION,
                        LoadResourceString(IDS_COPY_TOOL_CAPTION))
        != IDYES)
        return;

    // The copies cannot be undone, and the history would act on nodes they
    // replace: the profile is saved first, and a profile the user did not
    // get saved is left as it is.
    if (!m_utility.m_strFilePath.isEmpty()) {
        // Whether the save went through is read from the modified flag afterwards. A profile
        // without a file path skips this step and is copied unsaved.
        m_host.SaveProject();
        if (m_host.IsProfileModified())
            return;
    }
    CommandManager::GetInstance()->Clear();

    std::exception_ptr failure;
    try {
        // Elements come first, then parts, then sections, so that each wider copy is taken from a
        // node that the narrower stage has finished with. If one direction makes Temp2 in part
        // Data1 and another makes Data2, then Data1 already holds Temp2 when it is copied.
        CopyDirectedElements(SECTIONTYPE_COMM_IF, PARTTYPE_COMM_IF_INFO);
        CopyDirectedElements(SECTIONTYPE_BLOCK, PARTTYPE_BLOCK_INFO);
        CopyDirectedParts(SECTIONTYPE_COMM_IF, PARTTYPE_COMM_IF_INFO);
        CopyDirectedParts(SECTIONTYPE_BLOCK, PARTTYPE_BLOCK_INFO);
        CopyDirectedSections();
    } catch (...) {
        // The copies made so far stay; the windows must stop showing the
        // nodes they replaced before those are freed.
        failure = std::current_exception();
    }

    // From here on the steps run after a failure too, and their order matters: the views are
    // closed, the copied tree node is forgotten and the tree is rebuilt while the replaced nodes
    // are still alive, and only then are those nodes freed.
    m_host.CloseAllWorkViews();
    if (!m_arrReplacedParts.empty() || !m_arrReplacedSections.empty()) {
        // The tree pane may hold a replaced node as its copied node.
        if (m_utility.m_pShell)
            m_utility.m_pShell->ForgetCopiedTreeNode();
    }
    if (m_pFrame)
        m_pFrame->RebuildProfileTree();
    ReleaseReplacedNodes();
    // Marked even after a failure, as some copies may already stand.
    m_host.MarkProfileModified();
    // Rethrown last, so that the caller learns of the failure only when the windows no longer show
    // replaced nodes.
    if (failure)
        std::rethrow_exception(failure);
}

void RunCopyTool(CCommonUtility& utility, ICopyToolHost& host, IEditorFrame* pFrame)
{
    // A tool lives for one run, so its lists of replaced nodes and lines start empty.
    CCopyTool tool(utility, host, pFrame);
    tool.RunCopyTool();
}
