// What the parameter editor keeps when its OK writes: parts and members it
// did not make stay as they are, what it reads and writes anew comes back as
// it stands, and it opens what its OK wrote. Whatever OK would lose or
// change refuses the opening, naming the place, what it found and what it
// expected there.

#include "paraminfo/ParamOpening.h"
#include "paraminfo/ParamWriting.h"

#include "ParamTestSupport.h"
#include "model/ProfileXmlWriter.h"
#include "platform/Message.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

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

// Every part of the two sections, every member that holds anything and
// every item of it as the file would hold it (type, value element, text),
// one line each, so that what OK writes in addition, or in another order,
// does not count. A second member under one label is told apart by number.
QStringList MemberLines(CParamProfile& p)
{
    QStringList lines;
    for (CMSF_Profile_SectionInfo* pSection : {p.pCommIf, p.pBlock}) {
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
                    // A default of one blank stands for none: a structure
                    // member's comes back without it.
                    if (pItem->m_dwItemType == ITEMTYPE_DEFAULT && pItem->GetDataCount() == 1
                        && pItem->GetValueText().trimmed().isEmpty())
                        continue;
                    const quint32 dwType = pItem->m_dwItemType;
                    QString item = QStringLiteral(" :: %1#%2").arg(dwType).arg(types[dwType]++);
                    for (const ST_PROFILE_XML_VALUE& value : GetProfileXmlValues(*pItem, 0))
                        item += QStringLiteral(" <%1>%2").arg(value.dwElement).arg(value.strText);
                    lines << member + item;
                }
            }
        }
    }
    return lines;
}

// The lines of `before` that `after` does not hold, each line taken once.
QStringList Missing(const QStringList& before, QStringList after)
{
    QStringList missing;
    for (const QString& line : before) {
        const qsizetype at = after.indexOf(line);
        if (at < 0)
            missing << line;
        else
            after.removeAt(at);
    }
    return missing;
}

}  // namespace

// The generated sample: PInfo_Gr01 with a plain row, the enumeration
// PInfo_Enum_P02 and a range, PInfo_Gr02 with the structure PInfo_Struct_P04.
// Each change below opened without a word before, and OK then lost or changed
// data, or wrote what the editor refused to open again.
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
    const QStringList mine = MemberLines(p).filter(QStringLiteral("pinfo_enum_p02"));
    p.Generate();
    EXPECT_EQ(MemberLines(p).filter(QStringLiteral("pinfo_enum_p02")), mine);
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
        for (CMSF_Profile_ElemInfo* pElem : std::as_const(pMessages->m_arrElems))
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

// Hand edits of a generated profile for the property: parts and members
// under and beside the generated labels, in other letter case and of other
// types, and every kind of change to an item, its value kind included.
class CHandEditor
{
public:
    CHandEditor(CParamProfile& p, std::mt19937& random) : m_p(p), m_random(random) {}

    // One edit; what it did, to repeat a failing case.
    std::string Edit()
    {
        switch (Pick(5)) {
        case 0:
            return AddPart();
        case 1:
            return AddMemberSomewhere();
        case 2:
            return RenameMember();
        default:
            return EditItem();
        }
    }

private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    template <typename T, size_t N>
    const T& PickOf(const T (&table)[N])
    {
        return table[Pick(static_cast<int>(N))];
    }

    CMSF_Profile_SectionInfo* AnySection() { return Pick(2) ? m_p.pCommIf : m_p.pBlock; }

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

