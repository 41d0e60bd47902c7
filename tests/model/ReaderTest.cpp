// The profile reader and the part content loader, through the path
// constructor of CMSF_Profile_ProfileData.

#include "model/InfoMember.h"
#include "model/ProfileException.h"
#include "model/ProfileModel.h"
#include "model/NodeParents.h"
#include "model/ProfileNamespace.h"
#include "model/ProfileReader.h"
#include "model/ProfileXmlWriter.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <set>

using namespace ProfileInnerConst;

namespace {

// The macro has to be a string literal, since it is joined to the folder name at compile time. The
// closing slash lets Fixture append a bare file name.
const QString kDataDir = QStringLiteral(TALLISKER_TEST_DATA_DIR "/reader/");

QString Fixture(const char* name)
{
    return kDataDir + QString::fromLatin1(name);
}

// A file in a fresh temporary folder, removed with the object.
class CTempFile
{
public:
    // The path is made from the folder, so m_dir must stay declared above m_path: members are
    // initialised in the order of their declaration, whatever the order written here. The QFile
    // closes at the end of the constructor, so the contents are on disk before anybody reads
    // Path().
    explicit CTempFile(const QByteArray& contents, const QString& name = QStringLiteral("test.kvdproj"))
        : m_path(m_dir.filePath(name))
    {
        QFile file(m_path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }
    const QString& Path() const { return m_path; }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// Wraps a body in an XML declaration and a root element. The body has to write its elements with
// the prefix "p", which the root binds to the given namespace; passing another namespace is how
// the tests make files of another format family.
QByteArray Profile(const QByteArray& body, const QByteArray& uri = PROFILE_NAMESPACE_MAIN)
{
    return "<?xml version='1.0' encoding='utf-8'?><p:profile xmlns:p='" + uri + "'>" + body + "</p:profile>";
}

// The temporary file is deleted when this returns, while parts not asked for yet are still unread.
// Whatever a test loads later therefore comes from what the profile keeps in memory. The kind goes
// unchanged to the profile's constructor and decides how comments without a column of their own
// are numbered.
std::unique_ptr<CMSF_Profile_ProfileData> Read(const QByteArray& contents, quint32 kind = 0)
{
    CTempFile file(contents);
    return std::make_unique<CMSF_Profile_ProfileData>(file.Path(), kind);
}

// Gives 0 when the file reads without an exception, else the code of the profile exception. An
// exception of another family is not caught here and fails the test by itself.
quint32 CodeOfReading(const QString& path)
{
    try {
        CMSF_Profile_ProfileData profile(path, 0);
    } catch (const CMSF_Profile_ExceptionBase& e) {
        return e.GetCode();
    }
    return 0;
}

// Does not load the part, so its element list may still be empty. Both positions must exist, since
// at() does not check them in a release build.
CMSF_Profile_PartInfo* PartAt(CMSF_Profile_ProfileData& profile, int section, int part)
{
    return profile.m_arrSections.at(section)->m_arrParts.at(part);
}

// The single item of the single member of the first part of the first section.
CMSF_Profile_ItemInfo* OnlyItem(CMSF_Profile_ProfileData& profile)
{
    // The count is asked for before the list is looked at, because asking is what loads the part;
    // m_arrElems read first would be empty.
    CMSF_Profile_PartInfo* pPart = PartAt(profile, 0, 0);
    EXPECT_EQ(pPart->GetElemCount(), 1);
    CMSF_Profile_ElemInfo* pElem = pPart->m_arrElems.value(0);
    // ASSERT macros cannot stand in a function that returns a value, so the failure is added by
    // hand and null is returned. Callers check for null before they use the item.
    if (!pElem || pElem->m_arrItems.size() != 1) {
        ADD_FAILURE() << "expected one item";
        return nullptr;
    }
    return pElem->m_arrItems.first();
}

// A place named, as the tables give it: where, and what stands there.
struct ST_NAMED {
    QString strPlace;
    int nKind = UNREAD_NODE;
    // The defaulted comparison is what lets whole QLists of places be compared with one EXPECT_EQ.
    bool operator==(const ST_NAMED&) const = default;
};

// Lets the test library print a place in readable form when two lists differ. It has to stand in
// the namespace of ST_NAMED to be found.
std::ostream& operator<<(std::ostream& out, const ST_NAMED& named)
{
    return out << "{" << named.strPlace.toStdString() << ", " << named.nKind << "}";
}

// Keeps just the text and the kind of each place, in the order reported, and drops the labels, row
// and column that lead to it. Tests that care for those call DescribeUnreadContent themselves. The
// call loads the parts of known type, so afterwards their elements are there.
QList<ST_NAMED> Named(CMSF_Profile_ProfileData& profile)
{
    QList<ST_NAMED> named;
    for (const ST_UNREAD_PLACE& place : DescribeUnreadContent(profile))
        named.append({place.strPlace, place.nKind});
    return named;
}

quint32 IndexOf(CMSF_Profile_ItemInfo* pItem)
{
    return pItem->m_dwIndex;
}

// Whether two read profiles hold the same model, loaded parts included.
void ExpectSameModel(CMSF_Profile_ProfileData& a, CMSF_Profile_ProfileData& b)
{
    // Compares in the order of the tree and checks each pair of counts with ASSERT before it
    // indexes both lists. A failed ASSERT leaves this function but not the test that called it.
    // The file paths are left out, because the two profiles usually come from different files.
    EXPECT_EQ(a.m_strDeviceModel, b.m_strDeviceModel);
    EXPECT_EQ(a.m_strDeviceVersion, b.m_strDeviceVersion);
    EXPECT_EQ(a.m_strFormatVersion, b.m_strFormatVersion);
    EXPECT_EQ(a.m_strFamilyVersion, b.m_strFamilyVersion);
    EXPECT_EQ(a.m_strFileVersion, b.m_strFileVersion);
    EXPECT_EQ(a.m_strLanguage, b.m_strLanguage);
    EXPECT_EQ(a.m_dwFormatFamily, b.m_dwFormatFamily);
    ASSERT_EQ(a.m_arrSections.size(), b.m_arrSections.size());
    for (qsizetype s = 0; s < a.m_arrSections.size(); ++s) {
        auto* pA = a.m_arrSections[s];
        auto* pB = b.m_arrSections[s];
        EXPECT_EQ(pA->m_strLabel, pB->m_strLabel);
        EXPECT_EQ(pA->m_strComment, pB->m_strComment);
        EXPECT_EQ(pA->m_dwSectionType, pB->m_dwSectionType);
        ASSERT_EQ(pA->m_arrParts.size(), pB->m_arrParts.size());
        for (qsizetype p = 0; p < pA->m_arrParts.size(); ++p) {
            auto* pPartA = pA->m_arrParts[p];
            auto* pPartB = pB->m_arrParts[p];
            EXPECT_EQ(pPartA->m_strLabel, pPartB->m_strLabel);
            EXPECT_EQ(pPartA->m_strLabel2, pPartB->m_strLabel2);
            EXPECT_EQ(pPartA->m_strComment, pPartB->m_strComment);
            EXPECT_EQ(pPartA->m_dwPartType, pPartB->m_dwPartType);
            EXPECT_EQ(pPartA->m_dwConditionNumber, pPartB->m_dwConditionNumber);
            EXPECT_EQ(pPartA->m_dwResultNumber, pPartB->m_dwResultNumber);
            // GetElemCount loads both parts here, so the loops below may use the element lists
            // directly.
            ASSERT_EQ(pPartA->GetElemCount(), pPartB->GetElemCount());
            for (qsizetype e = 0; e < pPartA->m_arrElems.size(); ++e) {
                auto* pElemA = pPartA->m_arrElems[e];
                auto* pElemB = pPartB->m_arrElems[e];
                EXPECT_EQ(pElemA->m_strLabel, pElemB->m_strLabel);
                ASSERT_EQ(pElemA->m_arrItems.size(), pElemB->m_arrItems.size());
                for (qsizetype i = 0; i < pElemA->m_arrItems.size(); ++i) {
                    // Items are compared by place, type and data. Their number in m_dwIndex is not
                    // compared, so a test of numbers has to check it separately.
                    EXPECT_EQ(pElemA->m_arrItems[i]->m_dwItemType, pElemB->m_arrItems[i]->m_dwItemType);
                    EXPECT_EQ(pElemA->m_arrItems[i]->m_arrData, pElemB->m_arrItems[i]->m_arrData);
                }
            }
        }
    }
}

}  // namespace

TEST(ProfileReader, ReadsAProjectFileOfTheMainFamily)
{
    CMSF_Profile_ProfileData profile(Fixture("project.kvdproj"), 0);
    EXPECT_EQ(profile.m_dwFormatFamily, 2u);
    EXPECT_EQ(profile.m_strFilePath, Fixture("project.kvdproj"));
    EXPECT_EQ(profile.m_strDeviceModel, QStringLiteral("VX-100"));
    EXPECT_EQ(profile.m_strDeviceVersion, QStringLiteral("1.0"));
    EXPECT_EQ(profile.m_strFileVersion, QStringLiteral("1.02"));
    EXPECT_EQ(profile.m_strLanguage, QStringLiteral("ja"));
    EXPECT_EQ(profile.m_strFamilyVersion, QStringLiteral("2.0"));  // from 2.0.1
    EXPECT_EQ(profile.m_strFormatVersion, QStringLiteral("2.0"));
    // The family picks the element-name tables too; this compares which table the profile points
    // to, not the names in it.
    EXPECT_EQ(profile.m_pSectionElemNames, MSF_PROFILE_SECTION_ELEM_NAMES);
    EXPECT_EQ(profile.m_pPartElemNames, MSF_PROFILE_PART_ELEM_NAMES);

    ASSERT_EQ(profile.m_arrSections.size(), 5);
    // The types wanted in file order. The last section has an element name the reader does not
    // know: it gets type 0 but stays in the list with its label and parts.
    const quint32 sectionTypes[] = {1, 2, 4, 3, 0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(profile.m_arrSections[i]->m_dwSectionType, sectionTypes[i]) << i;
        EXPECT_EQ(profile.m_arrSections[i]->m_pParentProfile, &profile);
    }
    EXPECT_EQ(profile.m_arrSections[0]->m_strComment, QStringLiteral("The file section"));

    CMSF_Profile_SectionInfo* pBlock = profile.m_arrSections[2];
    ASSERT_EQ(pBlock->m_arrParts.size(), 7);
    // Parts follow the same rule as sections: the last one, of no known name, is kept as
    // PARTTYPE_UNKNOW_PART and not dropped.
    const quint32 partTypes[] = {PARTTYPE_BLOCK_PARAMETER, PARTTYPE_METHOD, PARTTYPE_STRUCT, PARTTYPE_ENUM,
                                 PARTTYPE_CONDITION,       PARTTYPE_SELECT, PARTTYPE_UNKNOW_PART};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(pBlock->m_arrParts[i]->m_dwPartType, partTypes[i]) << i;
        // Opening the file leaves these parts unloaded, each with the XML node it will be built
        // from. This must be checked before the first GetElemCount below, which changes both
        // values.
        EXPECT_EQ(pBlock->m_arrParts[i]->m_dwLoaded, 0u) << i;
        EXPECT_TRUE(pBlock->m_arrParts[i]->m_pKeptNode) << i;
        EXPECT_EQ(pBlock->m_arrParts[i]->m_pParentSection, pBlock);
    }
    CMSF_Profile_PartInfo* pParams = pBlock->m_arrParts[0];
    EXPECT_EQ(pParams->m_strComment, QStringLiteral("Parameters\nof block 1"));  // comments keep line feeds
    EXPECT_EQ(pBlock->m_arrParts[2]->m_strLabel2, QStringLiteral("Second label"));

    // A member's items, values and data kinds.
    ASSERT_EQ(pParams->GetElemCount(), 2);
    // Asking for the count loaded the part. The kept node is let go at the same moment, since
    // nothing needs it any more.
    EXPECT_EQ(pParams->m_dwLoaded, 1u);
    EXPECT_FALSE(pParams->m_pKeptNode);
    CMSF_Profile_ElemInfo* pP1 = pParams->m_arrElems[0];
    EXPECT_EQ(pP1->m_strLabel, QStringLiteral("P1"));
    EXPECT_EQ(pP1->m_pParentPart, pParams);
    ASSERT_EQ(pP1->m_arrItems.size(), 8);
    EXPECT_EQ(pP1->FindItem(ITEMTYPE_NAME)->GetValueText(), QStringLiteral("Line one\nline two"));
    EXPECT_EQ(pP1->FindItem(ITEMTYPE_DATA)->GetValueText(), QStringLiteral("a\nb"));
    EXPECT_EQ(pP1->FindItem(ITEMTYPE_DEFAULT)->GetValueText(), QStringLiteral("xy"));
    EXPECT_EQ(pP1->FindItem(ITEMTYPE_RANGE)->GetDataAt(0), (_ST_MSF_PROFILE_DATAINFO{DATAKIND_ITEM, QString()}));
    EXPECT_EQ(pP1->FindItem(ITEMTYPE_MIN_INC)->GetDataAt(0), (_ST_MSF_PROFILE_DATAINFO{DATAKIND_ITEM, QString()}));
    EXPECT_EQ(pP1->FindItem(ITEMTYPE_ENG_UNIT)->GetValueText(), QStringLiteral("  "));  // a value's own blanks stay
    // An item element without a value element is the item with one empty value.
    ASSERT_EQ(pP1->FindItem(ITEMTYPE_REMARK)->GetDataCount(), 1);
    EXPECT_EQ(pP1->FindItem(ITEMTYPE_REMARK)->GetDataAt(0), (_ST_MSF_PROFILE_DATAINFO{DATAKIND_ITEM, QString()}));
    EXPECT_EQ(pP1->FindItem(ITEMTYPE_DATA)->m_pParentElem, pP1);

