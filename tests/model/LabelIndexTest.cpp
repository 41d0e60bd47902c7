// The label finds of a lookup scope: what an index answers is what a search
// of the list answers (the first of a label ignoring case, with the case
// folding of QString's compare), across edits made inside the scope, on a
// part loaded lazily, and only on the scope's own thread.

#include "model/KeptContent.h"
#include "model/LabelIndex.h"
#include "model/ProfileModel.h"
#include "platform/XmlDocument.h"


#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <thread>
#include <vector>

using namespace ProfileInnerConst;

namespace {

CMSF_Profile_ElemInfo* AddElem(CMSF_Profile_PartInfo* pPart, const QString& label, const QString& data = {})
{
    auto* pElem = new CMSF_Profile_ElemInfo;
    pElem->m_strLabel = label;
    if (!data.isNull()) {
        auto* pItem = new CMSF_Profile_ItemInfo(ITEMTYPE_DATA);
        pItem->AddData(DATAKIND_ITEM, data);
        pElem->AddItem(pItem);
    }
    pPart->AddElem(pElem);
    return pElem;
}

CMSF_Profile_PartInfo* AddPart(CMSF_Profile_SectionInfo* pSection, const QString& label, quint32 partType)
{
    auto* pPart = new CMSF_Profile_PartInfo;
    pPart->m_strLabel = label;
    pPart->m_dwPartType = partType;
    pPart->m_dwLoaded = 1;
    pSection->AddPart(pPart);
    return pPart;
}

CMSF_Profile_SectionInfo* AddSection(CMSF_Profile_ProfileData& profile, const QString& label, quint32 sectionType)
{
    auto* pSection = new CMSF_Profile_SectionInfo;
    pSection->m_strLabel = label;
    pSection->m_dwSectionType = sectionType;
    profile.AddSection(pSection);
    return pSection;
}


struct CNode {
    QString m_strLabel;
};

// The finds the index stands for: the walk of the nodes in order.
const CNode* WalkFind(const QList<CNode*>& nodes, const QString& label)
{
    for (const CNode* pNode : nodes)
        if (pNode && pNode->m_strLabel.compare(label, Qt::CaseInsensitive) == 0)
            return pNode;
    return nullptr;
}

QList<CNode*> WalkAllOf(const QList<CNode*>& nodes, const QString& label)
{
    QList<CNode*> found;
    for (CNode* pNode : nodes)
        if (pNode && pNode->m_strLabel.compare(label, Qt::CaseInsensitive) == 0)
            found.append(pNode);
    return found;
}

bool WalkHasExact(const QList<CNode*>& nodes, const QString& label)
{
    for (const CNode* pNode : nodes)
        if (pNode && pNode->m_strLabel == label)
            return true;
    return false;
}

bool IsAscii(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}


// Labels that a search tells apart or takes for one: repeated exactly and
// ignoring case, letters whose folding is not ASCII lowering (a Kelvin sign
// finds "k", a long s finds "s", a capital sharp s does not find "ss"), a
// pair of surrogates and a lone one.
const QStringList kLabels = {
    QStringLiteral("Alpha"),
    QStringLiteral("ALPHA"),
    QStringLiteral("alpha"),
    QStringLiteral("Beta"),
    QString::fromUtf8("\xC3\x84nderung"),      // "Änderung"
    QString::fromUtf8("\xC3\xA4NDERUNG"),      // "äNDERUNG"
    QString::fromUtf8("\xE2\x84\xAA" "ey"),    // Kelvin sign "Key"
    QString::fromUtf8("Ma\xC5\xBF"),           // "Maſ"
    QString::fromUtf8("Ma\xE1\xBA\x9E"),       // "Maẞ"
    QString::fromUtf8("\xF0\x90\x90\x80" "x"), // Deseret capital long i
    QString(QChar(0xD801)) + QStringLiteral("y"),
};

// The labels looked for: each label, its lower and upper case, and labels
// no list holds.
QStringList Probes()
{
    QStringList probes;
    for (const QString& label : kLabels)
        probes << label << label.toLower() << label.toUpper();
    probes << QStringLiteral("key") << QStringLiteral("MAS") << QStringLiteral("mass") << QString()
           << QStringLiteral("Gamma") << QString::fromUtf8("\xF0\x90\x90\xA8" "X");  // Deseret small long i
    return probes;
}

// The labels of every list: sections, each section's parts, each part's
// members.
quint64 LabelsListed(const CMSF_Profile_ProfileData& profile)
{
    quint64 n = quint64(profile.m_arrSections.size());
    for (const CMSF_Profile_SectionInfo* pSection : profile.m_arrSections) {
        n += quint64(pSection->m_arrParts.size());
        for (const CMSF_Profile_PartInfo* pPart : pSection->m_arrParts)
            n += quint64(pPart->m_arrElems.size());
    }
    return n;
}

// The finds of every kind for every probe, as pointers.
QList<const void*> FindAll(CMSF_Profile_ProfileData& profile)
{
    QList<const void*> found;
    for (const QString& probe : Probes()) {
        found << profile.FindSection(probe) << FindProfileFileSection(&profile, probe);
        for (CMSF_Profile_SectionInfo* pSection : profile.m_arrSections) {
            found << pSection->FindPart(probe) << FindProfileFilePart(pSection, probe);
            for (CMSF_Profile_PartInfo* pPart : pSection->m_arrParts)
                found << pPart->FindElem(probe) << FindProfileFileElem(pPart, probe);
        }
    }
    return found;
}

// A profile whose sections, parts and members bear every label twice over;
// of the information part's members only some have data, so that the
// profile file's finds pass over the others.
struct ST_LABELLED_PROFILE {
    CMSF_Profile_ProfileData profile;

