// The command editor's OK judged by the road's own check before it writes:
// rows drawn over everything the command grids take, in projects that hold
// errors of their own, under every device model the program pairs, agree
// with F7 on what OK writes (refused at OK exactly where F7, after the
// write, gives an error it did not give before, naming the rows and the
// column); the sequence limit of a command's address rows; and the same
// refusal in the window, its cell marked and current.

#include "CmdModelSupport.h"
#include "cmdinfo/CmdAdapter.h"
#include "cmdinfo/CmdInfoJudge.h"
#include "cmdinfo/CmdValueType.h"
#include "cmdinfo/DlgBaseCmd.h"
#include "cmdinfo/DlgCmdInfo.h"
#include "platform/Grid.h"
#include "tests/QtApplicationEnvironment.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>

using namespace cnv_test;

namespace {

const auto* g_pJudgeEnvironment = QtTestEnvironment("cmdinfo_model_tests");

// Fewer cases where every allocation is watched.
constexpr int kCasesPerModel = ProfileGen::kWatchedAllocations ? 5 : 30;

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

    // The project opened with the read of sixteen addresses OK wrote, and
    // no command to undo: what the window tests open the list on.
    void OpenWithSavedRead()
    {
        ASSERT_NO_FATAL_FAILURE(m_project.Open(m_dir, ModelProgram::kTsn));
        CDataCmdOperator saved = ReadWithAddresses(CMDINFO_SEQUENCE_LIMIT);
        ASSERT_EQ(CCmdInfoController(m_project.Utility(), &m_frame).Save(saved), CNVSTATUS_OK);
        CommandManager::GetInstance()->Clear();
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

namespace {

ProfileGen::Item PlantItem(quint32 type, const QString& text)
{
    return ProfileGen::Item{type, -1, false, {ProfileGen::Value{ProfileInnerConst::DATAKIND_ITEM, text}}};
}

ProfileGen::Member PlantMember(const char* label, const char* dataType, const char* offset = nullptr,
                               const char* unit = nullptr)
{
    ProfileGen::Member member;
    member.strLabel = QLatin1String(label);
    member.items = {PlantItem(ITEMTYPE_NAME, member.strLabel), PlantItem(ITEMTYPE_DATATYPE, QLatin1String(dataType))};
    if (unit)
        member.items.append(PlantItem(ITEMTYPE_ENG_UNIT, QLatin1String(unit)));
    if (offset)
        member.items.append(PlantItem(ITEMTYPE_OFFSET, QLatin1String(offset)));
    return member;
}

ProfileGen::Part PlantPart(quint32 type, const char* label, const QList<ProfileGen::Member>& members)
{
    ProfileGen::Part part;
    part.dwType = type;
    part.strLabel = QLatin1String(label);
    part.members = members;
    return part;
}

// What a project may hold wrong before the editor opens: a part of the
// first interface section, a block parameter, a leftover argument part of
// a group the rows do not reach, a second BLOCK section of the first's
// label with a structure of a generated label; each where its bit is set.
void Plant(ProfileGen::Project& project, unsigned plants)
{
    using namespace ProfileGen;
    Section* pCommIf = project.FindSection(SECTIONTYPE_COMM_IF);
    Section* pBlock = project.FindSection(SECTIONTYPE_BLOCK);
    if (plants & 1)
        pCommIf->parts.append(PlantPart(PARTTYPE_STRUCT, "UserIn", {PlantMember("u1", "NOSUCHTYPE", "0.0")}));
    if (plants & 2) {
        Member member = PlantMember("b1", "WORD", nullptr, "a$b");
        member.items.append(PlantItem(ITEMTYPE_ACCESS, QStringLiteral("RW")));
        pBlock->parts.append(PlantPart(PARTTYPE_BLOCK_PARAMETER, "UserBlock", {member}));
    }
    if (plants & 4)
        pBlock->parts.append(PlantPart(PARTTYPE_COMMAND_ARGUMENT, "CInfo_Arg_Gr009", {PlantMember("a1", "NOSUCHTYPE")}));
    if (plants & 8) {
        Section twin = *pBlock;
        twin.parts = {PlantPart(PARTTYPE_STRUCT, "CInfo_Arg_Gr001_St",
                                {PlantMember("m1", "BOOL", "0.0"), PlantMember("m2", "WORD", "0.8")})};
        project.sections.append(twin);
    }
}

}  // namespace

// Rows drawn over what the grids take, in projects with errors planted
// anywhere but in the rows, under each device model the program pairs:
// OK writes exactly when F7 (every device model run), after the same rows
// written without the judge, gives no error it did not give before; each
// refusal is one of those errors in the check's words, and names a
// command row of the list and a column of it.
TEST_F(CmdInfoJudge, OkWritesExactlyWhenF7GivesNoNewErrorWhateverTheProjectHolds)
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
            const unsigned plants = unsigned(pick.Pick(16));
            ASSERT_NO_FATAL_FAILURE(
                m_project.Open(m_dir, *pModel, [plants](ProfileGen::Project& project) { Plant(project, plants); }));
            CDataCmdOperator rows;
            rows.GetRows().SetKind(CMDROW_INFO);
            for (int i = 1 + pick.Pick(3); i > 0; --i)
                rows.GetRows().Add(pick.Command());
            const std::string repeat = QStringLiteral("seed %1 case %2 plants %3")
                                           .arg(ProfileGen::kPropertySeed)
                                           .arg(n)
                                           .arg(plants)
                                           .toStdString();
            const QStringList before = m_project.ErrorsByMember();
            const QString dump = ProfileGen::ToXml(ProfileGen::FromProfile(m_project.Profile()));
            CCmdInfoController controller(m_project.Utility(), &m_frame);
            QStringList refusals;
            QList<ST_CMD_JUDGED> places;
            ASSERT_EQ(controller.JudgeWrite(rows, &refusals, nullptr, &places), CNVSTATUS_OK) << repeat;
            EXPECT_EQ(ProfileGen::ToXml(ProfileGen::FromProfile(m_project.Profile())).toStdString(),
                      dump.toStdString())
                << repeat;
            ASSERT_EQ(places.size(), refusals.size());
            for (const ST_CMD_JUDGED& place : std::as_const(places)) {
                if (!place.pCommandRow)
                    continue;
                bool bListed = false;
                for (int i = 0; i < rows.GetRows().GetSize(); ++i)
                    bListed = bListed || rows.GetRows().GetAt(i) == place.pCommandRow;
                EXPECT_TRUE(bListed) << place.strLine.toStdString() << "\n" << repeat;
                EXPECT_GE(place.nListColumn, CMDLIST_COL_KIND) << place.strLine.toStdString();
                EXPECT_LE(place.nListColumn, CMDLIST_COL_ARGUMENTS) << place.strLine.toStdString();
                EXPECT_FALSE(place.strLine.contains(QStringLiteral(", column :"))) << place.strLine.toStdString();
            }
            // What OK would have written, written without the judge, and F7 on it.
            ASSERT_EQ(controller.ReplaceGeneratedData(rows), CNVSTATUS_OK) << repeat;
            const QStringList caused = ModelProgram::NewLines(before, m_project.ErrorsByMember());
            EXPECT_EQ(refusals.isEmpty(), caused.isEmpty())
                << "refused:\n" << refusals.join(u'\n').toStdString() << "\nF7's new errors:\n"
                << caused.join(u'\n').toStdString() << "\n" << repeat;
            // Each error caused is told, each line tells one of them.
            for (const QString& error : caused) {
                const QString words = error.section(QStringLiteral(": "), 1);
                EXPECT_TRUE(std::any_of(refusals.cbegin(), refusals.cend(),
                                        [&](const QString& line) { return line.contains(words); }))
                    << error.toStdString() << "\nrefused:\n" << refusals.join(u'\n').toStdString() << "\n" << repeat;
            }
            for (const QString& line : std::as_const(refusals)) {
                EXPECT_TRUE(std::any_of(caused.cbegin(), caused.cend(),
                                        [&](const QString& error) {
                                            return line.contains(error.section(QStringLiteral(": "), 1));
                                        }))
                    << line.toStdString() << "\nF7's new errors:\n" << caused.join(u'\n').toStdString() << "\n" << repeat;
            }
            ++(refusals.isEmpty() ? nWritten : nRefused);
        }
    }
    std::printf("%d written, %d refused\n", nWritten, nRefused);
    EXPECT_GT(nWritten, 0);
    EXPECT_GT(nRefused, 0);
}

