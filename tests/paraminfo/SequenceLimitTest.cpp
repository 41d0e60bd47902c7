// OK chains one read and one write message per group (and one automatic-write
// message while automatic setting is on) into command sequences, which the
// format check refuses beyond 16 messages. Whatever the rows, OK writes what
// the check passes, or refuses before it writes, naming the limit.

#include "paraminfo/ParamValidation.h"
#include "paraminfo/ParamWriting.h"

#include "ParamTestSupport.h"
#include "core/DataType.h"
#include "platform/Message.h"
#include "platform/PluginLibrary.h"
#include "plugin_api/PluginExports.h"
#include "plugin_api/ProfilePlugin.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>
#include <random>

using namespace param_test;

namespace {

constexpr const char* kPluginPath = TALLISKER_PROGRAM_DIR "/PublicPlugin/KVD+_4.0.so";
// The check's message for a sequence of more entries than it takes.
constexpr qint32 kSequenceRefused = 40060;

// The format plug-in as the program binds it, for its check.
class SequenceLimit : public CProgramTextsTest
{
protected:
    static void SetUpTestSuite()
    {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "paraminfo_tests";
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
        CProgramTextsTest::SetUp();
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
        CProgramTextsTest::TearDown();
    }

    // The check's lines of message 40060.
    QStringList SequenceFindings(CMSF_Profile_ProfileData* pProfile)
    {
        CCheckMessageArray messages;
        m_pPlugin->RunCheck(nullptr, pProfile, &messages);
        QStringList found;
        for (const _ST_KVD_CHECK_MESSAGE& message : std::as_const(messages))
            if (message.nMessageId == kSequenceRefused)
                found << message.strPart + QStringLiteral(" row ") + QString::number(message.nRow) + QStringLiteral(": ")
                             + message.strText;
        return found;
    }

    static inline QCoreApplication* s_pApp = nullptr;
    std::unique_ptr<CPluginLibrary> m_pLibrary;
    PFN_DeleteInstance m_pfnDeleteInstance = nullptr;
    IProfilePlugin* m_pPlugin = nullptr;
};

// Rows in nGroups categories, one to three rows each at addresses one after
// another: plain rows of several types, enumerations, ranges, structures.
void AddRows(CParamRowSet& rows, int nGroups, std::mt19937& random)
{
    const auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    static const char* const kTypes[] = {"WORD", "DWORD", "UINT16", "INT16", "BYTE", "INT32"};
    quint32 dwAddress = 0x10;
    for (int g = 0; g < nGroups; ++g) {
        for (int n = 1 + pick(3); n > 0; --n) {
            _ST_PARAM_INFO row;
            row.strAddress = QString::number(dwAddress, 16).toUpper();
            row.strCategory = QStringLiteral("Cat%1").arg(g);
            row.strName = QStringLiteral("p%1").arg(rows.m_arrRows.size());
            row.strDataType = QString::fromLatin1(kTypes[pick(6)]);
            quint32 dwWords = (LookupDataTypeBits(row.strDataType) + 15) / 16;
            switch (pick(5)) {
            case 0:
                row.strDataType = QStringLiteral("UINT16");
                dwWords = 1;
                row.nEnumFlag = 1;
                row.pEnumDlg = std::make_unique<DialogEnumSet>();
                row.pEnumDlg->m_arrEntries = {{"0", "off"}, {"1", "on"}};
                break;
            case 1:
                row.strDataType = QStringLiteral("INT16");
                dwWords = 1;
                row.nRangeFlag = 1;
                row.strRangeLower = QStringLiteral("-5");
                row.strRangeUpper = QStringLiteral("5");
                row.pRangeDlg = std::make_unique<DialogRangeSet>();
                row.pRangeDlg->SetLowerBound(row.strRangeLower);
                row.pRangeDlg->SetUpperBound(row.strRangeUpper);
                break;
            case 2: {
                row.strDataType = QStringLiteral("STRUCT");
                row.nStructFlag = 1;
                row.pStructDlg = std::make_unique<DialogStructSet>();
                DialogStructSet* s = row.pStructDlg.get();
                s->m_arrMembers.resize(2);
                s->SetMemberName(0, QStringLiteral("kp"));
                s->SetMemberDataType(0, QStringLiteral("WORD"));
                s->SetMemberOffset(0, QStringLiteral("0.0"));
                s->SetMemberName(1, QStringLiteral("ki"));
                s->SetMemberDataType(1, QStringLiteral("INT16"));
                s->SetMemberOffset(1, QStringLiteral("1.0"));
                dwWords = 2;
                break;
            }
            default:
                break;
            }
            dwAddress += dwWords;
            rows.m_arrRows.append(std::move(row));
        }
    }
}

}  // namespace