    ST_LABELLED_PROFILE()
    {
        CMSF_Profile_SectionInfo* pBlock = AddSection(profile, QStringLiteral("Block"), SECTIONTYPE_BLOCK);
        for (const QString& label : kLabels) {
            AddSection(profile, label, label.size() % 2 ? SECTIONTYPE_BLOCK : SECTIONTYPE_COMM_IF);
            AddPart(pBlock, label, label.size() % 2 ? PARTTYPE_BLOCK_PARAMETER : PARTTYPE_ENUM);
        }
        CMSF_Profile_PartInfo* pInfo = AddPart(pBlock, QStringLiteral("Info"), PARTTYPE_BLOCK_INFO);
        CMSF_Profile_PartInfo* pParams = AddPart(pBlock, QStringLiteral("Params"), PARTTYPE_BLOCK_PARAMETER);
        int i = 0;
        for (const QString& label : kLabels + kLabels) {
            AddElem(pInfo, label, i % 3 ? QStringLiteral("1") : QString());
            AddElem(pParams, label);
            ++i;
        }
    }
};

}  // namespace

TEST(LabelIndex, AnIndexFindsWhatASearchFinds)
{
    ST_LABELLED_PROFILE p;
    const QList<const void*> searched = FindAll(p.profile);
    ASSERT_EQ(ActiveLabelIndexes(), nullptr);

    CProfileLookupScope scope;
    CLabelIndexes* pIndexes = ActiveLabelIndexes();
    ASSERT_NE(pIndexes, nullptr);
    EXPECT_EQ(FindAll(p.profile), searched);
    // The finds went through the index, and each list was hashed once.
    EXPECT_GE(pIndexes->FindsAnswered(), quint64(searched.size()));
    const quint64 indexed = pIndexes->LabelsIndexed();
    EXPECT_EQ(FindAll(p.profile), searched);
    EXPECT_EQ(pIndexes->LabelsIndexed(), indexed);
    {
        // A scope inside shares the outer one's indexes and ends none.
        CProfileLookupScope inner;
        EXPECT_EQ(ActiveLabelIndexes(), pIndexes);
    }
    EXPECT_EQ(ActiveLabelIndexes(), pIndexes);
}