// Each refusal at the row that gave the member and the column of the item,
// with the check's words; the place in the command list is the command's
// row and the arguments' column for what a row below gives.
TEST_F(CmdInfoJudge, OkNamesTheRowAndColumnOfWhatTheCheckRefuses)
{
    const struct {
        const char* name;
        std::function<CDataBaseCmd*()> command;
        const char* start;
        const char* words;
        int nListColumn;
    } cases[] = {
        {"a structure member's range largest first: the member row and its Range",
         [] {
             const CDataCmdArray members = Rows(
                 CMDROW_STRUCT_SET,
                 {new CDataCmdStructSet("BOOL", "m1", "", "0.0", "", "", 0, "", "", 0, nullptr),
                  new CDataCmdStructSet("WORD", "m2", "", "1.0", "", "", 1, "1", "5", 0, nullptr)});
             return cnv_test::Command(CMDKIND_READ, "Read", "", "00001000",
                                      Rows(CMDROW_DETAIL, {new CDataCmdDetail("STRUCT", "S", "", "", "", 0, "", "", 1,
                                                                              &members, 0, nullptr, "")}),
                                      Rows(CMDROW_ADDR_SET, {Address("Unit1", "00001000")}));
         },
         "command row 1 \"Read\", argument row 1 \"S\", member row 2 \"m2\", column Range: ",
         "Maximum value must be described in the right side",
         CMDLIST_COL_ARGUMENTS},
        {"an argument's range largest first: the argument row and its Range",
         [] {
             return cnv_test::Command(CMDKIND_READ, "Read", "", "00001000",
                                      Rows(CMDROW_DETAIL, {new CDataCmdDetail("WORD", "arg", "", "", "", 1, "1", "5", 0,
                                                                              nullptr, 0, nullptr, "")}),
                                      Rows(CMDROW_ADDR_SET, {Address("Unit1", "00001000")}));
         },
         "command row 1 \"Read\", argument row 1 \"arg\", column Range: ",
         "Maximum value must be described in the right side",
         CMDLIST_COL_ARGUMENTS},
        // The value a fixed write sends is the detail row's, not an address's.
        {"a fixed value of -1: the detail row and its value",
         [] {
             return cnv_test::Command(CMDKIND_FIXED_WRITE, "Fix", "", "00001000",
                                      Rows(CMDROW_DETAIL, {Detail("WORD", "v", "-1")}));
         },
         "command row 1 \"Fix\", argument row 1 \"v\", column Value (hex): ",
         "REQUEST_DATA item",
         CMDLIST_COL_ARGUMENTS},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        ASSERT_NO_FATAL_FAILURE(m_project.Open(m_dir, ModelProgram::kTsn));
        CDataCmdOperator rows;
        rows.GetRows().SetKind(CMDROW_INFO);
        rows.GetRows().Add(test.command());
        CCmdInfoController controller(m_project.Utility(), &m_frame);
        QStringList refusals;
        QList<ST_CMD_JUDGED> places;
        ASSERT_EQ(controller.JudgeWrite(rows, &refusals, nullptr, &places), CNVSTATUS_OK);
        EXPECT_EQ(places.size(), 1) << refusals.join(u'\n').toStdString();
        if (places.size() != 1)
            continue;
        EXPECT_TRUE(places[0].strLine.startsWith(QLatin1String(test.start))) << places[0].strLine.toStdString();
        EXPECT_TRUE(places[0].strLine.contains(QLatin1String(test.words))) << places[0].strLine.toStdString();
        EXPECT_EQ(places[0].pCommandRow, rows.GetRows().GetAt(0));
        EXPECT_EQ(places[0].nListColumn, test.nListColumn);
    }
}

