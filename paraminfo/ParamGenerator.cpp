/*
 * Turns the parameter rows into profile parts and elements in two sections: values and
 * enumerations go to the block section, groups, structures and messages to the other.
 * WriteParamData drives the work and first sets the sections, the block data part and the
 * enumeration index that the helpers read, so they cannot run before it. It then takes group by
 * group: each row's elements, blank elements for address gaps, then the group's messages; the
 * command sequences come last because they need the records of all groups. The free functions
 * supply the address, label and word arithmetic.
 */
#include "paraminfo/ParamGenerator.h"

#include "editor/CreationCommands.h"
#include "paraminfo/QordGenerator.h"
#include "platform/CheckedIndex.h"

#include <algorithm>

namespace {

const QString kRW = QStringLiteral("RW");

// "%02d" of n, written without the formatter: a label of every row asks.
QString Num2(int n) { return QString::number(n).rightJustified(2, u'0'); }

// The part is only noted as the parent here; the caller still has to put the element into it with
// AddElem, after filling in its items.
CMSF_Profile_ElemInfo* NewElem(const QString& label, CMSF_Profile_PartInfo* pPart)
{
    auto* pElem = new CMSF_Profile_ElemInfo;
    pElem->m_strLabel = label;
    pElem->m_pParentPart = pPart;
    // Room for the items of a generated member, made once.
    pElem->m_arrItems.reserve(8);
    return pElem;
}

// A structure member's default as the generation writes it, on the
// structure's member and on its block member alike: a default of one
// blank (the blank entry of the structure grid) is none, which the check
// asks for in place of a value of white space.
QString MemberDefault(const _ST_STRUCT_INFO& member)
{
    return member.strDefault == QLatin1String(" ") ? QString() : member.strDefault;
}

}  // namespace

QString RangeText(const QString& lower, const QString& upper)
{
    // Both bounds go in through one arg call, so a bound that itself contains "%2" is not expanded
    // a second time. Bounds 1 and 10 give "[1,10]".
    return QStringLiteral("[%1,%2]").arg(lower, upper);
}

// The text goes through its number, so differently typed addresses come out alike: "1a2b" and
// "0x1A2B" both give "0x00001A2B", and an empty text gives "0x00000000".
QString AssignText(const QString& address)
{
    // "0x%08X", written without the formatter.
    return QStringLiteral("0x") + QString::number(ReadHexAddress(address), 16).toUpper().rightJustified(8, u'0');
}

// An empty text makes no item at all, so callers pass optional values without testing them, and a
// reader of the element finds the item missing rather than empty.
void AddTextItem(CMSF_Profile_ElemInfo* pElem, quint32 dwDataKind, quint32 dwItemType, QString text)
{
    if (text.isEmpty())
        return;
    auto* pItem = new CMSF_Profile_ItemInfo(dwItemType);
    pItem->m_pParentElem = pElem;
    pItem->AddData(dwDataKind, text);
    pItem->GetValueKind();
    pElem->AddItem(pItem);
}

// Skips leading blanks and an optional 0x, then reads up to the first character that is no hex
// digit. "12G4" gives 0x12; a text without digits gives 0, which cannot be told from a real
// address 0.
quint32 ReadHexAddress(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    if (text.mid(i, 2).compare(QLatin1String("0x"), Qt::CaseInsensitive) == 0)
        i += 2;
    quint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        if (digit < 0)
            break;
        // The limit is applied after every digit, so value is below 2^32 each time it is
        // multiplied and the 64-bit product cannot overflow. "123456789" reaches 0x123456789 at
        // its ninth digit and becomes 0xFFFFFFFF.
        value = value * 16 + static_cast<quint64>(digit);
        if (value > 0xFFFFFFFFull)
            value = 0xFFFFFFFFull;  // saturates like strtoul
    }
    return static_cast<quint32>(value);
}