TEST(LabelIndex, FindsFollowTheEditsMadeInsideTheScope)
{
    ST_LABELLED_PROFILE p;
    CMSF_Profile_SectionInfo* pBlock = p.profile.m_arrSections.first();
    CMSF_Profile_PartInfo* pParams = pBlock->FindPart(QStringLiteral("Params"));
    ASSERT_NE(pParams, nullptr);
    // Room to append in place: the list's storage stays where it is.
    pParams->m_arrElems.reserve(pParams->m_arrElems.size() + 8);

    CProfileLookupScope scope;
    FindAll(p.profile);
    // Every list indexed, each once, before the edits.
    ASSERT_EQ(ActiveLabelIndexes()->LabelsIndexed(), LabelsListed(p.profile));
    CMSF_Profile_ElemInfo* pGamma = AddElem(pParams, QStringLiteral("GAMMA"));
    EXPECT_EQ(pParams->FindElem(QStringLiteral("gamma")), pGamma);

    // The first of a label taken out: the next of it is found.
    CMSF_Profile_ElemInfo* pFirstAlpha = pParams->FindElem(QStringLiteral("alpha"));
    ASSERT_EQ(pFirstAlpha, pParams->m_arrElems.first());
    pParams->m_arrElems.removeFirst();
    EXPECT_EQ(pParams->FindElem(QStringLiteral("alpha")), pParams->m_arrElems.first());
    EXPECT_EQ(pParams->FindElem(QStringLiteral("alpha"))->m_strLabel, QStringLiteral("ALPHA"));
    delete pFirstAlpha;

    // The member found renamed: its old label finds the next of it, its
    // new one finds it.
    CMSF_Profile_ElemInfo* pFound = pParams->FindElem(QStringLiteral("Beta"));
    ASSERT_NE(pFound, nullptr);
    CMSF_Profile_ElemInfo* pSecond = nullptr;
    for (qsizetype i = pParams->m_arrElems.indexOf(pFound) + 1; i < pParams->m_arrElems.size() && !pSecond; ++i) {
        if (pParams->m_arrElems[i]->m_strLabel == QLatin1String("Beta"))
            pSecond = pParams->m_arrElems[i];
    }
    ASSERT_NE(pSecond, nullptr);
    pFound->m_strLabel = QStringLiteral("Renamed");
    EXPECT_EQ(pParams->FindElem(QStringLiteral("beta")), pSecond);
    EXPECT_EQ(pParams->FindElem(QStringLiteral("RENAMED")), pFound);

    // A part added to the section and one taken out of it.
    CMSF_Profile_PartInfo* pNew = AddPart(pBlock, QStringLiteral("NewPart"), PARTTYPE_BLOCK_PARAMETER);
    EXPECT_EQ(pBlock->FindPart(QStringLiteral("newpart")), pNew);
    EXPECT_EQ(FindProfileFilePart(pBlock, QStringLiteral("NEWPART")), pNew);
    pBlock->m_arrParts.removeAll(pNew);
    EXPECT_EQ(pBlock->FindPart(QStringLiteral("newpart")), nullptr);
    delete pNew;

    // And a search after the scope agrees with all of it.
    const QList<const void*> indexed = FindAll(p.profile);
    ASSERT_NE(ActiveLabelIndexes(), nullptr);
    QList<const void*> searched;
    std::thread([&] { searched = FindAll(p.profile); }).join();
    EXPECT_EQ(indexed, searched);
}

TEST(LabelIndex, OnlyTheScopesThreadUsesItsIndexes)
{
    CProfileLookupScope scope;
    ASSERT_NE(ActiveLabelIndexes(), nullptr);
    CLabelIndexes* pOther = nullptr;
    bool bAsked = false;
    std::thread([&] {
        pOther = ActiveLabelIndexes();
        bAsked = true;
    }).join();
    EXPECT_TRUE(bAsked);
    EXPECT_EQ(pOther, nullptr);
}