// In the window: a read of sixteen address rows given a seventeenth, then
// OK: the refusal is shown, the read's arguments cell marked and current
// with the grid's focus, the command list open with its rows, nothing
// written; Cancel then leaves.
TEST_F(CmdInfoJudge, TheWindowsOkRefusesSeventeenAddressRowsAndWritesNothing)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithSavedRead());
    const QString before = ProfileGen::ToXml(ProfileGen::FromProfile(m_project.Profile()));

    CDlgCmdInfo list;
    CCmdInfoController controller(m_project.Utility(), &m_frame);
    controller.SetListDialog(&list);
    bool bStayed = false;
    int nMarked = 0;
    int nCurrentRow = -1;
    int nCurrentCol = -1;
    bool bFocus = false;
    QTimer::singleShot(0, [&] {
        auto* pList = qobject_cast<CDlgBaseCmd*>(QApplication::activeModalWidget());
        ASSERT_NE(pList, nullptr);
        // The address rows as the read/write dialog leaves them with one more.
        CDataBaseCmd* pData = pList->GetRows()->GetRows().GetAt(1)->GetSubRows(0)->GetAt(0);
        pData->GetSubRows(1)->Add(Address(QStringLiteral("Unit17"), QStringLiteral("00001100")));
        pData->SetText(2, QStringLiteral("17"));
        m_messages.m_arrAnswers = {IDOK};
        QTest::mouseClick(static_cast<QPushButton*>(pList->GetControl(IDOK)), Qt::LeftButton);
        bStayed = pList->isVisible() && pList->GetRows()->GetRows().GetSize() == 2;
        // The read's arguments cell marked, current, the grid with the keys.
        nMarked = int(pList->GetCellBackColor(2, CMDLIST_COL_ARGUMENTS));
        nCurrentRow = pList->GetGrid()->Row();
        nCurrentCol = pList->GetGrid()->Col();
        // The widget of the dialog that has the keys when it is active.
        bFocus = pList->focusWidget() == pList->GetGrid() || pList->GetGrid()->isAncestorOf(pList->focusWidget());
        m_messages.m_arrAnswers = {IDYES};
        QTest::mouseClick(static_cast<QPushButton*>(pList->GetControl(IDCANCEL)), Qt::LeftButton);
    });
    EXPECT_EQ(controller.Run(), IDCANCEL);
    EXPECT_TRUE(bStayed);
    EXPECT_EQ(nMarked, int(CMDCELL_RED));
    EXPECT_EQ(nCurrentRow, 2);
    EXPECT_EQ(nCurrentCol, CMDLIST_COL_ARGUMENTS);
    EXPECT_TRUE(bFocus);
    ASSERT_GE(m_messages.m_arrMessages.size(), 1);
    EXPECT_EQ(m_messages.m_arrMessages[0].style & 0xF0u, unsigned(MB_ICONWARNING));
    const QString shown = m_messages.m_arrMessages[0].text;
    EXPECT_TRUE(shown.startsWith(LoadResourceString(IDS_CMDJUDGE_HEADING))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("command row 2 \"ReadAll\", address row 17 \"Unit17\": ")))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("40060")) || shown.contains(QStringLiteral("invalid")))
        << shown.toStdString();
    EXPECT_EQ(ProfileGen::ToXml(ProfileGen::FromProfile(m_project.Profile())).toStdString(), before.toStdString());
}

