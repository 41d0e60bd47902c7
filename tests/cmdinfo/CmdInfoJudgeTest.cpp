// The command editor's OK judged by the road's own check before it writes:
// rows drawn over everything the command grids take, under every device
// model the program pairs, agree with F7 on what OK writes (refused at OK,
// naming the rows and the column, exactly where F7 would find an error on
// a part OK writes); the sequence limit of a command's address rows; and
// the same refusal in the window.

#include "CmdModelSupport.h"
#include "cmdinfo/CmdAdapter.h"
#include "cmdinfo/CmdInfoJudge.h"
#include "cmdinfo/CmdValueType.h"
#include "cmdinfo/DlgBaseCmd.h"
#include "cmdinfo/DlgCmdInfo.h"
#include "tests/QtApplicationEnvironment.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <random>

using namespace cnv_test;

namespace {

const auto* g_pEnvironment = ::testing::AddGlobalTestEnvironment(new CQtEnvironment("cmdinfo_model_tests"));

// Fewer cases where every allocation is watched.
constexpr int kCasesPerModel = ProfileGen::kWatchedAllocations ? 5 : 30;

// The parts OK writes, by label.
bool IsGeneratedPart(const QString& part)
{
    return part == QLatin1String("CInfo_Message_Data") || part == QLatin1String("CInfo_CommIf_Data")
           || part == QLatin1String("CInfo_Block_Data") || part.startsWith(QLatin1String("CInfo_Arg_Gr"));
}

QStringList ErrorsOnGeneratedParts(const QStringList& errors)
{
    QStringList on;
    for (const QString& line : errors) {
        const QString part = line.section(u' ', 1, 1).section(u'/', 1);
        if (IsGeneratedPart(part))
            on << line;
    }
    return on;
}

// Rows a user can give the command grids: every value type, bounds and
// codes within the type in its form, offsets the member rows take, texts
// of every character class up to the cells' length, address rows up to
// the read/write dialog's limit.
class CGridRows
{
public:
    explicit CGridRows(std::mt19937& rng) : m_rng(rng) {}

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
    bool Chance(int percent) { return Pick(100) < percent; }

    QString Text()
    {
        static const char* const PIECES[] = {"a",   "Name", "$",  "(",      ")",         "*",  ".",
                                             "\"",  "&",    "<",  "x y",    "\xC3\xA4",  "\xE6\x97\xA5", "$(x)",
                                             "a$b", "1",    "_",  "\xF0\x9F\x99\x82"};
        if (Chance(4))
            return QString(MAX_CELL_TEXT, QChar(u'w'));
        QString text;
        for (int n = 1 + Pick(4); n > 0; --n)
            text += QString::fromUtf8(PIECES[Pick(int(std::size(PIECES)))]);
        return text;
    }

    QString Value(const QString& type, qint64 value) const
    {
        return CCmdInfoDataType::GetInstance().FormatValue(type, quint32(value), 1);
    }

    // Two values of the type, lower first.
    std::pair<QString, QString> Bounds(const QString& type)
    {
        qint64 lowest = 0;
        qint64 highest = 0;
        CCmdInfoDataType::GetInstance().GetValueBounds(type, &lowest, &highest);
        std::uniform_int_distribution<qint64> any(lowest, highest);
        qint64 a = Chance(20) ? lowest : any(m_rng);
        qint64 b = Chance(20) ? highest : any(m_rng);
        if (a > b)
            std::swap(a, b);
        return {Value(type, a), Value(type, b)};
    }

    CDataCmdArray Entries(const QString& type)
    {
        CDataCmdArray rows;
        rows.SetKind(CMDROW_ENUM_SET);
        qint64 lowest = 0;
        qint64 highest = 0;
        CCmdInfoDataType::GetInstance().GetValueBounds(type, &lowest, &highest);
        const int n = 1 + Pick(int(std::min<qint64>(3, highest - lowest + 1)));
        for (int i = 0; i < n; ++i)
            rows.Add(new CDataCmdEnumSet(Value(type, lowest + i), Text(), Chance(30) ? Text() : QString(),
                                         Chance(50) ? Text() : QString()));
        return rows;
    }