TEST(LabelIndex, APartLoadedOnTheFirstFindIsIndexedWithWhatItLoaded)
{
    const CXmlDocument document = CXmlDocument::LoadXml(
        "<p:profile xmlns:p='urn:test'><p:block label='Block'><p:blockParameter label='Params'>"
        "<p:blockParameterMember label='one'/><p:blockParameterMember label='Two'/>"
        "<p:blockParameterMember label='TWO'/></p:blockParameter></p:block></p:profile>");
    CMSF_Profile_ProfileData profile;
    CMSF_Profile_SectionInfo* pBlock = AddSection(profile, QStringLiteral("Block"), SECTIONTYPE_BLOCK);
    auto* pPart = new CMSF_Profile_PartInfo;
    pPart->m_strLabel = QStringLiteral("Params");
    pPart->m_dwPartType = PARTTYPE_BLOCK_PARAMETER;
    pPart->m_pKeptNode = std::make_shared<CXmlNode>(document.DocumentElement().FirstChild().FirstChild());
    pBlock->AddPart(pPart);

    CProfileLookupScope scope;
    EXPECT_EQ(pPart->m_dwLoaded, 0u);
    CMSF_Profile_ElemInfo* pTwo = pPart->FindElem(QStringLiteral("two"));
    ASSERT_EQ(pPart->GetElemCount(), 3);
    EXPECT_EQ(pTwo, pPart->m_arrElems[1]);
    EXPECT_EQ(FindProfileFileElem(pPart, QStringLiteral("ONE")), pPart->m_arrElems[0]);
}