// The limit's rule, as OK asks it: the groups count, not the rows; the
// automatic-write sequence is named only while automatic setting is on.
TEST_F(SequenceLimit, TheRuleCountsGroupsAndNamesTheSequencesAndCategories)
{
    std::mt19937 random(7);
    for (const int nGroups : {16, 17}) {
        for (const int bAuto : {0, 1}) {
            SCOPED_TRACE(std::to_string(nGroups) + " groups, automatic " + std::to_string(bAuto));
            CParamRowSet rows;
            AddRows(rows, nGroups, random);
            BuildCategoryList(rows);
            QStringList inserts;
            const int bWithin = CheckSequenceLimit(rows, bAuto, &inserts);
            EXPECT_EQ(bWithin, nGroups <= 16 ? 1 : 0);
            if (bWithin)
                continue;
            QStringList categories;
            for (int g = 0; g < nGroups; ++g)
                categories << QStringLiteral("\"Cat%1\"").arg(g);
            EXPECT_EQ(inserts, QStringList({QStringLiteral("17"), categories.join(QStringLiteral(", ")),
                                            bAuto ? QStringLiteral("QORDRead_PInfo, QORDWrite_PInfo, AutoWrite_PInfo")
                                                  : QStringLiteral("QORDRead_PInfo, QORDWrite_PInfo"),
                                            QStringLiteral("16")}));
        }
    }
}

// Over rows in 1 to 40 categories, automatic setting on or off, short and
// long templates: OK's steps after the rows passed their check either write
// a profile in which the check finds no sequence of more entries than it
// takes, or refuse before anything changes, naming the limit, the count and
// the categories.
TEST_F(SequenceLimit, OkWritesWhatTheCheckPassesOrRefusesNamingTheLimit)
{
    constexpr unsigned kSeed = 20261217u;
    std::mt19937 random(kSeed);
    for (int nCase = 0; nCase < 120; ++nCase) {
        const int nGroups = 1 + std::uniform_int_distribution<int>(0, 39)(random);
        const int bAuto = static_cast<int>(random() % 2);
        const quint32 dwTypeCode = random() % 2 ? 16 : 19;
        SCOPED_TRACE("seed " + std::to_string(kSeed) + ", case " + std::to_string(nCase) + ": " + std::to_string(nGroups)
                     + " categories, automatic " + std::to_string(bAuto) + ", type code " + std::to_string(dwTypeCode));
        CParamProfile p(true);
        CParamRowSet rows;
        rows.m_arrCommIfSections = {p.pCommIf};
        rows.m_arrBlockSections = {p.pBlock};
        rows.m_dwTypeCode = dwTypeCode;
        AddRows(rows, nGroups, random);
        BuildCategoryList(rows);
        ST_PARAM_CHECK_INPUT input;
        input.bHeaderTypeEnabled = bAuto != 0;
        const ST_PARAM_CHECK_RESULT checked = CheckParamRowData(rows.m_arrRows, rows.m_arrGroups, input, nullptr);
        ASSERT_EQ(checked.nResult, 1) << checked.strMessage.toStdString();

        CTestFrame frame;
        frame.pProfile = &p.profile;
        const QByteArray before = ProfileDump(&p.profile);
        QString error;
        const int bWritten = WriteParamInfo(rows, &frame, 0, {bAuto, QString()}, &error);
        if (bWritten) {
            EXPECT_EQ(SequenceFindings(&p.profile).join(u'\n').toStdString(), "");
            continue;
        }
        EXPECT_GT(nGroups, 16) << error.toStdString();
        EXPECT_EQ(ProfileDump(&p.profile), before);
        EXPECT_TRUE(error.contains(QStringLiteral("at most 16 messages"))) << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("hold %1 categories").arg(nGroups))) << error.toStdString();
        // Every category is named, or counted after the names shown.
        const qsizetype nNamed = error.count(QStringLiteral("\"Cat"));
        const QRegularExpressionMatch more = QRegularExpression(QStringLiteral(", and (\\d+) more\\.")).match(error);
        EXPECT_TRUE(error.contains(QStringLiteral("\"Cat0\"")));
        EXPECT_EQ(nNamed + (more.hasMatch() ? more.captured(1).toInt() : 0), nGroups) << error.toStdString();
        if (HasFatalFailure())
            return;
    }
}