namespace {

// The number n of a label that is "PInfo_C_Blank" and Num2(n) in some
// letter case; 0 for any other label. Digits have no letter case, and the
// letter before them is no digit, so such a label ends in exactly the
// digits of Num2(n): n is read from them, and the label is then compared
// as the finds compare it.
int BlankNumber(const QString& label)
{
    qsizetype start = label.size();
    while (start > 0 && label[start - 1] >= u'0' && label[start - 1] <= u'9')
        --start;
    bool ok = false;
    const int n = QStringView(label).mid(start).toInt(&ok);
    if (!ok || n < 1)
        return 0;
    // The comparison refuses numbers written with another padding: "PInfo_C_Blank07" gives 7, but
    // "PInfo_C_Blank7" and "PInfo_C_Blank007" give 0, since Num2(7) is "07".
    return label.compare(QStringLiteral("PInfo_C_Blank") + Num2(n), Qt::CaseInsensitive) == 0 ? n : 0;
}

// The first blank number from b on that the part's members do not bear,
// as a find of each label in turn gives it.
int FirstFreeBlank(CMSF_Profile_PartInfo* pPart, int b, ST_BLANK_NUMBERING* pNumbering)
{
    if (!pNumbering) {
        // A part of k members can bear at most k numbers, so the search needs no lookup beyond
        // number k. With members 01 and 02 it stops at 3 without asking for it.
        while (b - 1 < pPart->GetElemCount() && pPart->FindElem(QStringLiteral("PInfo_C_Blank") + Num2(b)) != nullptr)
            ++b;
        return b;
    }
    const int nCount = pPart->GetElemCount();
    // Fewer members than were already read means some were removed, so the remembered numbers no
    // longer hold and all labels are read again.
    if (pNumbering->nSeen > nCount)
        *pNumbering = ST_BLANK_NUMBERING();
    // Only members added since the last call are read, which keeps a long group from rescanning
    // itself for every row. This relies on members being added at the end and not relabelled or
    // replaced between calls.
    for (; pNumbering->nSeen < nCount; ++pNumbering->nSeen) {
        const CMSF_Profile_ElemInfo* pElem = pPart->m_arrElems[pNumbering->nSeen];
        if (const int n = pElem ? BlankNumber(pElem->m_strLabel) : 0)
            pNumbering->numbers.insert(n);
    }
    // The numbers below nFirstFree were found taken or given out by earlier calls, so the search
    // goes on from there.
    b = std::max(b, pNumbering->nFirstFree);
    while (b - 1 < nCount && pNumbering->numbers.contains(b))
        ++b;
    return b;
}

}  // namespace

// Adds one word-sized element for every address between the end of a row's data and the next row.
// A row at 0x100 of 2 words followed by one at 0x105 gets blanks at 0x102, 0x103 and 0x104.
void AddBlankElements(CMSF_Profile_PartInfo* pPart, quint32 dwAddress, quint32 dwNextAddress, qint32 nWords,
                      QString strCategory, ST_BLANK_NUMBERING* pNumbering)
{
    int b = FirstFreeBlank(pPart, 1, pNumbering);
    if (pNumbering)
        pNumbering->nFirstFree = b;
    // 64-bit sums: an address near the top must not wrap into a huge gap.
    const quint64 end = static_cast<quint64>(dwAddress) + static_cast<quint64>(std::max(nWords, 0));
    // A next row that follows directly, overlaps or lies lower leaves no gap to fill. A word count
    // of zero or less puts the end at dwAddress itself, so the first blank then takes the row's
    // own address.
    if (dwNextAddress <= end)
        return;
    const QString nameFormat = ParamInfoText(IDS_PINFO_BLANK_NAME);
    for (quint64 a = end; a < dwNextAddress; ++a, ++b) {
        CMSF_Profile_ElemInfo* pElem = NewElem(QStringLiteral("PInfo_C_Blank") + Num2(b), pPart);
        AddTextItem(pElem, 5, ITEMTYPE_CATEGORY, strCategory);
        AddTextItem(pElem, 0, ITEMTYPE_NAME, QString::asprintf(nameFormat.toUtf8().constData(), b));
        AddTextItem(pElem, 0, ITEMTYPE_DATATYPE, QStringLiteral("CONST WORD"));
        AddTextItem(pElem, 0, ITEMTYPE_DEFAULT, QStringLiteral("0x0000"));
        AddTextItem(pElem, 0, ITEMTYPE_ACCESS, kRW);
        AddTextItem(pElem, 0, ITEMTYPE_ASSIGN, QString::asprintf("0x%08X", static_cast<quint32>(a)));
        pPart->AddElem(pElem);
    }
    if (pNumbering)
        pNumbering->nFirstFree = b;
}