// The one index of a list's labels, as every user asks it: the first node of
// a label and each of it in order, and whether a label is held exactly, as
// the walk in order answers them, letter case ignored as QString's compare
// ignores it (also where letters outside ASCII fold onto ASCII ones), while
// nodes are appended and taken out; the folding the keys of the editors use
// takes two labels for one exactly when the compare does.
TEST(LabelIndex, TheIndexFindsAsTheWalkInOrderWhateverTheLetterCase)
{
    // Letters with a case, among them the Kelvin sign (folds to "k"), the
    // long s (folds to "s"), the dotted and dotless I, a capital sharp s
    // (does not fold to "ss"), letters outside ASCII with a case of their
    // own, and a letter of two UTF-16 units in both cases.
    const QStringList letters = {QStringLiteral("k"),      QStringLiteral("K"),      QStringLiteral("\u212A"),
                                 QStringLiteral("s"),      QStringLiteral("S"),      QStringLiteral("\u017F"),
                                 QStringLiteral("i"),      QStringLiteral("I"),      QStringLiteral("\u0130"),
                                 QStringLiteral("\u0131"), QStringLiteral("\u00E9"), QStringLiteral("\u00C9"),
                                 QStringLiteral("\u1E9E"), QString::fromUtf8("\xF0\x90\x90\x80"),
                                 QString::fromUtf8("\xF0\x90\x90\xA8"), QStringLiteral("_"), QStringLiteral("1")};
    for (const QString& a : letters) {
        for (const QString& b : letters) {
            const bool bSame = a.compare(b, Qt::CaseInsensitive) == 0;
            EXPECT_EQ(ST_CASELESS_LABEL{a} == ST_CASELESS_LABEL{b}, bSame) << qPrintable(a + " " + b);
            EXPECT_EQ(FoldLabel(a + QStringLiteral("Ab")) == FoldLabel(b + QStringLiteral("aB")), bSame)
                << qPrintable(a + " " + b);
            if (bSame) {
                EXPECT_EQ(qHash(ST_CASELESS_LABEL{a}), qHash(ST_CASELESS_LABEL{b})) << qPrintable(a + " " + b);
                // Also where the letter stands among ASCII ones, past the
                // first few units.
                EXPECT_EQ(qHash(ST_CASELESS_LABEL{QStringLiteral("Label_") + a + QStringLiteral("Ab")}),
                          qHash(ST_CASELESS_LABEL{QStringLiteral("lABEL_") + b + QStringLiteral("aB")}))
                    << qPrintable(a + " " + b);
            }
        }
    }

    std::mt19937 rng(0x1abe1u);
    const auto pick = [&rng](qsizetype n) { return std::uniform_int_distribution<qsizetype>(0, n - 1)(rng); };
    const auto label = [&] {
        QString text;
        for (qsizetype k = 1 + pick(3); k > 0; --k)
            text += letters[pick(letters.size())];
        return text;
    };
    int nFound = 0;
    int nNonAsciiFound = 0;
    int nSeveral = 0;
    for (int round = 0; round < 300; ++round) {
        std::vector<std::unique_ptr<CNode>> owned;
        QList<CNode*> nodes;
        for (qsizetype n = pick(30); n > 0; --n) {
            owned.push_back(std::make_unique<CNode>(CNode{label()}));
            nodes.append(pick(10) == 0 ? nullptr : owned.back().get());
        }
        CLabelIndex<CNode> index(nodes);
        bool bUnique = true;
        for (const CNode* pNode : nodes)
            bUnique = bUnique && (!pNode || WalkAllOf(nodes, pNode->m_strLabel).size() == 1);
        ASSERT_EQ(index.Unique(), bUnique);
        for (int step = 0; step < 40; ++step) {
            switch (pick(4)) {
            case 0:
                if (!nodes.isEmpty()) {
                    CNode* pGone = nodes[pick(nodes.size())];
                    index.Remove(pGone);
                    nodes.removeOne(pGone);
                }
                break;
            case 1:
                owned.push_back(std::make_unique<CNode>(CNode{label()}));
                nodes.append(owned.back().get());
                index.Append(owned.back().get());
                break;
            default: {
                const QString text = label();
                const CNode* pExpected = WalkFind(nodes, text);
                ASSERT_EQ(index.Find(text), pExpected) << qPrintable(text);
                const QList<CNode*> all = WalkAllOf(nodes, text);
                ASSERT_EQ(index.AllOf(text), all) << qPrintable(text);
                ASSERT_EQ(index.HasExact(text), WalkHasExact(nodes, text)) << qPrintable(text);
                nFound += pExpected != nullptr;
                nNonAsciiFound += pExpected && IsAscii(text) != IsAscii(pExpected->m_strLabel);
                nSeveral += all.size() > 1;
            }
            }
        }
    }
    // The finds met labels found, labels found across the ASCII border, and
    // labels several nodes bear.
    EXPECT_GT(nFound, 100);
    EXPECT_GT(nNonAsciiFound, 10);
    EXPECT_GT(nSeveral, 10);
}

// The outermost scope takes its indexes and what it kept with it: a find
// after it searches the list as it stands, and the next scope indexes it
// anew. An inner scope's end leaves the outer one's in place.
TEST(LabelIndex, TheOutermostScopeTakesItsIndexesWithIt)
{
    ST_LABELLED_PROFILE p;
    CMSF_Profile_PartInfo* pParams = p.profile.m_arrSections.first()->FindPart(QStringLiteral("Params"));
    ASSERT_NE(pParams, nullptr);
    CMSF_Profile_ElemInfo* pMiddle = pParams->m_arrElems[3];
    {
        CProfileLookupScope outer;
        {
            CProfileLookupScope inner;
            EXPECT_EQ(pParams->FindElem(QStringLiteral("zeta")), nullptr);
        }
        ASSERT_NE(ActiveLabelIndexes(), nullptr);
        const quint64 indexed = ActiveLabelIndexes()->LabelsIndexed();
        EXPECT_EQ(indexed, quint64(pParams->m_arrElems.size()));
        // Renamed in the middle of the list: the scope's index does not see it.
        pMiddle->m_strLabel = QStringLiteral("Zeta");
        EXPECT_EQ(pParams->FindElem(QStringLiteral("zeta")), nullptr);
    }
    EXPECT_EQ(ActiveLabelIndexes(), nullptr);
    EXPECT_EQ(pParams->FindElem(QStringLiteral("ZETA")), pMiddle);

    CProfileLookupScope next;
    ASSERT_NE(ActiveLabelIndexes(), nullptr);
    EXPECT_EQ(ActiveLabelIndexes()->LabelsIndexed(), 0u);
    EXPECT_EQ(pParams->FindElem(QStringLiteral("zeta")), pMiddle);
}