    // The value fields of a detail or member: range, MIN_INC and unit.
    struct ST_VALUES {
        QString minInc, unit, upper, lower;
        int range = 0;
        int enumeration = 0;
        CDataCmdArray entries;
    };
    ST_VALUES Values(const QString& type)
    {
        ST_VALUES values;
        values.entries.SetKind(CMDROW_ENUM_SET);
        if (Chance(30)) {
            values.enumeration = 1;
            values.entries = Entries(type);
        } else if (Chance(50)) {
            values.range = 1;
            std::tie(values.lower, values.upper) = Bounds(type);
        }
        if (Chance(50))
            values.unit = Text();
        if (!values.unit.isEmpty() && CCmdInfoDataType::GetInstance().IsDecimalType(type) && Chance(40)) {
            static const char* const STEPS[] = {"0.1", "1", "0.01", "10"};
            values.minInc = QLatin1String(STEPS[Pick(4)]);
        }
        return values;
    }

    CDataCmdArray Members()
    {
        static const char* const TYPES[] = {"BOOL", "UINT8", "INT8", "BYTE", "UINT16", "INT16", "WORD", "BCD16"};
        CDataCmdArray rows;
        rows.SetKind(CMDROW_STRUCT_SET);
        int bit = 0;
        for (int n = 1 + Pick(3); n > 0; --n) {
            const QString type = QLatin1String(TYPES[Pick(int(std::size(TYPES)))]);
            const int nBits = CCmdInfoDataType::GetInstance().GetBitSize(type);
            const int align = std::min(nBits, 16);
            bit = (bit + align - 1) / align * align;
            const QString offset = QStringLiteral("%1.%2").arg(bit / 16, 0, 16).arg(bit % 16, 0, 16).toUpper();
            bit += nBits;
            ST_VALUES v = Values(type);
            rows.Add(new CDataCmdStructSet(type, Text(), Chance(50) ? Text() : QString(), offset, v.minInc, v.unit,
                                           v.range, v.upper, v.lower, v.enumeration, &v.entries));
        }
        return rows;
    }

    CDataBaseCmd* Argument()
    {
        static const char* const TYPES[] = {"BOOL",  "UINT8", "INT8",  "BYTE",  "UINT16", "INT16",
                                            "WORD",  "BCD16", "INT32", "UINT32", "DWORD", "BCD32"};
        if (Chance(20)) {
            const CDataCmdArray members = Members();
            return new CDataCmdDetail("STRUCT", Text(), Chance(50) ? Text() : QString(), "", "", 0, "", "", 1, &members,
                                      0, nullptr, "");
        }
        const QString type = QLatin1String(TYPES[Pick(int(std::size(TYPES)))]);
        ST_VALUES v = Values(type);
        return new CDataCmdDetail(type, Text(), Chance(50) ? Text() : QString(), v.minInc, v.unit, v.range, v.upper,
                                  v.lower, 0, nullptr, v.enumeration, &v.entries, "");
    }

    int AddressCount()
    {
        // The dialog's own limit, rarely: each address row is a message.
        if (Chance(ProfileGen::kWatchedAllocations ? 1 : 3))
            return CMD_MAX_DATA_WORDS;
        if (Chance(10))
            return 14 + Pick(6);
        return 1 + Pick(3);
    }

    CDataBaseCmd* Command()
    {
        const QString name = Text();
        const QString comment = Chance(50) ? Text() : QString();
        const QString first = QString::number(0x1000 + 0x10 * Pick(64), 16).toUpper().rightJustified(8, u'0');
        CDataCmdArray details;
        details.SetKind(CMDROW_DETAIL);
        CDataCmdArray addresses;
        addresses.SetKind(CMDROW_ADDR_SET);
        switch (Pick(5)) {
        case 0: return ErrorClear(name, comment);
        case 1:
            for (int n = 1 + Pick(3); n > 0; --n)
                details.Add(Detail("WORD", "", Value("WORD", Pick(0x10000)).mid(2)));
            return cnv_test::Command(CMDKIND_FIXED_WRITE, name, comment, first, details);
        default: {
            for (int n = 1 + Pick(3); n > 0; --n)
                details.Add(Argument());
            for (int n = AddressCount(), i = 0; i < n; ++i)
                addresses.Add(Address(i % 7 == 3 ? Text() : QStringLiteral("Unit%1").arg(i + 1),
                                      QString::number(0x1000 + 0x10 * i, 16).toUpper().rightJustified(8, u'0')));
            return cnv_test::Command(Chance(50) ? CMDKIND_READ : CMDKIND_WRITE, name, comment, first, details,
                                     addresses);
        }
        }
    }

private:
    std::mt19937& m_rng;
};

class CmdInfoJudge : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    static CDataCmdOperator ReadWithAddresses(int nAddresses)
    {
        CDataCmdArray addresses;
        addresses.SetKind(CMDROW_ADDR_SET);
        for (int i = 0; i < nAddresses; ++i)
            addresses.Add(Address(QStringLiteral("Unit%1").arg(i + 1),
                                  QString::number(0x1000 + 0x10 * i, 16).toUpper().rightJustified(8, u'0')));
        CDataCmdOperator rows;
        rows.GetRows().SetKind(CMDROW_INFO);
        rows.GetRows().Add(ErrorClear("Clear", "clears"));
        rows.GetRows().Add(
            cnv_test::Command(CMDKIND_READ, "ReadAll", "reads", "00001000", Rows(CMDROW_DETAIL, {Detail("WORD", "value")}),
                              addresses));
        return rows;
    }