// Adds up the 16-bit words the elements take. An element without a data type adds nothing, while a
// type that is neither a structure name, a table type nor CONST WORD makes the whole result -1, so
// callers must test for that before using the sum.
qint32 CountGroupWords(const CMSF_Profile_ElemArray& elems, CMSF_Profile_SectionInfo* pSection,
                       const std::function<CMSF_Profile_PartInfo*(const QString&)>& findStruct)
{
    GetDataTypeTable();
    qint32 words = 0;
    for (CMSF_Profile_ElemInfo* pElem : elems) {
        CMSF_Profile_ItemInfo* pType = pElem->FindItem(ITEMTYPE_DATATYPE, 0);
        if (!pType)
            continue;
        const QString type = pType->GetValueText();
        quint32 bits = 0;
        if (MatchPInfoPartName(type, 3)) {
            // A caller's findStruct replaces the search in the section. A structure that is not
            // found counts as 0 words and does not make the result -1.
            CMSF_Profile_PartInfo* pStruct =
                findStruct ? findStruct(type) : FindTypedPart(pSection, type, PARTTYPE_STRUCT);
            if (pStruct) {
                CMSF_Profile_ElemArray members;
                pStruct->GetElems(members);
                QList<std::pair<quint32, QString>> placed;
                for (CMSF_Profile_ElemInfo* pMember : members) {
                    CMSF_Profile_ItemInfo* pMemberType = pMember->FindItem(ITEMTYPE_DATATYPE, 0);
                    CMSF_Profile_ItemInfo* pOffset = pMember->FindItem(ITEMTYPE_OFFSET, 0);
                    if (!pMemberType || !pOffset)
                        continue;
                    int ok = 0;
                    const quint32 bit = ParseNumberText(pOffset->GetValueText(), &ok);
                    if (ok)
                        placed.append({bit, pMemberType->GetValueText()});
                }
                // Members without a type or a readable offset were passed over, so the list can be
                // empty, and last() must not be called on it.
                if (!placed.isEmpty()) {
                    std::stable_sort(placed.begin(), placed.end(),
                                     [](const auto& a, const auto& b) { return a.first < b.first; });
                    // The size is where the member with the highest offset ends, whatever order
                    // the members stand in. A 32-bit member at bit 16 as the last one gives 48
                    // bits, so 3 words. Of members with equal offsets the stable sort leaves the
                    // later one last, and its type counts.
                    bits = placed.last().first + LookupDataTypeBits(placed.last().second);
                }
            }
        } else if (GetDataTypeTable().contains(type)) {
            bits = LookupDataTypeBits(type);
        } else if (type == QLatin1String("CONST WORD")) {
            bits = 16;
        } else {
            return -1;
        }
        // Every element is rounded up to whole words by itself, so two 8-bit elements take two
        // words and do not share one.
        words += static_cast<qint32>((bits + 15) / 16);
    }
    return words;
}

CParamGenerator::CParamGenerator(CParamRowSet& rows, IEditorFrame* pFrame, bool bDirect)
    : m_rows(rows), m_pFrame(pFrame), m_bDirect(bDirect)
{
}

