// What the profile file's content hands out is its own: nothing reached
// from it (its profile, the information parts it was made from, the part a
// content part was made from, a member the file leaves out, the whole copy
// for a plug-in that takes no content), nor any node's parents, is a node
// of the project it was made from. Every plug-in is handed the content; a
// node of the project among what it reaches would let a plug-in change
// the project.

#include "model/KeptContent.h"
#include "model/LabelIndex.h"
#include "model/ProfileModel.h"

#include <gtest/gtest.h>

#include <QSet>

#include <memory>
#include <vector>

using namespace ProfileInnerConst;

namespace {

CMSF_Profile_SectionInfo* ProjectSection(CMSF_Profile_ProfileData& profile, const QString& label, quint32 sectionType)
{
    auto* pSection = new CMSF_Profile_SectionInfo;
    pSection->m_strLabel = label;
    pSection->m_dwSectionType = sectionType;
    profile.AddSection(pSection);
    return pSection;
}

CMSF_Profile_PartInfo* NewProjectPart(CMSF_Profile_SectionInfo* pSection, const QString& label, quint32 partType)
{
    auto* pPart = new CMSF_Profile_PartInfo;
    pPart->m_strLabel = label;
    pPart->m_dwPartType = partType;
    pPart->m_dwLoaded = 1;
    pSection->AddPart(pPart);
    return pPart;
}

void ProjectMember(CMSF_Profile_PartInfo* pPart, const QString& label, const QString& data)
{
    auto* pElem = new CMSF_Profile_ElemInfo;
    pElem->m_strLabel = label;
    pPart->AddElem(pElem);
    auto* pItem = new CMSF_Profile_ItemInfo(ITEMTYPE_DATA);
    if (!data.isEmpty())
        pItem->AddData(DATAKIND_ITEM, data);
    pElem->AddItem(pItem);
}

// Every node of the profile and the parents each names.
void Collect(const CMSF_Profile_ProfileData& profile, QSet<const void*>& nodes)
{
    nodes.insert(&profile);
    for (const CMSF_Profile_SectionInfo* pSection : profile.m_arrSections) {
        nodes << pSection << pSection->m_pParentProfile;
        for (const CMSF_Profile_PartInfo* pPart : pSection->m_arrParts) {
            nodes << pPart << pPart->m_pParentSection;
            for (const CMSF_Profile_ElemInfo* pElem : pPart->m_arrElems) {
                nodes << pElem << pElem->m_pParentPart;
                for (const CMSF_Profile_ItemInfo* pItem : pElem->m_arrItems)
                    nodes << pItem << pItem->m_pParentElem;
            }
        }
    }
}

void CollectPart(const CMSF_Profile_PartInfo* pPart, QSet<const void*>& nodes)
{
    nodes << pPart << pPart->m_pParentSection;
    if (pPart->m_pParentSection)
        nodes << pPart->m_pParentSection->m_pParentProfile;
    for (const CMSF_Profile_ElemInfo* pElem : pPart->m_arrElems) {
        nodes << pElem << pElem->m_pParentPart;
        for (const CMSF_Profile_ItemInfo* pItem : pElem->m_arrItems)
            nodes << pItem << pItem->m_pParentElem;
    }
}

// The project a content is made from in the tests below: the information
// parts of a FILE and a BLOCK section, each with a member the profile file
// leaves out, and a parameter part beside them.
void BuildProject(CMSF_Profile_ProfileData& project)
{
    CMSF_Profile_PartInfo* pFileInfo =
        NewProjectPart(ProjectSection(project, QStringLiteral("File"), SECTIONTYPE_FILE), QStringLiteral("FileInfo"),
                       PARTTYPE_FILE_INFO);
    ProjectMember(pFileInfo, QStringLiteral("FileVersion"), QStringLiteral("1.00"));
    ProjectMember(pFileInfo, QStringLiteral("Empty"), QString());
    CMSF_Profile_SectionInfo* pBlock = ProjectSection(project, QStringLiteral("Block"), SECTIONTYPE_BLOCK);
    CMSF_Profile_PartInfo* pBlockInfo = NewProjectPart(pBlock, QStringLiteral("BlockInfo"), PARTTYPE_BLOCK_INFO);
    ProjectMember(pBlockInfo, QStringLiteral("BlockName"), QStringLiteral("B"));
    ProjectMember(pBlockInfo, QStringLiteral("Note"), QString());
    CMSF_Profile_PartInfo* pParams = NewProjectPart(pBlock, QStringLiteral("Params"), PARTTYPE_BLOCK_PARAMETER);
    ProjectMember(pParams, QStringLiteral("P1"), QStringLiteral("1"));
}

// The profile a road makes of the project for its files: sections of its
// own, its own copies of the information parts, and every other part of
// the project listed as it stands.
std::unique_ptr<CPartsListingProfile> ListParts(const CMSF_Profile_ProfileData& project,
                                                std::vector<std::unique_ptr<CMSF_Profile_PartInfo>>& own)
{
    auto pListing = std::make_unique<CPartsListingProfile>();
    CopyProfileHeader(project, *pListing);
    for (const CMSF_Profile_SectionInfo* pSource : project.m_arrSections) {
        auto* pSection = new CMSF_Profile_SectionInfo;
        pSection->m_strLabel = pSource->m_strLabel;
        pSection->m_dwSectionType = pSource->m_dwSectionType;
        pSection->m_pParentProfile = pListing.get();
        pListing->m_arrSections.append(pSection);
        for (CMSF_Profile_PartInfo* pPart : ChangeableNodesOf(pSource->m_arrParts)) {
            if (IsInfoPartType(pPart->m_dwPartType)) {
                own.push_back(std::make_unique<CMSF_Profile_PartInfo>(*pPart));
                own.back()->m_pParentSection = pSection;
                pSection->m_arrParts.append(own.back().get());
            } else {
                pSection->m_arrParts.append(pPart);
            }
        }
    }
    return pListing;
}

// Every node a holder of the content reaches: its profile, MadeFrom(), the
// whole copy for a plug-in that takes no content, the part each content
// part was made from and the members the file leaves out, with the parents
// each names. Counts the information parts and left-out members met.
QSet<const void*> ReachedFrom(const CProfileFileContent& content, int& nMadeFrom, int& nLeftOut)
{
    QSet<const void*> reached;
    Collect(content.Profile(), reached);
    Collect(content.MadeFrom(), reached);
    const std::unique_ptr<CMSF_Profile_ProfileData> pOwn = content.CopyMadeFrom();
    Collect(*pOwn, reached);
    nMadeFrom = 0;
    nLeftOut = 0;
    for (const CMSF_Profile_SectionInfo* pSection : content.Profile().m_arrSections) {
        for (const CMSF_Profile_PartInfo* pPart : pSection->m_arrParts) {
            const CMSF_Profile_PartInfo* pOrigin = content.ProjectPart(pPart);
            if (!pOrigin)
                continue;
            ++nMadeFrom;
            CollectPart(pOrigin, reached);
            for (const CMSF_Profile_ElemInfo* pElem : pOrigin->m_arrElems) {
                if (const CMSF_Profile_ElemInfo* pLeftOut = content.LeftOutMember(pPart, pElem->m_strLabel)) {
                    ++nLeftOut;
                    reached << pLeftOut << pLeftOut->m_pParentPart;
                    for (const CMSF_Profile_ItemInfo* pItem : pLeftOut->m_arrItems)
                        reached << pItem;
                }
            }
        }
    }
    return reached;
}

}  // namespace

