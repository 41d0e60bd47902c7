// The format check of the KVD+_4.0 library, run on profiles built in
// memory: the message texts, the label rules and the progress it posts.

#include "model/ProfileModel.h"
#include "platform/PluginLibrary.h"
#include "plugin_api/PluginExports.h"
#include "plugin_api/ProfilePlugin.h"
#include "plugin_api/ProgressEvent.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

constexpr const char* kPluginPath = TALLISKER_PROGRAM_DIR "/PublicPlugin/KVD+_4.0.so";

// Collects the progress events the check posts.
class CProgressRecorder : public QObject
{
public:
    QList<qint32> m_arrPositions;
    int m_nOtherEvents = 0;

protected:
    void customEvent(QEvent* pEvent) override
    {
        if (CProfileProgressEvent::IsProgressEvent(pEvent, WM_PROFILE_PROGRESS_POS))
            m_arrPositions.append(static_cast<CProfileProgressEvent*>(pEvent)->m_nWParam);
        else
            ++m_nOtherEvents;
    }
};

// A profile put together section by section, part by part.
class CProfileBuilder
{
public:
    CMSF_Profile_PartInfo* AddPart(const QString& section, const QString& label, quint32 partType,
                                   quint32 sectionType = SECTIONTYPE_BLOCK)
    {
        CMSF_Profile_SectionInfo* pSection = m_pProfile->FindSection(section);
        if (!pSection) {
            pSection = new CMSF_Profile_SectionInfo;
            pSection->m_strLabel = section;
            pSection->m_dwSectionType = sectionType;
            m_pProfile->AddSection(pSection);
        }
        auto* pPart = new CMSF_Profile_PartInfo;
        pPart->m_strLabel = label;
        pPart->m_dwPartType = partType;
        pSection->AddPart(pPart);
        return pPart;
    }

    static CMSF_Profile_ElemInfo* AddElem(CMSF_Profile_PartInfo* pPart, const QString& label)
    {
        auto* pElem = new CMSF_Profile_ElemInfo;
        pElem->m_strLabel = label;
        pPart->AddElem(pElem);
        return pElem;
    }

    // No value at all when values is empty.
    static void AddItem(CMSF_Profile_ElemInfo* pElem, quint32 itemType, const QStringList& values)
    {
        auto* pItem = new CMSF_Profile_ItemInfo;
        pItem->m_dwItemType = itemType;
        for (const QString& value : values)
            pItem->AddData(ProfileInnerConst::DATAKIND_ITEM, value);
        pElem->AddItem(pItem);
    }

    CMSF_Profile_ProfileData* Profile() const { return m_pProfile.get(); }

private:
    std::unique_ptr<CMSF_Profile_ProfileData> m_pProfile = std::make_unique<CMSF_Profile_ProfileData>();
};

// "id row itemType text" of each message, in order.
QStringList Summary(const CCheckMessageArray& messages)
{
    QStringList lines;
    for (const _ST_KVD_CHECK_MESSAGE& message : messages) {
        lines.append(QStringLiteral("%1 %2 %3 %4")
                         .arg(message.nMessageId)
                         .arg(message.nRow)
                         .arg(message.nItemType)
                         .arg(message.strText));
    }
    return lines;
}

// The label group's findings only: the profiles of the label tests are
// minimal and draw messages of the other groups too.
CCheckMessageArray LabelMessages(const CCheckMessageArray& messages)
{
    CCheckMessageArray labels;
    for (const _ST_KVD_CHECK_MESSAGE& message : messages) {
        if (message.nMessageId >= 40012 && message.nMessageId <= 40017)
            labels.append(message);
    }
    return labels;
}

const QString kDuplicateTail =
    "of the element is duplicated. The same name cannot be set for LABEL item of multiple elements in a part.";

class CheckTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "profile_format_plugin_tests";
            static char* argv[] = {name, nullptr};
            s_pApp = new QCoreApplication(argc, argv);
        }
    }

    static void TearDownTestSuite()
    {
        delete s_pApp;
        s_pApp = nullptr;
    }

    void SetUp() override
    {
        m_pLibrary = CPluginLibrary::Load(QString::fromUtf8(kPluginPath));
        ASSERT_NE(m_pLibrary, nullptr) << kPluginPath;
        m_pfnDeleteInstance = reinterpret_cast<PFN_DeleteInstance>(m_pLibrary->Resolve(3));
        auto pfnGetInstance = reinterpret_cast<PFN_GetInstance>(m_pLibrary->Resolve(2));
        ASSERT_TRUE(pfnGetInstance && m_pfnDeleteInstance);
        m_pPlugin = static_cast<IProfilePlugin*>(pfnGetInstance());
        ASSERT_NE(m_pPlugin, nullptr);
    }

    void TearDown() override
    {
        if (m_pfnDeleteInstance)
            m_pfnDeleteInstance();
        m_pLibrary.reset();
    }

    CCheckMessageArray Check(CMSF_Profile_ProfileData* pProfile, QObject* pProgress = nullptr)
    {
        CCheckMessageArray messages;
        m_pPlugin->RunCheck(pProgress, pProfile, &messages);
        return messages;
    }

    static inline QCoreApplication* s_pApp = nullptr;
    std::unique_ptr<CPluginLibrary> m_pLibrary;
    PFN_DeleteInstance m_pfnDeleteInstance = nullptr;
    IProfilePlugin* m_pPlugin = nullptr;
};

TEST_F(CheckTest, DuplicateLabelsInAPartAreReportedFromTheSecondOn)
{
    CProfileBuilder builder;
    CMSF_Profile_PartInfo* pParam = builder.AddPart("Block1", "Param", PARTTYPE_BLOCK_PARAMETER);
    for (const char* label : {"A", "B", "A", "A", "a", "X!", "X!"})
        CProfileBuilder::AddElem(pParam, label);
    // A second part under the same label shares the first one's labels; the
    // profile file holds it first, as it holds the input parts before the
    // parameter parts, so its "B" is the first and the parameter's the second.
    CProfileBuilder::AddElem(builder.AddPart("Block1", "Param", PARTTYPE_BLOCK_INPUT), "B");
    // Another part of another label does not.
    CProfileBuilder::AddElem(builder.AddPart("Block1", "Other", PARTTYPE_BLOCK_INPUT), "A");

    const QString duplicate = "40012 %1 1 **Error** Block1 section, Param part: LABEL item %2 " + kDuplicateTail;
    EXPECT_EQ(Summary(LabelMessages(Check(builder.Profile()))),
              QStringList({
                  duplicate.arg(1).arg("B"),
                  duplicate.arg(2).arg("A"),
                  duplicate.arg(3).arg("A"),
                  // The duplicated "X!" gets only this message, its first the prohibited "!".
                  duplicate.arg(6).arg("X!"),
                  "40014 5 1 **Error** Block1 section, Param part, [No6, LABEL item]: '!' is a prohibited "
                  "character. It cannot be used in LABEL item.",
              }));
}

TEST_F(CheckTest, ALabelRepeatsWhereSectionPartAndLabelReadAsOneText)
{
    // A label is keyed by the text "section,part,label": with commas in the
    // labels, members of two parts can share that text and the later one is
    // the repeat; without, only members of a part under one label can.
    CProfileBuilder builder;
    CProfileBuilder::AddElem(builder.AddPart("S", "P,Q", PARTTYPE_BLOCK_INPUT), "x");
    CProfileBuilder::AddElem(builder.AddPart("S", "P", PARTTYPE_BLOCK_PARAMETER), "Q,x");
    CProfileBuilder::AddElem(builder.AddPart("S", "Q", PARTTYPE_BLOCK_PARAMETER), "x");
    CProfileBuilder::AddElem(builder.AddPart("S", "R", PARTTYPE_BLOCK_PARAMETER), "y");
    CProfileBuilder::AddElem(builder.AddPart("S", "R,", PARTTYPE_BLOCK_PARAMETER), "y");
    QStringList duplicates;
    for (const _ST_KVD_CHECK_MESSAGE& message : LabelMessages(Check(builder.Profile()))) {
        if (message.nMessageId == 40012)
            duplicates.append(message.strPart + u'/' + QString::number(message.nRow));
    }
    EXPECT_EQ(duplicates, QStringList({"P/0"}));
}