CMSF_Profile_PartInfo* CParamGenerator::CreatePart(CMSF_Profile_SectionInfo* pSection, const QString& name,
                                                   quint32 dwPartType)
{
    if (m_bDirect) {
        // As the add-part command makes it: loaded, at the end of the section.
        auto* pPart = new CMSF_Profile_PartInfo;
        pPart->m_strLabel = name;
        pPart->m_dwPartType = dwPartType;
        pPart->m_dwLoaded = 1;
        pSection->AddPart(pPart);
        return pPart;
    }
    // The command route needs the frame. It alone counts in m_nAddedParts; parts made directly are
    // not counted there.
    CMSF_Profile_PartInfo* pPart = AddPartByCommand(m_pFrame, pSection, name, dwPartType);
    if (!pPart)
        throw CInvalidArgException();
    ++m_nAddedParts;
    return pPart;
}

// Finds the one part matching the pattern or creates it. Several matches leave the choice open:
// the result is null and *pStop is true, so the caller has to look at *pStop as well as the
// pointer.
CMSF_Profile_PartInfo* CParamGenerator::UsePart(CMSF_Profile_SectionInfo* pSection, quint32 dwPartType,
                                                int nPattern, const QString& name, bool* pStop)
{
    CMSF_Profile_PartArray parts;
    pSection->Get(dwPartType, parts);
    CMSF_Profile_PartArray matches;
    const int count = CountPInfoParts(nPattern, parts, &matches);
    *pStop = count > 1;
    if (count == 1)
        return matches.first();
    return count == 0 ? CreatePart(pSection, name, dwPartType) : nullptr;
}

CMSF_Profile_PartInfo* CParamGenerator::PrepareEnumPart(const QString& name)
{
    if (CMSF_Profile_PartInfo* pPart = m_enumParts.Find(name)) {
        CMSF_Profile_ElemArray elems;
        pPart->GetElems(elems);
        // The list is emptied before the elements are deleted, so the part never holds pointers to
        // deleted elements; elems keeps them reachable in between. The part itself stays, and with
        // it its place in the section.
        pPart->m_arrElems.clear();
        qDeleteAll(elems);
        return pPart;
    }
    CMSF_Profile_PartInfo* pPart = CreatePart(m_pBlock, name, PARTTYPE_ENUM);
    // Entered in the index at once, so a later request for this name gets this part and not a
    // second one with the same label.
    m_enumParts.Append(pPart);
    return pPart;
}

void CParamGenerator::Made(const void* pNode, int nKind, qsizetype nRow, qsizetype nMember, qsizetype nEntry)
{
    if (m_pMadeBy && pNode)
        m_pMadeBy->insert(pNode, {nKind, nRow, nMember, nEntry});
}

// The part is recorded even when there is no enumeration object; it then simply stays without
// entries. The caller passes a part that PrepareEnumPart has emptied, as entries are only added
// here.
void CParamGenerator::AppendEnumEntries(CMSF_Profile_PartInfo* pPart, const DialogEnumSet* pEnum,
                                        const QString& prefix, const ST_PARAM_MADE_BY& madeBy)
{
    Made(pPart, PARAM_MADE_PART, madeBy.nRow, madeBy.nMember);
    if (!pEnum)
        return;
    for (qsizetype e = 0; e < pEnum->m_arrEntries.size(); ++e) {
        const QString code = pEnum->GetEntryCode(e);
        const QString name = pEnum->GetEntryName(e);
        if (code.isEmpty() && name.isEmpty())
            continue;
        // The number is the entry's place in the list, not a running count: if the second of three
        // entries is empty, the labels end in 01 and 03.
        CMSF_Profile_ElemInfo* pElem = NewElem(prefix + Num2(static_cast<int>(e + 1)), pPart);
        AddTextItem(pElem, 5, ITEMTYPE_NAME, name);
        AddTextItem(pElem, 0, ITEMTYPE_CODE, code);
        pPart->AddElem(pElem);
        Made(pElem, PARAM_MADE_ENUM_ENTRY, madeBy.nRow, madeBy.nMember, e);
    }
}