    QTemporaryDir m_dir;
    cmd_model::CModelProject m_project;
    CFrame m_frame;
    CMessageRecorder m_messages;
};

}  // namespace

// A command's address rows each make a message of one RELATED_MESSAGE:
// sixteen pass, and OK writes them; seventeen are refused at OK, naming
// the limit, the first address row past it and the check's own words (the
// words F7 gives the file OK would have written), and nothing is written.
TEST_F(CmdInfoJudge, OkRefusesMoreAddressRowsThanTheSequenceTakesNamingTheLimitAndTheRow)
{
    ASSERT_NO_FATAL_FAILURE(m_project.Open(m_dir, ModelProgram::kTsn));
    {
        CDataCmdOperator rows = ReadWithAddresses(CMDINFO_SEQUENCE_LIMIT);
        CCmdInfoController controller(m_project.Utility(), &m_frame);
        QStringList refusals;
        ASSERT_EQ(controller.JudgeWrite(rows, &refusals), CNVSTATUS_OK);
        EXPECT_EQ(refusals.join(u'\n').toStdString(), "");
        ASSERT_EQ(controller.ReplaceGeneratedData(rows), CNVSTATUS_OK);
        EXPECT_EQ(m_project.F7Errors().join(u'\n').toStdString(), "");
    }
    ASSERT_NO_FATAL_FAILURE(m_project.Open(m_dir, ModelProgram::kTsn));
    CDataCmdOperator rows = ReadWithAddresses(CMDINFO_SEQUENCE_LIMIT + 1);
    CCmdInfoController controller(m_project.Utility(), &m_frame);
    QStringList refusals;
    ASSERT_EQ(controller.JudgeWrite(rows, &refusals), CNVSTATUS_OK);
    EXPECT_TRUE(m_project.Member(SECTIONTYPE_COMM_IF, "CInfo_Message_Data", "QORDRead_CInfo_Gr002") == nullptr);
    ASSERT_EQ(refusals.size(), 1) << refusals.join(u'\n').toStdString();
    // F7's words on what OK would have written.
    ASSERT_EQ(controller.ReplaceGeneratedData(rows), CNVSTATUS_OK);
    const QStringList errors = m_project.F7Errors();
    ASSERT_EQ(errors.size(), 1) << errors.join(u'\n').toStdString();
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("40060 "))) << errors[0].toStdString();
    const QString words = errors[0].section(QStringLiteral(": "), 1);
    const QString& refusal = refusals[0];
    EXPECT_TRUE(refusal.startsWith(QStringLiteral("command row 2 \"ReadAll\", address row 17 \"Unit17\": ")))
        << refusal.toStdString();
    EXPECT_TRUE(refusal.contains(QStringLiteral(" 17 address rows "))) << refusal.toStdString();
    EXPECT_TRUE(refusal.contains(QStringLiteral(" at most 16: "))) << refusal.toStdString();
    EXPECT_TRUE(refusal.endsWith(words)) << refusal.toStdString() << "\ndoes not end in F7's words " << words.toStdString();
}