TEST_F(CheckTest, InvalidLabels)
{
    const QString reserved = "'%1' is a reserved word. It cannot be used in LABEL item.";
    const QString prohibited = "'%1' is a prohibited character. It cannot be used in LABEL item.";
    const QString first = "'%1' cannot be used at the start of the value in LABEL item.";
    const QString nonAscii =
        "Double-byte character or half-byte Katakana is used. These characters cannot be used in LABEL item.";
    const QString tooLong = "The string is too long. The value of LABEL item must be within 32 characters.";
    struct {
        QString strLabel;
        qint32 nId;  // 0: accepted
        QString strTail;
    } const cases[] = {
        {"Good_Label1", 0, {}},
        {"", 0, {}},
        // The table's order decides, not the label's.
        {"x#y!", 40014, prohibited.arg("!")},
        {"A B", 40014, prohibited.arg(" ")},
        {QString::fromUtf8("A\u3000B"), 40014, prohibited.arg(QString::fromUtf8("\u3000"))},
        {"9abc", 40015, first.arg("9")},
        {"_abc", 40015, first.arg("_")},
        {"comment", 40013, reserved.arg("COMMENT")},
        {"Condition", 40013, reserved.arg("CONDITION")},
        {"CONDITION12", 40013, reserved.arg("CONDITION12")},
        {"Result1", 40013, reserved.arg("Result1")},
        {"CONDITION0", 0, {}},
        {"RESULT01", 0, {}},
        {"COMMENT0", 0, {}},
        {QString::fromUtf8("Aé"), 40016, nonAscii},
        {QString::fromUtf8("ｱｲ"), 40016, nonAscii},
        {QString(32, u'A'), 0, {}},
        {QString(33, u'A'), 40017, tooLong},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.strLabel.toStdString());
        CProfileBuilder builder;
        CProfileBuilder::AddElem(builder.AddPart("Block1", "Param", PARTTYPE_BLOCK_PARAMETER), entry.strLabel);

        const CCheckMessageArray messages = LabelMessages(Check(builder.Profile()));
        if (entry.nId == 0) {
            EXPECT_TRUE(messages.isEmpty()) << Summary(messages).join('\n').toStdString();
            continue;
        }
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0].nMessageId, entry.nId);
        EXPECT_EQ(messages[0].strText, "**Error** Block1 section, Param part, [No1, LABEL item]: " + entry.strTail);
    }
}

TEST_F(CheckTest, SecondLabels)
{
    CProfileBuilder builder;
    CMSF_Profile_PartInfo* pStruct = builder.AddPart("Block1", "St", PARTTYPE_STRUCT);
    // Any character goes in a second label, but the other rules hold.
    CProfileBuilder::AddItem(CProfileBuilder::AddElem(pStruct, "E1"), ITEMTYPE_LABEL2, {QString::fromUtf8("Ünit")});
    CProfileBuilder::AddItem(CProfileBuilder::AddElem(pStruct, "E2"), ITEMTYPE_LABEL2, {"9x"});
    CProfileBuilder::AddItem(CProfileBuilder::AddElem(pStruct, "E3"), ITEMTYPE_LABEL2, {QString::fromUtf8("Ünit")});
    // A second label without a value is not judged, and hides nothing.
    CProfileBuilder::AddItem(CProfileBuilder::AddElem(pStruct, "E1"), ITEMTYPE_LABEL2, {});

    EXPECT_EQ(Summary(LabelMessages(Check(builder.Profile()))),
              QStringList({
                  QString::fromUtf8("40012 2 2 **Error** Block1 section, St part: LABEL item Ünit ") + kDuplicateTail,
                  "40012 3 1 **Error** Block1 section, St part: LABEL item E1 " + kDuplicateTail,
                  "40015 1 2 **Error** Block1 section, St part, [No2, LABEL2 item]: '9' cannot be used at the "
                  "start of the value in LABEL item.",
              }));
}