    void AddItems(CMSF_Profile_ElemInfo* pElem)
    {
        static const std::pair<quint32, const char*> kItems[] = {
            {ITEMTYPE_NAME, "mine"},
            {ITEMTYPE_CODE, "7"},
            {ITEMTYPE_DATATYPE, "WORD"},
            {ITEMTYPE_ACCESS, "RW"},
            {ITEMTYPE_MESSAGE_TYPE, "OTHER"},
            {ITEMTYPE_MESSAGE_TYPE, "PARAMETER"},
            {ITEMTYPE_RELATED_MESSAGE, "<SEQ QORD_PInfo_Gr01_CommIf_Data_R>"},
            {ITEMTYPE_REF, "Block1.PInfo_Block_Data.PInfo_B_Gr01_01"},
            {ITEMTYPE_OFFSET, "2.0"},
            {ITEMTYPE_REMARK, "r"},
            {ITEMTYPE_TARGET, "PInfo_Gr01_CommIf_Data.*"},
            {ITEMTYPE_RANGE, "PInfo_Enum_P02"},
        };
        for (int n = 1 + Pick(3); n > 0; --n) {
            const auto& [dwType, text] = PickOf(kItems);
            AddTextItem(pElem, Pick(4) == 0 ? 2 : 0, dwType, QString::fromLatin1(text));
        }
    }

    std::string AddPart()
    {
        static const char* const kLabels[] = {
            "PInfo_Enum_P02",         "pinfo_enum_p02",         "PInfo_Struct_P04", "PINFO_STRUCT_P04",
            "PInfo_Gr01_CommIf_Data", "pinfo_gr02_commif_data", "PInfo_Block_Data", "pinfo_block_data",
            "PInfo_Message_Data",     "PInfo_Enum_P07",         "PInfo_Struct_P09", "PInfo_Enum_St_P04_01",
            "PInfo_Gr05_CommIf_Data", "MyPart",                 "Mine_P02",
        };
        static const quint32 kTypes[] = {PARTTYPE_STRUCT,          PARTTYPE_ENUM,    PARTTYPE_COMMAND_ARGUMENT,
                                         PARTTYPE_COMM_IF_PARAMETER, PARTTYPE_MESSAGE, PARTTYPE_BLOCK_PARAMETER,
                                         PARTTYPE_BLOCK_INPUT};
        CMSF_Profile_SectionInfo* pSection = AnySection();
        const QString label = QString::fromLatin1(PickOf(kLabels));
        const quint32 dwType = PickOf(kTypes);
        CMSF_Profile_PartInfo* pPart =
            InsertPart(pSection, Pick(static_cast<int>(pSection->m_arrParts.size()) + 1), label, dwType);
        auto* pElem = new CMSF_Profile_ElemInfo;
        pElem->m_strLabel = QStringLiteral("sm");
        pElem->m_pParentPart = pPart;
        AddItems(pElem);
        pPart->AddElem(pElem);
        return QStringLiteral("part %1 of type %2 in %3")
            .arg(label)
            .arg(dwType)
            .arg(pSection->m_strLabel)
            .toStdString();
    }

    std::string AddMemberSomewhere()
    {
        static const char* const kLabels[] = {
            "PInfo_En_P02_03",   "pinfo_en_p02_01", "PInfo_St_P04_03",  "PInfo_St_P04_01",
            "QORD_PInfo_Gr07_CommIf_Data_R", "qord_pinfo_gr01_commif_data_w", "QORDRead_PInfo",
            "Auto_PInfo_Gr03_CommIf_Data_W", "PInfo_B_Gr01_09", "PInfo_C_Gr01_05", "PInfo_C_Blank07", "sm",
            "MyMember",
        };
        CMSF_Profile_PartInfo* pPart = AnyPart();
        if (!pPart)
            return "nothing";
        auto* pElem = new CMSF_Profile_ElemInfo;
        pElem->m_strLabel = QString::fromLatin1(PickOf(kLabels));
        pElem->m_pParentPart = pPart;
        AddItems(pElem);
        pPart->EnsureElementsLoaded();
        pPart->m_arrElems.insert(Pick(static_cast<int>(pPart->m_arrElems.size()) + 1), pElem);
        return QStringLiteral("member %1 in %2").arg(pElem->m_strLabel, pPart->m_strLabel).toStdString();
    }