// In the window: the mark of a refused OK goes from the cell the user
// edits once the edit is taken (the arguments, changed in their dialog; a
// name pasted) and stays while other cells are edited or the arguments' dialog is
// confirmed without a change; OK marks again what it still refuses.
TEST_F(CmdInfoJudge, TheWindowsMarkGoesFromTheCellTheUserEdits)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithSavedRead());

    CDlgCmdInfo list;
    CCmdInfoController controller(m_project.Utility(), &m_frame);
    controller.SetListDialog(&list);
    constexpr int kRead = 2;
    // Whether the read's arguments cell is marked after each step.
    QStringList steps;
    QTimer::singleShot(0, [&] {
        auto* pList = qobject_cast<CDlgCmdInfo*>(QApplication::activeModalWidget());
        ASSERT_NE(pList, nullptr);
        const auto step = [&](const char* what) {
            const bool bMarked = pList->GetCellBackColor(kRead, CMDLIST_COL_ARGUMENTS) == CMDCELL_RED;
            steps << QStringLiteral("%1: %2").arg(QLatin1String(what), bMarked ? "marked" : "-");
        };
        const auto ok = [&] {
            m_messages.m_arrAnswers = {IDOK};
            QTest::mouseClick(static_cast<QPushButton*>(pList->GetControl(IDOK)), Qt::LeftButton);
        };
        const auto edit = [&](int column, const QString& text) {
            bool bCancel = false;
            pList->OnBeforeEdit(kRead, column, &bCancel);
            ASSERT_FALSE(bCancel);
            pList->GetGrid()->setTextMatrix(kRead, column, text);
            pList->OnAfterEdit(kRead, column);
        };
        // The arguments' dialog confirmed, its argument renamed where given.
        const auto arguments = [&](const QString& rename) {
            QTimer::singleShot(0, [&] {
                auto* pArguments = qobject_cast<CDlgBaseCmd*>(QApplication::activeModalWidget());
                ASSERT_NE(pArguments, nullptr);
                ASSERT_NE(pArguments, pList);
                if (!rename.isEmpty()) {
                    CDataBaseCmd* pArgument = pArguments->GetRows()->GetRows().GetAt(0);
                    ASSERT_EQ(pArgument->GetKind(), CMDROW_DETAIL);
                    pArgument->SetText(1, rename);
                }
                m_messages.m_arrAnswers = {IDOK, IDOK};
                QTest::mouseClick(static_cast<QPushButton*>(pArguments->GetControl(IDOK)), Qt::LeftButton);
                if (pArguments->isVisible())
                    static_cast<QDialog*>(pArguments)->reject();
            });
            pList->OnCellAction(kRead, CMDLIST_COL_ARGUMENTS);
        };
        // The read's arguments given a seventeenth address row, as the
        // read/write dialog leaves it.
        CDataBaseCmd* pData = pList->GetRows()->GetRows().GetAt(kRead - 1)->GetSubRows(0)->GetAt(0);
        pData->GetSubRows(1)->Add(new CDataCmdAddrSet(QStringLiteral("Unit17"), QStringLiteral("00001100"),
                                                      QStringLiteral("0001"), 1));
        pData->SetText(2, QStringLiteral("17"));
        ok();
        step("refused");
        edit(CMDLIST_COL_NAME, QStringLiteral("ReadEvery"));
        edit(CMDLIST_COL_COMMENT, QStringLiteral("reads every unit"));
        step("name and comment edited");
        arguments(QStringLiteral("level"));
        step("arguments changed");
        ok();
        step("refused again");
        arguments(QString());
        step("arguments confirmed as they were");
        // The read's name emptied: the list's own check marks it, and a name
        // pasted takes that mark away as a name typed does.
        const auto nameStep = [&](const char* what) {
            const bool bMarked = pList->GetCellBackColor(kRead, CMDLIST_COL_NAME) == CMDCELL_RED;
            steps << QStringLiteral("%1: name %2").arg(QLatin1String(what), bMarked ? "marked" : "-");
        };
        edit(CMDLIST_COL_NAME, QString());
        ok();
        nameStep("name emptied");
        QGuiApplication::clipboard()->setText(QStringLiteral("ReadAgain"));
        pList->GetGrid()->Select(kRead, CMDLIST_COL_NAME);
        pList->GetGrid()->setFocus();
        QWidget* pGrid = pList->GetGrid();
        QTest::keyClick(pGrid->focusWidget() ? pGrid->focusWidget() : pGrid, Qt::Key_V, Qt::ControlModifier);
        nameStep("name pasted");
        m_messages.m_arrAnswers = {IDYES};
        QTest::mouseClick(static_cast<QPushButton*>(pList->GetControl(IDCANCEL)), Qt::LeftButton);
    });
    EXPECT_EQ(controller.Run(), IDCANCEL);
    EXPECT_EQ(steps.join(u'\n').toStdString(), "refused: marked\n"
                                                "name and comment edited: marked\n"
                                                "arguments changed: -\n"
                                                "refused again: marked\n"
                                                "arguments confirmed as they were: marked\n"
                                                "name emptied: name marked\n"
                                                "name pasted: name -");
    const QString refusal = m_messages.m_arrMessages.value(0).text;
    EXPECT_TRUE(refusal.contains(QStringLiteral("address row 17 \"Unit17\""))) << refusal.toStdString();
}