// Made from the project itself (an editor's trial of its own parts) and
// from a road's profile (every check and export of the window, the batch
// and the probe): the road's own parts count as the project's, since the
// road stamps them while the content lives.
TEST(KeptContent, NothingTheContentHandsOutIsTheProjects)
{
    for (const bool bRoad : {false, true}) {
        SCOPED_TRACE(bRoad ? "made from a road's profile" : "made from the project");
        CMSF_Profile_ProfileData project;
        BuildProject(project);
        std::vector<std::unique_ptr<CMSF_Profile_PartInfo>> own;
        const std::unique_ptr<CPartsListingProfile> pListing = bRoad ? ListParts(project, own) : nullptr;
        const CMSF_Profile_ProfileData& madeFrom = bRoad ? *pListing : project;

        QSet<const void*> projectNodes;
        Collect(project, projectNodes);
        Collect(madeFrom, projectNodes);
        projectNodes.remove(nullptr);

        const CProfileFileContent content(madeFrom);
        int nMadeFrom = 0;
        int nLeftOut = 0;
        const QSet<const void*> reached = ReachedFrom(content, nMadeFrom, nLeftOut);
        // Both information parts and both members the file leaves out were met.
        EXPECT_EQ(nMadeFrom, 2);
        EXPECT_EQ(nLeftOut, 2);
        for (const void* pNode : reached)
            EXPECT_FALSE(projectNodes.contains(pNode)) << "the content reaches a node of the project";
    }
}