    CMSF_Profile_ElemInfo* pP2 = pParams->m_arrElems[1];
    EXPECT_EQ(pP2->m_strLabel, QStringLiteral("P<2> & \"quoted\""));
    ASSERT_EQ(pP2->m_arrItems.size(), 2);  // the unknown item element makes no item
    // DATA is no column of a parameter part: it stands behind the columns.
    EXPECT_EQ(pP2->m_arrItems[0]->m_dwItemType, ITEMTYPE_CATEGORY);
    EXPECT_EQ(pP2->m_arrItems[1]->GetValueText(), QStringLiteral("C:\\dir\ttab\rcr <&> äöü 日本"));

    CMSF_Profile_ElemInfo* pM1 = pBlock->m_arrParts[1]->FindElem(QStringLiteral("m1"));
    ASSERT_NE(pM1, nullptr);
    // WRITE_DATA is a type whose line feeds are taken out and DATA one whose line feeds stay;
    // LineFeedsByItemType goes through more types.
    EXPECT_EQ(pM1->FindItem(ITEMTYPE_WRITE_DATA)->GetValueText(), QStringLiteral("1020"));
    EXPECT_EQ(pM1->FindItem(ITEMTYPE_DATA)->GetValueText(), QStringLiteral("10\n20"));
    CMSF_Profile_ItemInfo* pTarget = pM1->FindItem(ITEMTYPE_TARGET);
    ASSERT_EQ(pTarget->GetDataCount(), 2);
    EXPECT_EQ(pTarget->GetDataAt(0).strText, QStringLiteral("Params.P1"));
    EXPECT_EQ(pTarget->GetDataAt(1).strText, QStringLiteral("Params.P2"));
    EXPECT_EQ(pM1->FindItem(ITEMTYPE_REF)->GetDataAt(0),
              (_ST_MSF_PROFILE_DATAINFO{DATAKIND_STRUCTREF, QStringLiteral("S1")}));
    // conditionX outside a CONDITION part keeps its type, numbered.
    CMSF_Profile_ItemInfo* pOutside = pM1->FindItem(ITEMTYPE_CONDITIONX);
    ASSERT_NE(pOutside, nullptr);
    // The number from the file is held beside the type here. Inside a CONDITION part the same
    // element would get a type of its own, 88 plus the number.
    EXPECT_EQ(IndexOf(pOutside), 3u);

    CMSF_Profile_PartInfo* pCondition = pBlock->m_arrParts[4];
    EXPECT_EQ(pCondition->m_dwConditionNumber, 16u);  // "0x10"
    EXPECT_EQ(pCondition->m_dwResultNumber, 2u);
    EXPECT_EQ(pCondition->m_strComment, QStringLiteral("Conditions"));
    ASSERT_EQ(pCondition->GetElemCount(), 2);
    // Numbered columns have one type for each number. The variable columns start after 56, the
    // condition columns after 88 and the result columns after 120, so 57 is variable 1.
    EXPECT_EQ(pCondition->m_arrElems[0]->m_arrItems[0]->m_dwItemType, 57u);
    CMSF_Profile_ElemInfo* pRow = pCondition->m_arrElems[1];
    EXPECT_EQ(pRow->m_strLabel, QString());
    // The row's columns in order, then REMARK, then what no column shows.
    ASSERT_EQ(pRow->m_arrItems.size(), 4);
    // Condition 3 has type 88 + 3 = 91. The number is also kept in the item's index.
    EXPECT_EQ(pRow->m_arrItems[0]->m_dwItemType, 91u);
    EXPECT_EQ(IndexOf(pRow->m_arrItems[0]), 3u);
    EXPECT_EQ(pRow->m_arrItems[1]->m_dwItemType, 121u);
    EXPECT_EQ(pRow->m_arrItems[1]->GetDataAt(0).dwDataKind, DATAKIND_CONDITIONREF);
    EXPECT_EQ(pRow->m_arrItems[2]->GetValueText(), QStringLiteral("r\ns"));  // REMARK keeps line feeds
    // Number 33 is past the last of the 32 condition columns, so the item keeps the plain type 53
    // and only its index tells the number. That is why it stands behind the columns.
    EXPECT_EQ(pRow->m_arrItems[3]->m_dwItemType, 53u);
    EXPECT_EQ(IndexOf(pRow->m_arrItems[3]), 33u);

    EXPECT_EQ(pBlock->m_arrParts[5]->GetElemCount(), 1);  // SELECT members are read

    CMSF_Profile_PartInfo* pUnknown = pBlock->m_arrParts[6];
    EXPECT_EQ(pUnknown->m_strLabel, QStringLiteral("Unknown part"));
    EXPECT_EQ(pUnknown->m_strLabel2, QStringLiteral("L2"));
    EXPECT_EQ(pUnknown->m_strComment, QStringLiteral("odd"));
    EXPECT_EQ(pUnknown->GetElemCount(), 0);  // its member name is unknown