// Rows drawn over what the grids take, under each device model the program
// pairs: OK refuses exactly where F7, run on what OK writes, finds an error
// on a part OK writes; each refusal names a command row and a column.
TEST_F(CmdInfoJudge, OkRefusesExactlyWhatF7WouldFindOnThePartsItWrites)
{
    const ModelProgram::ST_MODEL* const models[] = {&ModelProgram::kTsn, &ModelProgram::kField,
                                                    &ModelProgram::kTsnExtension, &ModelProgram::kVortan};
    std::mt19937 rng(ProfileGen::kPropertySeed);
    CGridRows pick(rng);
    int nRefused = 0;
    int nWritten = 0;
    for (const ModelProgram::ST_MODEL* pModel : models) {
        SCOPED_TRACE(pModel->file);
        for (int n = 0; n < kCasesPerModel; ++n) {
            ASSERT_NO_FATAL_FAILURE(m_project.Open(m_dir, *pModel));
            CDataCmdOperator rows;
            rows.GetRows().SetKind(CMDROW_INFO);
            for (int i = 1 + pick.Pick(3); i > 0; --i)
                rows.GetRows().Add(pick.Command());
            const std::string repeat = QStringLiteral("seed %1 case %2").arg(ProfileGen::kPropertySeed).arg(n).toStdString();
            CCmdInfoController controller(m_project.Utility(), &m_frame);
            QStringList refusals;
            ASSERT_EQ(controller.JudgeWrite(rows, &refusals), CNVSTATUS_OK) << repeat;
            for (const QString& line : std::as_const(refusals)) {
                // A row and its column, the sequence's limit, or a whole part.
                const bool bRow = line.startsWith(QStringLiteral("command row "))
                                  && (line.contains(QStringLiteral(", column ")) || line.contains(QStringLiteral(" at most ")));
                const bool bPart = line.startsWith(QStringLiteral("part \"CInfo_"));
                EXPECT_TRUE(bRow || bPart) << line.toStdString() << "\n" << repeat;
                EXPECT_FALSE(line.contains(QStringLiteral(", column :"))) << line.toStdString() << "\n" << repeat;
            }
            // What OK would have written, written, and F7 on it.
            ASSERT_EQ(controller.ReplaceGeneratedData(rows), CNVSTATUS_OK) << repeat;
            const QStringList errors = ErrorsOnGeneratedParts(m_project.F7Errors());
            EXPECT_EQ(refusals.isEmpty(), errors.isEmpty())
                << "refused:\n" << refusals.join(u'\n').toStdString() << "\nF7:\n" << errors.join(u'\n').toStdString()
                << "\n" << repeat;
            EXPECT_LE(errors.size(), refusals.size()) << repeat;
            ++(refusals.isEmpty() ? nWritten : nRefused);
        }
    }
    std::printf("%d written, %d refused\n", nWritten, nRefused);
    EXPECT_GT(nWritten, 0);
    EXPECT_GT(nRefused, 0);
}

// In the window: OK on a read of seventeen address rows shows the
// refusal, keeps the command list open with its rows and writes nothing;
// Cancel then leaves.
TEST_F(CmdInfoJudge, TheWindowsOkRefusesSeventeenAddressRowsAndWritesNothing)
{
    ASSERT_NO_FATAL_FAILURE(m_project.Open(m_dir, ModelProgram::kTsn));
    CDataCmdOperator saved = ReadWithAddresses(CMDINFO_SEQUENCE_LIMIT + 1);
    ASSERT_EQ(CCmdInfoController(m_project.Utility(), &m_frame).Save(saved), CNVSTATUS_OK);
    CommandManager::GetInstance()->Clear();
    const QString before = ProfileGen::ToXml(ProfileGen::FromProfile(m_project.Profile()));

    CDlgCmdInfo list;
    CCmdInfoController controller(m_project.Utility(), &m_frame);
    controller.SetListDialog(&list);
    bool bStayed = false;
    QTimer::singleShot(0, [&] {
        auto* pList = qobject_cast<CDlgBaseCmd*>(QApplication::activeModalWidget());
        ASSERT_NE(pList, nullptr);
        m_messages.m_arrAnswers = {IDOK};
        QTest::mouseClick(static_cast<QPushButton*>(pList->GetControl(IDOK)), Qt::LeftButton);
        bStayed = pList->isVisible() && pList->GetRows()->GetRows().GetSize() == 2;
        m_messages.m_arrAnswers = {IDYES};
        QTest::mouseClick(static_cast<QPushButton*>(pList->GetControl(IDCANCEL)), Qt::LeftButton);
    });
    EXPECT_EQ(controller.Run(), IDCANCEL);
    EXPECT_TRUE(bStayed);
    ASSERT_GE(m_messages.m_arrMessages.size(), 1);
    const QString shown = m_messages.m_arrMessages[0].text;
    EXPECT_TRUE(shown.startsWith(LoadResourceString(IDS_CMDJUDGE_HEADING))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("command row 2 \"ReadAll\", address row 17 \"Unit17\": ")))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("40060")) || shown.contains(QStringLiteral("invalid")))
        << shown.toStdString();
    EXPECT_EQ(ProfileGen::ToXml(ProfileGen::FromProfile(m_project.Profile())).toStdString(), before.toStdString());
}