// Adds a value element to m_pBlockData and returns it so that the caller can record its source.
// dwRangeKind says how strRange is to be taken: callers pass 2 with the label of an enumeration
// part and 0 with bounds or no range.
CMSF_Profile_ElemInfo* CParamGenerator::AppendBlockElement(const QString& name, const QString& strName, const QString& strDataType,
                                         const QString& strDefault, quint32 dwRangeKind, const QString& strRange,
                                         const QString& strMinInc, const QString& strEngUnit,
                                         const QString& strComment)
{
    CMSF_Profile_ElemInfo* pElem = NewElem(name, m_pBlockData);
    AddTextItem(pElem, 5, ITEMTYPE_NAME, strName);
    AddTextItem(pElem, 0, ITEMTYPE_DATATYPE, strDataType);
    AddTextItem(pElem, 0, ITEMTYPE_DEFAULT, strDefault);
    AddTextItem(pElem, dwRangeKind, ITEMTYPE_RANGE, strRange);
    AddTextItem(pElem, 0, ITEMTYPE_MIN_INC, strMinInc);
    AddTextItem(pElem, 0, ITEMTYPE_ENG_UNIT, strEngUnit);
    AddTextItem(pElem, 0, ITEMTYPE_ACCESS, kRW);
    AddTextItem(pElem, 0, ITEMTYPE_COMMENT, strComment);
    m_pBlockData->AddElem(pElem);
    return pElem;
}

// Gives the words a row takes, by which the blanks after it are placed. A structure row without an
// object or a placed member takes 0.
quint32 CParamGenerator::RowWords(_ST_PARAM_INFO& row)
{
    if (row.nStructFlag == 0)
        return (LookupDataTypeBits(row.strDataType) + 15) / 16;
    if (!row.pStructDlg)
        return 0;
    const MemberPlacement last = row.pStructDlg->GetLastMemberPlacement();
    // 0xFFFFFFFF is the answer for "no member placed"; used as an offset it would corrupt the sum
    // below.
    if (last.dwId == 0xFFFFFFFFu)
        return 0;
    // A last member of 16 bits at bit offset 32 gives 48 bits, so 3 words.
    const quint32 bits = last.dwBitOffset + LookupDataTypeBits(QString::fromStdWString(last.strDataType));
    return (bits + 15) / 16;
}