    CMSF_Profile_SectionInfo* pOdd = profile.m_arrSections[4];
    // A section of no known type still has its label cleaned and its comment read, and its parts
    // below keep their types and load as usual.
    EXPECT_EQ(pOdd->m_strLabel, QStringLiteral("Oddsection"));  // line feed removed
    EXPECT_EQ(pOdd->m_strComment, QStringLiteral("unknown section"));
    ASSERT_EQ(pOdd->m_arrParts.size(), 1);
    EXPECT_EQ(pOdd->m_arrParts[0]->m_dwPartType, PARTTYPE_BLOCK_INFO);
    EXPECT_EQ(pOdd->m_arrParts[0]->GetElemCount(), 1);
}

TEST(ProfileReader, EverySectionAndPartReadHasASerialOfItsOwn)
{
    CMSF_Profile_ProfileData profile(Fixture("project.kvdproj"), 0);
    std::set<quint64> serials;
    qsizetype nNodes = 0;
    for (const CMSF_Profile_SectionInfo* pSection : profile.m_arrSections) {
        serials.insert(pSection->m_nSerial);
        // One for the section and one for each of its parts, the same nodes whose serials go into
        // the set.
        nNodes += 1 + pSection->m_arrParts.size();
        for (const CMSF_Profile_PartInfo* pPart : pSection->m_arrParts)
            serials.insert(pPart->m_nSerial);
    }
    // The set drops duplicates, so its size equals the node count only when every serial is
    // different. More than five nodes proves that parts were counted too, as the file has five
    // sections; without them the test would show little.
    EXPECT_GT(nNodes, 5);
    EXPECT_EQ(static_cast<qsizetype>(serials.size()), nNodes);
    // No node may have serial 0, which would otherwise pass as one more distinct value.
    EXPECT_EQ(serials.count(0), 0u);
}

TEST(ProfileReader, LayoutWhiteSpaceChangesNothing)
{
    // The two fixtures are meant to differ in layout only. A blank or line feed between elements
    // that reached a label, value or list would make the models differ.
    CMSF_Profile_ProfileData compact(Fixture("project.kvdproj"), 0);
    CMSF_Profile_ProfileData indented(Fixture("project-indented.kvdproj"), 0);
    ExpectSameModel(compact, indented);
}

TEST(ProfileReader, PartsLoadOnFirstRequestAndKeepTheDocumentAlive)
{
    auto pProfile = Read(Profile("<p:device label='D'><p:deviceInfo label='I'>"
                                 "<p:deviceInfoMember label='DeviceModel'><p:data><p:item>M</p:item></p:data>"
                                 "</p:deviceInfoMember></p:deviceInfo></p:device>"
                                 "<p:block label='B'><p:struct label='S'><p:structMember label='s'/></p:struct></p:block>"));
    // The file is gone and the reader's document released; the part's node
    // holds it. (The header's parts are read with the file.)
    EXPECT_EQ(pProfile->m_strDeviceModel, QStringLiteral("M"));
    // Section 1 is the block; section 0 is the device section, whose part was needed for the
    // header.
    CMSF_Profile_PartInfo* pPart = PartAt(*pProfile, 1, 0);
    EXPECT_EQ(pPart->m_dwLoaded, 0u);
    // A copy made from an unloaded source would have no elements, so the copy constructor loads
    // the source as a side effect. Both sides then count as loaded.
    CMSF_Profile_PartInfo copy(*pPart);  // copying loads the source first
    EXPECT_EQ(pPart->m_dwLoaded, 1u);
    EXPECT_EQ(copy.m_dwLoaded, 1u);
    ASSERT_EQ(copy.m_arrElems.size(), 1);
    EXPECT_EQ(copy.m_arrElems[0]->m_strLabel, QStringLiteral("s"));
}

TEST(ProfileReader, ConditionNumbers)
{
    struct Case {
        const char* attributes;
        quint32 condition;
        quint32 result;
    };
    // The numbers are read as strtoul does with base 0: "0x10" is 16, "010" is octal 8, leading
    // blanks are skipped, "12abc" stops at the letter and gives 12. A text without a leading
    // number and an absent attribute both give 0.
    const Case cases[] = {
        {"conditionNumber='0x10' resultNumber='2'", 16, 2},
        {"", 0, 0},
        {"conditionNumber='010' resultNumber='  7'", 8, 7},
        {"conditionNumber='12abc' resultNumber='x'", 12, 0},
    };
    for (const auto& c : cases) {
        // Every row also writes a label2 into the part, to show that a CONDITION part takes none,
        // whatever its numbers are.
        auto pProfile = Read(Profile(QByteArray("<p:block label='B'><p:condition label='C' ") + c.attributes
                                     + "><p:label2><p:item>ignored</p:item></p:label2></p:condition></p:block>"));
        CMSF_Profile_PartInfo* pPart = PartAt(*pProfile, 0, 0);
        EXPECT_EQ(pPart->m_dwConditionNumber, c.condition) << c.attributes;
        EXPECT_EQ(pPart->m_dwResultNumber, c.result) << c.attributes;
        EXPECT_EQ(pPart->m_strLabel2, QString());  // no label2 for CONDITION parts
    }
}

TEST(ContentLoader, NumberedItems)
{
    // One item as the file writes it, the kind the profile is opened with, and the type and index
    // wanted.
    struct Case {
        const char* part;
        const char* item;
        quint32 kind;
        quint32 type;
        quint32 index;
        // False where the part does not number the item. The index then has no meaning and is not
        // compared.
        bool indexed;
    };
    // In a CONDITION part numbers 1 to 32 give a type of their own: variable 32 is 56 + 32 = 88,
    // condition 3 is 88 + 3 = 91, result 1 is 120 + 1 = 121. Numbers 0 and 33 fall outside and
    // leave the plain type. In an ENUM part comment 1 is 153 and comment 2 is 154; for other
    // numbers the kind decides: with 5 the comment stays 55 with its own number, with 16 it
    // becomes 153 with number 1. A STRUCT part numbers nothing.
    const Case cases[] = {
        {"condition", "<p:conditionX index='3'>", 0, 91, 3, true},
        {"condition", "<p:conditionX index='33'>", 0, 53, 33, true},
        {"condition", "<p:conditionX index='0'>", 0, 53, 0, true},
        {"condition", "<p:conditionX index='0x20'>", 0, 120, 32, true},
        {"condition", "<p:conditionXVariable index='32'>", 0, 88, 32, true},
        {"condition", "<p:resultX index='1'>", 0, 121, 1, true},
        {"condition", "<p:resultX>", 0, 54, 0, true},
        {"method", "<p:conditionX index='3'>", 0, 53, 3, true},
        {"enum", "<p:comment index='1'>", 0, 153, 1, true},
        {"enum", "<p:comment index='2'>", 5, 154, 2, true},
        {"enum", "<p:comment>", 16, 153, 1, true},
        {"enum", "<p:comment>", 9, 153, 1, true},
        {"enum", "<p:comment>", 10, 153, 1, true},
        {"enum", "<p:comment>", 5, 55, 0, true},
        {"enum", "<p:comment index='7'>", 5, 55, 7, true},
        {"enum", "<p:comment index='7'>", 16, 153, 1, true},
        {"struct", "<p:comment index='1'>", 16, 55, 0, false},
        {"struct", "<p:data index='1'>", 0, 6, 0, false},
    };
    for (const auto& c : cases) {
        const QByteArray part(c.part);
        const QByteArray member = part == "condition" ? QByteArray("conditionMember") : part + "Member";
        QByteArray item(c.item);
        // Cuts the element name out of the start tag to write the end tag. In "<p:conditionX
        // index='3'>" the first blank is at position 13; less the 3 characters of "<p:" that
        // leaves the 10 of "conditionX". A tag without attributes ends at ">" instead.
        const QByteArray itemName = item.mid(3, item.indexOf(item.contains(' ') ? ' ' : '>') - 3);
        auto pProfile = Read(Profile("<p:block label='B'><p:" + part + " label='P'><p:" + member + " label='m'>" + item
                                     + "<p:item>v</p:item></p:" + itemName + "></p:" + member + "></p:" + part
                                     + "></p:block>"),
                             c.kind);
        CMSF_Profile_ItemInfo* pItem = OnlyItem(*pProfile);
        ASSERT_NE(pItem, nullptr) << c.part << " " << c.item;
        // The messages give part, item and kind together, since several rows differ in the kind
        // alone.
        EXPECT_EQ(pItem->m_dwItemType, c.type) << c.part << " " << c.item << " kind " << c.kind;
        if (c.indexed) {
            EXPECT_EQ(IndexOf(pItem), c.index) << c.part << " " << c.item << " kind " << c.kind;
        }
        EXPECT_EQ(pItem->GetValueText(), QStringLiteral("v"));
    }
}

// A member never gives two items one column. Under the base-device model
// an ENUM comment without a number of a column is COMMENT1 only where the
// member holds none, wherever that one stands in the file: comment 3 before
// comment 1 keeps both, 1 in its column and 3 with its number behind the
// columns. A second NAME is kept behind the columns too, and a variable row
// whose REMARK comes first holds its CONDITION1 first.
TEST(ContentLoader, AMemberGivesEachColumnOneItem)
{
    // GetElems loads the part and copies out its elements. A part without any gives null, which
    // the callers check.
    const auto firstElem = [](CMSF_Profile_ProfileData& profile) {
        CMSF_Profile_ElemArray elems;
        PartAt(profile, 0, 0)->GetElems(elems);
        return elems.value(0);
    };
    const auto enumMember = [](const QByteArray& items) {
        return Profile("<p:block label='B'><p:enum label='E'><p:enumMember label='m'>" + items
                       + "</p:enumMember></p:enum></p:block>");
    };
    // Kind 16 would turn an unnumbered or odd-numbered comment into COMMENT1 and kind 5 would not.
    // With a real comment 1 in the member both must give the same four items.
    for (quint32 kind : {16u, 5u}) {
        SCOPED_TRACE(kind);
        auto pProfile = Read(enumMember("<p:comment index='3'><p:item>three</p:item></p:comment>"
                                        "<p:name><p:item>first</p:item></p:name>"
                                        "<p:comment index='1'><p:item>one</p:item></p:comment>"
                                        "<p:name><p:item>second</p:item></p:name>"),
                             kind);
        CMSF_Profile_ElemInfo* pElem = firstElem(*pProfile);
        ASSERT_NE(pElem, nullptr);
        ASSERT_EQ(pElem->m_arrItems.size(), 4);
        // Of two items for one column the first in the file gets the column; the second NAME is
        // the last item below.
        EXPECT_EQ(pElem->m_arrItems[0]->GetValueText(), QStringLiteral("first"));
        EXPECT_EQ(pElem->m_arrItems[1]->m_dwItemType, quint32(ITEMTYPE_COMMENT1));
        EXPECT_EQ(pElem->m_arrItems[1]->GetValueText(), QStringLiteral("one"));
        // The items are sorted into column order after the whole member is read: comment 1 is
        // written third in the file and stands second here.
        EXPECT_EQ(IndexOf(pElem->m_arrItems[1]), 1u);
        EXPECT_EQ(pElem->m_arrItems[2]->m_dwItemType, quint32(ITEMTYPE_COMMENT));
        EXPECT_EQ(pElem->m_arrItems[2]->GetValueText(), QStringLiteral("three"));
        // Comment 3 keeps its own number. Had it been made COMMENT1 as soon as it was met, it
        // would have taken the column before comment 1 was seen.
        EXPECT_EQ(IndexOf(pElem->m_arrItems[2]), 3u);
        EXPECT_EQ(pElem->m_arrItems[3]->GetValueText(), QStringLiteral("second"));
    }
    // Alone, it is the member's COMMENT1 under the base-device model.
    auto pLone = Read(enumMember("<p:comment index='3'><p:item>three</p:item></p:comment>"
                                 "<p:comment><p:item>none</p:item></p:comment>"),
                      16);
    CMSF_Profile_ElemInfo* pElem = firstElem(*pLone);
    ASSERT_NE(pElem, nullptr);
    // Neither comment claims number 1, so the first of them gets the column. The second finds it
    // taken and stays a plain COMMENT behind it; no value is lost.
    ASSERT_EQ(pElem->m_arrItems.size(), 2);
    EXPECT_EQ(pElem->m_arrItems[0]->m_dwItemType, quint32(ITEMTYPE_COMMENT1));
    EXPECT_EQ(pElem->m_arrItems[0]->GetValueText(), QStringLiteral("three"));
    EXPECT_EQ(pElem->m_arrItems[1]->m_dwItemType, quint32(ITEMTYPE_COMMENT));

    auto pCondition = Read(Profile("<p:block label='B'><p:condition label='C' conditionNumber='1' resultNumber='0'>"
                                   "<p:conditionVariable><p:remark><p:item>note</p:item></p:remark>"
                                   "<p:conditionXVariable index='1'><p:item>v1</p:item></p:conditionXVariable>"
                                   "</p:conditionVariable></p:condition></p:block>"));
    CMSF_Profile_ElemInfo* pRow = firstElem(*pCondition);
    ASSERT_NE(pRow, nullptr);
    ASSERT_EQ(pRow->m_arrItems.size(), 2);
    // REMARK is written first in the file but comes after the numbered columns of the row.
    EXPECT_EQ(pRow->m_arrItems[0]->m_dwItemType, quint32(ITEMTYPE_CONDITIONVAR_BASE + 1));
    EXPECT_EQ(pRow->m_arrItems[1]->m_dwItemType, quint32(ITEMTYPE_REMARK));
}

TEST(ContentLoader, LineFeedsByItemType)
{
    // The flag says whether the type keeps the line feeds inside its value. Dropping them joins
    // the lines with nothing between, so "a\nb\n" becomes "ab" and not "a b".
    const std::pair<const char*, bool> cases[] = {
        {"name", true},       {"data", true},         {"comment", true},      {"remark", true},
        {"writeData", false}, {"default", false},     {"label2", false},      {"target", false},
    };
    for (const auto& [name, keeps] : cases) {
        const QByteArray tag(name);
        // Line feeds stand both around the value element and inside it. Those around it are layout
        // and must not show up in any type; only those inside are subject to the flag.
        auto pProfile = Read(Profile("<p:block label='B'><p:blockParameter label='P'><p:blockParameterMember label='m'><p:"
                                     + tag + ">\n<p:item>a\nb\n</p:item>\n</p:" + tag
                                     + "></p:blockParameterMember></p:blockParameter></p:block>"));
        CMSF_Profile_ItemInfo* pItem = OnlyItem(*pProfile);
        ASSERT_NE(pItem, nullptr) << name;
        EXPECT_EQ(pItem->GetValueText(), keeps ? QStringLiteral("a\nb\n") : QStringLiteral("ab")) << name;
    }
}

TEST(ContentLoader, ValuesOfOneItem)
{
    auto pProfile = Read(Profile("<p:block label='B'><p:blockParameter label='P'><p:blockParameterMember label='m'>"
                                 "<p:target><p:item>one</p:item><p:enumRefItem>two</p:enumRefItem><p:item/>"
                                 "<x>stray<p:structRefItem>deep</p:structRefItem></x></p:target>"
                                 "</p:blockParameterMember></p:blockParameter></p:block>"));
    CMSF_Profile_ItemInfo* pItem = OnlyItem(*pProfile);
    ASSERT_NE(pItem, nullptr);
    // The name of the value element gives each value its kind. The empty element counts as a value
    // with an empty text, so positions of later values would not shift. The text and the value
    // inside the unknown element add nothing.
    const QList<_ST_MSF_PROFILE_DATAINFO> expected = {
        {DATAKIND_ITEM, QStringLiteral("one")},
        {DATAKIND_ENUMREF, QStringLiteral("two")},
        {DATAKIND_ITEM, QString()},
    };
    EXPECT_EQ(pItem->m_arrData, expected);
    // An element the loader does not know goes with all it holds, a value
    // element inside it too: what is read is what the open names as read.
    EXPECT_EQ(Named(*pProfile), (QList<ST_NAMED>{{"section \"B\", part \"P\", member \"m\", column \"target\", tag \"x\"",
                                                 UNREAD_TAG}}));
}

// Members repeat short values (data types, access modes): the loaded items
// share one string for each, and an edit of one item leaves the others as
// they were read.
TEST(ContentLoader, RepeatedShortValuesAreSharedUntilEdited)
{
    auto pProfile = Read(Profile("<p:block label='B'><p:blockParameter label='P'>"
                                 "<p:blockParameterMember label='a'><p:datatype><p:item>UINT16</p:item></p:datatype>"
                                 "</p:blockParameterMember>"
                                 "<p:blockParameterMember label='b'><p:datatype><p:item>UINT16</p:item></p:datatype>"
                                 "</p:blockParameterMember></p:blockParameter></p:block>"));
    CMSF_Profile_PartInfo* pPart = PartAt(*pProfile, 0, 0);
    ASSERT_EQ(pPart->GetElemCount(), 2);
    CMSF_Profile_ItemInfo* pFirst = pPart->m_arrElems[0]->m_arrItems.value(0);
    CMSF_Profile_ItemInfo* pSecond = pPart->m_arrElems[1]->m_arrItems.value(0);
    ASSERT_TRUE(pFirst && pSecond);
    // This checks for one shared buffer and not just for equal texts, which is the saving the
    // loader is after when thousands of members repeat a value.
    EXPECT_TRUE(pFirst->m_arrData[0].strText.isSharedWith(pSecond->m_arrData[0].strText));
    // Setting a text gives the first item a string of its own. An edit made in the shared buffer
    // would change the other member too.
    pFirst->SetValueText(QStringLiteral("INT8"));
    EXPECT_EQ(pFirst->GetValueText(), QStringLiteral("INT8"));
    EXPECT_EQ(pSecond->GetValueText(), QStringLiteral("UINT16"));
}

// A value and a label keep a U+FEFF wherever it stands, read from a project
// file and read again after it is written back.
TEST(ContentLoader, ValuesKeepTheirByteOrderMarks)
{
    // The mark is written as a character reference or as its three UTF-8 bytes; both have to
    // arrive as the one character.
    struct Case {
        const char* where;
        QByteArray written;
        QString value;
    };
    // The literals are split after the three bytes because "b" is a hex digit: written together,
    // the last escape would go on into "bom".
    const Case cases[] = {
        {"reference at the start", "&#xFEFF;bom", QStringLiteral("\uFEFFbom")},
        {"literal at the start", "\xEF\xBB\xBF" "bom", QStringLiteral("\uFEFFbom")},
        {"two at the start", "&#xFEFF;\xEF\xBB\xBF" "bom", QStringLiteral("\uFEFF\uFEFFbom")},
        {"middle", "b&#xFEFF;om", QStringLiteral("b\uFEFFom")},
        {"end", "bom\xEF\xBB\xBF", QStringLiteral("bom\uFEFF")},
        {"alone", "\xEF\xBB\xBF", QStringLiteral("\uFEFF")},
    };
    // One folder serves all rows, and each row overwrites the same saved file. The profile read
    // back in a row is gone before the next row writes.
    QTemporaryDir dir;
    const QString savedPath = dir.filePath(QStringLiteral("saved.kvdproj"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        // The same text is put in a section's label, a member's label and a value, since
        // attributes and element text take different ways through the reader.
        auto pProfile = Read(Profile("<p:block label='" + c.written + "'><p:blockParameter label='P'>"
                                     "<p:blockParameterMember label='" + c.written + "'><p:name><p:item>" + c.written
                                     + "</p:item></p:name></p:blockParameterMember></p:blockParameter></p:block>"));
        CMSF_Profile_ItemInfo* pItem = OnlyItem(*pProfile);
        ASSERT_NE(pItem, nullptr);
        EXPECT_EQ(pItem->GetValueText(), c.value);
        EXPECT_EQ(pItem->m_pParentElem->m_strLabel, c.value);
        EXPECT_EQ(pProfile->m_arrSections[0]->m_strLabel, c.value);

        // Written as the project-file writer writes a member.
        CProfileXmlStreamWriter writer(savedPath);
        // The calls go from the outside in, and each opens the element that holds the next. None
        // is closed here, so Commit has to finish the open elements for the file to be readable
        // below.
        writer.StartProfileRoot(QString::fromLatin1(PROFILE_NAMESPACE_MAIN), QString());
        writer.StartSection(SECTIONTYPE_BLOCK, pProfile->m_arrSections[0]->m_strLabel);
        // The part's label has to be the one read, as ExpectSameModel compares it.
        writer.StartPart(PARTTYPE_BLOCK_PARAMETER, QStringLiteral("P"));
        writer.StartMember(PARTTYPE_BLOCK_PARAMETER, pItem->m_pParentElem->m_strLabel);
        writer.Item(pItem->m_dwItemType, nullptr, GetProfileXmlValues(*pItem, XMLVALUE_NAME_EACH));
        // The file is there to be read only once the commit has succeeded, so a failure ends the
        // test here.
        ASSERT_EQ(writer.Commit(), XML_S_OK);

        CMSF_Profile_ProfileData saved(savedPath, 0);
        // Comparing the whole model shows that the marks survived in the labels as well, not only
        // in the item checked next.
        ExpectSameModel(*pProfile, saved);
        CMSF_Profile_ItemInfo* pSavedItem = OnlyItem(saved);
        ASSERT_NE(pSavedItem, nullptr);
        EXPECT_EQ(pSavedItem->GetValueText(), c.value);
    }
}

TEST(ProfileReader, FormatFamiliesAndVersions)
{
    const QByteArray main = PROFILE_NAMESPACE_MAIN;
    const QByteArray second = PROFILE_NAMESPACE_SECOND;
    struct Case {
        QByteArray uri;
        const char* member;
        const char* version;
        quint32 family;
        const char* formatVersion;
        const char* familyVersion;
    };
    // The root's namespace gives the family: 2 for the main one and the "ver9" one of the same
    // pattern, 1 for the second, 0 for any other. The family then decides which member the version
    // is taken from; the other name gives an empty version. Two places are kept, so "2.0.1" and
    // "2" both become "2.0" and "1.1.7" becomes "1.1". Version 3.0 is not one the main family
    // knows and gives nothing. Only the main family fills the family version.
    const Case cases[] = {
        {main, "VortanFamilyProfileVersion", "2.0.1", 2, "2.0", "2.0"},
        {main, "VortanFamilyProfileVersion", "2", 2, "2.0", "2.0"},
        {main, "VortanFamilyProfileVersion", "1.0", 2, "1.0", "1.0"},
        {main, "VortanFamilyProfileVersion", "3.0", 2, "", ""},
        {main, "ProfileSpecVersion", "2.0", 2, "", ""},
        {"http://tallisker.example/kvdplus/ver9/", "VortanFamilyProfileVersion", "1.0", 2, "1.0", "1.0"},
        {second, "ProfileSpecVersion", "1.1.7", 1, "1.1", ""},
        {second, "VortanFamilyProfileVersion", "2.0", 1, "", ""},
        {"urn:somebody:else", "ProfileSpecVersion", "0.9", 0, "0.9", ""},
    };
    for (const auto& c : cases) {
        // The file holds just the one version member, so a version can come from nowhere else and
        // the empty results are not hidden by a second member.
        auto pProfile = Read(Profile(QByteArray("<p:file label='F'><p:fileInfo label='I'><p:fileInfoMember label='")
                                         + c.member + "'><p:data><p:item>" + c.version
                                         + "</p:item></p:data></p:fileInfoMember></p:fileInfo></p:file>",
                                     c.uri));
        EXPECT_EQ(pProfile->m_dwFormatFamily, c.family) << c.uri.constData() << " " << c.version;
        EXPECT_EQ(pProfile->m_strFormatVersion, QString::fromLatin1(c.formatVersion)) << c.uri.constData() << " " << c.version;
        EXPECT_EQ(pProfile->m_strFamilyVersion, QString::fromLatin1(c.familyVersion)) << c.uri.constData() << " " << c.version;
    }
}

// The program's elements are told by their namespace and local name: a
// file that binds the program's namespace to another prefix, or makes it
// the default, reads as one written with "p:", and so does a part written
// under a second prefix bound to it. An element of no namespace is never
// the program's.
TEST(ProfileReader, ElementsAreReadByNamespaceWhateverThePrefix)
{
    const QByteArray uri = PROFILE_NAMESPACE_MAIN;
    // The body with every element under the prefix (empty: the default namespace).
    const auto body = [](const QByteArray& prefix) {
        // Adds the colon only when there is a prefix. With an empty one the bare name is left for
        // the default namespace to cover.
        const auto tag = [&prefix](const char* name) { return prefix.isEmpty() ? QByteArray(name) : prefix + ':' + name; };
        return "<" + tag("file") + " label='F'><" + tag("fileInfo") + " label='FI'><" + tag("fileInfoMember")
             + " label='Language'><" + tag("data") + "><" + tag("item") + ">ja</" + tag("item") + "></" + tag("data")
             + "></" + tag("fileInfoMember") + "></" + tag("fileInfo") + "></" + tag("file") + "><" + tag("block")
             + " label='B'><" + tag("struct") + " label='Extra'><" + tag("label2") + "><" + tag("item") + ">L2</"
             + tag("item") + "></" + tag("label2") + "><" + tag("comment") + "><" + tag("item") + ">c</" + tag("item")
             + "></" + tag("comment") + "><" + tag("structMember") + " label='m'/></" + tag("struct") + "></"
             + tag("block") + ">";
    };
    // In the last row replacing "p:struct" also changes "p:structMember", as the name begins the
    // same way. The part and its member are then under the second prefix, while label2 and comment
    // inside the part stay under "p".
    const struct {
        const char* name;
        QByteArray file;
        quint32 family;
    } cases[] = {
        {"p:", "<p:profile xmlns:p='" + uri + "'>" + body("p") + "</p:profile>", 2},
        {"kv:", "<kv:profile xmlns:kv='" + uri + "'>" + body("kv") + "</kv:profile>", 2},
        {"abc:", "<abc:profile xmlns:abc='" + uri + "'>" + body("abc") + "</abc:profile>", 2},
        {"the default namespace", "<profile xmlns='" + uri + "'>" + body("") + "</profile>", 2},
        {"a part under a second prefix of the namespace",
         "<p:profile xmlns:p='" + uri + "' xmlns:kvd='" + uri + "'>" + body("p").replace("p:struct", "kvd:struct")
             + "</p:profile>",
         2},
    };
    for (const auto& c : cases) {
        auto pProfile = Read(c.file);
        EXPECT_EQ(pProfile->m_dwFormatFamily, c.family) << c.name;
        EXPECT_EQ(pProfile->m_strLanguage, QStringLiteral("ja")) << c.name;
        // Nothing may be reported as unread. An element mistaken for a foreign one because of its
        // prefix would show up here even where the checks below do not look.
        EXPECT_TRUE(Named(*pProfile).isEmpty()) << c.name;
        ASSERT_EQ(pProfile->m_arrSections.size(), 2) << c.name;
        EXPECT_EQ(pProfile->m_arrSections[0]->m_dwSectionType, SECTIONTYPE_FILE) << c.name;
        EXPECT_EQ(pProfile->m_arrSections[1]->m_dwSectionType, SECTIONTYPE_BLOCK) << c.name;
        EXPECT_EQ(PartAt(*pProfile, 0, 0)->m_dwPartType, PARTTYPE_FILE_INFO) << c.name;
        CMSF_Profile_PartInfo* pStruct = PartAt(*pProfile, 1, 0);
        EXPECT_EQ(pStruct->m_dwPartType, PARTTYPE_STRUCT) << c.name;
        EXPECT_EQ(pStruct->m_strLabel, QStringLiteral("Extra")) << c.name;
        EXPECT_EQ(pStruct->m_strLabel2, QStringLiteral("L2")) << c.name;
        EXPECT_EQ(pStruct->m_strComment, QStringLiteral("c")) << c.name;
        EXPECT_EQ(pStruct->GetElemCount(), 1) << c.name;
    }

    // No namespace: nothing is the program's, and no header value is read.
    auto pPlain = Read("<profile><file label='F'><fileInfo label='I'><fileInfoMember label='Language'><data>"
                       "<item>ja</item></data></fileInfoMember></fileInfo></file></profile>");
    // Family 0 alone does not make elements unknown: a root of some other namespace still reads
    // its own elements. Here there is no namespace at all, so the names match but nothing is
    // recognised.
    EXPECT_EQ(pPlain->m_dwFormatFamily, 0u);
    EXPECT_EQ(pPlain->m_strLanguage, QString());
    ASSERT_EQ(pPlain->m_arrSections.size(), 1);
    // Unrecognised elements still become a section and a part of type 0, and their labels are
    // read.
    EXPECT_EQ(pPlain->m_arrSections[0]->m_dwSectionType, 0u);
    EXPECT_EQ(pPlain->m_arrSections[0]->m_strLabel, QStringLiteral("F"));
    ASSERT_EQ(pPlain->m_arrSections[0]->m_arrParts.size(), 1);
    EXPECT_EQ(pPlain->m_arrSections[0]->m_arrParts[0]->m_dwPartType, 0u);
}

// A whole file reads as the same model whatever prefix binds the program's
// namespace, or as the default namespace.
TEST(ProfileReader, AWholeFileReadsTheSameUnderAnyPrefix)
{
    QFile source(Fixture("project.kvdproj"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray original = source.readAll();
    CMSF_Profile_ProfileData expected(Fixture("project.kvdproj"), 0);
    // Changes the prefix by plain text replacement in start tags, end tags and the declaration on
    // the root. That is enough only as long as the fixture binds nothing but "p" and its values
    // hold no such text. The replacement works in place, so it is made on a copy of the original.
    const auto rebound = [&original](const QByteArray& prefix) {
        const QByteArray qualified = prefix.isEmpty() ? QByteArray() : prefix + ':';
        return QByteArray(original)
            .replace("<p:", "<" + qualified)
            .replace("</p:", "</" + qualified)
            .replace("xmlns:p=", prefix.isEmpty() ? QByteArray("xmlns=") : "xmlns:" + prefix + "=");
    };
    for (const QByteArray& prefix : {QByteArray("kv"), QByteArray("kvd"), QByteArray()}) {
        const QByteArray text = rebound(prefix);
        // Shows that the rewriting took effect. Without it the test could compare the file with
        // itself and pass.
        ASSERT_FALSE(text.contains("<p:")) << prefix.constData();
        auto pProfile = Read(text);
        SCOPED_TRACE(prefix.isEmpty() ? "the default namespace" : prefix.constData());
        ExpectSameModel(*pProfile, expected);
        // The unread places must be the same texts too, so a place names an element of the
        // profile's namespace without its prefix.
        EXPECT_EQ(Named(*pProfile), Named(expected));
    }
}

// A read of a few parts finds them whatever prefix the file binds to the
// program's namespace: the parts asked for have their members, the others
// none.
TEST(ProfileReader, AReadOfAFewPartsFindsThemUnderAnyPrefix)
{
    const QByteArray uri = PROFILE_NAMESPACE_MAIN;
    // One part of the wanted type and one of another, each with exactly one member, so the counts
    // below tell a loaded part from an unloaded one.
    const QByteArray body = "<p:device label='D'><p:deviceInfo label='DI'><p:deviceInfoMember label='DeviceModel'>"
                            "<p:data><p:item>M1</p:item></p:data></p:deviceInfoMember></p:deviceInfo></p:device>"
                            "<p:block label='B'><p:struct label='S'><p:structMember label='m'/></p:struct></p:block>";
    const struct {
        const char* name;
        QByteArray file;
    } cases[] = {
        {"p:", "<p:profile xmlns:p='" + uri + "'>" + body + "</p:profile>"},
        {"kv:", "<kv:profile xmlns:kv='" + uri + "'>" + QByteArray(body).replace("p:", "kv:") + "</kv:profile>"},
        {"the default namespace", "<profile xmlns='" + uri + "'>" + QByteArray(body).replace("p:", "") + "</profile>"},
    };
    for (const auto& c : cases) {
        CTempFile file(c.file);
        // Asks for DEVICE_INFO parts only. The tree of sections and parts is still complete; just
        // the members of the other parts are missing.
        const auto pProfile = ReadProfileParts(file.Path(), 0, {PARTTYPE_DEVICE_INFO});
        ASSERT_EQ(pProfile->m_arrSections.size(), 2) << c.name;
        EXPECT_EQ(pProfile->m_strDeviceModel, QStringLiteral("M1")) << c.name;
        CMSF_Profile_PartInfo* pInfo = PartAt(*pProfile, 0, 0);
        EXPECT_EQ(pInfo->m_dwPartType, PARTTYPE_DEVICE_INFO) << c.name;
        EXPECT_EQ(pInfo->GetElemCount(), 1) << c.name;
        CMSF_Profile_PartInfo* pStruct = PartAt(*pProfile, 1, 0);
        EXPECT_EQ(pStruct->m_dwPartType, PARTTYPE_STRUCT) << c.name;
        // The file does hold a member here. The 0 means that the part was left out of the read and
        // that asking for its count does not fetch it afterwards.
        EXPECT_EQ(pStruct->GetElemCount(), 0) << c.name;
    }
}

// The program's attributes are the unprefixed ones; one of the program's
// namespace stands for an absent unprefixed one of its name, whatever its
// prefix, and beside a present one it is named as not read. One of another
// namespace is never the program's.
TEST(ProfileReader, AnAttributeOfTheOwnNamespaceStandsForAnAbsentOne)
{
    const QByteArray uri = PROFILE_NAMESPACE_MAIN;
    // The file mixes three prefixes: "p" and "kv" are bound to the profile's namespace and "x" to
    // another. A result number stands there twice, once plain and once prefixed.
    auto pProfile = Read("<p:profile xmlns:p='" + uri + "' xmlns:kv='" + uri + "' xmlns:x='urn:x'>"
                         "<p:block kv:label='B'><p:condition p:label='C' kv:conditionNumber='2' resultNumber='1'"
                         " p:resultNumber='7'/><p:enum x:label='E'><p:enumMember kv:label='e'><p:comment p:index='2'>"
                         "<p:item>two</p:item></p:comment></p:enumMember></p:enum></p:block></p:profile>");
    ASSERT_EQ(pProfile->m_arrSections.size(), 1);
    EXPECT_EQ(pProfile->m_arrSections[0]->m_strLabel, QStringLiteral("B"));
    CMSF_Profile_PartInfo* pCondition = PartAt(*pProfile, 0, 0);
    EXPECT_EQ(pCondition->m_strLabel, QStringLiteral("C"));
    EXPECT_EQ(pCondition->m_dwConditionNumber, 2u);
    // The unprefixed 1 wins over the prefixed 7, which is then reported as unread.
    EXPECT_EQ(pCondition->m_dwResultNumber, 1u);
    CMSF_Profile_PartInfo* pEnum = PartAt(*pProfile, 0, 1);
    // A foreign label does not fill in for a missing one, so the label stays empty and the place
    // below names the part by an empty text.
    EXPECT_EQ(pEnum->m_strLabel, QString());
    ASSERT_EQ(pEnum->GetElemCount(), 1);
    EXPECT_EQ(pEnum->m_arrElems[0]->m_strLabel, QStringLiteral("e"));
    const CMSF_Profile_ItemInfo* pComment = pEnum->m_arrElems[0]->m_arrItems.value(0);
    ASSERT_NE(pComment, nullptr);
    // The prefixed index counted as the item's number: without it the comment would not have
    // become COMMENT2.
    EXPECT_EQ(pComment->m_dwItemType, quint32(ITEMTYPE_COMMENT2));
    EXPECT_EQ(Named(*pProfile), (QList<ST_NAMED>{{"section \"B\", part \"C\", attribute \"p:resultNumber\"", UNREAD_ATTRIBUTE},
                                                 {"section \"B\", part \"\", attribute \"x:label\"", UNREAD_ATTRIBUTE}}));
}

// The root's own attributes are no part of the model, and a save writes
// only its namespace and schema location: the others are named.
TEST(ProfileReader, NamesTheRootsAttributes)
{
    // Four things stand on the root besides the first declaration. The second declaration and the
    // schema location are not reported, so the list has just the two attributes that would be
    // lost.
    auto pProfile = Read("<p:profile xmlns:p='" + QByteArray(PROFILE_NAMESPACE_MAIN)
                         + "' xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' xsi:schemaLocation='u s'"
                           " flag='1' xml:lang='en'><p:file label='F'/></p:profile>");
    EXPECT_EQ(Named(*pProfile), (QList<ST_NAMED>{{"profile, attribute \"flag\"", UNREAD_ATTRIBUTE},
                                                 {"profile, attribute \"xml:lang\"", UNREAD_ATTRIBUTE}}));
}

// The header takes the values of the members it names as the loader reads
// those members: the own text of the DATA item's first value element with
// text (the profile file holds only those), not the text of elements inside
// it, nor of a later value; the member is the first of its label in any
// letter case that holds DATA.
TEST(ProfileReader, TheHeaderReadsItsMembersAsTheLoaderDoes)
{
    // Builds one member of the FILE_INFO part; the data goes in as raw XML so that rows can nest
    // elements or leave values out.
    const auto info = [](const QByteArray& label, const QByteArray& data) {
        return "<p:fileInfoMember label='" + label + "'><p:data>" + data + "</p:data></p:fileInfoMember>";
    };
    // Each row gives the members of the file part, the data of the device model and the header
    // texts wanted. In the first row "2<p:n>.9</p:n>" counts as "2" and so as version "2.0"; with
    // the inner text it would be 2.9. "Model<p:b>X</p:b>A" gives "ModelA", the own text from both
    // sides of the inner element.
    const struct {
        const char* name;
        QByteArray fileInfo;
        QByteArray deviceData;
        const char* fileVersion;
        const char* deviceModel;
        const char* formatVersion;
        // Most rows have no language, so the default lets them leave it out and still checks that
        // it is empty.
        const char* language = "";
    } cases[] = {
        {"an element inside the value", info("FileVersion", "<p:item>1.0<p:note>x</p:note></p:item>")
                                            + info("VortanFamilyProfileVersion", "<p:item>2<p:n>.9</p:n></p:item>"),
         "<p:item>Model<p:b>X</p:b>A</p:item>", "1.0", "ModelA", "2.0"},
        {"a later value", info("FileVersion", "<p:item>1.0</p:item><p:item>2.0</p:item>")
                              + info("VortanFamilyProfileVersion", "<p:item>1.0</p:item><p:item>2.0</p:item>"),
         "<p:item>M</p:item><p:item>N</p:item>", "1.0", "M", "1.0"},
        {"a value of another kind", info("FileVersion", "<p:enumRefItem>3.0</p:enumRefItem>"),
         "<p:structRefItem>S</p:structRefItem>", "3.0", "S", ""},
        {"an empty first value", info("FileVersion", "<p:item/><p:item>4.0</p:item>")
                                     + info("VortanFamilyProfileVersion", "<p:item/><p:item>2.0</p:item>"),
         "<p:item/><p:item>Later</p:item>", "4.0", "Later", "2.0"},
        {"a member without DATA first", "<p:fileInfoMember label='FileVersion'/>" + info("FileVersion", "<p:item>5.0</p:item>"),
         "<p:item>D</p:item>", "5.0", "D", ""},
        {"labels in another letter case", info("fileversion", "<p:item>6.0</p:item>")
                                              + info("VORTANFAMILYPROFILEVERSION", "<p:item>2.0</p:item>")
                                              + info("language", "<p:item>en</p:item>"),
         "<p:item>C</p:item>", "6.0", "C", "2.0", "en"},
        {"case twins, the first with DATA counts", "<p:fileInfoMember label='FILEVERSION'/>" + info("fileVersion", "<p:item>7.0</p:item>")
                                                       + info("FileVersion", "<p:item>8.0</p:item>"),
         "<p:item>T</p:item>", "7.0", "T", ""},
        // The profile file holds only a member whose DATA has text.
        {"case twins, the first with DATA text counts",
         info("FileVersion", "<p:item/>") + info("fileversion", "<p:item>9.0</p:item>") + info("Language", "")
             + info("LANGUAGE", "<p:item>de</p:item>"),
         "<p:item>U</p:item>", "9.0", "U", "", "de"},
        {"none with DATA text: the first of the label", info("FileVersion", "<p:item/>") + info("fileversion", ""),
         "<p:item/>", "", "", ""},
    };
    for (const auto& c : cases) {
        // The device part always holds a DeviceModel member, even if its data is empty, so the
        // lookup at the end of the loop can require it.
        auto pProfile = Read(Profile("<p:file label='F'><p:fileInfo label='FI'>" + c.fileInfo
                                     + "</p:fileInfo></p:file><p:device label='D'><p:deviceInfo label='DI'>"
                                       "<p:deviceInfoMember label='DeviceModel'><p:data>"
                                     + c.deviceData + "</p:data></p:deviceInfoMember></p:deviceInfo></p:device>"));
        EXPECT_EQ(pProfile->m_strFileVersion, QString::fromLatin1(c.fileVersion)) << c.name;
        EXPECT_EQ(pProfile->m_strDeviceModel, QString::fromLatin1(c.deviceModel)) << c.name;
        EXPECT_EQ(pProfile->m_strFormatVersion, QString::fromLatin1(c.formatVersion)) << c.name;
        EXPECT_EQ(pProfile->m_strLanguage, QString::fromLatin1(c.language)) << c.name;
        // The member itself reads the same.
        CMSF_Profile_ElemInfo* pMember = PartAt(*pProfile, 1, 0)->FindElem(QStringLiteral("DeviceModel"));
        ASSERT_NE(pMember, nullptr) << c.name;
        // The header and the loaded member are two ways to one value. If one of them changed its
        // choice of value or text, the two would differ here.
        EXPECT_EQ(InfoMemberText(pMember), pProfile->m_strDeviceModel) << c.name;
    }
}

// Of the parts of the member's type, the first that holds the member gives
// it, in whichever section of the type; an extra DEVICE_INFO part beside
// the main one gives none.
TEST(ProfileReader, TheHeaderTakesTheFirstPartHoldingTheMember)
{
    const QByteArray language = "<p:fileInfoMember label='Language'><p:data><p:item>en</p:item></p:data></p:fileInfoMember>";
    // Builds a DEVICE_INFO part with a label of choice, so that the third row can put the extra
    // part before the main one.
    const auto model = [](const char* label, const char* value) {
        return QByteArray("<p:deviceInfo label='") + label + "'><p:deviceInfoMember label='DeviceModel'><p:data><p:item>"
            + value + "</p:item></p:data></p:deviceInfoMember></p:deviceInfo>";
    };
    // Each row puts something in front that a search stopping at the first section or part would
    // take: an empty section, a part without the member, or the extra part. The extra part does
    // hold a model, "X", and is still passed over.
    const struct {
        const char* name;
        QByteArray sections;
    } cases[] = {
        {"an empty FILE section first",
         "<p:file label='E'/><p:file label='F'><p:fileInfo label='FI'>" + language + "</p:fileInfo></p:file>"
             "<p:device label='D'>" + model("DI", "M") + "</p:device>"},
        {"a FILE_INFO part without the member first",
         "<p:file label='F'><p:fileInfo label='E'/><p:fileInfo label='FI'>" + language + "</p:fileInfo></p:file>"
             "<p:device label='D'><p:deviceInfo label='E'/>" + model("DI", "M") + "</p:device>"},
        {"an extra DEVICE_INFO part first",
         "<p:file label='F'><p:fileInfo label='FI'>" + language + "</p:fileInfo></p:file>"
             "<p:device label='D'>" + model(kExtraDeviceInfoLabel, "X") + model("DI", "M") + "</p:device>"},
    };
    for (const auto& c : cases) {
        auto pProfile = Read(Profile(c.sections));
        EXPECT_EQ(pProfile->m_strLanguage, QStringLiteral("en")) << c.name;
        EXPECT_EQ(pProfile->m_strDeviceModel, QStringLiteral("M")) << c.name;
    }
}

TEST(ProfileReader, EveryChildOfTheRootIsASection)
{
    // A comment node beside the sections takes a place in the list, with type 0 and no label. The
    // file section is therefore at position 1; code that counts elements and code that counts
    // sections would disagree here.
    auto pProfile = Read(Profile("<!-- a note --><p:file label='F'/><p:device/>"));
    ASSERT_EQ(pProfile->m_arrSections.size(), 3);
    EXPECT_EQ(pProfile->m_arrSections[0]->m_dwSectionType, 0u);
    EXPECT_EQ(pProfile->m_arrSections[0]->m_strLabel, QString());
    EXPECT_EQ(pProfile->m_arrSections[1]->m_dwSectionType, SECTIONTYPE_FILE);
    EXPECT_EQ(pProfile->m_arrSections[2]->m_dwSectionType, SECTIONTYPE_DEVICE);
    EXPECT_EQ(pProfile->m_arrSections[2]->m_strLabel, QString());

    // A root without children is a valid, empty profile and no failure.
    auto pEmpty = Read(Profile(""));
    EXPECT_TRUE(pEmpty->m_arrSections.isEmpty());
}

// Sections and parts of no known type are named, so that opening the file
// can say what no save keeps: the parts of an unknown section go with it.
// An XML comment beside the sections is no section of any kind: it is
// named as a comment.
TEST(ProfileReader, NamesTheSectionsAndPartsOfNoKnownType)
{
    // The file has a known part after an unknown one, an unknown part without a label, and a known
    // part inside an unknown section. That last one gets no line of its own, since the line for
    // its section covers it.
    auto pProfile = Read(Profile("<!-- a note --><p:file label='F'><p:fooInfo label='X'/><p:fileInfo label='FI'/>"
                                 "<p:bar/></p:file><p:gadget label='G'><p:fileInfo label='in'/></p:gadget>"
                                 "<p:device label='D'><p:deviceInfo label='DI'/></p:device>"));
    // Each by its label and its tag: one without a label is told by its tag.
    EXPECT_EQ(Named(*pProfile), (QList<ST_NAMED>{{"profile, XML comment \"a note\"", UNREAD_COMMENT},
                                                 {"section \"F\", part \"X\", tag \"fooInfo\"", UNREAD_NODE},
                                                 {"section \"F\", tag \"bar\"", UNREAD_NODE},
                                                 {"section \"G\", tag \"gadget\"", UNREAD_NODE}}));
    // The blanks around a comment's text are not part of its name: " a note " is reported as "a
    // note". A comment inside a section is told from one beside it by the section in its place.
    auto pKnown = Read(Profile("<!-- a note --><p:file label='F'><!-- inside --><p:fileInfo label='FI'/></p:file>"));
    EXPECT_EQ(Named(*pKnown), (QList<ST_NAMED>{{"profile, XML comment \"a note\"", UNREAD_COMMENT},
                                               {"section \"F\", XML comment \"inside\"", UNREAD_COMMENT}}));
}

// What the loader of a known part would not read is named with its place
// before any part is loaded: an element it does not know or skips where it
// stands, and text outside the value elements. What it reads, the file's
// layout and the part's own comment and label2 are not named.
TEST(ProfileReader, NamesWhatTheLoaderOfAKnownPartWouldNotRead)
{
    // Puts members into a known part of a known section. The file section in front makes sure that
    // places come from the section's label and not from its position.
    const auto params = [](const QByteArray& members) {
        return Profile("<p:file label='F'><p:fileInfo label='FI'/></p:file><p:block label='B'>"
                       "<p:blockParameter label='Params'>" + members + "</p:blockParameter></p:block>");
    };
    // Wraps items in the one member "P1", for the rows that are about what stands inside a member.
    const auto p1 = [&params](const QByteArray& items) {
        return params("<p:blockParameterMember label='P1'>" + items + "</p:blockParameterMember>");
    };
    // Each place is built from the place of its holder, which keeps the expected texts short and
    // makes all rows agree on how a part and a member are written.
    const QString part = QStringLiteral("section \"B\", part \"Params\"");
    const QString member = part + QStringLiteral(", member \"P1\"");
    // The lists are exact. A row with an empty list is as much a test as the others: it holds what
    // the loader does read, which must never be reported. The rows use the same attributes and
    // elements on both sides of the rule: "index" is read on an ENUM comment but reported on a
    // name, and "conditionNumber" is read on a CONDITION part but reported on a parameter part.
    const struct {
        // Names the row in the failure message; several rows share the same places and would be
        // hard to tell apart by them.
        const char* name;
        QByteArray file;
        // The order counts. Within a label a line feed is named before a carriage return, even
        // where the file has them the other way round. Rows of a CONDITION part have no name and
        // are counted from 1, the variable row included, so a member after it is "row 2". Blanks
        // that are not XML's are given by code point, each once: U+00A0, U+3000, U+00A0 in one run
        // is reported as "U+00A0 U+3000".
        QList<ST_NAMED> expected;
    } cases[] = {
        {"unknown element in a member", p1("<p:futureItem><p:item>future value</p:item></p:futureItem>"),
         {{member + ", tag \"futureItem\"", UNREAD_TAG}}},
        {"unknown member", params("<p:futureMember label='Fut'><p:name><p:item>x</p:item></p:name></p:futureMember>"),
         {{part + ", tag \"futureMember\", label \"Fut\"", UNREAD_TAG}}},
        {"unknown element in an item", p1("<p:comment><p:futureRef>kept?</p:futureRef></p:comment>"),
         {{member + ", column \"comment\", tag \"futureRef\"", UNREAD_TAG}}},
        {"text straight in an item", p1("<p:name>direct text</p:name><p:data>one<p:item>v</p:item>two</p:data>"),
         {{member + ", column \"name\"", UNREAD_TEXT}, {member + ", column \"data\"", UNREAD_TEXT}}},
        {"text in a member and in a part", params("loose<p:blockParameterMember label='P1'>row text"
                                                  "<p:name><p:item>n</p:item></p:name></p:blockParameterMember>"),
         {{part, UNREAD_TEXT}, {member, UNREAD_TEXT}}},
        {"a value outside an item", p1("<p:item>v</p:item>"), {{member + ", tag \"item\"", UNREAD_TAG}}},
        {"an item outside a member", params("<p:name><p:item>x</p:item></p:name>"),
         {{part + ", tag \"name\"", UNREAD_TAG}}},
        {"a condition row, its numbered column, and a label2 no reader reads",
         Profile("<p:block label='B'><p:condition label='C' conditionNumber='1' resultNumber='0'>"
                 "<p:label2><p:item>L</p:item></p:label2><p:conditionVariable><p:conditionXVariable index='1'>"
                 "<p:item>v</p:item><p:odd/></p:conditionXVariable></p:conditionVariable></p:condition></p:block>"),
         {{"section \"B\", part \"C\", tag \"label2\"", UNREAD_TAG},
          {"section \"B\", part \"C\", row 1, column \"conditionXVariable 1\", tag \"odd\"", UNREAD_TAG}}},
        {"what an element named holds goes with it",
         p1("<p:futureItem>text<p:other/><p:name><p:item>n</p:item></p:name></p:futureItem>"),
         {{member + ", tag \"futureItem\"", UNREAD_TAG}}},
        {"what is read",
         Profile("<p:block label='B'>\n  <p:struct label='S'>\n    <p:label2><p:item>L</p:item></p:label2>"
                 "<p:comment><p:item>c</p:item></p:comment>\n"
                 "    <p:structMember label='s'>\n      <p:name>\n        <p:item> n </p:item>\n"
                 "      </p:name>\n      <p:data><p:item>1</p:item><p:item>2</p:item></p:data>\n"
                 "    </p:structMember>\n  </p:struct>\n</p:block>"),
         {}},
        {"a part of no known type goes whole",
         Profile("<p:block label='B'><p:gizmo label='G'><p:odd/>text</p:gizmo></p:block>"),
         {{"section \"B\", part \"G\", tag \"gizmo\"", UNREAD_NODE}}},
        // The reader takes the first comment and label2 of a part or
        // section, and only the first item's text in each.
        {"a second comment and label2 of a part",
         params("<p:comment><p:item>c</p:item></p:comment><p:label2><p:item>L</p:item></p:label2>"
                "<p:comment><p:item>second</p:item></p:comment><p:label2><p:item>M</p:item></p:label2>"),
         {{part + ", tag \"comment\"", UNREAD_TAG}, {part + ", tag \"label2\"", UNREAD_TAG}}},
        {"what the part's comment holds beside its first item's text",
         params("<p:comment>loose<p:item>c<p:b>old</p:b></p:item><p:item>d</p:item></p:comment>"),
         {{part + ", comment", UNREAD_TEXT},
          {part + ", comment, tag \"item\", tag \"b\"", UNREAD_TAG},
          {part + ", comment, tag \"item\"", UNREAD_TAG}}},
        {"a second comment of a section",
         Profile("<p:block label='B'><p:comment><p:item>a</p:item></p:comment><p:blockInfo label='I'/>"
                 "<p:comment><p:item>b</p:item></p:comment></p:block>"),
         {{"section \"B\", tag \"comment\"", UNREAD_TAG}}},
        // Only a section's and a part's label, a CONDITION part's two
        // numbers, a member's label and a numbered item's index are read.
        {"attributes no reader reads",
         Profile("<p:block label='B' future='1'><p:blockParameter label='Params' conditionNumber='2'>"
                 "<p:comment note='n'><p:item>c</p:item></p:comment>"
                 "<p:blockParameterMember label='P1' index='1'><p:name label='n' index='2'>"
                 "<p:item lang='en'>x</p:item></p:name></p:blockParameterMember></p:blockParameter>"
                 "<p:condition label='C' conditionNumber='1' resultNumber='0'><p:conditionVariable/>"
                 "<p:conditionMember label='R'><p:conditionX index='1'><p:item>1</p:item></p:conditionX>"
                 "</p:conditionMember></p:condition></p:block>"),
         {{"section \"B\", attribute \"future\"", UNREAD_ATTRIBUTE},
          {part + ", attribute \"conditionNumber\"", UNREAD_ATTRIBUTE},
          {part + ", comment, attribute \"note\"", UNREAD_ATTRIBUTE},
          {member + ", attribute \"index\"", UNREAD_ATTRIBUTE},
          {member + ", column \"name\", attribute \"label\"", UNREAD_ATTRIBUTE},
          {member + ", column \"name\", attribute \"index\"", UNREAD_ATTRIBUTE},
          {member + ", column \"name\", tag \"item\", attribute \"lang\"", UNREAD_ATTRIBUTE},
          {"section \"B\", part \"C\", row 2, attribute \"label\"", UNREAD_ATTRIBUTE}}},
        {"attributes that are read, and namespace declarations",
         Profile("<p:block label='B' xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'>"
                 "<p:condition label='C' conditionNumber='1' resultNumber='1' xmlns:q='urn:q'>"
                 "<p:conditionVariable><p:conditionXVariable index='1'><p:item>v</p:item></p:conditionXVariable>"
                 "</p:conditionVariable></p:condition><p:enum label='E'><p:enumMember label='e'>"
                 "<p:comment index='2'><p:item>c</p:item></p:comment></p:enumMember></p:enum>"
                 "<p:method label='M'><p:methodMember label='m'>"
                 "<p:conditionX index='3'><p:item>x</p:item></p:conditionX></p:methodMember></p:method></p:block>"),
         {}},
        // Only the root's schema location is written again by a save.
        {"schema locations on a section, a part and a member",
         Profile("<p:block label='B' xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' xsi:schemaLocation='u s'>"
                 "<p:blockParameter label='Params' xsi:noNamespaceSchemaLocation='s'>"
                 "<p:blockParameterMember label='P1' xsi:schemaLocation='u t'/></p:blockParameter></p:block>"),
         {{"section \"B\", attribute \"xsi:schemaLocation\"", UNREAD_ATTRIBUTE},
          {part + ", attribute \"xsi:noNamespaceSchemaLocation\"", UNREAD_ATTRIBUTE},
          {member + ", attribute \"xsi:schemaLocation\"", UNREAD_ATTRIBUTE}}},
        // A space that is not XML's white space is text, as a letter is.
        {"spaces that are not XML's between sections, parts, members, items and values",
         Profile("\u00A0<p:file label='F'><p:fileInfo label='FI'/></p:file><p:block label='B'>\u2003"
                 "<p:blockParameter label='Params'>\u3000<p:blockParameterMember label='P1'>\u2028"
                 "<p:name>\u00A0<p:item>n</p:item>\u3000<p:item>m</p:item></p:name></p:blockParameterMember>"
                 "</p:blockParameter></p:block>"),
         {{"profile, white space U+00A0", UNREAD_TEXT},
          {"section \"B\", white space U+2003", UNREAD_TEXT},
          {part + ", white space U+3000", UNREAD_TEXT},
          {member + ", white space U+2028", UNREAD_TEXT},
          {member + ", column \"name\", white space U+00A0", UNREAD_TEXT},
          {member + ", column \"name\", white space U+3000", UNREAD_TEXT}}},
        {"white space mixed with XML's, and a space beside a letter",
         Profile("<p:block label='B'> \u00A0\n\u3000\u00A0<p:blockParameter label='Params'>"
                 "\u00A0x<p:blockParameterMember label='P1'/></p:blockParameter></p:block>"),
         {{"section \"B\", white space U+00A0 U+3000", UNREAD_TEXT}, {part, UNREAD_TEXT}}},
        {"XML's white space there lays the file out",
         Profile(" \t<p:block label='B'>\r\n<p:blockParameter label='Params'>\n<p:blockParameterMember label='P1'>"
                 " <p:name>\t<p:item>n</p:item> </p:name></p:blockParameterMember></p:blockParameter></p:block>"),
         {}},
        // An attribute's line break stands as a character reference; the
        // label holds none, and each kind is named as what it is.
        {"a line feed and a carriage return in a section's and a part's label",
         Profile("<p:file label='F&#13;&#10;1'/><p:block label='B&#10;1'><p:blockParameter label='Par&#10;ams'/>"
                 "<p:blockInfo label='I&#13;J'/></p:block>"),
         {{"section \"F1\", label", UNREAD_LINE_FEED},
          {"section \"F1\", label", UNREAD_CARRIAGE_RETURN},
          {"section \"B1\", label", UNREAD_LINE_FEED},
          {"section \"B1\", part \"Params\", label", UNREAD_LINE_FEED},
          {"section \"B1\", part \"IJ\", label", UNREAD_CARRIAGE_RETURN}}},
        // A member inside a member is no row: it goes whole, and the outer
        // member's items after it are read.
        {"a member inside a member",
         p1("<p:name><p:item>n</p:item></p:name><p:blockParameterMember label='Inner'>"
            "<p:data><p:item>i</p:item></p:data></p:blockParameterMember>"
            "<p:datatype><p:item>WORD</p:item></p:datatype>"),
         {{member + ", tag \"blockParameterMember\", label \"Inner\"", UNREAD_TAG}}},
        // So is an item inside an item, and the outer item keeps its values.
        {"an item inside an item",
         p1("<p:name><p:item>a</p:item><p:comment><p:item>c</p:item></p:comment><p:item>b</p:item></p:name>"),
         {{member + ", column \"name\", tag \"comment\"", UNREAD_TAG}}},
        {"what the root and a section hold beside their sections and parts",
         Profile("stray<p:file label='F'><p:fileInfo label='FI'/></p:file><p:future/>"
                 "<p:block label='B'>loose<p:blockInfo label='I'/>more</p:block>"),
         {{"profile", UNREAD_TEXT}, {"tag \"future\"", UNREAD_NODE}, {"section \"B\"", UNREAD_TEXT}}},
    };
    for (const auto& c : cases) {
        auto pProfile = Read(c.file);
        // No part is loaded before this call, so the places come from the first pass over each
        // part.
        EXPECT_EQ(Named(*pProfile), c.expected) << c.name;
    }
}

// XML's white space alone in a section or in the root lays the file out:
// it is no part and no section, which a save would drop, and nothing is
// named. Other white space there is text, kept as a place to name.
TEST(ProfileReader, BlankTextIsNoPartAndNoSection)
{
    // A section's part count tells whether the text in it was taken as a part, which the list of
    // places alone would not show.
    const struct {
        const char* what;
        QByteArray file;
        // One count for each section, so the empty list also says that there is no section at all.
        QList<int> parts;  // of each section read
        QList<ST_NAMED> named;
    } cases[] = {
        {"a section of blanks", Profile("<p:block label='B'> \r\n\t </p:block>"), {0}, {}},
        {"a section of blanks and one part", Profile("<p:block label='B'>\n  <p:blockInfo label='I'/>\n</p:block>"),
         {1}, {}},
        {"a root of blanks", Profile("\n  \n"), {}, {}},
        {"a section of a no-break space", Profile("<p:block label='B'>\u00A0</p:block>"), {1},
         {{"section \"B\", white space U+00A0", UNREAD_TEXT}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto pProfile = Read(c.file);
        QList<int> parts;
        for (const CMSF_Profile_SectionInfo* pSection : pProfile->m_arrSections)
            parts << int(pSection->m_arrParts.size());
        // A no-break space is text, so that section has one part that is no element. In the other
        // rows blanks around a part leave the count at what the elements give.
        EXPECT_EQ(parts, c.parts);
        EXPECT_EQ(Named(*pProfile), c.named);
    }
}

// A document type's own declarations are no part of the model, and a save
// writes none: a document type that declares anything is named; the text
// its entities stand for is read where they stand.
TEST(ProfileReader, NamesADocumentTypeWithDeclarationsOfItsOwn)
{
    const QByteArray root = "<p:profile xmlns:p='" + QByteArray(PROFILE_NAMESPACE_MAIN) + "'>";
    // The label is made from an entity, so it shows whether the reader put in the declared text.
    // The entity has to be declared by the row's document type.
    const QByteArray body = "<p:block label='&v;'><p:blockInfo label='I'/></p:block></p:profile>";
    // Only what stands between the brackets matters. A bare document type and an empty pair of
    // brackets report nothing; a comment or an instruction there is reported for itself, and a
    // declaration reports the document type, once for any number of them.
    const struct {
        const char* what;
        QByteArray doctype;
        QList<ST_NAMED> expected;
        const char* label;
    } cases[] = {
        {"an entity", "<!DOCTYPE p:profile [<!ENTITY v 'Vx'>]>", {{"profile, document type \"p:profile\"", UNREAD_DOCUMENT_TYPE}},
         "Vx"},
        {"a default and an element rule",
         "<!DOCTYPE p:profile [<!ELEMENT p:block ANY><!ATTLIST p:block x CDATA 'd'><!ENTITY v 'B'>]>",
         {{"profile, document type \"p:profile\"", UNREAD_DOCUMENT_TYPE}}, "B"},
        // What the subset holds beside declarations is named as what it is.
        {"only a comment", "<!DOCTYPE p:profile [<!-- why -->]>",
         {{"profile, document type \"p:profile\", XML comment \"why\"", UNREAD_COMMENT}}, ""},
        {"only a processing instruction", "<!DOCTYPE p:profile [<?tool run?>]>",
         {{"profile, document type \"p:profile\", processing instruction \"tool\"", UNREAD_INSTRUCTION}}, ""},
        {"an entity and a comment", "<!DOCTYPE p:profile [<!ENTITY v 'Vx'><!-- why -->]>",
         {{"profile, document type \"p:profile\"", UNREAD_DOCUMENT_TYPE},
          {"profile, document type \"p:profile\", XML comment \"why\"", UNREAD_COMMENT}}, "Vx"},
        {"none", "<!DOCTYPE p:profile>", {}, ""},
        {"an empty internal subset", "<!DOCTYPE p:profile []>", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray file = "<?xml version='1.0' encoding='utf-8'?>" + c.doctype + root + body;
        // An empty label marks the rows that declare no entity. The reference is taken out there,
        // because a reference to an undeclared entity would make the file malformed and the row
        // would fail for that reason.
        if (QByteArray(c.label).isEmpty())
            file.replace("&v;", "");
        auto pProfile = Read(file);
        EXPECT_EQ(Named(*pProfile), c.expected);
        EXPECT_EQ(pProfile->m_arrSections.at(0)->m_strLabel, QString::fromLatin1(c.label));
    }
}

// Only the profile's own namespace is read: an element or attribute of
// another one is never taken for the program's own, whatever its local
// name, and is named as not read; so is a second, prefixed label.
TEST(ProfileReader, ReadsOnlyTheProfilesOwnNamespace)
{
    // Binds two foreign prefixes on the section, for all rows that are about a member or its
    // items. The rows about sections and parts write their own files.
    const QByteArray params = "<p:block label='B' xmlns:x='urn:x' xmlns:q='urn:other'><p:blockParameter label='Params'>";
    const QByteArray end = "</p:blockParameter></p:block>";
    const QString part = QStringLiteral("section \"B\", part \"Params\"");
    const QString member = part + QStringLiteral(", member \"P1\"");
    const QString other = QStringLiteral(" of the namespace \"urn:other\"");
    const struct {
        const char* name;
        QByteArray file;
        QList<ST_NAMED> expected;
        // Null means that the row must give no member at all, which is different from a member
        // with an empty label.
        const char* label;  // of the one member read, or null for none
        QList<quint32> items;  // its item types
        const char* data;  // its DATA value
    } cases[] = {
        {"a label of another namespace",
         params + "<p:blockParameterMember label='P1' x:label='Hijack'><p:data><p:item>1.0</p:item></p:data>"
                  "</p:blockParameterMember>" + end,
         {{member + ", attribute \"x:label\"", UNREAD_ATTRIBUTE}}, "P1", {ITEMTYPE_DATA}, "1.0"},
        {"a second label, prefixed",
         params + "<p:blockParameterMember label='P1' p:label='Other'><p:data><p:item>1.0</p:item></p:data>"
                  "</p:blockParameterMember>" + end,
         {{member + ", attribute \"p:label\"", UNREAD_ATTRIBUTE}}, "P1", {ITEMTYPE_DATA}, "1.0"},
        {"a member and an item of another namespace",
         params + "<x:blockParameterMember label='X1'><p:data><p:item>2</p:item></p:data></x:blockParameterMember>"
                  "<p:blockParameterMember label='P1'><x:remark><p:item>r</p:item></x:remark><p:data><p:item>1.0"
                  "</p:item></p:data></p:blockParameterMember>" + end,
         {{part + ", tag \"x:blockParameterMember\" of the namespace \"urn:x\", label \"X1\"", UNREAD_TAG},
          {member + ", tag \"x:remark\" of the namespace \"urn:x\"", UNREAD_TAG}},
         "P1", {ITEMTYPE_DATA}, "1.0"},
        {"a value element of another namespace",
         params + "<p:blockParameterMember label='P1'><p:data><q:item>9.9</q:item><p:item>1.0</p:item></p:data>"
                  "</p:blockParameterMember>" + end,
         {{member + ", column \"data\", tag \"q:item\"" + other, UNREAD_TAG}}, "P1", {ITEMTYPE_DATA}, "1.0"},
        {"an item of another namespace before the member's own",
         params + "<p:blockParameterMember label='P1'><q:data>9.9</q:data><p:data><p:item>1.0</p:item></p:data>"
                  "</p:blockParameterMember>" + end,
         {{member + ", tag \"q:data\"" + other, UNREAD_TAG}}, "P1", {ITEMTYPE_DATA}, "1.0"},
        {"the same, in a default namespace",
         params + "<p:blockParameterMember label='P1'><data xmlns='urn:other'><item>9.9</item></data>"
                  "<p:data><p:item>1.0</p:item></p:data></p:blockParameterMember>" + end,
         {{member + ", tag \"data\"" + other, UNREAD_TAG}}, "P1", {ITEMTYPE_DATA}, "1.0"},
        {"a section and a part of another namespace",
         "<q:block xmlns:q='urn:other' label='Q'><q:blockParameter label='QP'/></q:block>"
         "<p:block label='B'><q:blockParameter xmlns:q='urn:other' label='QP'/></p:block>",
         {{"section \"Q\", tag \"q:block\"" + other, UNREAD_NODE},
          {"section \"B\", part \"QP\", tag \"q:blockParameter\"" + other, UNREAD_NODE}},
         nullptr, {}, ""},
        {"a comment of another namespace among the parts",
         "<p:block label='B' xmlns:q='urn:other'><q:comment><p:item>c</p:item></q:comment></p:block>",
         {{"section \"B\", tag \"q:comment\"" + other, UNREAD_NODE}}, nullptr, {}, ""},
    };
    for (const auto& c : cases) {
        auto pProfile = Read(Profile(c.file));
        EXPECT_EQ(Named(*pProfile), c.expected) << c.name;
        CMSF_Profile_ElemInfo* pRead = nullptr;
        for (CMSF_Profile_SectionInfo* pSection : pProfile->m_arrSections) {
            // A foreign comment element among the parts must not be taken for the section's own
            // comment. No row gives a known section a comment, so any text here is wrong.
            EXPECT_TRUE(pSection->m_dwSectionType == 0 || pSection->m_strComment.isEmpty()) << c.name;
            for (CMSF_Profile_PartInfo* pPart : pSection->m_arrParts) {
                // What is of no known type has been checked as a place already. Only known parts
                // are asked for members, and a row has at most one of them, so pRead cannot be
                // overwritten.
                if (pSection->m_dwSectionType == 0 || pPart->m_dwPartType == 0)
                    continue;
                // Also loads the part, which the next line depends on.
                EXPECT_EQ(pPart->GetElemCount(), c.label ? 1 : 0) << c.name;
                pRead = pPart->m_arrElems.value(0);
            }
        }
        if (!c.label) {
            EXPECT_EQ(pRead, nullptr) << c.name;
            continue;
        }
        // A missing member is reported by hand and the loop goes on, so one bad row does not hide
        // the rows after it.
        if (!pRead) {
            ADD_FAILURE() << "no member read: " << c.name;
            continue;
        }
        EXPECT_EQ(pRead->m_strLabel, QString::fromLatin1(c.label)) << c.name;
        QList<quint32> types;
        for (const CMSF_Profile_ItemInfo* pItem : pRead->m_arrItems)
            types.append(pItem->m_dwItemType);
        EXPECT_EQ(types, c.items) << c.name;
        const CMSF_Profile_ItemInfo* pData = pRead->FindItem(ITEMTYPE_DATA);
        // A missing DATA item counts as 0 values and fails here without a null being used. A
        // foreign value taken as well would give 2.
        EXPECT_EQ(pData ? pData->GetDataCount() : 0, 1) << c.name;
        EXPECT_EQ(pData ? pData->GetValueText() : QString(), QString::fromLatin1(c.data)) << c.name;
    }
}

// Every unread thing beneath a long label is named with it: the label is
// cut short in each place, so naming costs what the file holds, not the
// label's length as often as there are things to name.
TEST(ProfileReader, APlaceCutsALongLabelShort)
{
    const QByteArray longLabel(100000, 'L');
    // The elements have no prefix and so no namespace, which makes each of them one unread thing
    // in the same member.
    QByteArray unread;
    for (int i = 0; i < 500; ++i)
        unread += "<x" + QByteArray::number(i) + "/>";
    // The long label stands on all three levels. Written in full, 500 places with three labels of
    // 100000 characters would need 150 million characters; cut to 200 they need about 300000.
    auto pProfile = Read(Profile("<p:block label='" + longLabel + "'><p:blockParameter label='" + longLabel
                                 + "'><p:blockParameterMember label='" + longLabel + "'>" + unread
                                 + "<p:data><p:item>1</p:item></p:data></p:blockParameterMember>"
                                   "</p:blockParameter></p:block>"));
    const QList<ST_NAMED> named = Named(*pProfile);
    ASSERT_EQ(named.size(), 500);
    // The first 200 characters, then an ellipsis inside the quotes to show that something is
    // missing.
    const QString cut = QLatin1Char('"') + QString(200, QLatin1Char('L')) + QStringLiteral("\u2026\"");
    EXPECT_EQ(named.first().strPlace,
              QStringLiteral("section ") + cut + QStringLiteral(", part ") + cut + QStringLiteral(", member ") + cut
                  + QStringLiteral(", tag \"x0\""));
    // The member itself keeps its whole label.
    EXPECT_EQ(pProfile->m_arrSections.value(0)->m_arrParts.value(0)->m_arrElems.value(0)->m_strLabel.size(), 100000);
}

// A value holds text: an element inside it, a value element or any other,
// is skipped whole and named, and the value keeps its own text around it.
// Each line names what a save leaves out, and only that.
TEST(ContentLoader, AValueKeepsItsOwnTextAndNothingElse)
{
    const auto member = [](const QByteArray& items) {
        return Profile("<p:block label='B'><p:blockParameter label='Params'><p:blockParameterMember label='P1'>"
                       + items + "</p:blockParameterMember></p:blockParameter></p:block>");
    };
    const QString place = QStringLiteral("section \"B\", part \"Params\", member \"P1\"");
    // The first three rows put an element in the middle of a value. "Ma" and "er" are joined to
    // "Maer" with nothing between them, and the inner "k" does not appear, though in the first row
    // it stands in a proper value element.
    const struct {
        const char* name;
        QByteArray file;
        QList<ST_NAMED> expected;
        QList<quint32> items;   // of the member
        QStringList values;     // of its first item
    } cases[] = {
        {"a value inside a value",
         member("<p:data><p:item>Ma<p:item>k</p:item>er</p:item></p:data>"),
         {{place + ", column \"data\", tag \"item\"", UNREAD_TAG}}, {ITEMTYPE_DATA}, {"Maer"}},
        {"an unknown element inside a value",
         member("<p:data><p:item>Ma<foo>k</foo>er</p:item></p:data>"),
         {{place + ", column \"data\", tag \"foo\"", UNREAD_TAG}}, {ITEMTYPE_DATA}, {"Maer"}},
        {"an element of the profile inside a value",
         member("<p:data><p:item>1.0<p:note>x</p:note></p:item></p:data>"),
         {{place + ", column \"data\", tag \"note\"", UNREAD_TAG}}, {ITEMTYPE_DATA}, {"1.0"}},
        {"an unknown element around an item",
         member("<p:data><p:item>1</p:item></p:data><wrap><p:remark><p:item>r</p:item></p:remark></wrap>"),
         {{place + ", tag \"wrap\"", UNREAD_TAG}}, {ITEMTYPE_DATA}, {"1"}},
        {"processing instructions in a member and in a value",
         member("<?keep this?><p:data><p:item>1<?x y?>0</p:item></p:data>"),
         {{place + ", processing instruction \"keep\"", UNREAD_INSTRUCTION},
          {place + ", column \"data\", processing instruction \"x\"", UNREAD_INSTRUCTION}},
         {ITEMTYPE_DATA}, {"10"}},
    };
    for (const auto& c : cases) {
        auto pProfile = Read(c.file);
        EXPECT_EQ(Named(*pProfile), c.expected) << c.name;
        CMSF_Profile_PartInfo* pPart = PartAt(*pProfile, 0, 0);
        EXPECT_EQ(pPart->GetElemCount(), 1) << c.name;
        const CMSF_Profile_ElemInfo* pElem = pPart->m_arrElems.value(0);
        if (!pElem || pElem->m_arrItems.isEmpty()) {
            ADD_FAILURE() << "no item read: " << c.name;
            continue;
        }
        QList<quint32> types;
        for (const CMSF_Profile_ItemInfo* pItem : pElem->m_arrItems)
            types.append(pItem->m_dwItemType);
        // The item in the unknown wrapper must not get into the member: DATA is the only type
        // wanted in every row.
        EXPECT_EQ(types, c.items) << c.name;
        QStringList values;
        // All values of the first item are collected, so an inner value element that had become a
        // second value would make the list longer.
        for (int i = 0; i < pElem->m_arrItems.value(0)->GetDataCount(); ++i)
            values.append(pElem->m_arrItems[0]->GetDataAt(i).strText);
        EXPECT_EQ(values, c.values) << c.name;
    }

    // The text of a part's comment and label2 is their item's own, too.
    auto pPart = Read(Profile("<?style sheet?><p:block label='B'><p:struct label='S'>"
                              "<p:label2><p:item>L<p:b>x</p:b>2</p:item></p:label2>"
                              "<p:comment><p:item>c<p:b>old</p:b></p:item></p:comment></p:struct></p:block>"));
    // The block is at position 1, because the instruction before it is a child of the root and
    // takes position 0.
    EXPECT_EQ(PartAt(*pPart, 1, 0)->m_strLabel2, QStringLiteral("L2"));
    EXPECT_EQ(PartAt(*pPart, 1, 0)->m_strComment, QStringLiteral("c"));
    // The part's comment is reported before its label2, although the file has them the other way
    // round.
    EXPECT_EQ(Named(*pPart), (QList<ST_NAMED>{{"profile, processing instruction \"style\"", UNREAD_INSTRUCTION},
                                             {"section \"B\", part \"S\", comment, tag \"item\", tag \"b\"", UNREAD_TAG},
                                             {"section \"B\", part \"S\", label2, tag \"item\", tag \"b\"", UNREAD_TAG}}));
    // And one beside the root, which a save does not write either.
    auto pRoot = Read("<?xml version='1.0'?><?beside root?><p:profile xmlns:p='urn:p'><p:block label='B'/></p:profile>");
    // The root binds a namespace of its own, and the block is in it. It is therefore read as a
    // known section, and the instruction is the only thing to report.
    EXPECT_EQ(Named(*pRoot), (QList<ST_NAMED>{{"profile, processing instruction \"beside\"", UNREAD_INSTRUCTION}}));
}

// An XML comment is content no save writes: wherever it stands it is named
// by its place and its text, and what stands around it reads as without it.
TEST(ContentLoader, AnXmlCommentIsNamedWhereItStands)
{
    const auto member = [](const QByteArray& items) {
        return Profile("<p:block label='B'><p:blockParameter label='Params'><p:blockParameterMember label='P1'>"
                       + items + "</p:blockParameterMember></p:blockParameter></p:block>");
    };
    const QString part = QStringLiteral("section \"B\", part \"Params\"");
    const QString place = part + QStringLiteral(", member \"P1\"");
    // Two rows are read again after the loop by their position, 2 for "between parts" and 4 for
    // "in a member, an item and a value". A row added before them shifts those positions.
    const struct {
        const char* name;
        QByteArray file;
        // Line breaks and runs of blanks in a comment become one blank in its place, so "two" and
        // "lines" on separate lines are reported as "two lines".
        QStringList expected;  // the places, each an XML comment
    } cases[] = {
        {"beside the root",
         "<?xml version='1.0'?><!--head--><p:profile xmlns:p='urn:p'><p:block label='B'/></p:profile><!--tail-->",
         {"profile, XML comment \"head\"", "profile, XML comment \"tail\""}},
        {"between sections", Profile("<p:file label='F'/><!-- between --><p:block label='B'/>"),
         {"profile, XML comment \"between\""}},
        {"between parts", Profile("<p:block label='B'><p:struct label='S'/><!--p--><p:enum label='E'/></p:block>"),
         {"section \"B\", XML comment \"p\""}},
        {"between members",
         Profile("<p:block label='B'><p:blockParameter label='Params'><!--m1--><p:blockParameterMember label='P1'/>"
                 "<!--m2--></p:blockParameter></p:block>"),
         {part + ", XML comment \"m1\"", part + ", XML comment \"m2\""}},
        {"in a member, an item and a value",
         member("<!--in member--><p:name><!--in item--><p:item>Ma<!--in value-->ker</p:item></p:name>"),
         {place + ", XML comment \"in member\"", place + ", column \"name\", XML comment \"in item\"",
          place + ", column \"name\", XML comment \"in value\""}},
        {"over lines", member("<!-- two\n    lines -->"), {place + ", XML comment \"two lines\""}},
        {"in a section's and a part's comment",
         Profile("<p:block label='B'><p:comment><!--a--><p:item>x<!--b--></p:item></p:comment>"
                 "<p:struct label='S'><p:label2><p:item>L<!--c-->2</p:item></p:label2></p:struct></p:block>"),
         {"section \"B\", comment, XML comment \"a\"", "section \"B\", comment, tag \"item\", XML comment \"b\"",
          "section \"B\", part \"S\", label2, tag \"item\", XML comment \"c\""}},
        // Named with the element that holds it.
        {"in an element skipped whole", member("<p:bogus><!--gone--></p:bogus>"), {}},
    };
    for (const auto& c : cases) {
        auto pProfile = Read(c.file);
        // Only comments are collected, because some rows report other things too: the row with the
        // skipped element must have a place for the element but none for the comment in it.
        QStringList comments;
        for (const ST_NAMED& named : Named(*pProfile)) {
            if (named.nKind == UNREAD_COMMENT)
                comments.append(named.strPlace);
        }
        EXPECT_EQ(comments, c.expected) << c.name;
    }

    // The text around a comment is read as one, and each line leads to
    // where its comment stands.
    auto pProfile = Read(cases[4].file);
    const CMSF_Profile_ItemInfo* pName = OnlyItem(*pProfile);
    ASSERT_NE(pName, nullptr);
    // The comment splits the text into two nodes in the XML tree; the value has to be joined from
    // both.
    EXPECT_EQ(pName->GetDataAt(0).strText, QStringLiteral("Maker"));
    const QList<ST_UNREAD_PLACE> places = DescribeUnreadContent(*pProfile);
    ASSERT_EQ(places.size(), 3);
    // After the text and kind come the labels of the section and part, the row counted from 0 and
    // the column. A comment straight in a member has no column of its own and leads to
    // ITEMTYPE_LABEL.
    EXPECT_EQ(places[0], (ST_UNREAD_PLACE{place + ", XML comment \"in member\"", UNREAD_COMMENT, "B", "Params", 0,
                                          int(ITEMTYPE_LABEL)}));
    // A comment inside a value leads to the column of the item that holds it.
    EXPECT_EQ(places[2], (ST_UNREAD_PLACE{place + ", column \"name\", XML comment \"in value\"", UNREAD_COMMENT, "B",
                                          "Params", 0, int(ITEMTYPE_NAME)}));
    auto pSections = Read(cases[2].file);
    // A place directly in a section has no part and no row: an empty label, row -1 and column 0.
    EXPECT_EQ(DescribeUnreadContent(*pSections).value(0),
              (ST_UNREAD_PLACE{"section \"B\", XML comment \"p\"", UNREAD_COMMENT, "B", QString(), -1, 0}));
}

// A member element inside a member would end the outer member where it
// ends and leave the outer member's later items in no member: it is no row
// of the part (opening the file names it), and the outer member keeps all
// its own items.
TEST(ContentLoader, AMemberInsideAMemberIsSkippedWithWhatItHolds)
{
    auto pProfile = Read(Profile("<p:block label='B'><p:blockParameter label='Params'>"
                                 "<p:blockParameterMember label='P1'><p:name><p:item>n</p:item></p:name>"
                                 "<p:blockParameterMember label='Inner'><p:data><p:item>i</p:item></p:data>"
                                 "</p:blockParameterMember><p:datatype><p:item>WORD</p:item></p:datatype>"
                                 "</p:blockParameterMember><p:blockParameterMember label='P2'/>"
                                 "</p:blockParameter></p:block>"));
    CMSF_Profile_PartInfo* pPart = pProfile->m_arrSections[0]->m_arrParts[0];
    // Two and not three: "Inner" is no row, and the member after the outer one is still found.
    ASSERT_EQ(pPart->GetElemCount(), 2);
    CMSF_Profile_ElemInfo* pOuter = pPart->m_arrElems[0];
    EXPECT_EQ(pOuter->m_strLabel, QStringLiteral("P1"));
    // DATATYPE is written after the inner member, so its presence shows that the outer member was
    // still open there. The inner DATA would make a third item.
    ASSERT_EQ(pOuter->m_arrItems.size(), 2);
    EXPECT_EQ(pOuter->m_arrItems[0]->m_dwItemType, ITEMTYPE_NAME);
    EXPECT_EQ(pOuter->m_arrItems[1]->m_dwItemType, ITEMTYPE_DATATYPE);
    EXPECT_EQ(pOuter->m_arrItems[1]->GetValueText(), QStringLiteral("WORD"));
    EXPECT_EQ(pPart->m_arrElems[1]->m_strLabel, QStringLiteral("P2"));
}

// An item element inside an item is no item of the member: the outer item
// keeps every value of its own, and nothing else joins the member.
TEST(ContentLoader, AnItemInsideAnItemIsSkippedWithWhatItHolds)
{
    auto pProfile = Read(Profile("<p:block label='B'><p:blockParameter label='Params'>"
                                 "<p:blockParameterMember label='P1'><p:name><p:item>a</p:item>"
                                 "<p:comment><p:item>c</p:item></p:comment><p:item>b</p:item></p:name>"
                                 "</p:blockParameterMember></p:blockParameter></p:block>"));
    CMSF_Profile_PartInfo* pPart = pProfile->m_arrSections[0]->m_arrParts[0];
    ASSERT_EQ(pPart->GetElemCount(), 1);
    const CMSF_Profile_ElemInfo* pElem = pPart->m_arrElems[0];
    ASSERT_EQ(pElem->m_arrItems.size(), 1);
    EXPECT_EQ(pElem->m_arrItems[0]->m_dwItemType, ITEMTYPE_NAME);
    // "a" and "b", from before and after the inner item. Its "c" is neither a third value nor, as
    // the single item above shows, a COMMENT of the member.
    EXPECT_EQ(pElem->m_arrItems[0]->GetDataCount(), 2);
}

// The loader notes what it does not read in the pass that builds the part,
// so naming loads every part of a known type once: what is read then is
// what a profile never asked reads, and asking again gives the same. In the
// fixture the loader skips one element and a part and a section are of no
// known type.
TEST(ProfileReader, NamingWhatIsNotReadChangesNothingThatIsRead)
{
    CMSF_Profile_ProfileData asked(Fixture("project.kvdproj"), 0);
    // This loads the parts of known type; the checks after it rely on nothing else having loaded
    // them.
    const QList<ST_UNREAD_PLACE> named = DescribeUnreadContent(asked);
    ASSERT_EQ(named.size(), 3);
    // Row 1 is the second member, since rows are counted from 0 here. An unknown element directly
    // in a member leads to its label column.
    EXPECT_EQ(named[0], (ST_UNREAD_PLACE{"section \"Block1\", part \"Params\", member \"P<2> & \"quoted\"\", "
                                         "tag \"unknownItem\"",
                                         UNREAD_TAG, "Block1", "Params", 1, ITEMTYPE_LABEL}));
    // An unknown part is no place one could go to, so only its section is given and the part's
    // label stays empty, although the text names it.
    EXPECT_EQ(named[1], (ST_UNREAD_PLACE{"section \"Block1\", part \"Unknown part\", tag \"mystery\"", UNREAD_NODE,
                                         "Block1", "", -1, 0}));
    // For an unknown section not even the section's label is given. Its part is of a known type
    // but has no place of its own.
    EXPECT_EQ(named[2], (ST_UNREAD_PLACE{"section \"Oddsection\", tag \"extra\"", UNREAD_NODE, "", "", -1, 0}));
    // Must run before ExpectSameModel at the end, which asks every part for its count and so loads
    // the rest. A known part in an unknown section also has to be unloaded still: both tests must
    // hold for a 1.
    for (CMSF_Profile_SectionInfo* pSection : asked.m_arrSections) {
        for (CMSF_Profile_PartInfo* pPart : pSection->m_arrParts) {
            EXPECT_EQ(pPart->m_dwLoaded, IsInProjectFile(*pSection) && IsInProjectFile(*pPart) ? 1u : 0u)
                << pPart->m_strLabel.toStdString();
        }
    }
    // The parts are loaded by now and their nodes are gone, so the second answer has to come from
    // what was noted during loading.
    EXPECT_EQ(DescribeUnreadContent(asked), named);
    CMSF_Profile_ProfileData fresh(Fixture("project.kvdproj"), 0);
    // The fresh profile is loaded in the usual way, part by part, so an item lost or added by the
    // naming pass would show.
    ExpectSameModel(asked, fresh);
}

TEST(ProfileReader, Failures)
{
    // A file that is not there and a file that is no XML have to be told apart by their codes.
    EXPECT_EQ(CodeOfReading(Fixture("no-such-file.kvdproj")), CMSF_Profile_FileNotFoundException::Code);
    EXPECT_EQ(CodeOfReading(Fixture("malformed.kvdproj")), CMSF_Profile_CreateRootException::Code);
    // From an empty file to one with two roots: each text breaks a different rule of well-formed
    // XML with namespaces, and all give the same code. Being some other program's XML is no
    // failure, as the family 0 files in the tests above show.
    const QByteArray broken[] = {
        "",
        "not xml at all",
        "<p:profile xmlns:p='urn:x'><p:file></p:profile>",
        "<p:profile><p:file/></p:profile>",  // undeclared prefix
        "<a/><b/>",
    };
    for (const auto& text : broken) {
        CTempFile file(text);
        EXPECT_EQ(CodeOfReading(file.Path()), CMSF_Profile_CreateRootException::Code) << text.constData();
    }
}

TEST(ProfileReader, TruncatedFilesFailCleanly)
{
    QFile source(Fixture("project-indented.kvdproj"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray whole = source.readAll();
    int failures = 0;
    // Cuts the file at 0, 97, 194 bytes and so on. The whole length is never reached, so each cut
    // leaves the file incomplete, at places that fall in tags, values and between elements.
    for (qsizetype length = 0; length < whole.size(); length += 97) {
        CTempFile file(whole.left(length));
        const quint32 code = CodeOfReading(file.Path());
        // Any other profile exception is wrong too, and a cut that reads without an error would
        // give 0.
        EXPECT_EQ(code, CMSF_Profile_CreateRootException::Code) << "cut at " << length;
        failures += code != 0;
    }
    // More than 40 failures need at least 41 cuts, so the fixture has to be longer than 40 × 97 =
    // 3880 bytes. This keeps the loop from passing on a file too short to test much.
    EXPECT_GT(failures, 40);
    // The same bytes uncut must read without an error; otherwise the failures above could come
    // from the way the file is written and not from the cuts.
    CTempFile complete(whole);
    EXPECT_EQ(CodeOfReading(complete.Path()), 0u);
}