// In the window: an undo or a redo (Ctrl+Z, Ctrl+Y) that changes a marked
// cell takes its mark away, as the user's edit of it does, and a Delete
// does too; the marks of the other cells stay, those below a line added,
// taken out and added again with their lines.
TEST_F(CmdInfoJudge, AnUndoRedoOrDeleteThatChangesAMarkedCellTakesItsMark)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithSavedRead());

    CDlgCmdInfo list;
    CCmdInfoController controller(m_project.Utility(), &m_frame);
    controller.SetListDialog(&list);
    constexpr int kRead = 2;
    // The marked cells (line/column) after each step.
    QStringList steps;
    QTimer::singleShot(0, [&] {
        auto* pList = qobject_cast<CDlgCmdInfo*>(QApplication::activeModalWidget());
        ASSERT_NE(pList, nullptr);
        CGrid* pGrid = pList->GetGrid();
        const auto step = [&](const char* what) {
            QStringList marked;
            for (int line = pGrid->FixedRows(); line < pGrid->Rows(); ++line)
                for (int column = pGrid->FixedCols(); column < pGrid->Cols(); ++column)
                    if (pList->GetCellBackColor(line, column) == CMDCELL_RED)
                        marked << QStringLiteral("%1/%2").arg(line).arg(column);
            steps << QStringLiteral("%1: %2").arg(QLatin1String(what), marked.join(u' '));
        };
        const auto ok = [&] {
            m_messages.m_arrAnswers = {IDOK};
            QTest::mouseClick(static_cast<QPushButton*>(pList->GetControl(IDOK)), Qt::LeftButton);
        };
        // A key as the user presses it on the focused grid, at a cell.
        const auto key = [&](int line, int column, Qt::Key key, Qt::KeyboardModifiers modifiers) {
            pGrid->Select(line, column);
            pGrid->setFocus();
            QTest::keyClick(pGrid->focusWidget() ? pGrid->focusWidget() : pGrid, key, modifiers);
        };
        const auto edit = [&](int column, const QString& text) {
            bool bCancel = false;
            pList->OnBeforeEdit(kRead, column, &bCancel);
            ASSERT_FALSE(bCancel);
            pGrid->setTextMatrix(kRead, column, text);
            pList->OnAfterEdit(kRead, column);
        };
        // The read's arguments given a seventeenth address row, as the
        // read/write dialog leaves it: OK refuses them until they go.
        CDataBaseCmd* pData = pList->GetRows()->GetRows().GetAt(kRead - 1)->GetSubRows(0)->GetAt(0);
        pData->GetSubRows(1)->Add(new CDataCmdAddrSet(QStringLiteral("Unit17"), QStringLiteral("00001100"),
                                                      QStringLiteral("0001"), 1));
        pData->SetText(2, QStringLiteral("17"));
        ok();
        step("refused");
        pList->AddRows(1, 1);
        step("a line added above");
        key(1, CMDLIST_COL_NAME, Qt::Key_Z, Qt::ControlModifier);
        step("the adding undone");
        key(1, CMDLIST_COL_NAME, Qt::Key_Y, Qt::ControlModifier);
        step("the adding redone");
        key(1, CMDLIST_COL_NAME, Qt::Key_Z, Qt::ControlModifier);
        // The read's name emptied, then given anew; the renaming undone, the
        // list's own check marks the empty name.
        edit(CMDLIST_COL_NAME, QString());
        edit(CMDLIST_COL_NAME, QStringLiteral("ReadEvery"));
        key(kRead, CMDLIST_COL_COMMENT, Qt::Key_Z, Qt::ControlModifier);
        step("the renaming undone");
        ok();
        step("the empty name refused");
        key(kRead, CMDLIST_COL_COMMENT, Qt::Key_Y, Qt::ControlModifier);
        step("the renaming redone");
        key(kRead, CMDLIST_COL_COMMENT, Qt::Key_Z, Qt::ControlModifier);
        ok();
        step("the empty name refused again");
        key(kRead, CMDLIST_COL_COMMENT, Qt::Key_Z, Qt::ControlModifier);
        step("the emptying undone");
        ok();
        step("refused at the arguments");
        // The read's kind deleted, its arguments with it.
        m_messages.m_arrAnswers = {IDYES};
        key(kRead, CMDLIST_COL_KIND, Qt::Key_Delete, Qt::NoModifier);
        step("kind deleted");
        m_messages.m_arrAnswers = {IDYES};
        QTest::mouseClick(static_cast<QPushButton*>(pList->GetControl(IDCANCEL)), Qt::LeftButton);
    });
    EXPECT_EQ(controller.Run(), IDCANCEL);
    EXPECT_EQ(steps.join(u'\n').toStdString(), "refused: 2/4\n"
                                                "a line added above: 3/4\n"
                                                "the adding undone: 2/4\n"
                                                "the adding redone: 3/4\n"
                                                "the renaming undone: 2/4\n"
                                                "the empty name refused: 2/2\n"
                                                "the renaming redone: \n"
                                                "the empty name refused again: 2/2\n"
                                                "the emptying undone: \n"
                                                "refused at the arguments: 2/4\n"
                                                "kind deleted: ");
}
