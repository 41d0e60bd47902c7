// What the parameter editor keeps when its OK writes: parts and members it
// did not make stay as they are, what it reads and writes anew comes back as
// it stands, and it opens what its OK wrote. Whatever OK would lose or
// change refuses the opening, naming the place, what it found and what it
// expected there.

#include "paraminfo/ParamOpening.h"
#include "paraminfo/ParamWriting.h"

#include "ParamTestSupport.h"
#include "model/ProfileReader.h"
#include "model/ProfileXmlWriter.h"
#include "platform/Message.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "model/KeptContent.h"
#include "model/MemberColumns.h"
#include "tests/support/ModelProgram.h"

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <span>

using namespace param_test;

namespace {

class ParamKeeping : public CProgramTextsTest
{
};

QString Q(const char* text)
{
    return QuotedText(QString::fromUtf8(text));
}

CMSF_Profile_ElemInfo* AddMember(CMSF_Profile_PartInfo* pPart, const QString& label,
                                 std::initializer_list<std::pair<quint32, const char*>> items)
{
    auto* pElem = new CMSF_Profile_ElemInfo;
    pElem->m_strLabel = label;
    pElem->m_pParentPart = pPart;
    for (const auto& [dwType, text] : items)
        AddTextItem(pElem, 0, dwType, QString::fromUtf8(text));
    pPart->AddElem(pElem);
    return pElem;
}

// The part of that label and type in either section.
CMSF_Profile_PartInfo* PartOf(CParamProfile& p, const char* label, quint32 dwType)
{
    for (CMSF_Profile_SectionInfo* pSection : {p.pCommIf, p.pBlock})
        for (CMSF_Profile_PartInfo* pPart : pSection->m_arrParts)
            if (pPart->m_strLabel == QLatin1String(label) && pPart->m_dwPartType == dwType)
                return pPart;
    return nullptr;
}

CMSF_Profile_ElemInfo* MemberOf(CParamProfile& p, const char* part, quint32 dwType, const char* label)
{
    CMSF_Profile_PartInfo* pPart = PartOf(p, part, dwType);
    return pPart ? pPart->FindElem(QLatin1String(label)) : nullptr;
}

// Inserts a new part into the section at the index.
CMSF_Profile_PartInfo* InsertPart(CMSF_Profile_SectionInfo* pSection, qsizetype at, const QString& label,
                                  quint32 dwType)
{
    auto* pPart = new CMSF_Profile_PartInfo;
    pPart->m_strLabel = label;
    pPart->m_dwPartType = dwType;
    pPart->m_dwLoaded = 1;
    pPart->m_pParentSection = pSection;
    pSection->m_arrParts.insert(std::clamp<qsizetype>(at, 0, pSection->m_arrParts.size()), pPart);
    return pPart;
}

// Runs OK's write after an opening that read the rows.
int WriteBack(CParamRowSet& rows, const _ST_PARAM_OPENING& opening, QString* pError)
{
    BuildCategoryList(rows);
    return WriteParamInfo(rows, TestFrame(), 1, {opening.stAutoSetting.bChecked, opening.stAutoSetting.strHeaderType},
                          pError);
}

// Every part of the two sections with its comment and second label, every
// member that holds anything and every item of it as the file would hold it
// (type, number, value element, text), one line each, in order. A second
// member under one label is told apart by number.
QStringList MemberLines(CMSF_Profile_SectionInfo* pCommIf, CMSF_Profile_SectionInfo* pBlock)
{
    QStringList lines;
    for (CMSF_Profile_SectionInfo* pSection : {pCommIf, pBlock}) {
        for (CMSF_Profile_PartInfo* pPart : pSection->m_arrParts) {
            const QString part = QStringLiteral("%1/%2 %3 [%4|%5]")
                                     .arg(pSection->m_strLabel)
                                     .arg(pPart->m_dwPartType)
                                     .arg(pPart->m_strLabel, pPart->m_strComment, pPart->m_strLabel2);
            lines << part;
            QHash<QString, int> labels;
            CMSF_Profile_ElemArray elems;
            pPart->GetElems(elems);
            for (CMSF_Profile_ElemInfo* pElem : elems) {
                if (pElem->m_arrItems.isEmpty() && pElem->m_strLabel.isEmpty())
                    continue;
                const QString member =
                    part + QStringLiteral(" :: %1#%2").arg(pElem->m_strLabel).arg(labels[pElem->m_strLabel]++);
                lines << member;
                QHash<quint32, int> types;
                for (CMSF_Profile_ItemInfo* pItem : pElem->m_arrItems) {
                    const quint32 dwType = pItem->m_dwItemType;
                    // The item in the form a file holds it: its number, the
                    // number a lone comment was read with, its value elements.
                    QString item = QStringLiteral(" :: %1#%2 n%3/%4/%5/%6")
                                       .arg(dwType)
                                       .arg(types[dwType]++)
                                       .arg(GetProfileItemIndex(*pItem))
                                       .arg(pItem->m_bIndexed)
                                       .arg(pItem->m_bReadAsComment1)
                                       .arg(pItem->m_dwReadIndex);
                    for (const ST_PROFILE_XML_VALUE& value :
                         GetProfileXmlValues(*pItem, XMLVALUE_CONDITION_REF | XMLVALUE_NAME_EACH))
                        item += QStringLiteral(" <%1>%2").arg(value.dwElement).arg(value.strText);
                    lines << member + item;
                }
            }
        }
    }
    return lines;
}

}  // namespace