// Whoever is handed the content reads it const: its maker has written all
// that is written. Every item with values holds its value kind (the
// device-model rules read the kind an item holds), an item whose values the
// file names anew (a list with a gap the user left) among them, and every
// member MadeFrom() holds that the file leaves out holds its row in its part.
TEST(KeptContent, TheMakerWritesWhatTheChecksRead)
{
    CMSF_Profile_ProfileData project;
    BuildProject(project);
    CMSF_Profile_PartInfo* pParams = project.m_arrSections[1]->FindPart(QStringLiteral("Params"));
    ASSERT_NE(pParams, nullptr);
    auto* pList = new CMSF_Profile_ItemInfo(ITEMTYPE_DEFAULT);
    pList->SetValues({{DATAKIND_ITEM, QStringLiteral("1")}, {DATAKIND_ITEM, QString()}, {DATAKIND_ITEM, QStringLiteral("2")}});
    pParams->m_arrElems.first()->AddItem(pList);

    const CProfileFileContent content(project);
    int nItems = 0;
    bool bList = false;
    for (const CMSF_Profile_SectionInfo* pSection : content.Profile().Sections()) {
        for (const CMSF_Profile_PartInfo* pPart : pSection->Parts()) {
            for (const CMSF_Profile_ElemInfo* pElem : pPart->Elems()) {
                for (const CMSF_Profile_ItemInfo* pItem : pElem->Items()) {
                    ++nItems;
                    bList = bList || pItem->m_dwItemType == ITEMTYPE_DEFAULT;
                    EXPECT_NE(pItem->m_dwValueKind, quint32(VALUEKIND_NONE))
                        << pElem->m_strLabel.toStdString() << " item " << pItem->m_dwItemType;
                }
            }
        }
    }
    EXPECT_EQ(nItems, 3);
    EXPECT_TRUE(bList);

    int nLeftOut = 0;
    for (const CMSF_Profile_SectionInfo* pSection : content.MadeFrom().Sections()) {
        for (const CMSF_Profile_PartInfo* pPart : pSection->Parts()) {
            const CConstNodeList<CMSF_Profile_ElemInfo> elems = pPart->Elems();
            for (std::size_t row = 0; row < elems.size(); ++row) {
                if (!IsLeftOutInfoMember(*elems[row]))
                    continue;
                ++nLeftOut;
                EXPECT_EQ(elems[row]->m_dwRowNumber, row) << elems[row]->m_strLabel.toStdString();
            }
        }
    }
    EXPECT_EQ(nLeftOut, 2);
}