    std::string RenameMember()
    {
        CMSF_Profile_PartInfo* pPart = nullptr;
        CMSF_Profile_ElemInfo* pElem = AnyMember(&pPart);
        if (!pElem)
            return "nothing";
        const QString old = pElem->m_strLabel;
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
        const std::string place = QStringLiteral("item %1 of %2 in %3: ")
                                      .arg(pItem->m_dwItemType)
                                      .arg(pElem->m_strLabel, pPart->m_strLabel)
                                      .toStdString();
        static const char* const kTexts[] = {"PInfo_Enum_P01", "PInfo_Struct_P04", "PInfo_Enum_P02",
                                             "Block1.PInfo_Block_Data.PInfo_B_Gr01_01", "[0,9]", "WORD", "RW",
                                             "0x0000001A"};
        switch (Pick(7)) {
        case 0:
            pItem->SetValueText(pItem->GetValueText() + QStringLiteral("x"));
            return place + "text extended";
        case 1:
            pItem->SetValueText(pItem->GetValueText().toLower());
            return place + "small letters";
        case 2: {
            static const quint32 kKinds[] = {ProfileInnerConst::DATAKIND_ITEM, ProfileInnerConst::DATAKIND_ENUMREF,
                                             ProfileInnerConst::DATAKIND_STRUCTREF};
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
            return place + "set to " + text;
        }
        default:
            AddItems(pElem);
            return place + "items added to the member";
        }
    }

    CParamProfile& m_p;
    std::mt19937& m_random;
};

}  // namespace

// Over generated profiles with hand edits: whenever the editor opens, OK
// gives back every member as it stood (the editor's own ones as they stand
// too, since it writes them from what it read), and the editor opens what OK
// wrote, reading the same rows. A refusal leaves the profile as it was.
TEST_F(ParamKeeping, WhateverOpensComesBackThroughOkAndOpensAgain)
{
    const unsigned kSeed = 20261216u;
    const int kCases = 500;
    std::mt19937 random(kSeed);
    int nOpened = 0;
    for (int nCase = 0; nCase < kCases; ++nCase) {
        CParamProfile p(true);
        const int bAuto = static_cast<int>(random() % 2);
        const bool bFirstEnum = random() % 2 == 0;
        p.Generate(16, bAuto, [bFirstEnum](CParamRowSet& rows) {
            if (!bFirstEnum)
                return;
            _ST_PARAM_INFO& first = rows.m_arrRows.first();
            first.nEnumFlag = 1;
            first.pEnumDlg = std::make_unique<DialogEnumSet>();
            first.pEnumDlg->m_arrEntries = {{"0", "slow"}, {"1", "fast"}};
        });
        CHandEditor editor(p, random);
        std::string edits = "seed " + std::to_string(kSeed) + ", case " + std::to_string(nCase) + ", automatic "
                            + std::to_string(bAuto) + ", first row enumerated " + std::to_string(bFirstEnum) + ":";
        for (int n = 1 + static_cast<int>(random() % 3); n > 0; --n)
            edits += "\n  " + editor.Edit();
        SCOPED_TRACE(edits);

        const QStringList before = MemberLines(p);
        CParamRowSet rows;
        rows.m_dwTypeCode = 16;
        const _ST_PARAM_OPENING opening = OpenParamRows(rows, &p.profile, nullptr);
        if (opening.nOutcome != PINFO_OPEN_READ) {
            ASSERT_EQ(MemberLines(p), before);
            continue;
        }
        ++nOpened;
        const QStringList read = FormatParamRows(rows);
        QString error;
        if (!WriteBack(rows, opening, &error)) {
            // A write that fails leaves the profile as it was.
            ASSERT_EQ(MemberLines(p), before) << error.toStdString();
            continue;
        }
        const QStringList lost = Missing(before, MemberLines(p));
        ASSERT_TRUE(lost.isEmpty()) << lost.join(u'\n').toStdString();

        CParamRowSet again;
        again.m_dwTypeCode = 16;
        const _ST_PARAM_OPENING reopening = OpenParamRows(again, &p.profile, nullptr);
        ASSERT_EQ(reopening.nOutcome, PINFO_OPEN_READ) << reopening.strMessage.toStdString();
        ASSERT_EQ(FormatParamRows(again), read);
    }
    // The edits leave enough profiles open for the property to say something.
    EXPECT_GT(nOpened, kCases / 10);
}