// The generated sample: PInfo_Gr01 with a plain row, the enumeration
// PInfo_Enum_P02 and a range, PInfo_Gr02 with the structure PInfo_Struct_P04.
// Each change below is one that OK would lose or change, or that would make
// it write what the editor cannot open again: the opening refuses it, naming
// the place, and leaves the profile as it was.
TEST_F(ParamKeeping, WhatOkWouldLoseOrChangeRefusesTheOpening)
{
    const auto secondPart = [](const char* section, const char* first, const char* firstType, const char* second,
                               const char* secondType, const char* ownType, const char* own) {
        return FormatResourceMessage({Q(section), Q(first), QString::fromLatin1(firstType), Q(second),
                                      QString::fromLatin1(secondType), QString::fromLatin1(ownType), Q(own)},
                                     IDS_PINFO_SECOND_PART);
    };
    const auto otherwise = [](const char* part, const char* member, const char* item, const QString& found,
                              const QString& written) {
        return FormatResourceMessage({Q(part), Q(member), QString::fromLatin1(item), found, written},
                                     IDS_PINFO_WRITTEN_OTHERWISE);
    };
    const auto relabelled = [](const char* part, const char* member, const char* instead) {
        return FormatResourceMessage({Q(part), Q(member), Q(instead)}, IDS_PINFO_MEMBER_RELABELLED);
    };
    const struct {
        const char* what;
        std::function<void(CParamProfile&)> change;
        QString fault;
    } cases[] = {
        {"a STRUCT part under the enumeration's label",
         [](CParamProfile& p) {
             AddMember(CParamProfile::AddPart(p.pBlock, QStringLiteral("PInfo_Enum_P02"), PARTTYPE_STRUCT), "sm",
                       {{ITEMTYPE_NAME, "mine"}});
         },
         secondPart("Block1", "PInfo_Enum_P02", "ENUM", "PInfo_Enum_P02", "STRUCT", "ENUM", "PInfo_Enum_P02")},
        {"a COMMAND_ARGUMENT part under the enumeration's label",
         [](CParamProfile& p) {
             AddMember(CParamProfile::AddPart(p.pBlock, QStringLiteral("PInfo_Enum_P02"), PARTTYPE_COMMAND_ARGUMENT),
                       "sm", {{ITEMTYPE_NAME, "mine"}});
         },
         secondPart("Block1", "PInfo_Enum_P02", "ENUM", "PInfo_Enum_P02", "COMMAND_ARGUMENT", "ENUM",
                    "PInfo_Enum_P02")},
        {"an ENUM part under the enumeration's label in small letters",
         [](CParamProfile& p) {
             AddMember(CParamProfile::AddPart(p.pBlock, QStringLiteral("pinfo_enum_p02"), PARTTYPE_ENUM), "ue",
                       {{ITEMTYPE_NAME, "mine"}, {ITEMTYPE_CODE, "7"}});
         },
         secondPart("Block1", "PInfo_Enum_P02", "ENUM", "pinfo_enum_p02", "ENUM", "ENUM", "PInfo_Enum_P02")},
        {"a STRUCT part under the structure's label in small letters",
         [](CParamProfile& p) {
             AddMember(CParamProfile::AddPart(p.pCommIf, QStringLiteral("pinfo_struct_p04"), PARTTYPE_STRUCT),
                       "PInfo_St_P04_01",
                       {{ITEMTYPE_NAME, "x"}, {ITEMTYPE_DATATYPE, "BYTE"}, {ITEMTYPE_OFFSET, "0.0"}});
         },
         secondPart("CommIf", "PInfo_Struct_P04", "STRUCT", "pinfo_struct_p04", "STRUCT", "STRUCT",
                    "PInfo_Struct_P04")},
        {"an ENUM part alone under an enumeration label in small letters",
         [](CParamProfile& p) {
             AddMember(CParamProfile::AddPart(p.pBlock, QStringLiteral("pinfo_enum_p07"), PARTTYPE_ENUM), "ue",
                       {{ITEMTYPE_NAME, "mine"}, {ITEMTYPE_CODE, "7"}});
         },
         FormatResourceMessage({Q("pinfo_enum_p07"), "ENUM", "ENUM", Q("PInfo_Enum_P07")}, IDS_PINFO_FOREIGN_PART)},
        {"a STRUCT part alone under an enumeration label",
         [](CParamProfile& p) {
             AddMember(CParamProfile::AddPart(p.pBlock, QStringLiteral("PInfo_Enum_P07"), PARTTYPE_STRUCT), "sm",
                       {{ITEMTYPE_NAME, "mine"}});
         },
         FormatResourceMessage({Q("PInfo_Enum_P07"), "STRUCT", "ENUM", Q("PInfo_Enum_P07")}, IDS_PINFO_FOREIGN_PART)},
        {"a read message that no sequence names",
         [](CParamProfile& p) {
             AddMember(PartOf(p, "PInfo_Message_Data", PARTTYPE_MESSAGE),
                       QStringLiteral("QORD_PInfo_Gr07_CommIf_Data_R"),
                       {{ITEMTYPE_NAME, "mine"}, {ITEMTYPE_TARGET, "Mine.*"}, {ITEMTYPE_MESSAGE_TYPE, "OTHER"}});
         },
         FormatResourceMessage({Q("PInfo_Message_Data"), Q("QORD_PInfo_Gr07_CommIf_Data_R")},
                               IDS_PINFO_FOREIGN_MEMBER)},
        {"a hand copy of a write message",
         [](CParamProfile& p) {
             CMSF_Profile_PartInfo* pMessages = PartOf(p, "PInfo_Message_Data", PARTTYPE_MESSAGE);
             auto* pCopy =
                 new CMSF_Profile_ElemInfo(*pMessages->FindElem(QStringLiteral("QORD_PInfo_Gr02_CommIf_Data_W")));
             pCopy->m_strLabel = QStringLiteral("QORD_PInfo_Gr06_CommIf_Data_W");
             pMessages->AddElem(pCopy);
         },
         FormatResourceMessage({Q("PInfo_Message_Data"), Q("QORD_PInfo_Gr06_CommIf_Data_W")},
                               IDS_PINFO_FOREIGN_MEMBER)},
        {"a hand copy of a write message in small letters",
         [](CParamProfile& p) {
             CMSF_Profile_PartInfo* pMessages = PartOf(p, "PInfo_Message_Data", PARTTYPE_MESSAGE);
             auto* pCopy =
                 new CMSF_Profile_ElemInfo(*pMessages->FindElem(QStringLiteral("QORD_PInfo_Gr02_CommIf_Data_W")));
             pCopy->m_strLabel = QStringLiteral("qord_pinfo_gr06_commif_data_w");
             pMessages->AddElem(pCopy);
         },
         FormatResourceMessage({Q("PInfo_Message_Data"), Q("qord_pinfo_gr06_commif_data_w")},
                               IDS_PINFO_FOREIGN_MEMBER)},
        {"a row's enumeration reference to another row's enumeration",
         [](CParamProfile& p) {
             // Row 1 reads the entries of row 2's enumeration; its own is gone.
             MemberOf(p, "PInfo_Block_Data", PARTTYPE_BLOCK_PARAMETER, "PInfo_B_Gr01_01")
                 ->FindItem(ITEMTYPE_RANGE, 0)
                 ->SetValueText(QStringLiteral("PInfo_Enum_P02"));
             CMSF_Profile_PartInfo* pOwn = PartOf(p, "PInfo_Enum_P01", PARTTYPE_ENUM);
             p.pBlock->m_arrParts.removeOne(pOwn);
             delete pOwn;
         },
         otherwise("PInfo_Block_Data", "PInfo_B_Gr01_01", "RANGE", Q("PInfo_Enum_P02"), Q("PInfo_Enum_P01"))},
        {"a structure member's REF to another block member",
         [](CParamProfile& p) {
             MemberOf(p, "PInfo_Struct_P04", PARTTYPE_STRUCT, "PInfo_St_P04_01")
                 ->FindItem(ITEMTYPE_REF, 0)
                 ->SetValueText(QStringLiteral("Block1.PInfo_Block_Data.PInfo_B_Gr01_01"));
         },
         otherwise("PInfo_Struct_P04", "PInfo_St_P04_01", "REF", Q("Block1.PInfo_Block_Data.PInfo_B_Gr01_01"),
                   Q("Block1.PInfo_Block_Data.PInfo_St_P04_01"))},
        {"an entry label out of its numbering",
         [](CParamProfile& p) {
             AddMember(PartOf(p, "PInfo_Enum_P02", PARTTYPE_ENUM), QStringLiteral("PInfo_En_P02_029"),
                       {{ITEMTYPE_NAME, "max"}, {ITEMTYPE_CODE, "29"}});
         },
         relabelled("PInfo_Enum_P02", "PInfo_En_P02_029", "PInfo_En_P02_03")},
        {"an extra entry between the generated ones",
         [](CParamProfile& p) {
             CMSF_Profile_PartInfo* pEnum = PartOf(p, "PInfo_Enum_P02", PARTTYPE_ENUM);
             CMSF_Profile_ElemInfo* pExtra =
                 AddMember(pEnum, QStringLiteral("PInfo_En_P02_05"), {{ITEMTYPE_NAME, "half"}, {ITEMTYPE_CODE, "5"}});
             pEnum->m_arrElems.removeOne(pExtra);
             pEnum->m_arrElems.insert(1, pExtra);
         },
         relabelled("PInfo_Enum_P02", "PInfo_En_P02_05", "PInfo_En_P02_02")},
        {"a second structure member under a generated-looking label",
         [](CParamProfile& p) {
             AddMember(PartOf(p, "PInfo_Struct_P04", PARTTYPE_STRUCT), QStringLiteral("PInfo_St_P04_09"),
                       {{ITEMTYPE_NAME, "kd"},
                        {ITEMTYPE_DATATYPE, "BYTE"},
                        {ITEMTYPE_OFFSET, "1.8"},
                        {ITEMTYPE_REF, "Block1.PInfo_Block_Data.PInfo_St_P04_09"}});
             AddMember(PartOf(p, "PInfo_Block_Data", PARTTYPE_BLOCK_PARAMETER), QStringLiteral("PInfo_St_P04_09"),
                       {{ITEMTYPE_NAME, "kd"}, {ITEMTYPE_DATATYPE, "BYTE"}, {ITEMTYPE_ACCESS, "RW"}});
         },
         relabelled("PInfo_Struct_P04", "PInfo_St_P04_09", "PInfo_St_P04_03")},
        {"a plain value made a structure reference by hand",
         [](CParamProfile& p) {
             CMSF_Profile_ItemInfo* pType = MemberOf(p, "PInfo_Gr01_CommIf_Data", PARTTYPE_COMM_IF_PARAMETER,
                                                     "PInfo_C_Gr01_01")
                                                ->FindItem(ITEMTYPE_DATATYPE, 0);
             pType->m_arrData.first().dwDataKind = ProfileInnerConst::DATAKIND_STRUCTREF;
             pType->m_dwValueKind = 0;
         },
         otherwise("PInfo_Gr01_CommIf_Data", "PInfo_C_Gr01_01", "DATATYPE", "\"WORD\" as <structRefItem>",
                   "\"WORD\" as <item>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CParamProfile p(true);
        p.Generate(16, 1, [](CParamRowSet& rows) {
            // Row 1 gets an enumeration of its own: PInfo_Enum_P01.
            _ST_PARAM_INFO& first = rows.m_arrRows.first();
            first.nEnumFlag = 1;
            first.pEnumDlg = std::make_unique<DialogEnumSet>();
            first.pEnumDlg->m_arrEntries = {{"0", "slow"}, {"1", "fast"}};
        });
        c.change(p);
        const QByteArray before = ProfileDump(&p.profile);

        CParamRowSet rows;
        rows.m_dwTypeCode = 16;
        const _ST_PARAM_OPENING opening = OpenParamRows(rows, &p.profile, nullptr);
        EXPECT_EQ(opening.nResult, -1);
        EXPECT_EQ(opening.strMessage.toStdString(), (BuildLayoutMessage() + "\n\n" + c.fault).toStdString());
        EXPECT_TRUE(rows.m_arrRows.isEmpty());
        EXPECT_EQ(ProfileDump(&p.profile), before);
    }
}

// Before anything was generated, OK would empty an enumeration part under
// one of the editor's labels, or write its own part beside one: such a part
// refuses the opening; a part under another label does not.
TEST_F(ParamKeeping, BeforeAnythingIsGeneratedAPartUnderTheEditorsLabelsRefusesTheOpening)
{
    const struct {
        bool bCommIf;
        const char* label;
        quint32 dwType;
        QString fault;  // empty: the editor opens with empty rows
    } cases[] = {
        {false, "PInfo_Enum_P04", PARTTYPE_ENUM,
         FormatResourceMessage({Q("PInfo_Enum_P04"), "ENUM", "ENUM", Q("PInfo_Enum_P04")}, IDS_PINFO_FOREIGN_PART)},
        {true, "pinfo_struct_p01", PARTTYPE_STRUCT,
         FormatResourceMessage({Q("pinfo_struct_p01"), "STRUCT", "STRUCT", Q("PInfo_Struct_P01")},
                               IDS_PINFO_FOREIGN_PART)},
        {true, "pinfo_gr01_commif_data", PARTTYPE_COMM_IF_PARAMETER,
         FormatResourceMessage({Q("pinfo_gr01_commif_data"), "COMM_IF_PARAMETER", "COMM_IF_PARAMETER",
                                Q("PInfo_Gr01_CommIf_Data")},
                               IDS_PINFO_FOREIGN_PART)},
        {false, "MyEnum", PARTTYPE_ENUM, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        CParamProfile p(true);
        AddMember(CParamProfile::AddPart(c.bCommIf ? p.pCommIf : p.pBlock, QLatin1String(c.label), c.dwType),
                  QStringLiteral("ue"), {{ITEMTYPE_NAME, "mine"}, {ITEMTYPE_CODE, "7"}});
        const QByteArray before = ProfileDump(&p.profile);
        CParamRowSet rows;
        const _ST_PARAM_OPENING opening = OpenParamRows(rows, &p.profile, nullptr);
        if (c.fault.isEmpty()) {
            EXPECT_EQ(opening.nOutcome, PINFO_OPEN_EMPTY);
            continue;
        }
        EXPECT_EQ(opening.nResult, -1);
        EXPECT_EQ(opening.strMessage, BuildLayoutMessage() + "\n\n" + c.fault);
        EXPECT_EQ(ProfileDump(&p.profile), before);
    }
}

// The generation finds an enumeration part it reuses by label and type: a
// part of another type under that label is the user's and stays.
TEST_F(ParamKeeping, TheGenerationTakesOnlyAnEnumerationPartForItsOwn)
{
    CParamProfile p(true);
    CMSF_Profile_PartInfo* pMine = CParamProfile::AddPart(p.pBlock, QStringLiteral("pinfo_enum_p02"), PARTTYPE_STRUCT);
    AddMember(pMine, QStringLiteral("sm"), {{ITEMTYPE_NAME, "mine"}});
    const QStringList mine = MemberLines(p.pCommIf, p.pBlock).filter(QStringLiteral("pinfo_enum_p02"));
    p.Generate();
    EXPECT_EQ(MemberLines(p.pCommIf, p.pBlock).filter(QStringLiteral("pinfo_enum_p02")), mine);
    CMSF_Profile_PartInfo* pEnum = PartOf(p, "PInfo_Enum_P02", PARTTYPE_ENUM);
    ASSERT_NE(pEnum, nullptr);
    EXPECT_EQ(pEnum->GetElemCount(), 2);
}

// The read and write sequences chain only the messages the generation wrote:
// a member of the message part under such a label stays the user's.
TEST_F(ParamKeeping, TheSequencesChainOnlyTheMessagesTheGenerationWrote)
{
    CParamProfile p(true);
    CMSF_Profile_PartInfo* pMessages =
        CParamProfile::AddPart(p.pCommIf, QStringLiteral("PInfo_Message_Data"), PARTTYPE_MESSAGE);
    AddMember(pMessages, QStringLiteral("QORD_PInfo_Gr01_CommIf_Data_R"), {{ITEMTYPE_MESSAGE_TYPE, "OTHER"}});
    AddMember(pMessages, QStringLiteral("qord_pinfo_gr02_commif_data_w"), {{ITEMTYPE_MESSAGE_TYPE, "OTHER"}});
    AddMember(pMessages, QStringLiteral("QORD_PInfo_Gr07_CommIf_Data_R"), {{ITEMTYPE_MESSAGE_TYPE, "OTHER"}});
    p.Generate();
    const auto related = [&](const char* label) {
        for (CMSF_Profile_ElemInfo* pElem : std::as_const(pMessages->m_arrElems.List()))
            if (pElem->m_strLabel == QLatin1String(label))
                return pElem->FindItem(ITEMTYPE_RELATED_MESSAGE, 0)->GetValueText();
        return QString();
    };
    EXPECT_EQ(related("QORDRead_PInfo"),
              QStringLiteral("<SEQ QORD_PInfo_Gr01_CommIf_Data_R><SEQ QORD_PInfo_Gr02_CommIf_Data_R>"));
    EXPECT_EQ(related("QORDWrite_PInfo"),
              QStringLiteral("<SEQ QORD_PInfo_Gr01_CommIf_Data_W><SEQ QORD_PInfo_Gr02_CommIf_Data_W>"));
}

namespace {

// Hand edits of a generated profile for the property, drawn from the
// program's own tables: the editor's part and member label patterns and
// part types, the part types a profile file holds, the member columns of
// each part type. Parts and members under and beside the generated labels,
// in other letter case and of other types; a part's comment and second
// label; members swapped, moved within or between parts; items present,
// empty, blank or absent, in every value kind (condition references too)
// and numbered form. Edit() makes what a user may add beside what the
// editor wrote, which the editor must open and OK keep; Change() changes
// what the editor wrote.
class CHandEditor
{
public:
    CHandEditor(CMSF_Profile_SectionInfo* pCommIf, CMSF_Profile_SectionInfo* pBlock, CMSF_Profile_PartInfo* pInfo,
                std::mt19937& random)
        : m_pCommIf(pCommIf), m_pBlock(pBlock), m_pInfo(pInfo), m_random(random)
    {
    }

    // One edit that leaves what the editor wrote as it stands: what OK
    // must keep; what it did, to repeat a failing case.
    std::string Edit()
    {
        switch (Pick(4)) {
        case 0:
            return SetPartText();
        case 1:
            return AddUsersPart();
        case 2:
            return AddUsersMember();
        default:
            return EditUsersItem();
        }
    }

    // One edit that may change what the editor wrote: what the opening
    // must refuse, naming a place the edit changed (Changed()), or OK give
    // back.
    std::string Change()
    {
        m_changed.clear();
        m_changedItems.clear();
        switch (Pick(6)) {
        case 0:
            return SwapMembers();
        case 1:
            return MoveMember();
        case 2:
            return AddPart();
        case 3:
            return AddMemberSomewhere();
        case 4:
            return RenameMember();
        default:
            return EditItem();
        }
    }

    // The labels of the parts and members the last Change() changed or
    // put something beside.
    const QStringList& Changed() const { return m_changed; }
    // The names of the item types the last Change() edited, added or
    // removed in a member; empty for a change of no item.
    const QStringList& ChangedItems() const { return m_changedItems; }

private:
    void Changed(const CMSF_Profile_PartInfo* pPart, const CMSF_Profile_ElemInfo* pElem = nullptr)
    {
        if (pPart)
            m_changed << pPart->m_strLabel;
        if (pElem)
            m_changed << pElem->m_strLabel;
    }

    int Pick(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    template <typename T, size_t N>
    const T& PickOf(const T (&table)[N])
    {
        return table[Pick(static_cast<int>(N))];
    }
    template <typename T>
    T PickOf(std::span<const T> table)
    {
        return table[Pick(static_cast<int>(table.size()))];
    }

    CMSF_Profile_SectionInfo* AnySection() { return Pick(2) ? m_pCommIf : m_pBlock; }

    CMSF_Profile_PartInfo* AnyPart()
    {
        CMSF_Profile_SectionInfo* pSection = AnySection();
        return pSection->m_arrParts.isEmpty() ? nullptr : pSection->m_arrParts[Pick(pSection->m_arrParts.size())];
    }

    CMSF_Profile_ElemInfo* AnyMember(CMSF_Profile_PartInfo** ppPart)
    {
        for (int attempt = 0; attempt < 8; ++attempt) {
            CMSF_Profile_PartInfo* pPart = AnyPart();
            if (!pPart || pPart->GetElemCount() == 0)
                continue;
            *ppPart = pPart;
            return pPart->m_arrElems[Pick(pPart->m_arrElems.size())];
        }
        return nullptr;
    }

    // A label of the editor's: of its parts (bPart) or of its members, with
    // numbers drawn where the pattern takes any; now and then in other
    // letter case.
    QString EditorLabel(bool bPart)
    {
        // Half of them as the sample holds them.
        if (Pick(2) == 0) {
            CMSF_Profile_PartInfo* pPart = AnyPart();
            CMSF_Profile_ElemInfo* pElem = nullptr;
            if (!bPart && pPart && pPart->GetElemCount() > 0)
                pElem = pPart->m_arrElems[Pick(pPart->m_arrElems.size())];
            const QString label = pElem ? pElem->m_strLabel : pPart ? pPart->m_strLabel : QString();
            if (!label.isEmpty())
                return Pick(2) == 0 ? label.toLower() : label;
        }
        const int nCount = bPart ? PINFO_PART_PATTERN_COUNT : PINFO_AUTO_PATTERN_COUNT;
        const char* const* patterns = bPart ? PINFO_PART_NAME_PATTERNS : PINFO_AUTO_NAME_PATTERNS;
        QString label;
        while (label.isEmpty())
            label = QString::fromLatin1(patterns[Pick(nCount)]);
        const QString any = QStringLiteral("[0-9]{2,}");
        while (label.contains(any))
            label.replace(label.indexOf(any), any.size(), QString::asprintf("%02d", 1 + Pick(8)));
        return Pick(4) == 0 ? label.toLower() : label;
    }

    // A label of the user's, none of the editor's in any letter case.
    QString UsersLabel() { return QStringLiteral("Mine%1").arg(m_nNext++); }

    // The types of part the section holds in a profile file.
    quint32 AnyPartType(const CMSF_Profile_SectionInfo* pSection)
    {
        const std::span<const quint32> types = GetProfileFilePartTypes(pSection->m_dwSectionType);
        return types.empty() ? PARTTYPE_STRUCT : PickOf(types);
    }

    // An item of a column of the part type (any item type where it has no
    // columns), present with a text, empty, blank, or as several values,
    // in any value element; a comment now and then in numbered form.
    CMSF_Profile_ItemInfo* AnyItem(quint32 dwPartType)
    {
        const std::span<const quint32> columns = GetMemberColumns(dwPartType);
        const quint32 dwType = columns.empty() ? ITEMTYPE_NAME : PickOf(columns);
        auto* pItem = new CMSF_Profile_ItemInfo(dwType);
        static const char* const kTexts[] = {"mine", "OTHER", "WORD", "0x0001", "[0,9]", "RW", "PInfo_Enum_P02"};
        static const quint32 kKinds[] = {ProfileInnerConst::DATAKIND_ITEM, ProfileInnerConst::DATAKIND_ENUMREF,
                                         ProfileInnerConst::DATAKIND_STRUCTREF,
                                         ProfileInnerConst::DATAKIND_CONDITIONREF};
        const quint32 dwKind = Pick(3) == 0 ? PickOf(kKinds) : ProfileInnerConst::DATAKIND_ITEM;
        switch (Pick(6)) {
        case 0:
            pItem->AddData(dwKind, QString());  // <x/>: the empty value the loader gives it
            break;
        case 1:
            pItem->AddData(dwKind, QStringLiteral(" "));
            break;
        case 2:
            pItem->AddData(dwKind, QString::fromLatin1(PickOf(kTexts)));
            pItem->AddData(dwKind, QString::fromLatin1(PickOf(kTexts)));
            break;
        default:
            pItem->AddData(dwKind, QString::fromLatin1(PickOf(kTexts)));
        }
        if (dwType == ITEMTYPE_COMMENT && Pick(2) == 0) {
            pItem->m_bIndexed = true;
            pItem->m_dwIndex = 1 + static_cast<quint32>(Pick(4));
        }
        return pItem;
    }

    CMSF_Profile_ElemInfo* NewMember(CMSF_Profile_PartInfo* pPart, const QString& label)
    {
        auto* pElem = new CMSF_Profile_ElemInfo;
        pElem->m_strLabel = label;
        pElem->m_pParentPart = pPart;
        for (int n = Pick(4); n > 0; --n) {
            CMSF_Profile_ItemInfo* pItem = AnyItem(pPart->m_dwPartType);
            pItem->m_pParentElem = pElem;
            pElem->AddItem(pItem);
        }
        if (!label.startsWith(QLatin1String("PInfo")) && !label.contains(QLatin1String("PInfo_"), Qt::CaseInsensitive))
            m_mine.append(pElem);
        return pElem;
    }

    void InsertMember(CMSF_Profile_PartInfo* pPart, CMSF_Profile_ElemInfo* pElem)
    {
        pPart->EnsureElementsLoaded();
        pElem->m_pParentPart = pPart;
        pPart->m_arrElems.insert(Pick(static_cast<int>(pPart->m_arrElems.size()) + 1), pElem);
    }

    std::string SetPartText()
    {
        CMSF_Profile_PartInfo* pPart = AnyPart();
        if (!pPart)
            return "nothing";
        const bool bComment = Pick(2) == 0;
        (bComment ? pPart->m_strComment : pPart->m_strLabel2) = QStringLiteral("hand %1").arg(Pick(100));
        return (bComment ? "comment on " : "second label on ") + pPart->m_strLabel.toStdString();
    }

    std::string AddUsersPart()
    {
        CMSF_Profile_SectionInfo* pSection = AnySection();
        const quint32 dwType = AnyPartType(pSection);
        auto* pPart = new CMSF_Profile_PartInfo;
        pPart->m_strLabel = UsersLabel();
        pPart->m_dwPartType = dwType;
        pPart->m_dwLoaded = 1;
        pPart->m_pParentSection = pSection;
        // The editor reads the first information part: a second one of the
        // user's stands after it.
        const qsizetype nFirst = dwType == PARTTYPE_COMM_IF_INFO ? pSection->m_arrParts.indexOf(m_pInfo) + 1 : 0;
        pSection->m_arrParts.insert(nFirst + Pick(static_cast<int>(pSection->m_arrParts.size() - nFirst) + 1), pPart);
        for (int n = Pick(3); n > 0; --n)
            pPart->AddElem(NewMember(pPart, UsersLabel()));
        return QStringLiteral("user's part %1 of type %2 in %3")
            .arg(pPart->m_strLabel)
            .arg(dwType)
            .arg(pSection->m_strLabel)
            .toStdString();
    }

    // A member of the user's in a part the editor writes into but does not
    // make whole: the message data or the information part.
    std::string AddUsersMember()
    {
        CMSF_Profile_PartInfo* pPart = Pick(3) ? m_pCommIf->FindPart(QStringLiteral("PInfo_Message_Data")) : m_pInfo;
        if (!pPart)
            return "nothing";
        CMSF_Profile_ElemInfo* pElem = NewMember(pPart, Pick(5) ? UsersLabel() : QStringLiteral("CopyOfRead"));
        InsertMember(pPart, pElem);
        return QStringLiteral("user's member %1 in %2").arg(pElem->m_strLabel, pPart->m_strLabel).toStdString();
    }

    std::string EditUsersItem()
    {
        if (m_mine.isEmpty())
            return AddUsersMember();
        CMSF_Profile_ElemInfo* pElem = m_mine[Pick(m_mine.size())];
        CMSF_Profile_PartInfo* pPart = pElem->m_pParentPart;
        CMSF_Profile_ItemInfo* pItem = AnyItem(pPart->m_dwPartType);
        pItem->m_pParentElem = pElem;
        pElem->AddItem(pItem);
        return QStringLiteral("item %1 added to %2 of %3")
            .arg(pItem->m_dwItemType)
            .arg(pElem->m_strLabel, pPart->m_strLabel)
            .toStdString();
    }

    std::string SwapMembers()
    {
        CMSF_Profile_PartInfo* pPart = AnyPart();
        if (!pPart || pPart->GetElemCount() < 2)
            return "nothing";
        const qsizetype a = Pick(pPart->m_arrElems.size());
        const qsizetype b = Pick(pPart->m_arrElems.size());
        pPart->m_arrElems.swapItemsAt(a, b);
        Changed(pPart, pPart->m_arrElems[a]);
        Changed(nullptr, pPart->m_arrElems[b]);
        return QStringLiteral("members %1 and %2 of %3 swapped").arg(a).arg(b).arg(pPart->m_strLabel).toStdString();
    }

    // A member taken out of its part into another, or elsewhere in its own.
    std::string MoveMember()
    {
        CMSF_Profile_PartInfo* pFrom = nullptr;
        CMSF_Profile_ElemInfo* pElem = AnyMember(&pFrom);
        CMSF_Profile_PartInfo* pTo = Pick(3) ? AnyPart() : pFrom;
        if (!pElem || !pTo)
            return "nothing";
        pFrom->m_arrElems.removeOne(pElem);
        InsertMember(pTo, pElem);
        Changed(pFrom, pElem);
        Changed(pTo);
        return QStringLiteral("member %1 moved from %2 to %3")
            .arg(pElem->m_strLabel, pFrom->m_strLabel, pTo->m_strLabel)
            .toStdString();
    }

    // A label in another letter case now and then.
    QString Respelled(const QString& label)
    {
        switch (Pick(3)) {
        case 0:
            return label.toLower();
        case 1:
            return label.toUpper();
        default:
            return label;
        }
    }

    std::string AddPart()
    {
        CMSF_Profile_SectionInfo* pSection = AnySection();
        QString label = EditorLabel(true);
        quint32 dwType = Pick(2) ? PInfoPartType(Pick(PINFO_PART_PATTERN_COUNT)) : AnyPartType(pSection);
        // Mostly beside a part of the sample: its label in any letter case,
        // its type or another.
        if (Pick(3) && !pSection->m_arrParts.isEmpty()) {
            const CMSF_Profile_PartInfo* pBeside = pSection->m_arrParts[Pick(pSection->m_arrParts.size())];
            label = Respelled(pBeside->m_strLabel);
            if (Pick(2))
                dwType = pBeside->m_dwPartType;
        }
        CMSF_Profile_PartInfo* pPart =
            InsertPart(pSection, Pick(static_cast<int>(pSection->m_arrParts.size()) + 1), label, dwType);
        pPart->AddElem(NewMember(pPart, Pick(2) ? EditorLabel(false) : UsersLabel()));
        Changed(pPart, pPart->m_arrElems.first());
        return QStringLiteral("part %1 of type %2 in %3")
            .arg(label)
            .arg(dwType)
            .arg(pSection->m_strLabel)
            .toStdString();
    }

    // A part the editor writes: of its labels, exactly as it writes them.
    CMSF_Profile_PartInfo* AnyWrittenPart()
    {
        CMSF_Profile_SectionInfo* pSection = AnySection();
        CMSF_Profile_PartArray written;
        for (CMSF_Profile_PartInfo* pPart : std::as_const(pSection->m_arrParts.List()))
            for (int nPattern = 0; nPattern < PINFO_PART_PATTERN_COUNT; ++nPattern)
                if (MatchPInfoPartName(pPart->m_strLabel, nPattern) && pPart->m_dwPartType == PInfoPartType(nPattern)) {
                    written.append(pPart);
                    break;
                }
        return written.isEmpty() ? nullptr : written[Pick(written.size())];
    }

    std::string AddMemberSomewhere()
    {
        CMSF_Profile_PartInfo* pPart = Pick(2) ? AnyWrittenPart() : AnyPart();
        if (!pPart)
            return "nothing";
        QString label = EditorLabel(false);
        // Mostly beside a member of the part: its label in any letter case.
        if (Pick(3) && pPart->GetElemCount() > 0)
            label = Respelled(pPart->m_arrElems[Pick(pPart->m_arrElems.size())]->m_strLabel);
        CMSF_Profile_ElemInfo* pElem = NewMember(pPart, label);
        InsertMember(pPart, pElem);
        Changed(pPart, pElem);
        return QStringLiteral("member %1 in %2").arg(pElem->m_strLabel, pPart->m_strLabel).toStdString();
    }

    std::string RenameMember()
    {
        CMSF_Profile_PartInfo* pPart = nullptr;
        CMSF_Profile_ElemInfo* pElem = AnyMember(&pPart);
        if (!pElem)
            return "nothing";
        const QString old = pElem->m_strLabel;
        m_changed << old;
        switch (Pick(3)) {
        case 0:
            pElem->m_strLabel = old.toLower();
            break;
        case 1:
            pElem->m_strLabel = old + QStringLiteral("9");
            break;
        default:
            pElem->m_strLabel = old.left(old.size() - 1) + QStringLiteral("7");
        }
        Changed(pPart, pElem);
        return QStringLiteral("member %1 of %2 renamed %3")
            .arg(old, pPart->m_strLabel, pElem->m_strLabel)
            .toStdString();
    }

    std::string EditItem()
    {
        CMSF_Profile_PartInfo* pPart = nullptr;
        CMSF_Profile_ElemInfo* pElem = AnyMember(&pPart);
        if (!pElem || pElem->m_arrItems.isEmpty())
            return "nothing";
        CMSF_Profile_ItemInfo* pItem = pElem->m_arrItems[Pick(pElem->m_arrItems.size())];
        // An edit of one member's item is named at that member and item.
        Changed(nullptr, pElem);
        m_changedItems << GetItemTypeName(pItem->m_dwItemType);
        const std::string place = QStringLiteral("item %1 of %2 in %3: ")
                                      .arg(pItem->m_dwItemType)
                                      .arg(pElem->m_strLabel, pPart->m_strLabel)
                                      .toStdString();
        static const char* const kTexts[] = {"PInfo_Enum_P01", "PInfo_Struct_P04", "PInfo_Enum_P02",
                                             "Block1.PInfo_Block_Data.PInfo_B_Gr01_01", "[0,9]", "WORD", "RW",
                                             "0x0000001A", "", " ", "\t"};
        switch (Pick(8)) {
        case 0:
            pItem->SetValueText(pItem->GetValueText() + QStringLiteral("x"));
            return place + "text extended";
        case 1:
            pItem->SetValueText(pItem->GetValueText().toLower());
            return place + "small letters";
        case 2: {
            static const quint32 kKinds[] = {ProfileInnerConst::DATAKIND_ITEM, ProfileInnerConst::DATAKIND_ENUMREF,
                                             ProfileInnerConst::DATAKIND_STRUCTREF,
                                             ProfileInnerConst::DATAKIND_CONDITIONREF};
            const quint32 dwKind = PickOf(kKinds);
            for (_ST_MSF_PROFILE_DATAINFO& value : pItem->m_arrData)
                value.dwDataKind = dwKind;
            pItem->m_dwValueKind = 0;
            return place + "value kind " + std::to_string(dwKind);
        }
        case 3:
            pItem->AddData(0, QStringLiteral("2"));
            pItem->m_dwValueKind = 0;
            return place + "second value";
        case 4:
            pElem->m_arrItems.removeOne(pItem);
            delete pItem;
            return place + "removed";
        case 5: {
            const char* text = PickOf(kTexts);
            pItem->SetValueText(QString::fromLatin1(text));
            return place + "set to \"" + text + "\"";
        }
        case 6:
            pItem->m_bIndexed = true;
            pItem->m_dwIndex = 3;
            return place + "numbered 3";
        default: {
            CMSF_Profile_ItemInfo* pAdded = AnyItem(pPart->m_dwPartType);
            pAdded->m_pParentElem = pElem;
            pElem->AddItem(pAdded);
            m_changedItems = QStringList{GetItemTypeName(pAdded->m_dwItemType)};
            return place + "item " + std::to_string(pAdded->m_dwItemType) + " added to the member";
        }
        }
    }

    CMSF_Profile_SectionInfo* m_pCommIf;
    CMSF_Profile_SectionInfo* m_pBlock;
    CMSF_Profile_PartInfo* m_pInfo;
    std::mt19937& m_random;
    int m_nNext = 1;
    // The user's members made so far, for edits of their items.
    CMSF_Profile_ElemArray m_mine;
    QStringList m_changed;
    QStringList m_changedItems;
};

// The generated sample as the editor wrote it into a project file (rows of
// every kind in two groups; automatic setting on or off; the first row with
// an enumeration of its own or not), read from that file: what the property
// edits is what a correct OK wrote, whatever the OK under test writes.
// bOlder: as an editor wrote it before its OK judged with the check, the
// structure member's default of one blank on its block member, the
// enumeration's codes "0" and "1" on the WORD row.
struct CWrittenSample {
    std::unique_ptr<CMSF_Profile_ProfileData> pProfile;
    CMSF_Profile_SectionInfo* pCommIf = nullptr;
    CMSF_Profile_SectionInfo* pBlock = nullptr;
    CMSF_Profile_PartInfo* pInfo = nullptr;
    CMSF_Profile_ProfileData& profile;

    CWrittenSample(int bAuto, bool bFirstEnum, bool bOlder = false)
        : pProfile(std::make_unique<CMSF_Profile_ProfileData>(
              QStringLiteral(TALLISKER_TEST_DATA_DIR "/../paraminfo/data/%1-auto%2-enum%3.kvdproj")
                  .arg(bOlder ? QStringLiteral("written") : QStringLiteral("judged"))
                  .arg(bAuto)
                  .arg(bFirstEnum ? 1 : 0),
              16)),
          profile(*pProfile)
    {
        CMSF_Profile_SectionArray sections;
        profile.Get(SECTIONTYPE_COMM_IF, sections);
        pCommIf = sections.value(0);
        sections.clear();
        profile.Get(SECTIONTYPE_BLOCK, sections);
        pBlock = sections.value(0);
        CMSF_Profile_PartArray infos;
        if (pCommIf)
            pCommIf->Get(PARTTYPE_COMM_IF_INFO, infos);
        pInfo = infos.value(0);
    }
};

// Whether `before` stands in `after` in its order, what OK adds aside; the
// first line of `before` that does not, else empty.
QString FirstNotInOrder(const QStringList& before, const QStringList& after)
{
    qsizetype at = 0;
    for (const QString& line : before) {
        while (at < after.size() && after[at] != line)
            ++at;
        if (at == after.size())
            return line;
        ++at;
    }
    return QString();
}

// OK on what the editor opened: it writes, every element the two sections
// held before stands in them after in its order, what OK adds aside, and
// the editor opens what OK wrote, reading the same rows. What the editor
// opened, its OK writes: a refusal belongs to the opening.
void ExpectKeptThroughOk(CWrittenSample& p, CParamRowSet& rows, const _ST_PARAM_OPENING& opening,
                         const QStringList& before)
{
    const QStringList read = FormatParamRows(rows);
    QString error;
    const int bWritten = WriteBack(rows, opening, &error);
    ASSERT_TRUE(bWritten) << "OK refused what the editor opened: " << error.toStdString();
    const QString moved = FirstNotInOrder(before, MemberLines(p.pCommIf, p.pBlock));
    ASSERT_TRUE(moved.isEmpty()) << "lost or moved: " << moved.toStdString();

    CParamRowSet again;
    again.m_dwTypeCode = 16;
    const _ST_PARAM_OPENING reopening = OpenParamRows(again, &p.profile, nullptr);
    ASSERT_EQ(reopening.nOutcome, PINFO_OPEN_READ) << reopening.strMessage.toStdString();
    ASSERT_EQ(FormatParamRows(again), read);
}

// OK as the user presses it, judging with the check: it writes, and then
// as ExpectKeptThroughOk, or it refuses what the check refuses in what it
// would write, each error led back to a row (or the information part's
// member) and named in the refusal, the project as it was. Whether it wrote.
bool ExpectKeptOrJudgedThroughOk(CWrittenSample& p, CParamRowSet& rows, const _ST_PARAM_OPENING& opening,
                                 const QStringList& before, CCommonUtility& utility)
{
    CTestFrame frame;
    frame.pProfile = &p.profile;
    frame.pUtility = &utility;
    const QStringList read = FormatParamRows(rows);
    const QByteArray unwritten = ProfileDump(&p.profile);
    BuildCategoryList(rows);
    QString error;
    QList<ST_PARAM_JUDGED> judged;
    if (!WriteParamInfo(rows, &frame, 1, {opening.stAutoSetting.bChecked, opening.stAutoSetting.strHeaderType},
                        &error, &judged)) {
        EXPECT_FALSE(judged.isEmpty()) << "OK refused what the editor opened: " << error.toStdString();
        for (qsizetype i = 0; i < std::min(judged.size(), PINFO_JUDGED_LINES); ++i)
            EXPECT_TRUE(error.contains(JudgedLine(judged[i]))) << error.toStdString();
        EXPECT_EQ(ProfileDump(&p.profile), unwritten);
        return false;
    }
    const QString moved = FirstNotInOrder(before, MemberLines(p.pCommIf, p.pBlock));
    EXPECT_TRUE(moved.isEmpty()) << "lost or moved: " << moved.toStdString();
    CParamRowSet again;
    again.m_dwTypeCode = 16;
    const _ST_PARAM_OPENING reopening = OpenParamRows(again, &p.profile, nullptr);
    EXPECT_EQ(reopening.nOutcome, PINFO_OPEN_READ) << reopening.strMessage.toStdString();
    EXPECT_EQ(FormatParamRows(again), read);
    return true;
}

// A member under one of the editor's own labels, which OK writes; the
// user's members (in the message part, say) are not OK's.
bool IsEditorsMember(const QString& label)
{
    for (int nPattern = 0; nPattern < PINFO_AUTO_PATTERN_COUNT; ++nPattern)
        if (*PINFO_AUTO_NAME_PATTERNS[nPattern] && MatchPInfoAutoName(label, nPattern))
            return true;
    return false;
}

// F7 takes a project with FILE and DEVICE sections: the sample gets them
// where it has none.
void AddFileAndDevice(CWrittenSample& p)
{
    for (const quint32 dwType : {SECTIONTYPE_FILE, SECTIONTYPE_DEVICE}) {
        CMSF_Profile_SectionArray sections;
        p.profile.Get(dwType, sections);
        if (!sections.isEmpty())
            continue;
        auto* pSection = new CMSF_Profile_SectionInfo;
        pSection->m_strLabel = dwType == SECTIONTYPE_FILE ? QStringLiteral("File") : QStringLiteral("Device");
        pSection->m_dwSectionType = dwType;
        p.profile.AddSection(pSection);
        InsertPart(pSection, 0, pSection->m_strLabel + QStringLiteral("Info"),
                   dwType == SECTIONTYPE_FILE ? PARTTYPE_FILE_INFO : PARTTYPE_DEVICE_INFO);
    }
}

// F7's errors on the members OK wrote: on the parts under the editor's
// labels, on the members under its labels or on a part as a whole. Each
// named by part and member label, not by place, since an edit may have
// moved members; what F7 finds on the user's members is not OK's.
std::string OkFindings(const CCommonUtility& utility, CWrittenSample& p)
{
    AddFileAndDevice(p);
    const auto memberAt = [&p](const _ST_KVD_CHECK_MESSAGE& message) -> const CMSF_Profile_ElemInfo* {
        for (const CMSF_Profile_SectionInfo* pSection : p.profile.m_arrSections)
            if (pSection && pSection->m_strLabel == message.strSection)
                for (CMSF_Profile_PartInfo* pPart : ChangeableNodesOf(pSection->m_arrParts))
                    if (pPart->m_strLabel == message.strPart) {
                        CMSF_Profile_ElemArray elems;
                        pPart->GetElems(elems);
                        return elems.value(message.nRow);
                    }
        return nullptr;
    };
    QStringList findings;
    for (const _ST_KVD_CHECK_MESSAGE& message :
         ModelProgram::CheckAsF7(utility, p.profile, QDateTime::currentDateTime())) {
        if (!message.IsError() || !message.strPart.startsWith(QLatin1String("PInfo_")))
            continue;
        const CMSF_Profile_ElemInfo* pElem = memberAt(message);
        if (pElem && !IsEditorsMember(pElem->m_strLabel))
            continue;
        QString text = message.strText;
        text.remove(QRegularExpression(QStringLiteral("No\\.?[0-9]+, ")));
        findings << QStringLiteral("%1/%2: %3").arg(message.strPart, pElem ? pElem->m_strLabel : QString(), text);
    }
    return findings.join(u'\n').toStdString();
}

// The item a refusal names, "part "P", member "M", item I: found F,
// expected E." (or "OK writes E"), and what it expects there in a form the
// property can put in: a quoted value, perhaps in a value element and
// numbered, or no such item.
struct ST_NAMED_ITEM {
    QString part;
    QString member;
    QString item;
    QString found;
    QString expected;
    bool bRemoved = false;    // "no such item"
    bool bValue = false;      // `value` (in dwKind, numbered nNumber) is what it expects
    QString value;
    quint32 dwKind = 0;       // 0: the value element the item holds
    quint32 nNumber = 0;
};

bool ParseNamedItem(const QString& message, ST_NAMED_ITEM* pNamed)
{
    static const QRegularExpression named(
        QStringLiteral("part \"([^\"]*)\", member \"([^\"]*)\", item ([A-Z_0-9]+): found (.*?), "
                       "(?:expected|OK writes) (.*)\\.$"));
    const QRegularExpressionMatch match = named.match(message.section(QStringLiteral("\n\n"), -1));
    if (!match.hasMatch())
        return false;
    pNamed->part = match.captured(1);
    pNamed->member = match.captured(2);
    pNamed->item = match.captured(3);
    pNamed->found = match.captured(4);
    pNamed->expected = match.captured(5);
    pNamed->bRemoved = pNamed->expected.startsWith(QLatin1String("no such item"));
    static const QRegularExpression value(
        QStringLiteral("^\"([^\"]*)\"(?: as <([A-Za-z]+)>)?(?: numbered ([0-9]+))?(?:,|$)"));
    const QRegularExpressionMatch valueMatch = value.match(pNamed->expected);
    if (valueMatch.hasMatch()) {
        pNamed->bValue = true;
        pNamed->value = valueMatch.captured(1);
        for (quint32 dwKind = 1; dwKind < 5; ++dwKind)
            if (valueMatch.captured(2) == QLatin1String(MSF_PROFILE_VALUE_ELEM_NAMES[dwKind]))
                pNamed->dwKind = dwKind;
        pNamed->nNumber = valueMatch.captured(3).toUInt();
    }
    return true;
}

// Two members of a part under one label of the editor's, as a refusal
// names them: the part, the label, their places in the part from 1.
struct ST_SECOND_MEMBER {
    QString part;
    QString first;
    qsizetype nFirst = 0;
    QString second;
    qsizetype nSecond = 0;
};

bool ParseSecondMember(const QString& message, ST_SECOND_MEMBER* pNamed)
{
    static const QRegularExpression named(
        QStringLiteral("^Part \"([^\"]*)\" holds two members under one label that the editor gives its own member: "
                       "member \"([^\"]*)\" as member ([0-9]+) of the part and member \"([^\"]*)\" as member "
                       "([0-9]+)\\."));
    const QRegularExpressionMatch match = named.match(message.section(QStringLiteral("\n\n"), -1));
    if (!match.hasMatch())
        return false;
    *pNamed = {match.captured(1), match.captured(2), match.captured(3).toLongLong(), match.captured(4),
               match.captured(5).toLongLong()};
    return true;
}

// The second of the two members the refusal names, which the editor's
// finds pass by, removed. Fails where the places named do not hold
// members of that label in exactly one part of the label.
void RemoveSecondMember(CWrittenSample& p, const ST_SECOND_MEMBER& named)
{
    QList<std::pair<CMSF_Profile_PartInfo*, CMSF_Profile_ElemInfo*>> seconds;
    for (CMSF_Profile_SectionInfo* pSection : {p.pCommIf, p.pBlock})
        for (CMSF_Profile_PartInfo* pPart : std::as_const(pSection->m_arrParts.List())) {
            CMSF_Profile_ElemArray elems;
            pPart->GetElems(elems);
            elems.removeIf([](const CMSF_Profile_ElemInfo* pElem) {
                return pElem->m_arrItems.isEmpty() && pElem->m_strLabel.isEmpty();
            });
            if (pPart->m_strLabel == named.part && named.nFirst > 0 && named.nFirst < named.nSecond
                && named.nSecond <= elems.size() && elems[named.nFirst - 1]->m_strLabel == named.first
                && elems[named.nSecond - 1]->m_strLabel == named.second)
                seconds.append({pPart, elems[named.nSecond - 1]});
        }
    ASSERT_EQ(seconds.size(), 1) << "the refusal's places name " << seconds.size() << " pairs: part "
                                 << named.part.toStdString() << ", members " << named.first.toStdString() << " at "
                                 << named.nFirst << " and " << named.second.toStdString() << " at " << named.nSecond;
    seconds.first().first->m_arrElems.removeOne(seconds.first().second);
    delete seconds.first().second;
}

quint32 ItemTypeNamed(const QString& name)
{
    for (quint32 dwType = 1; dwType < 155; ++dwType)
        if (GetItemTypeName(dwType) == name)
            return dwType;
    return 0;
}

// Puts what the refusal expects into the item it names: the value alone
// (in the element and with the number shown, else the element the item
// held and no number), an item of that type added in the place its
// part's columns give it where there was none, or the item removed where
// it expects none. Fails where the refusal does not tell which member of
// the profile it names.
void PutBack(CWrittenSample& p, const ST_NAMED_ITEM& named)
{
    QList<std::pair<CMSF_Profile_PartInfo*, CMSF_Profile_ElemInfo*>> members;
    for (CMSF_Profile_SectionInfo* pSection : {p.pCommIf, p.pBlock})
        for (CMSF_Profile_PartInfo* pPart : std::as_const(pSection->m_arrParts.List())) {
            if (pPart->m_strLabel != named.part)
                continue;
            CMSF_Profile_ElemArray elems;
            pPart->GetElems(elems);
            for (CMSF_Profile_ElemInfo* pElem : std::as_const(elems))
                if (pElem->m_strLabel == named.member)
                    members.append({pPart, pElem});
        }
    // A member the refusal names, which the part no longer holds (the user
    // relabelled it): one of that label added at the part's end.
    if (members.isEmpty()) {
        CMSF_Profile_PartInfo* pOnly = nullptr;
        int nParts = 0;
        for (CMSF_Profile_SectionInfo* pSection : {p.pCommIf, p.pBlock})
            for (CMSF_Profile_PartInfo* pPart : std::as_const(pSection->m_arrParts.List()))
                if (pPart->m_strLabel == named.part && ++nParts == 1)
                    pOnly = pPart;
        if (nParts == 1) {
            auto* pElem = new CMSF_Profile_ElemInfo;
            pElem->m_strLabel = named.member;
            pElem->m_pParentPart = pOnly;
            pOnly->AddElem(pElem);
            members.append({pOnly, pElem});
        }
    }
    ASSERT_EQ(members.size(), 1) << "the refusal does not tell which of " << members.size()
                                 << " members it names: part " << named.part.toStdString() << ", member "
                                 << named.member.toStdString();
    auto [pPart, pElem] = members.first();
    const quint32 dwType = ItemTypeNamed(named.item);
    ASSERT_NE(dwType, 0u) << named.item.toStdString();
    // Of several items of the type, the one whose values the refusal
    // shows as found.
    CMSF_Profile_ItemInfo* pItem = pElem->FindItem(dwType, 0);
    for (CMSF_Profile_ItemInfo* pOther : std::as_const(pElem->m_arrItems.List())) {
        if (pOther->m_dwItemType != dwType)
            continue;
        QStringList plain;
        QStringList forms;
        for (const ST_PROFILE_XML_VALUE& value :
             GetProfileXmlValues(*pOther, XMLVALUE_CONDITION_REF | XMLVALUE_NAME_EACH)) {
            plain << Q(value.strText.toUtf8().constData());
            forms << plain.last()
                         + QStringLiteral(" as <%1>").arg(QLatin1String(MSF_PROFILE_VALUE_ELEM_NAMES[value.dwElement]));
        }
        // Shown whole, or followed by its number.
        const auto shows = [&named](const QStringList& values) {
            const QString shown = values.join(QStringLiteral(", "));
            return named.found == shown || named.found.startsWith(shown + u' ');
        };
        const bool bNoValue =
            std::all_of(pOther->m_arrData.cbegin(), pOther->m_arrData.cend(),
                        [](const _ST_MSF_PROFILE_DATAINFO& value) { return value.strText.isEmpty(); });
        if (shows(forms) || shows(plain) || (bNoValue && named.found == QLatin1String("no value"))) {
            pItem = pOther;
            break;
        }
    }
    if (named.bRemoved) {
        ASSERT_NE(pItem, nullptr) << "no item " << named.item.toStdString() << " to remove";
        pElem->m_arrItems.removeOne(pItem);
        delete pItem;
        return;
    }
    if (!pItem) {
        pItem = new CMSF_Profile_ItemInfo(dwType);
        pItem->m_pParentElem = pElem;
        // Before the first item of a column further on.
        const std::span<const quint32> columns = GetMemberColumns(pPart->m_dwPartType);
        const auto column = [&columns](quint32 dwColumn) {
            return std::find(columns.begin(), columns.end(), dwColumn) - columns.begin();
        };
        qsizetype at = 0;
        while (at < pElem->m_arrItems.size() && column(pElem->m_arrItems[at]->m_dwItemType) <= column(dwType))
            ++at;
        pElem->m_arrItems.insert(at, pItem);
    }
    const quint32 dwKind = named.dwKind ? named.dwKind
                           : pItem->GetDataCount() > 0 && pItem->m_arrData.first().dwDataKind != 0
                               ? pItem->m_arrData.first().dwDataKind
                               : ProfileInnerConst::DATAKIND_ITEM;
    pItem->SetValues({_ST_MSF_PROFILE_DATAINFO{dwKind, named.value}});
    // A number shown, or the one of a numbered type; none else.
    const CMSF_Profile_ItemInfo fresh(dwType);
    pItem->m_bIndexed = named.nNumber != 0 || fresh.m_bIndexed;
    pItem->m_dwIndex = named.nNumber != 0 ? named.nNumber : fresh.m_dwIndex;
}

// Where following a refusal's expectations ends: at a refusal that expects
// nothing the property can put in, or opened, with OK writing, or
// refusing what the check refuses.
enum class EFollowed { Nothing, Written, Judged };

// What a refusal expects at an item put in (a value, an item removed, a
// member relabelled by the user given back), or of two members under one
// label the second removed, and the editor opened again, until it opens
// or a refusal expects nothing that can be put in: one edit may change
// more than one item. A place named again with what it held before, or
// with the value put in there as found, refuses what it expected there.
// Opened, OK writes what F7 finds no more on than on the sample (sample),
// or refuses naming rows and columns.
void FollowRefusals(CWrittenSample& p, QString refusal, CCommonUtility& utility, const std::string& sample,
                    EFollowed* pOutcome)
{
    *pOutcome = EFollowed::Nothing;
    // Each place named, with what it held (a member may hold several
    // items of a type: what each holds tells them apart), and the value
    // put in at each place.
    QStringList named;
    QHash<QString, QString> putValues;
    std::string putIn;
    for (;;) {
        ST_NAMED_ITEM expected;
        ST_SECOND_MEMBER second;
        QString place;
        QString found;
        if (ParseSecondMember(refusal, &second)) {
            place = QStringLiteral("%1/%2 twice").arg(second.part, second.second);
        } else if (ParseNamedItem(refusal, &expected) && (expected.bValue || expected.bRemoved)) {
            place = QStringLiteral("%1/%2/%3").arg(expected.part, expected.member, expected.item);
            found = expected.found;
        } else {
            return;
        }
        const QString put = putValues.value(place);
        ASSERT_FALSE(named.contains(place + u'|' + found) || (!put.isEmpty() && found.startsWith(put)))
            << "refused again where what it expected was put in:\n" << refusal.toStdString() << putIn;
        ASSERT_LT(named.size(), 8) << refusal.toStdString();
        named << place + u'|' + found;
        if (expected.bValue)
            putValues.insert(place, Q(expected.value.toUtf8().constData()));
        putIn += "\n  put in: " + refusal.section(QStringLiteral("\n\n"), -1).toStdString();
        SCOPED_TRACE(putIn);
        if (!second.part.isEmpty())
            RemoveSecondMember(p, second);
        else
            PutBack(p, expected);
        if (::testing::Test::HasFatalFailure())
            return;
        CParamRowSet again;
        again.m_dwTypeCode = 16;
        const _ST_PARAM_OPENING reopening = OpenParamRows(again, &p.profile, nullptr);
        if (reopening.nOutcome != PINFO_OPEN_READ) {
            refusal = reopening.strMessage;
            continue;
        }
        AddFileAndDevice(p);
        if (ExpectKeptOrJudgedThroughOk(p, again, reopening, MemberLines(p.pCommIf, p.pBlock), utility)) {
            *pOutcome = EFollowed::Written;
            EXPECT_EQ(OkFindings(utility, p), sample) << putIn;
        } else {
            *pOutcome = EFollowed::Judged;
        }
        return;
    }
}

constexpr unsigned kPropertySeed = 20261216u;
constexpr int kPropertyCases = 1000;

}  // namespace

// Over generated profiles with what a user may add beside the editor's own:
// parts and members of the user's, a part's comment and second label,
// items of the user's members in every value form and numbered. The editor
// opens every one of them, and OK keeps each element in its place (the
// editor's own members as they stand too, since it writes them from what it
// read) and writes what the editor opens again.
TEST_F(ParamKeeping, WhatAUserMayAddOpensAndComesBackThroughOk)
{
    std::mt19937 random(kPropertySeed);
    for (int nCase = 0; nCase < kPropertyCases; ++nCase) {
        const int bAuto = static_cast<int>(random() % 2);
        const bool bFirstEnum = random() % 2 == 0;
        CWrittenSample p(bAuto, bFirstEnum);
        ASSERT_TRUE(p.pCommIf && p.pBlock && p.pInfo);
        CHandEditor editor(p.pCommIf, p.pBlock, p.pInfo, random);
        std::string edits = "seed " + std::to_string(kPropertySeed) + ", case " + std::to_string(nCase)
                            + ", automatic " + std::to_string(bAuto) + ", first row enumerated "
                            + std::to_string(bFirstEnum) + ":";
        for (int n = 1 + static_cast<int>(random() % 3); n > 0; --n)
            edits += "\n  " + editor.Edit();
        SCOPED_TRACE(edits);

        const QStringList before = MemberLines(p.pCommIf, p.pBlock);
        CParamRowSet rows;
        rows.m_dwTypeCode = 16;
        const _ST_PARAM_OPENING opening = OpenParamRows(rows, &p.profile, nullptr);
        ASSERT_EQ(opening.nOutcome, PINFO_OPEN_READ) << opening.strMessage.toStdString();
        ExpectKeptThroughOk(p, rows, opening, before);
        if (HasFatalFailure())
            return;
    }
}

// Over generated profiles with an edit of what the editor wrote besides
// what a user may add: the editor opens and OK gives everything back as
// above, or it refuses, leaving the profile as it was, with a refusal that
// names a part or member the edit changed or put something beside, and for
// an edited item that item too.
TEST_F(ParamKeeping, AnEditOfWhatTheEditorWroteComesBackOrIsNamed)
{
    QTemporaryDir program;
    std::unique_ptr<CCommonUtility> pUtility = ModelProgram::LoadModel(program.path(), ModelProgram::kTsn);
    ASSERT_TRUE(pUtility);
    // What F7 finds on what OK writes for each sample never edited.
    std::map<std::pair<int, bool>, std::string> sampleFindings;
    const auto sampleFound = [&](int bAuto, bool bFirstEnum) -> std::string {
        const auto found = sampleFindings.find({bAuto, bFirstEnum});
        if (found != sampleFindings.end())
            return found->second;
        CWrittenSample p(bAuto, bFirstEnum);
        CParamRowSet rows;
        rows.m_dwTypeCode = 16;
        const _ST_PARAM_OPENING opening = OpenParamRows(rows, &p.profile, nullptr);
        EXPECT_EQ(opening.nOutcome, PINFO_OPEN_READ);
        ExpectKeptThroughOk(p, rows, opening, MemberLines(p.pCommIf, p.pBlock));
        return sampleFindings[{bAuto, bFirstEnum}] = OkFindings(*pUtility, p);
    };
    std::mt19937 random(kPropertySeed + 1);
    // Chains of refusals followed until the editor opened, and of those
    // the ones whose OK refused what the check refuses.
    int nOpened = 0;
    int nJudged = 0;
    for (int nCase = 0; nCase < kPropertyCases; ++nCase) {
        const int bAuto = static_cast<int>(random() % 2);
        const bool bFirstEnum = random() % 2 == 0;
        CWrittenSample p(bAuto, bFirstEnum);
        ASSERT_TRUE(p.pCommIf && p.pBlock && p.pInfo);
        CHandEditor editor(p.pCommIf, p.pBlock, p.pInfo, random);
        std::string edits = "seed " + std::to_string(kPropertySeed + 1) + ", case " + std::to_string(nCase)
                            + ", automatic " + std::to_string(bAuto) + ", first row enumerated "
                            + std::to_string(bFirstEnum) + ":";
        for (int n = static_cast<int>(random() % 3); n > 0; --n)
            edits += "\n  " + editor.Edit();
        edits += "\n  " + editor.Change();
        SCOPED_TRACE(edits);

        const QStringList before = MemberLines(p.pCommIf, p.pBlock);
        CParamRowSet rows;
        rows.m_dwTypeCode = 16;
        const _ST_PARAM_OPENING opening = OpenParamRows(rows, &p.profile, nullptr);
        if (opening.nOutcome != PINFO_OPEN_READ) {
            ASSERT_EQ(MemberLines(p.pCommIf, p.pBlock), before);
            const QStringList& changed = editor.Changed();
            // A label named whole: quoted, or a step of a reference path.
            const auto named = [&](const QString& label) {
                return opening.strMessage.contains(QRegularExpression(
                    QStringLiteral("(?<![A-Za-z0-9_])%1(?![A-Za-z0-9_])").arg(QRegularExpression::escape(label))));
            };
            EXPECT_TRUE(std::any_of(changed.cbegin(), changed.cend(), named))
                << "the refusal names none of " << changed.join(QStringLiteral(", ")).toStdString() << ":\n"
                << opening.strMessage.toStdString();
            // An edited item is named with its member.
            const QStringList& items = editor.ChangedItems();
            EXPECT_TRUE(items.isEmpty() || std::any_of(items.cbegin(), items.cend(), named))
                << "the refusal names the member but not the item " << items.join(QStringLiteral(", ")).toStdString()
                << ":\n"
                << opening.strMessage.toStdString();

            EFollowed outcome = EFollowed::Nothing;
            FollowRefusals(p, opening.strMessage, *pUtility, sampleFound(bAuto, bFirstEnum), &outcome);
            if (HasFatalFailure())
                return;
            nOpened += outcome != EFollowed::Nothing ? 1 : 0;
            nJudged += outcome == EFollowed::Judged ? 1 : 0;
            continue;
        }
        ExpectKeptThroughOk(p, rows, opening, before);
        if (HasFatalFailure())
            return;
    }
    // Most put back what was edited and OK writes it.
    EXPECT_GT(nOpened, 2 * nJudged);
    ModelProgram::UnloadModel(pUtility);
}

// One edit of an item of what the editor wrote, each of a kind whose
// refusal named what followed from it: the refusal names the member and
// item edited, with the value it held. That value put back, the editor
// opens, OK writes, the editor reads the same rows again, and F7 finds on
// the parts OK wrote no more than on those it writes for the sample never
// edited.
TEST_F(ParamKeeping, ARefusalsExpectedValuePutBackOpensAndOkWritesWhatF7Passes)
{
    QTemporaryDir program;
    std::unique_ptr<CCommonUtility> pUtility = ModelProgram::LoadModel(program.path(), ModelProgram::kTsn);
    ASSERT_TRUE(pUtility);
    const struct {
        const char* part;
        quint32 dwPartType;
        const char* member;
        quint32 dwItemType;
        const char* text;
    } cases[] = {
        {"PInfo_Message_Data", PARTTYPE_MESSAGE, "QORD_PInfo_Gr01_CommIf_Data_R", ITEMTYPE_TARGET,
         "PInfo_Gr02_CommIf_Data.*"},
        {"PInfo_Message_Data", PARTTYPE_MESSAGE, "QORDRead_PInfo", ITEMTYPE_RELATED_MESSAGE,
         "<SEQ QORD_PInfo_Gr02_CommIf_Data_R>"},
        {"PInfo_Message_Data", PARTTYPE_MESSAGE, "AutoWrite_PInfo", ITEMTYPE_RELATED_MESSAGE,
         "<SEQ Auto_PInfo_Gr02_CommIf_Data_W><SEQ Auto_PInfo_Gr01_CommIf_Data_W>"},
        {"PInfo_Block_Data", PARTTYPE_BLOCK_PARAMETER, "PInfo_B_Gr01_01", ITEMTYPE_NAME, "velocity"},
        {"PInfo_Block_Data", PARTTYPE_BLOCK_PARAMETER, "PInfo_B_Gr01_03", ITEMTYPE_RANGE, "[-5]"},
    };
    // F7's errors on the parts OK wrote.
    const auto okFindings = [&pUtility](CWrittenSample& p) { return OkFindings(*pUtility, p); };
    std::string sampleFindings;
    {
        CWrittenSample p(1, false);
        CParamRowSet rows;
        rows.m_dwTypeCode = 16;
        const _ST_PARAM_OPENING opening = OpenParamRows(rows, &p.profile, nullptr);
        ASSERT_EQ(opening.nOutcome, PINFO_OPEN_READ);
        ExpectKeptThroughOk(p, rows, opening, MemberLines(p.pCommIf, p.pBlock));
        sampleFindings = okFindings(p);
    }
    // "... part "P", member "M", item I: found F, expected "V", why."
    const QRegularExpression named(QStringLiteral(
        "part \"([^\"]*)\", member \"([^\"]*)\", item ([A-Z_0-9]+): found (.*), expected \"([^\"]*)\""));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " " + c.text);
        CWrittenSample p(1, false);
        CMSF_Profile_ElemInfo* pEdited = nullptr;
        for (CMSF_Profile_SectionInfo* pSection : {p.pCommIf, p.pBlock})
            for (CMSF_Profile_PartInfo* pPart : std::as_const(pSection->m_arrParts.List()))
                if (!pEdited && pPart->m_strLabel == QLatin1String(c.part) && pPart->m_dwPartType == c.dwPartType)
                    pEdited = pPart->FindElem(QLatin1String(c.member));
        ASSERT_NE(pEdited, nullptr);
        CMSF_Profile_ItemInfo* pItem = pEdited->FindItem(c.dwItemType, 0);
        ASSERT_NE(pItem, nullptr);
        const QString held = pItem->GetValueText();
        pItem->SetValueText(QString::fromLatin1(c.text));

        CParamRowSet refused;
        refused.m_dwTypeCode = 16;
        const _ST_PARAM_OPENING refusal = OpenParamRows(refused, &p.profile, nullptr);
        ASSERT_NE(refusal.nOutcome, PINFO_OPEN_READ);
        const QRegularExpressionMatch match = named.match(refusal.strMessage);
        ASSERT_TRUE(match.hasMatch()) << refusal.strMessage.toStdString();
        EXPECT_EQ(match.captured(1), QLatin1String(c.part));
        EXPECT_EQ(match.captured(2), QLatin1String(c.member));
        EXPECT_EQ(match.captured(3), GetItemTypeName(c.dwItemType));
        EXPECT_EQ(match.captured(4), Q(c.text));
        // Where the file holds all of it, the value the item held; a range
        // of one value says no upper bound, which OK writes as none.
        EXPECT_EQ(match.captured(5), c.dwItemType == ITEMTYPE_RANGE ? QStringLiteral("[-5,]") : held);

        // The expected value put back: the editor opens and OK writes.
        pItem->SetValueText(match.captured(5));
        CParamRowSet rows;
        rows.m_dwTypeCode = 16;
        const _ST_PARAM_OPENING opening = OpenParamRows(rows, &p.profile, nullptr);
        ASSERT_EQ(opening.nOutcome, PINFO_OPEN_READ) << opening.strMessage.toStdString();
        ExpectKeptThroughOk(p, rows, opening, MemberLines(p.pCommIf, p.pBlock));
        if (HasFatalFailure())
            return;
        EXPECT_EQ(okFindings(p), sampleFindings);
    }
    ModelProgram::UnloadModel(pUtility);
}

// Edits of kinds the editing property met, each put back as its refusals
// say, one after another, until the editor opens; OK then writes what F7
// passes. A second member under one of the editor's labels, in the same or
// other letters, is named with its place; a value is expected in the value
// element the editor reads it from; a name taken from a copy goes back
// where the copy has it from.
TEST_F(ParamKeeping, EditsTheEditingPropertyMetArePutBackAsTheirRefusalsSay)
{
    QTemporaryDir program;
    std::unique_ptr<CCommonUtility> pUtility = ModelProgram::LoadModel(program.path(), ModelProgram::kTsn);
    ASSERT_TRUE(pUtility);
    const auto item = [](CWrittenSample& p, const char* part, quint32 dwPartType, const char* member,
                         quint32 dwItemType) {
        CMSF_Profile_ElemInfo* pElem = nullptr;
        for (CMSF_Profile_SectionInfo* pSection : {p.pCommIf, p.pBlock})
            for (CMSF_Profile_PartInfo* pPart : std::as_const(pSection->m_arrParts.List()))
                if (!pElem && pPart->m_strLabel == QLatin1String(part) && pPart->m_dwPartType == dwPartType)
                    pElem = pPart->FindElem(QLatin1String(member));
        EXPECT_NE(pElem, nullptr) << member;
        return std::pair{pElem, pElem ? pElem->FindItem(dwItemType, 0) : nullptr};
    };
    const auto remove = [&item](CWrittenSample& p, const char* part, quint32 dwPartType, const char* member,
                                quint32 dwItemType) {
        auto [pElem, pItem] = item(p, part, dwPartType, member, dwItemType);
        ASSERT_NE(pItem, nullptr);
        pElem->m_arrItems.removeOne(pItem);
        delete pItem;
    };
    const struct {
        const char* what;
        int bAuto;
        bool bFirstEnum;
        std::function<void(CWrittenSample&)> edit;
    } cases[] = {
        {"a second block member under a structure member's label", 1, false,
         [](CWrittenSample& p) {
             AddMember(p.pBlock->FindPart(QStringLiteral("PInfo_Block_Data")), QStringLiteral("PInfo_St_P04_02"),
                       {{ITEMTYPE_NAME, "kd"}});
         }},
        {"the automatic setting's label in small letters before its member", 1, false,
         [](CWrittenSample& p) {
             CMSF_Profile_ElemInfo* pElem = AddMember(p.pInfo, QStringLiteral("autosettingtype"), {});
             p.pInfo->m_arrElems.removeOne(pElem);
             p.pInfo->m_arrElems.prepend(pElem);
         }},
        {"a block member's NAME removed", 0, false,
         [&remove](CWrittenSample& p) {
             remove(p, "PInfo_Block_Data", PARTTYPE_BLOCK_PARAMETER, "PInfo_B_Gr01_02", ITEMTYPE_NAME);
         }},
        {"an enumeration row's RANGE removed", 1, true,
         [&remove](CWrittenSample& p) {
             remove(p, "PInfo_Block_Data", PARTTYPE_BLOCK_PARAMETER, "PInfo_B_Gr01_01", ITEMTYPE_RANGE);
         }},
        {"a structure row's DATATYPE removed", 1, false,
         [&remove](CWrittenSample& p) {
             remove(p, "PInfo_Gr02_CommIf_Data", PARTTYPE_COMM_IF_PARAMETER, "PInfo_C_Gr02_01", ITEMTYPE_DATATYPE);
         }},
        {"a block member's DATATYPE of another text as a structure reference", 0, false,
         [&item](CWrittenSample& p) {
             item(p, "PInfo_Block_Data", PARTTYPE_BLOCK_PARAMETER, "PInfo_B_Gr01_03", ITEMTYPE_DATATYPE)
                 .second->SetValues({{ProfileInnerConst::DATAKIND_STRUCTREF, QStringLiteral("0x0001")}});
         }},
        {"the automatic setting without its value, with a data type of two structure references", 0, false,
         [&item, &remove](CWrittenSample& p) {
             remove(p, "CommIfInfo", PARTTYPE_COMM_IF_INFO, "AutoSettingType", ITEMTYPE_DATA);
             CMSF_Profile_ElemInfo* pElem =
                 item(p, "CommIfInfo", PARTTYPE_COMM_IF_INFO, "AutoSettingType", ITEMTYPE_DATATYPE).first;
             auto* pType = new CMSF_Profile_ItemInfo(ITEMTYPE_DATATYPE);
             pType->m_pParentElem = pElem;
             pType->SetValues({{ProfileInnerConst::DATAKIND_STRUCTREF, QStringLiteral("RW")},
                               {ProfileInnerConst::DATAKIND_STRUCTREF, QStringLiteral("OTHER")}});
             pElem->AddItem(pType);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // What F7 finds on what OK writes for the sample never edited.
        std::string sample;
        {
            CWrittenSample p(c.bAuto, c.bFirstEnum);
            CParamRowSet rows;
            rows.m_dwTypeCode = 16;
            const _ST_PARAM_OPENING opening = OpenParamRows(rows, &p.profile, nullptr);
            ASSERT_EQ(opening.nOutcome, PINFO_OPEN_READ);
            ExpectKeptThroughOk(p, rows, opening, MemberLines(p.pCommIf, p.pBlock));
            sample = OkFindings(*pUtility, p);
        }
        CWrittenSample p(c.bAuto, c.bFirstEnum);
        c.edit(p);
        if (HasFatalFailure())
            return;
        CParamRowSet rows;
        rows.m_dwTypeCode = 16;
        const _ST_PARAM_OPENING opening = OpenParamRows(rows, &p.profile, nullptr);
        ASSERT_NE(opening.nOutcome, PINFO_OPEN_READ);
        EFollowed outcome = EFollowed::Nothing;
        FollowRefusals(p, opening.strMessage, *pUtility, sample, &outcome);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(outcome, EFollowed::Written) << opening.strMessage.toStdString();
    }
    ModelProgram::UnloadModel(pUtility);
}

// The samples as an older editor wrote them, before its OK judged with the
// check, the files as they are: F7 refuses what they hold of the structure
// row's first member, whose default was one blank: "Delete extra space" on
// the DEFAULT of one blank on its block member, and that DEFAULT's type on
// the structure part. With the first row enumerated, F7 refuses as well
// the enumeration's codes "0" and "1" on that WORD row. The editor opens
// each; its OK, judging with the check, writes the member anew without a
// default, and what it writes F7 passes; the enumeration's codes, which
// F7 refused before, it writes as they stood, F7 saying nothing new, and
// with the codes mended in the grid OK writes what F7 passes and the
// editor opens.
TEST_F(ParamKeeping, AnOlderEditorsFileOpensAndOkWritesWhatF7PassesOrNamesRowAndColumn)
{
    QTemporaryDir program;
    std::unique_ptr<CCommonUtility> pUtility = ModelProgram::LoadModel(program.path(), ModelProgram::kTsn);
    ASSERT_TRUE(pUtility);
    for (const int bAuto : {0, 1}) {
        for (const bool bFirstEnum : {false, true}) {
            SCOPED_TRACE("automatic " + std::to_string(bAuto) + ", first row enumerated " + std::to_string(bFirstEnum));
            CWrittenSample p(bAuto, bFirstEnum, true);
            AddFileAndDevice(p);
            const std::string older = OkFindings(*pUtility, p);
            EXPECT_NE(older.find("PInfo_Block_Data/PInfo_St_P04_01: **Error** Block1 section, PInfo_Block_Data part, "
                                 "[DEFAULT item]: The value is invalid. Delete extra space."),
                      std::string::npos)
                << older;
            EXPECT_NE(older.find("PInfo_Struct_P04/PInfo_St_P04_01: **Error** CommIf section, PInfo_Struct_P04 part, "
                                 "[DEFAULT item]: The type of value is different"),
                      std::string::npos)
                << older;

            CParamRowSet rows;
            rows.m_dwTypeCode = 16;
            const _ST_PARAM_OPENING opening = OpenParamRows(rows, &p.profile, nullptr);
            ASSERT_EQ(opening.nOutcome, PINFO_OPEN_READ) << opening.strMessage.toStdString();
            CTestFrame frame;
            frame.pProfile = &p.profile;
            frame.pUtility = pUtility.get();
            const ST_AUTO_SETTING_INPUT setting{opening.stAutoSetting.bChecked, opening.stAutoSetting.strHeaderType};
            BuildCategoryList(rows);
            const QByteArray before = ProfileDump(&p.profile);
            QString error;
            QList<ST_PARAM_JUDGED> judged;
            int bWritten = WriteParamInfo(rows, &frame, 1, setting, &error, &judged);
            if (bFirstEnum) {
                // The codes F7 refused before OK are the user's: OK writes
                // them as they stood, and F7 says of what OK wrote nothing
                // it did not say before.
                ASSERT_TRUE(bWritten) << error.toStdString();
                const QStringList olderLines = QString::fromStdString(older).split(u'\n');
                const std::string after = OkFindings(*pUtility, p);
                EXPECT_NE(after, "");
                for (const QString& line : QString::fromStdString(after).split(u'\n'))
                    EXPECT_TRUE(olderLines.contains(line)) << line.toStdString() << "\nwas not said before:\n" << older;
                // The editor opened again, the codes as a WORD takes them
                // typed into the row's enumeration.
                CParamRowSet mended;
                mended.m_dwTypeCode = 16;
                const _ST_PARAM_OPENING again = OpenParamRows(mended, &p.profile, nullptr);
                ASSERT_EQ(again.nOutcome, PINFO_OPEN_READ) << again.strMessage.toStdString();
                BuildCategoryList(mended);
                mended.m_arrRows[0].pEnumDlg->SetEntryCode(0, QStringLiteral("0x0000"));
                mended.m_arrRows[0].pEnumDlg->SetEntryCode(1, QStringLiteral("0x0001"));
                const ST_AUTO_SETTING_INPUT mendedSetting{again.stAutoSetting.bChecked, again.stAutoSetting.strHeaderType};
                judged.clear();
                ASSERT_TRUE(WriteParamInfo(mended, &frame, 1, mendedSetting, &error, &judged)) << error.toStdString();
                EXPECT_EQ(OkFindings(*pUtility, p), "");
                CParamRowSet reopened;
                reopened.m_dwTypeCode = 16;
                ASSERT_EQ(OpenParamRows(reopened, &p.profile, nullptr).nOutcome, PINFO_OPEN_READ);
                EXPECT_EQ(FormatParamRows(reopened), FormatParamRows(mended));
                continue;
            }
            ASSERT_TRUE(bWritten) << error.toStdString();
            EXPECT_EQ(OkFindings(*pUtility, p), "");
            const QStringList written = FormatParamRows(rows);
            CParamRowSet again;
            again.m_dwTypeCode = 16;
            const _ST_PARAM_OPENING reopening = OpenParamRows(again, &p.profile, nullptr);
            ASSERT_EQ(reopening.nOutcome, PINFO_OPEN_READ) << reopening.strMessage.toStdString();
            EXPECT_EQ(FormatParamRows(again), written);
        }
    }
    ModelProgram::UnloadModel(pUtility);
}