// A road's profile for one file lists its own copies of the information
// parts beside the project's other parts, and holds those copies in a
// profile of their own. The content takes that profile as the information
// parts it was made from rather than copying every part a second time (F7
// on many replacement parts held each of them four times over), and only
// when it holds exactly the parts the file lists: else it copies them.
TEST(KeptContent, TakesTheRoadsOwnInformationPartsOnlyWhenTheyAreExactlyTheFilesOwn)
{
    CMSF_Profile_ProfileData project;
    CMSF_Profile_SectionInfo* pBlock = ProjectSection(project, QStringLiteral("Block"), SECTIONTYPE_BLOCK);
    CMSF_Profile_PartInfo* pParams = NewProjectPart(pBlock, QStringLiteral("Params"), PARTTYPE_BLOCK_PARAMETER);
    ProjectMember(pParams, QStringLiteral("P1"), QStringLiteral("1"));
    QSet<const void*> projectNodes;
    Collect(project, projectNodes);
    projectNodes.remove(nullptr);

    const struct {
        const char* name;
        // May take a part out of own into `taken`, which keeps it while the file lists it.
        void (*change)(CMSF_Profile_ProfileData& own, std::unique_ptr<CMSF_Profile_PartInfo>& taken);
        bool bTaken;
    } cases[] = {
        {"exactly the file's information parts", [](CMSF_Profile_ProfileData&, auto&) {}, true},
        {"one part fewer",
         [](CMSF_Profile_ProfileData& own, std::unique_ptr<CMSF_Profile_PartInfo>& taken) {
             taken.reset(own.m_arrSections[1]->m_arrParts.takeLast());
         },
         false},
        {"one part more",
         [](CMSF_Profile_ProfileData& own, auto&) {
             NewProjectPart(own.m_arrSections[0], QStringLiteral("FileInfo2"), PARTTYPE_FILE_INFO);
         },
         false},
        {"a section of another label",
         [](CMSF_Profile_ProfileData& own, auto&) { own.m_arrSections[1]->m_strLabel = QStringLiteral("Other"); }, false},
        {"another format version",
         [](CMSF_Profile_ProfileData& own, auto&) { own.m_strFormatVersion = QStringLiteral("0.9"); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The road's own parts, each in a section like the file's.
        std::unique_ptr<CMSF_Profile_PartInfo> pTaken;
        CMSF_Profile_ProfileData own;
        CMSF_Profile_PartInfo* pFileInfo =
            NewProjectPart(ProjectSection(own, QStringLiteral("File"), SECTIONTYPE_FILE), QStringLiteral("FileInfo"),
                           PARTTYPE_FILE_INFO);
        ProjectMember(pFileInfo, QStringLiteral("FileVersion"), QStringLiteral("1.00"));
        ProjectMember(pFileInfo, QStringLiteral("Empty"), QString());
        CMSF_Profile_PartInfo* pBlockInfo = NewProjectPart(ProjectSection(own, QStringLiteral("Block"), SECTIONTYPE_BLOCK),
                                                           QStringLiteral("BlockInfo"), PARTTYPE_BLOCK_INFO);
        ProjectMember(pBlockInfo, QStringLiteral("BlockName"), QStringLiteral("B"));
        // The file's profile lists them, and the project's parameter part.
        CPartsListingProfile file;
        for (const CMSF_Profile_SectionInfo* pOwnSection : std::as_const(own.m_arrSections)) {
            auto* pSection = new CMSF_Profile_SectionInfo;
            pSection->m_strLabel = pOwnSection->m_strLabel;
            pSection->m_dwSectionType = pOwnSection->m_dwSectionType;
            file.AddSection(pSection);
            pSection->m_arrParts = pOwnSection->m_arrParts;
        }
        file.m_arrSections[1]->m_arrParts.append(pParams);
        c.change(own, pTaken);

        const CProfileFileContent content(file, nullptr, &own);
        EXPECT_EQ(&content.MadeFrom() == &own, c.bTaken);
        QSet<const void*> ownNodes;
        Collect(own, ownNodes);
        QSet<const void*> reached;
        Collect(content.Profile(), reached);
        Collect(content.MadeFrom(), reached);
        int nMadeFrom = 0;
        for (const CMSF_Profile_SectionInfo* pSection : content.Profile().m_arrSections) {
            for (const CMSF_Profile_PartInfo* pPart : pSection->m_arrParts) {
                const CMSF_Profile_PartInfo* pOrigin = content.ProjectPart(pPart);
                if (!pOrigin)
                    continue;
                ++nMadeFrom;
                EXPECT_EQ(ownNodes.contains(pOrigin), c.bTaken) << pPart->m_strLabel.toStdString();
                CollectPart(pOrigin, reached);
            }
        }
        // Both information parts of the file, and the member it leaves out.
        EXPECT_EQ(nMadeFrom, 2);
        const CMSF_Profile_ElemInfo* pLeftOut =
            content.LeftOutMember(content.Profile().m_arrSections[0]->m_arrParts.value(0), QStringLiteral("Empty"));
        ASSERT_NE(pLeftOut, nullptr);
        EXPECT_EQ(pLeftOut == pFileInfo->m_arrElems.value(1), c.bTaken);
        for (const void* pNode : std::as_const(reached))
            EXPECT_FALSE(projectNodes.contains(pNode)) << "the content reaches a node of the project";
    }
}

// The content makes its members and items many at a time, not one by one,
// and they go with it all the same, however many: every value it shares
// with the project is let go, and an answer a lookup scope keeps under one
// of its items is forgotten, so that a node made later at that address
// does not take it for its own.
TEST(KeptContent, ItsMembersAndItemsGoWithIt)
{
    const QString name = QString::number(12345);  // the heap's, counted
    CProfileLookupScope scope;
    {
        CMSF_Profile_ProfileData project;
        CMSF_Profile_SectionInfo* pCommIf = ProjectSection(project, QStringLiteral("Comm"), SECTIONTYPE_COMM_IF);
        CMSF_Profile_PartInfo* pInputs = NewProjectPart(pCommIf, QStringLiteral("In"), PARTTYPE_COMM_IF_INPUT);
        // Enough members and items to fill several of the content's blocks.
        constexpr int kMembers = 1300;
        for (int i = 0; i < kMembers; ++i) {
            auto* pElem = new CMSF_Profile_ElemInfo;
            pElem->m_strLabel = QStringLiteral("M%1").arg(i);
            pInputs->AddElem(pElem);
            auto* pName = new CMSF_Profile_ItemInfo(ITEMTYPE_NAME);
            pName->AddData(DATAKIND_ITEM, name);
            pElem->AddItem(pName);
            auto* pRef = new CMSF_Profile_ItemInfo(ITEMTYPE_REF);
            pRef->AddData(DATAKIND_ITEM, QStringLiteral("In.M%1").arg((i + 1) % kMembers));
            pElem->AddItem(pRef);
        }
        {
            const CProfileFileContent content(project);
            ASSERT_EQ(content.Profile().m_arrSections.size(), 1);
            const CMSF_Profile_PartInfo* pPart = content.Profile().m_arrSections[0]->m_arrParts.value(0);
            ASSERT_NE(pPart, nullptr);
            ASSERT_EQ(pPart->m_arrElems.size(), kMembers);
            for (int i = 0; i < kMembers; ++i) {
                const CMSF_Profile_ElemInfo* pElem = pPart->Elems()[std::size_t(i)];
                ASSERT_EQ(pElem->m_pParentPart, pPart);
                ASSERT_EQ(pElem->m_arrItems.size(), 2) << i;
                EXPECT_EQ(pElem->m_arrItems[0]->GetValueText(), name);
                EXPECT_EQ(pElem->m_arrItems[0]->m_pParentElem, pElem);
            }
            // The last member names the first, each of the content's own.
            const CMSF_Profile_ItemInfo* pRef = pPart->Elems()[std::size_t(kMembers - 1)]->Items()[1];
            EXPECT_EQ(pRef->GetRefElem(), pPart->Elems()[0]);
            EXPECT_EQ(ActiveLabelIndexes()->NodeAnswersKept(), 1u);
        }
        EXPECT_EQ(ActiveLabelIndexes()->NodeAnswersKept(), 0u) << "an item of the content left its answer behind";
    }
    EXPECT_TRUE(name.isDetached()) << "a value of the content was never let go";
}