TEST_F(CheckTest, ProgressIsPostedOnlyToAGivenReceiver)
{
    CProfileBuilder builder;
    builder.AddPart("Block1", "Param", PARTTYPE_BLOCK_PARAMETER);
    const QStringList emptyPart = {
        "40090 0 0 **Error** Block1 section, Param part: Description of the part is invalid. One or more elements "
        "must be described in a part."};
    const QList<qint32> positions = {1, 6, 12, 18, 25, 36, 48, 60, 79, 80, 81, 82};

    CProgressRecorder recorder;
    EXPECT_EQ(Summary(Check(builder.Profile(), &recorder)), emptyPart);
    QCoreApplication::sendPostedEvents(&recorder);
    EXPECT_EQ(recorder.m_arrPositions, positions);

    // Every run starts over; the full range is the caller's to post.
    recorder.m_arrPositions.clear();
    EXPECT_EQ(Summary(Check(builder.Profile(), &recorder)), emptyPart);
    QCoreApplication::sendPostedEvents(&recorder);
    EXPECT_EQ(recorder.m_arrPositions, positions);

    recorder.m_arrPositions.clear();
    EXPECT_EQ(Summary(Check(builder.Profile(), nullptr)), emptyPart);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(recorder.m_arrPositions.isEmpty());
    EXPECT_EQ(recorder.m_nOtherEvents, 0);
}

// A profile of many members keeps the bar moving inside the steps that
// take long, not only from one step to the next: more positions than the
// steps, rising one by one, the steps' own among them, none past the last.
TEST_F(CheckTest, ProgressMovesWithinTheStepsOfALargeProfile)
{
    CProfileBuilder builder;
    for (const QString& label : {QStringLiteral("GroupA"), QStringLiteral("GroupB")}) {
        CMSF_Profile_PartInfo* pPart = builder.AddPart("Block1", label, PARTTYPE_BLOCK_PARAMETER);
        for (int i = 0; i < 150; ++i) {
            CMSF_Profile_ElemInfo* pElem = CProfileBuilder::AddElem(pPart, label + QStringLiteral("_%1").arg(i));
            CProfileBuilder::AddItem(pElem, ITEMTYPE_DATATYPE, {"WORD"});
            CProfileBuilder::AddItem(pElem, ITEMTYPE_DEFAULT, {"0x0001"});
            CProfileBuilder::AddItem(pElem, ITEMTYPE_ACCESS, {"RW"});
        }
    }
    const QList<qint32> steps = {1, 6, 12, 18, 25, 36, 48, 60, 79, 80, 81, 82};

    CProgressRecorder recorder;
    Check(builder.Profile(), &recorder);
    QCoreApplication::sendPostedEvents(&recorder);
    const QList<qint32>& positions = recorder.m_arrPositions;
    ASSERT_FALSE(positions.isEmpty());
    EXPECT_GT(positions.size(), steps.size() + 20) << "only the steps' own positions were posted";
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    EXPECT_EQ(std::adjacent_find(positions.begin(), positions.end()), positions.end()) << "a position came twice";
    for (const qint32 step : steps)
        EXPECT_TRUE(positions.contains(step)) << step;
    EXPECT_EQ(positions.last(), steps.last());
}

TEST_F(CheckTest, TheCallersListIsReplacedOrLeftAlone)
{
    _ST_KVD_CHECK_MESSAGE stale;
    stale.nMessageId = 1;
    CCheckMessageArray messages{stale};

    // No profile: the checker does not start and the list stays.
    m_pPlugin->RunCheck(nullptr, nullptr, &messages);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].nMessageId, 1);

    CProfileBuilder builder;
    // A SELECT part requires no items, so its plain member draws no finding.
    CProfileBuilder::AddElem(builder.AddPart("Block1", "Choice", PARTTYPE_SELECT), "Fine");
    m_pPlugin->RunCheck(nullptr, builder.Profile(), &messages);
    EXPECT_TRUE(messages.isEmpty()) << Summary(messages).join('\n').toStdString();

    // Nowhere to put the messages is no reason to fail.
    m_pPlugin->RunCheck(nullptr, builder.Profile(), nullptr);
}

}  // namespace