void CParamGenerator::WriteParamData()
{
    // Tested before anything is touched, so a throw here leaves rows and sections as they were.
    // Without a frame only the direct way can create parts.
    if (m_rows.m_arrCommIfSections.isEmpty() || m_rows.m_arrBlockSections.isEmpty() || (!m_pFrame && !m_bDirect))
        throw CInvalidArgException();
    m_pCommIf = m_rows.m_arrCommIfSections.first();
    m_pBlock = m_rows.m_arrBlockSections.first();
    GetDataTypeTable();  // the bit-width queries answer 0 until the table exists

    bool bStop = false;
    CMSF_Profile_PartInfo* pMessagePart =
        UsePart(m_pCommIf, PARTTYPE_MESSAGE, 2, QStringLiteral("PInfo_Message_Data"), &bStop);
    // More than one matching part ends the generation without an exception, before old enumeration
    // parts or rows are removed.
    if (bStop || !pMessagePart)
        return;
    m_pBlockData = UsePart(m_pBlock, PARTTYPE_BLOCK_PARAMETER, 0, QStringLiteral("PInfo_Block_Data"), &bStop);
    if (bStop || !m_pBlockData)
        return;

    // The enumeration parts of the section as FindTypedPart walks them,
    // kept so while parts are removed and added below.
    m_enumParts = CLabelIndex<CMSF_Profile_PartInfo>();
    for (CMSF_Profile_PartInfo* pPart : std::as_const(m_pBlock->m_arrParts.List()))
        if (pPart && pPart->m_dwPartType == PARTTYPE_ENUM)
            m_enumParts.Append(pPart);
    QSet<const CMSF_Profile_PartInfo*> removed;
    for (const QString& name : std::as_const(m_rows.m_arrEnumPartNames)) {
        CMSF_Profile_PartInfo* pOld = m_enumParts.Find(name);
        if (!pOld)
            continue;
        // The index must forget the part before it is deleted below; otherwise PrepareEnumPart
        // could return a dangling pointer for the same name.
        m_enumParts.Remove(pOld);
        removed.insert(pOld);
    }
    // By identity: a part of another type under that label stays.
    m_pBlock->m_arrParts.removeIf([&removed](const CMSF_Profile_PartInfo* pPart) { return removed.contains(pPart); });
    for (const CMSF_Profile_PartInfo* pOld : std::as_const(removed))
        delete pOld;

    // Only empty rows at the end go. One between filled rows stays, because labels are built from
    // row positions and the rows after it keep their numbers.
    while (!m_rows.m_arrRows.isEmpty() && IsEmptyParamRow(m_rows.m_arrRows.last()))
        m_rows.DeleteParamRow(m_rows.m_arrRows.size() - 1);

    // The start of every reference text: section label, part label, then the element name.
    // References find their target by this text, so the names added to it must equal the labels
    // given in the block data part.
    const QString blockPrefix = m_pBlock->m_strLabel + QLatin1Char('.') + m_pBlockData->m_strLabel + QLatin1Char('.');
    QList<ST_AUTOPARAM_INFO> autoRecords;
    CMSF_Profile_ElemArray writtenMessages;
    for (qsizetype gi = 0; gi < m_rows.m_arrGroups.size(); ++gi) {
        const int g = static_cast<int>(gi + 1);
        const _ST_CATEGORY_INFO group = m_rows.m_arrGroups[gi];
        CMSF_Profile_PartInfo* pGroupPart = CreatePart(
            m_pCommIf, QStringLiteral("PInfo_Gr%1_CommIf_Data").arg(Num2(g)), PARTTYPE_COMM_IF_PARAMETER);
        Made(pGroupPart, PARAM_MADE_PART, group.nFirstRow - 1);
        int n = 0;
        // The part is new and only gains members at its end.
        ST_BLANK_NUMBERING blankNumbering;
        for (qint32 k = 0; k < group.nCount; ++k) {
            // nFirstRow counts from 1, ri from 0 and r from 1 again. In a group with nFirstRow 3,
            // k = 1 gives ri 3 and r 4, so the labels carry "04".
            const qsizetype ri = group.nFirstRow - 1 + k;
            _ST_PARAM_INFO& row = CheckedAt(m_rows.m_arrRows, ri);
            const int r = static_cast<int>(ri + 1);
            const QString rowNum = Num2(r);
            QString structPartName;
            QString blockElemName = QStringLiteral("PInfo_B_Gr%1_%2").arg(Num2(g), rowNum);

            // The structure part holds the layout: type, offset and a reference for each member.
            // The values follow further down as block elements.
            if (row.nStructFlag == 1) {
                structPartName = QStringLiteral("PInfo_Struct_P") + rowNum;
                CMSF_Profile_PartInfo* pStruct = CreatePart(m_pCommIf, structPartName, PARTTYPE_STRUCT);
                Made(pStruct, PARAM_MADE_PART, ri);
                const qsizetype count = row.pStructDlg ? row.pStructDlg->m_arrMembers.size() : 0;
                for (qsizetype m = 0; m < count; ++m) {
                    const _ST_STRUCT_INFO& member = row.pStructDlg->m_arrMembers[m];
                    if (member.strName.isEmpty())
                        continue;
                    // The block element of this member is built with the same pattern and the same
                    // m + 1, and both loops pass over nameless members. Changing one side alone
                    // would leave the reference pointing at no element.
                    const QString name = QStringLiteral("PInfo_St_P%1_%2").arg(rowNum, Num2(static_cast<int>(m + 1)));
                    CMSF_Profile_ElemInfo* pElem = NewElem(name, pStruct);
                    AddTextItem(pElem, 5, ITEMTYPE_NAME, member.strName);
                    AddTextItem(pElem, 0, ITEMTYPE_DATATYPE, member.strDataType);
                    AddTextItem(pElem, 0, ITEMTYPE_DEFAULT, MemberDefault(member));
                    AddTextItem(pElem, 0, ITEMTYPE_OFFSET, member.strOffset);
                    AddTextItem(pElem, 0, ITEMTYPE_COMMENT, member.strComment);
                    AddTextItem(pElem, 0, ITEMTYPE_REF, blockPrefix + name);
                    pStruct->AddElem(pElem);
                    Made(pElem, PARAM_MADE_STRUCT_MEMBER, ri, m);
                }
            }

            // The first flag that fits decides, in the order enumeration, range, plain value,
            // structure. A row with an enumeration or range flag is written as one block element,
            // and its structure members get none.
            if (row.nEnumFlag == 1) {
                const QString enumName = QStringLiteral("PInfo_Enum_P") + rowNum;
                AppendEnumEntries(PrepareEnumPart(enumName), row.pEnumDlg.get(),
                                  QStringLiteral("PInfo_En_P%1_").arg(rowNum), {PARAM_MADE_PART, ri});
                Made(AppendBlockElement(blockElemName, row.strName, row.strDataType, row.strDefault, 2, enumName,
                                        row.strMinInc, row.strEngUnit, row.strComment),
                     PARAM_MADE_ROW_DATA, ri);
            } else if (row.nRangeFlag == 1) {
                Made(AppendBlockElement(blockElemName, row.strName, row.strDataType, row.strDefault, 0,
                                        RangeText(row.strRangeLower, row.strRangeUpper), row.strMinInc,
                                        row.strEngUnit, row.strComment),
                     PARAM_MADE_ROW_DATA, ri);
            } else if (row.nStructFlag == 0) {
                Made(AppendBlockElement(blockElemName, row.strName, row.strDataType, row.strDefault, 0, QString(),
                                        row.strMinInc, row.strEngUnit, row.strComment),
                     PARAM_MADE_ROW_DATA, ri);
            } else if (row.pStructDlg) {
                for (qsizetype m = 0; m < row.pStructDlg->m_arrMembers.size(); ++m) {
                    const _ST_STRUCT_INFO& member = row.pStructDlg->m_arrMembers[m];
                    if (member.strName.isEmpty())
                        continue;
                    const QString memberNum = Num2(static_cast<int>(m + 1));
                    QString range;
                    quint32 dwKind = 0;
                    if (member.nEnumFlag == 1) {
                        range = QStringLiteral("PInfo_Enum_St_P%1_%2").arg(rowNum, memberNum);
                        dwKind = 2;
                        AppendEnumEntries(PrepareEnumPart(range), member.pEnumDlg.get(),
                                          QStringLiteral("PInfo_En_St_P%1_%2_").arg(rowNum, memberNum),
                                          {PARAM_MADE_PART, ri, m});
                    } else if (member.nRangeFlag == 1) {
                        // The bounds are asked of the structure object by member index, not taken
                        // from the member record as the row's own bounds are.
                        range = RangeText(row.pStructDlg->GetMemberRangeLower(m),
                                          row.pStructDlg->GetMemberRangeUpper(m));
                    }
                    Made(AppendBlockElement(QStringLiteral("PInfo_St_P%1_%2").arg(rowNum, memberNum),
                                            member.strName, member.strDataType, MemberDefault(member), dwKind, range,
                                            member.strMinInc, member.strEngUnit, member.strComment),
                         PARAM_MADE_MEMBER_DATA, ri, m);
                }
            }

            // n counts within the group, while block elements carry the row number of the whole
            // list. The first row of group 2, being row 5 overall, has PInfo_C_Gr02_01 here and
            // PInfo_B_Gr02_05 in the block data.
            ++n;
            CMSF_Profile_ElemInfo* pElem =
                NewElem(QStringLiteral("PInfo_C_Gr%1_%2").arg(Num2(g), Num2(n)), pGroupPart);
            AddTextItem(pElem, 5, ITEMTYPE_CATEGORY, row.strCategory);
            AddTextItem(pElem, 0, ITEMTYPE_NAME, row.strName);
            // A structure row names its structure part as the type and gets no reference of its
            // own, since each member of that part already refers to its value.
            if (row.nStructFlag != 0)
                AddTextItem(pElem, 3, ITEMTYPE_DATATYPE, structPartName);
            else
                AddTextItem(pElem, 0, ITEMTYPE_DATATYPE, row.strDataType);
            AddTextItem(pElem, 0, ITEMTYPE_ACCESS, kRW);
            AddTextItem(pElem, 0, ITEMTYPE_ASSIGN, AssignText(row.strAddress));
            if (row.nStructFlag == 0)
                AddTextItem(pElem, 0, ITEMTYPE_REF, blockPrefix + blockElemName);
            AddTextItem(pElem, 0, ITEMTYPE_COMMENT, row.strComment);
            pGroupPart->AddElem(pElem);
            Made(pElem, PARAM_MADE_ROW, ri);

            // Gaps are filled only between neighbours of one category. The last row of a category
            // gets no blanks, however far off the next category starts.
            if (ri + 1 < m_rows.m_arrRows.size() && m_rows.m_arrRows[ri + 1].strCategory == row.strCategory) {
                // Blanks are added at the end, so everything from this size on is new and belongs
                // to this row. The same method marks out the messages below.
                const qsizetype before = pGroupPart->m_arrElems.size();
                AddBlankElements(pGroupPart, ReadHexAddress(row.strAddress),
                                 ReadHexAddress(m_rows.m_arrRows[ri + 1].strAddress),
                                 static_cast<qint32>(RowWords(row)), row.strCategory, &blankNumbering);
                for (qsizetype b = before; m_pMadeBy && b < pGroupPart->m_arrElems.size(); ++b)
                    Made(pGroupPart->m_arrElems[b], PARAM_MADE_BLANK, ri);
            }
        }
        // The group's messages are what its first row's category made.
        const qsizetype before = pMessagePart->m_arrElems.size();
        // Called once the group part has all its members, blanks included. autoRecords and
        // writtenMessages are handed on from group to group and feed the command sequences after
        // the loop.
        AppendGroupMessages(pMessagePart, pGroupPart, g, m_pCommIf, m_rows.m_dwTypeCode, m_rows.m_bAutoSetting,
                            autoRecords, writtenMessages);
        for (qsizetype e = before; m_pMadeBy && e < pMessagePart->m_arrElems.size(); ++e)
            Made(pMessagePart->m_arrElems[e], PARAM_MADE_MESSAGE, group.nFirstRow - 1);
    }
    // The sequences chain every group: the first group's first row stands for them.
    const qsizetype before = pMessagePart->m_arrElems.size();
    AppendCommandSequences(pMessagePart, autoRecords, writtenMessages);
    // Without groups there is no first row to name, so row index 0 stands in.
    const qsizetype firstRow = m_rows.m_arrGroups.isEmpty() ? 0 : m_rows.m_arrGroups.first().nFirstRow - 1;
    for (qsizetype e = before; m_pMadeBy && e < pMessagePart->m_arrElems.size(); ++e)
        Made(pMessagePart->m_arrElems[e], PARAM_MADE_MESSAGE, firstRow);
}