TEST(LabelIndex, FoldLabelFoldsCapitalsWhereverTheyStand)
{
    const struct {
        QString label;
        QString folded;
    } cases[] = {
        {"", ""},
        {"cinfo_c_gr001", "cinfo_c_gr001"},
        {"QORDRead_CInfo_Gr001", "qordread_cinfo_gr001"},
        {"cinfo_C", "cinfo_c"},
        {QStringLiteral("\u00c4bC"), QStringLiteral("\u00e4bc")},
        {QStringLiteral("aB\u00c4"), QStringLiteral("ab\u00e4")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FoldLabel(c.label), c.folded) << c.label.toStdString();
}

// What a scope keeps under a node's address answers for that node alone,
// through many answers kept and dropped at addresses close together (as
// the items a check makes and deletes), as a map of them answers.
TEST(LabelIndex, TheAnswersKeptUnderAnAddressAreThoseOfThatAddress)
{
    CProfileLookupScope scope;
    CLabelIndexes* pIndexes = ActiveLabelIndexes();
    ASSERT_NE(pIndexes, nullptr);
    std::vector<char> places(4096);
    std::map<const void*, void*> kept;
    std::mt19937 rng(0xa115u);
    for (int step = 0; step < 200000; ++step) {
        const void* pNode = &places[std::uniform_int_distribution<std::size_t>(0, places.size() / 8 - 1)(rng) * 8];
        void* pAnswer = &places[std::size_t(step) % places.size()];
        switch (rng() % 3) {
        case 0:
            pIndexes->KeepNodeAnswer(pNode, pAnswer);
            kept[pNode] = pAnswer;
            break;
        case 1:
            pIndexes->ForgetNodeAnswer(pNode);
            kept.erase(pNode);
            break;
        default: {
            const void* pFound = nullptr;
            const auto expected = kept.find(pNode);
            ASSERT_EQ(pIndexes->NodeAnswer(pNode, pFound), expected != kept.end());
            if (expected != kept.end()) {
                ASSERT_EQ(pFound, expected->second);
            }
        }
        }
    }
}

namespace {

// A hash that sends every key to one of a few places, so that finds probe
// past many keys of other texts.
struct ST_FEW_PLACES_HASH {
    std::size_t operator()(const QString& text) const noexcept { return std::size_t(text.size() % 3); }
};

}  // namespace

// A run's table finds each key's last value among many keys whose hashes
// meet, as a map of them does, and what it handed out stays where it was
// while the table grows.
TEST(LabelIndex, ARunTableFindsWhatAMapFindsAndMovesNothing)
{
    CRunTable<QString, QStringList, ST_FEW_PLACES_HASH> table;
    std::map<QString, QStringList> kept;
    std::vector<std::pair<const QStringList*, QString>> handedOut;
    std::mt19937 rng(0x7ab1eu);
    for (int step = 0; step < 20000; ++step) {
        const QString key = QString::number(std::uniform_int_distribution<int>(0, 2999)(rng));
        if (rng() % 2) {
            const QStringList value{key, QString::number(step)};
            const QStringList& stored = table.Keep(key, value);
            kept[key] = value;
            handedOut.emplace_back(&stored, key);
        } else {
            const QStringList* pFound = table.Find(key);
            const auto expected = kept.find(key);
            ASSERT_EQ(pFound != nullptr, expected != kept.end()) << qPrintable(key);
            if (pFound) {
                ASSERT_EQ(*pFound, expected->second);
            }
        }
    }
    EXPECT_EQ(table.Size(), qsizetype(kept.size()));
    for (const auto& [pStored, key] : handedOut)
        ASSERT_EQ(*pStored, kept[key]) << qPrintable(key);
}
