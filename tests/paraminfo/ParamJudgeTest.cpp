// The parameter editor's OK judged by the profile check itself, with the
// shipped format and each device model: whatever the rows the grids take,
// OK writes what F7 passes, or refuses naming the row, the column and the
// check's own words, the project as it was. In the window the refused cells
// are marked and the first is current, the rows and the dialog stay.

#include "paraminfo/DialogStructSet.h"
#include "paraminfo/DialogVXNETParam.h"
#include "paraminfo/ParamValidation.h"
#include "paraminfo/ParamWriting.h"

#include "ParamTestSupport.h"
#include "core/DialogDataTypes.h"
#include "platform/Grid.h"
#include "platform/Message.h"
#include "tests/QtApplicationEnvironment.h"
#include "tests/support/ModelProgram.h"
#include "tests/support/ProfileGenerator.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>

using namespace param_test;

namespace {

const auto* g_pEnvironment = ::testing::AddGlobalTestEnvironment(new CQtEnvironment("paraminfo_judge_tests"));

const QDateTime kStamp{QDate(2026, 12, 17), QTime(9, 0, 0)};

// The base project of a model, passing its rules, as a file opens it.
std::unique_ptr<CMSF_Profile_ProfileData> OpenBase(const QString& folder, const ModelProgram::ST_MODEL& model)
{
    const QString path = folder + QStringLiteral("/base.kvdproj");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(ProfileGen::ToXml(ModelProgram::BaseProject(model)).toUtf8());
    file.close();
    return std::make_unique<CMSF_Profile_ProfileData>(path, quint32(model.kind));
}

// An item of one text.
ProfileGen::Item TextItem(quint32 type, const QString& text)
{
    return ProfileGen::Item{type, -1, false, {ProfileGen::Value{ProfileInnerConst::DATAKIND_ITEM, text}}};
}

ProfileGen::Member PlantedMember(const QString& label, const QString& dataType, const QString& offset,
                                 const QString& unit = QString())
{
    ProfileGen::Member member;
    member.strLabel = label;
    member.items = {TextItem(ITEMTYPE_NAME, label), TextItem(ITEMTYPE_DATATYPE, dataType)};
    if (!unit.isEmpty())
        member.items.append(TextItem(ITEMTYPE_ENG_UNIT, unit));
    if (!offset.isEmpty())
        member.items.append(TextItem(ITEMTYPE_OFFSET, offset));
    return member;
}

// What a project may hold wrong before the editor opens, beside its rows.
enum : unsigned {
    PLANT_USER_PART = 1,        // a structure of the first interface section with an unknown data type
    PLANT_USER_BLOCK = 2,       // a block parameter of the first BLOCK section whose unit holds "$"
    PLANT_TWIN_SECTION = 4,     // a second interface section of the first's label, a part of a group's label in it
    PLANT_DEVICE_MODEL = 8,     // a structure member a device model refuses, WORD at 0.8
    PLANT_ALL = 15,
};

// The base project of a model with the plants, as a file opens it.
std::unique_ptr<CMSF_Profile_ProfileData> OpenPlanted(const QString& path, const ModelProgram::ST_MODEL& model,
                                                      unsigned plants)
{
    using namespace ProfileGen;
    Project project = ModelProgram::BaseProject(model);
    Section* pCommIf = project.FindSection(SECTIONTYPE_COMM_IF);
    Section* pBlock = project.FindSection(SECTIONTYPE_BLOCK);
    if (plants & PLANT_USER_PART) {
        Part part;
        part.dwType = PARTTYPE_STRUCT;
        part.strLabel = QStringLiteral("UserIn");
        part.members = {PlantedMember(QStringLiteral("u1"), QStringLiteral("NOSUCHTYPE"), QStringLiteral("0.0"))};
        pCommIf->parts.append(part);
    }
    if (plants & PLANT_DEVICE_MODEL) {
        Part part;
        part.dwType = PARTTYPE_STRUCT;
        part.strLabel = QStringLiteral("UserAt8");
        part.members = {PlantedMember(QStringLiteral("m1"), QStringLiteral("BOOL"), QStringLiteral("0.0")),
                        PlantedMember(QStringLiteral("m2"), QStringLiteral("WORD"), QStringLiteral("0.8"))};
        pCommIf->parts.append(part);
    }
    if (plants & PLANT_USER_BLOCK) {
        Part part;
        part.dwType = PARTTYPE_BLOCK_PARAMETER;
        part.strLabel = QStringLiteral("UserBlock");
        Member member = PlantedMember(QStringLiteral("b1"), QStringLiteral("WORD"), QString(), QStringLiteral("a$b"));
        member.items.append(TextItem(ITEMTYPE_ACCESS, QStringLiteral("RW")));
        part.members = {member};
        pBlock->parts.append(part);
    }
    if (plants & PLANT_TWIN_SECTION) {
        Section twin;
        twin.dwType = SECTIONTYPE_COMM_IF;
        twin.strTag = pCommIf->strTag;
        twin.strLabel = pCommIf->strLabel;
        Part part;
        part.dwType = PARTTYPE_STRUCT;
        part.strLabel = QStringLiteral("PInfo_Gr01_St001");
        part.members = {PlantedMember(QStringLiteral("m1"), QStringLiteral("BOOL"), QStringLiteral("0.0")),
                        PlantedMember(QStringLiteral("m2"), QStringLiteral("WORD"), QStringLiteral("0.8"))};
        twin.parts = {part};
        project.sections.append(twin);
    }
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(ToXml(project).toUtf8());
    file.close();
    return std::make_unique<CMSF_Profile_ProfileData>(path, quint32(model.kind));
}

CMSF_Profile_SectionInfo* FirstOfType(const CMSF_Profile_ProfileData& profile, quint32 type)
{
    for (CMSF_Profile_SectionInfo* pSection : ChangeableNodesOf(profile.m_arrSections)) {
        if (pSection && pSection->m_dwSectionType == type)
            return pSection;
    }
    return nullptr;
}

QString ErrorLines(const CCheckMessageArray& messages)
{
    QStringList lines;
    for (const _ST_KVD_CHECK_MESSAGE& message : messages) {
        if (message.IsError())
            lines.append(QStringLiteral("%1/%2 row %3 item %4: %5")
                             .arg(message.strSection, message.strPart)
                             .arg(message.nRow)
                             .arg(message.nItemType)
                             .arg(message.strText));
    }
    return lines.join(u'\n');
}

// Texts over every character class the text columns take: the reference
// and expression characters, quotes, markup, non-ASCII, blanks; now and
// then at a length far beyond any other.
class CTextDraw
{
public:
    // bExotic false: plain words alone.
    CTextDraw(std::mt19937& random, bool bExotic) : m_random(random), m_bExotic(bExotic) {}

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    QString Text(int nMaxLength = 12)
    {
        static const QStringList kPieces = {
            QStringLiteral("a"), QStringLiteral("Z"), QStringLiteral("7"),  QStringLiteral("_"),
            QStringLiteral("$"), QStringLiteral("("), QStringLiteral(")"),  QStringLiteral("*"),
            QStringLiteral("."), QStringLiteral("\""), QStringLiteral("'"), QStringLiteral("&"),
            QStringLiteral("<"), QStringLiteral(">"), QStringLiteral(" "),  QStringLiteral(","),
            QStringLiteral("["), QStringLiteral("]"), QStringLiteral("%"),  QStringLiteral("é"),
            QStringLiteral("温"), QStringLiteral("😀"), QStringLiteral("-"), QStringLiteral("#"),
        };
        // Mostly plain words, so that a case is not refused for its first text.
        if (!m_bExotic || Pick(3) != 0)
            return QStringLiteral("w%1").arg(Pick(1000));
        const int nLength = Pick(8) == 0 ? 200 + Pick(100) : 1 + Pick(nMaxLength);
        QString text;
        while (text.size() < nLength)
            text += kPieces[Pick(int(kPieces.size()))];
        return text;
    }

private:
    std::mt19937& m_random;
    bool m_bExotic;
};

// Rows in nGroups categories at ascending addresses: every data type the
// grid offers, structures of two members, the second of any type at any
// offset, enumerations, ranges (now and then beyond the type, or in
// hexadecimal), increments, units, defaults, names, comments and
// categories drawn by CTextDraw. The details and values are mostly of a
// form the rows' own rules take, so that most cases reach OK.
void DrawRows(CParamRowSet& rows, int nGroups, std::mt19937& random)
{
    // Half the cases in plain words, so that OK's writing comes up as well.
    CTextDraw draw(random, random() % 2 == 0);
    const auto& types = kDialogDataTypes;
    static const char* const kDecimalTypes[] = {"INT8", "UINT8", "INT16", "UINT16", "INT32", "UINT32"};
    static const char* const kRanges[][2] = {{"0", "10"}, {"0", "100"}, {"1", "9"}, {"0", "1"}};
    static const char* const kOddRanges[][2] = {{"0", "0x3E8"}, {"0", "65535"}, {"-32768", "32767"}, {"10", "0"}};
    static const char* const kIncrements[] = {"1", "0.1", "0.01"};
    quint32 dwAddress = quint32(draw.Pick(0x100));
    for (int g = 0; g < nGroups; ++g) {
        const QString category = draw.Pick(4) == 0 ? draw.Text() + QString::number(g) : QStringLiteral("Cat%1").arg(g);
        for (int n = 1 + draw.Pick(3); n > 0; --n) {
            _ST_PARAM_INFO row;
            // Now and then at the column's eight digits.
            row.strAddress = QString::number(dwAddress, 16).toUpper();
            if (draw.Pick(6) == 0)
                row.strAddress = row.strAddress.rightJustified(8, u'0');
            row.strCategory = category;
            row.strName = draw.Text();
            if (draw.Pick(2) == 0)
                row.strComment = draw.Text(30);
            row.strDataType = QString::fromLatin1(types[1 + draw.Pick(int(std::size(types)) - 1)]);
            quint32 dwWords = std::max<quint32>(1, (LookupDataTypeBits(row.strDataType) + 15) / 16);
            switch (draw.Pick(6)) {
            case 0:
                row.strDataType = QString::fromLatin1(kDecimalTypes[draw.Pick(int(std::size(kDecimalTypes)))]);
                dwWords = std::max<quint32>(1, (LookupDataTypeBits(row.strDataType) + 15) / 16);
                row.nEnumFlag = 1;
                row.pEnumDlg = std::make_unique<DialogEnumSet>();
                row.pEnumDlg->m_arrEntries = {{"0", draw.Text()}, {"1", draw.Text()}};
                break;
            case 1: {
                row.strDataType = QString::fromLatin1(kDecimalTypes[draw.Pick(int(std::size(kDecimalTypes)))]);
                dwWords = std::max<quint32>(1, (LookupDataTypeBits(row.strDataType) + 15) / 16);
                const auto& range = draw.Pick(10) == 0 ? kOddRanges[draw.Pick(int(std::size(kOddRanges)))]
                                                       : kRanges[draw.Pick(int(std::size(kRanges)))];
                row.nRangeFlag = 1;
                row.strRangeLower = QString::fromLatin1(range[0]);
                row.strRangeUpper = QString::fromLatin1(range[1]);
                row.pRangeDlg = std::make_unique<DialogRangeSet>();
                row.pRangeDlg->SetLowerBound(row.strRangeLower);
                row.pRangeDlg->SetUpperBound(row.strRangeUpper);
                break;
            }
            case 2: {
                // A BOOL at 0.0 and a member of any type at any offset past it.
                row.strDataType = QStringLiteral("STRUCT");
                row.nStructFlag = 1;
                row.pStructDlg = std::make_unique<DialogStructSet>();
                DialogStructSet& s = *row.pStructDlg;
                s.m_arrMembers.resize(2);
                s.SetMemberName(0, draw.Text());
                s.SetMemberDataType(0, QStringLiteral("BOOL"));
                s.SetMemberOffset(0, QStringLiteral("0.0"));
                const int nBit = 1 + draw.Pick(63);
                const QString memberType = QString::fromLatin1(types[1 + draw.Pick(int(std::size(types)) - 1)]);
                s.SetMemberName(1, draw.Text());
                s.SetMemberDataType(1, memberType);
                s.SetMemberOffset(1, QStringLiteral("%1.%2").arg(nBit / 16).arg(QString::number(nBit % 16, 16).toUpper()));
                if (draw.Pick(3) == 0)
                    s.SetMemberEngUnit(1, draw.Text());
                if (draw.Pick(3) == 0)
                    s.SetMemberComment(1, draw.Text(30));
                if (draw.Pick(4) == 0 && std::find_if(std::begin(kDecimalTypes), std::end(kDecimalTypes), [&](const char* t) {
                                             return memberType == QLatin1String(t);
                                         }) != std::end(kDecimalTypes)) {
                    s.m_arrMembers[1].nEnumFlag = 1;
                    s.CreateMemberEnumDialog(1);
                    s.m_arrMembers[1].pEnumDlg->m_arrEntries = {{"0", draw.Text()}, {"1", draw.Text()}};
                }
                dwWords = 6;
                break;
            }
            default:
                break;
            }
            if (!row.nStructFlag) {
                if (draw.Pick(3) == 0)
                    row.strEngUnit = draw.Text();
                if (IsNumericDataType(row.strDataType) && draw.Pick(4) == 0) {
                    row.strMinInc = QString::fromLatin1(kIncrements[draw.Pick(int(std::size(kIncrements)))]);
                    if (row.strEngUnit.isEmpty())
                        row.strEngUnit = QStringLiteral("s");
                }
                if (!row.nRangeFlag && !row.nEnumFlag && draw.Pick(4) == 0
                    && row.strDataType.contains(QLatin1String("INT")) && !row.strDataType.endsWith(u'4'))
                    row.strDefault = QString::number(draw.Pick(2));
            }
            dwAddress += dwWords + quint32(draw.Pick(2));
            rows.m_arrRows.append(std::move(row));
        }
    }
}

// The parameter editor's window on a project, shown as the frame opens it,
// and a cell's edit taken as the grid's editor hands it over.
struct CParamWindow {
    CParamWindow(CMSF_Profile_ProfileData* pProject, CCommonUtility* pUtility)
        : dialog(16, &frame, &bModified)
    {
        frame.pProfile = pProject;
        frame.pUtility = pUtility;
        dialog.OnInitDialog();
        dialog.show();
    }
    void Edit(int nRow, int nCol, const QString& text)
    {
        bool bCancel = false;
        dialog.OnBeforeEdit(nRow, nCol, &bCancel);
        ASSERT_FALSE(bCancel) << nRow << "," << nCol;
        dialog.GetGrid()->setTextMatrix(nRow, nCol, text);
        dialog.OnAfterEdit(nRow, nCol);
    }
    // Row r typed as a plain row: its address, category "Cat" and name.
    void TypeRow(int r)
    {
        Edit(r, PINFO_COL_ADDRESS, QString::number(0x10 * (r + 1), 16));
        Edit(r, PINFO_COL_CATEGORY, QStringLiteral("Cat"));
        Edit(r, 4, QStringLiteral("s%1").arg(r));
    }
    // Row r given a UINT16 and a Unit with `$`, which the check refuses.
    void TypeDollarUnit(int r)
    {
        Edit(r, PINFO_COL_DATATYPE, QStringLiteral("UINT16"));
        Edit(r, PINFO_COL_ENG_UNIT, QStringLiteral("a$b"));
    }

    CTestFrame frame;
    int bModified = 0;
    DialogVXNETParam dialog;
};

class ParamJudge : public CProgramTextsTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CProgramTextsTest::SetUp());
        ASSERT_TRUE(m_dir.isValid());
    }
    void TearDown() override
    {
        ModelProgram::UnloadModel(m_pUtility);
        CProgramTextsTest::TearDown();
    }

    void Load(const ModelProgram::ST_MODEL& model)
    {
        ModelProgram::UnloadModel(m_pUtility);
        m_pUtility = ModelProgram::LoadModel(m_dir.path(), model);
        // The plug-ins' load leaves the program's texts as they were.
        SetCurrentStringTable(&m_strings);
    }

    QTemporaryDir m_dir;
    std::unique_ptr<CCommonUtility> m_pUtility;
};

}  // namespace

// Over rows in 1 to 40 categories, under every device model the format
// pairs, automatic setting on and off: where the rows pass the editor's own
// row rules and the category limit, OK either writes a project that F7
// passes, or refuses, naming for each error the row and the column (the
// structure member or enumeration entry within) with the check's words,
// and leaves the project as it was.
TEST_F(ParamJudge, OkWritesWhatF7PassesOrRefusesNamingRowAndColumn)
{
    std::mt19937 random(ProfileGen::kPropertySeed);
    const int nCasesPerModel = ProfileGen::kWatchedAllocations ? 4 : 16;
    int nWritten = 0;
    int nRefused = 0;
    for (const ModelProgram::ST_MODEL* pModel :
         {&ModelProgram::kTsn, &ModelProgram::kField, &ModelProgram::kTsnExtension, &ModelProgram::kVortan}) {
        Load(*pModel);
        ASSERT_NE(m_pUtility, nullptr);
        for (int nCase = 0; nCase < nCasesPerModel; ++nCase) {
            const int nGroups = 1 + std::uniform_int_distribution<int>(0, 39)(random);
            const int bAuto = int(random() % 2);
            SCOPED_TRACE(std::string(pModel->file) + ", case " + std::to_string(nCase) + ": "
                         + std::to_string(nGroups) + " categories, automatic " + std::to_string(bAuto));
            const std::unique_ptr<CMSF_Profile_ProfileData> pProject = OpenBase(m_dir.path(), *pModel);
            ASSERT_EQ(ErrorLines(ModelProgram::CheckAsF7(*m_pUtility, *pProject, kStamp)).toStdString(), "");
            CParamRowSet rows;
            rows.m_arrCommIfSections = {FirstOfType(*pProject, SECTIONTYPE_COMM_IF)};
            rows.m_arrBlockSections = {FirstOfType(*pProject, SECTIONTYPE_BLOCK)};
            rows.m_dwTypeCode = quint32(pModel->kind);
            DrawRows(rows, nGroups, random);
            BuildCategoryList(rows);
            // What the editor refuses while the user types, or for the
            // rows' own form, stays its own.
            ST_PARAM_CHECK_INPUT input;
            input.bHeaderTypeEnabled = bAuto != 0;
            input.strHeaderType = QStringLiteral("05");
            const ST_PARAM_CHECK_RESULT own = CheckParamRowData(rows.m_arrRows, rows.m_arrGroups, input, nullptr);
            if (own.nResult != 1 || !CheckSequenceLimit(rows, bAuto)) {
                continue;
            }

            CTestFrame frame;
            frame.pProfile = pProject.get();
            frame.pUtility = m_pUtility.get();
            const QByteArray before = ProfileDump(pProject.get());
            QString error;
            QList<ST_PARAM_JUDGED> judged;
            if (WriteParamInfo(rows, &frame, 0, {bAuto, QStringLiteral("05")}, &error, &judged)) {
                ++nWritten;
                EXPECT_EQ(ErrorLines(ModelProgram::CheckAsF7(*m_pUtility, *pProject, kStamp)).toStdString(), "");
                continue;
            }
            ++nRefused;
            ASSERT_FALSE(judged.isEmpty()) << error.toStdString();
            EXPECT_EQ(ProfileDump(pProject.get()), before);
            for (qsizetype i = 0; i < judged.size(); ++i) {
                const ST_PARAM_JUDGED& one = judged[i];
                EXPECT_FALSE(one.strText.isEmpty());
                const QString line = JudgedLine(one);
                if (i < PINFO_JUDGED_LINES) {
                    EXPECT_TRUE(error.contains(line)) << error.toStdString();
                }
                // What no row made (the interface information OK writes
                // the automatic setting into, a part OK writes as a whole):
                // its part is named, with the check's words.
                if (one.nRow < 0) {
                    EXPECT_TRUE(line.startsWith(QStringLiteral("Part %1").arg(one.strPart))) << line.toStdString();
                    EXPECT_TRUE(line.contains(one.strText)) << line.toStdString();
                    continue;
                }
                EXPECT_LT(one.nRow, rows.m_arrRows.size());
                EXPECT_GE(one.nGridColumn, 1);
                EXPECT_LE(one.nGridColumn, PINFO_COL_DETAIL);
                EXPECT_FALSE(one.strColumn.isEmpty());
                EXPECT_TRUE(line.startsWith(QStringLiteral("Row %1, ").arg(one.nRow + 1))) << line.toStdString();
                EXPECT_TRUE(line.contains(QLatin1Char('"') + one.strColumn + QLatin1Char('"'))) << line.toStdString();
                EXPECT_TRUE(line.endsWith(one.strText)) << line.toStdString();
            }
            if (HasFatalFailure())
                return;
        }
    }
    // Both ways come up: the property says something of each.
    EXPECT_GT(nWritten, 0);
    EXPECT_GT(nRefused, 0);
}

// Projects with errors planted anywhere but in the rows (a part of the
// written sections, the BLOCK section, a second interface section of the
// same label holding a part of a group's label, a structure a device model
// refuses), rows in random categories, under every device model, automatic
// setting on and off: OK writes exactly when F7 (every device model run),
// after the same rows written without the judge, gives no error it did
// not give before; and a refusal names exactly those errors, each on a
// row and column where the rows made it.
TEST_F(ParamJudge, OkWritesExactlyWhenF7GivesNoNewErrorWhateverTheProjectHolds)
{
    std::mt19937 random(ProfileGen::kPropertySeed + 47);
    const int nCasesPerModel = ProfileGen::kWatchedAllocations ? 3 : 10;
    int nWritten = 0;
    int nRefused = 0;
    for (const ModelProgram::ST_MODEL* pModel :
         {&ModelProgram::kTsn, &ModelProgram::kField, &ModelProgram::kTsnExtension, &ModelProgram::kVortan}) {
        Load(*pModel);
        ASSERT_NE(m_pUtility, nullptr);
        for (int nCase = 0; nCase < nCasesPerModel; ++nCase) {
            const unsigned plants = unsigned(random() % (PLANT_ALL + 1));
            const int nGroups = 1 + std::uniform_int_distribution<int>(0, 7)(random);
            const int bAuto = int(random() % 2);
            SCOPED_TRACE(std::string(pModel->file) + ", case " + std::to_string(nCase) + ": plants "
                         + std::to_string(plants) + ", " + std::to_string(nGroups) + " categories, automatic "
                         + std::to_string(bAuto));
            const std::unique_ptr<CMSF_Profile_ProfileData> pProject =
                OpenPlanted(m_dir.path() + QStringLiteral("/judged.kvdproj"), *pModel, plants);
            const std::unique_ptr<CMSF_Profile_ProfileData> pForced =
                OpenPlanted(m_dir.path() + QStringLiteral("/forced.kvdproj"), *pModel, plants);
            const QStringList before =
                ModelProgram::ErrorsByMember(ModelProgram::CheckWithModels(*m_pUtility, *pForced, kStamp), *pForced);
            // The same rows for both projects.
            CParamRowSet rows;
            CParamRowSet forcedRows;
            rows.m_arrCommIfSections = {FirstOfType(*pProject, SECTIONTYPE_COMM_IF)};
            rows.m_arrBlockSections = {FirstOfType(*pProject, SECTIONTYPE_BLOCK)};
            forcedRows.m_arrCommIfSections = {FirstOfType(*pForced, SECTIONTYPE_COMM_IF)};
            forcedRows.m_arrBlockSections = {FirstOfType(*pForced, SECTIONTYPE_BLOCK)};
            rows.m_dwTypeCode = forcedRows.m_dwTypeCode = quint32(pModel->kind);
            std::mt19937 same = random;
            DrawRows(rows, nGroups, random);
            DrawRows(forcedRows, nGroups, same);
            BuildCategoryList(rows);
            BuildCategoryList(forcedRows);
            ST_PARAM_CHECK_INPUT input;
            input.bHeaderTypeEnabled = bAuto != 0;
            input.strHeaderType = QStringLiteral("05");
            if (CheckParamRowData(rows.m_arrRows, rows.m_arrGroups, input, nullptr).nResult != 1
                || !CheckSequenceLimit(rows, bAuto))
                continue;

            // The rows written whatever the check says: no service, no judge.
            CTestFrame forcedFrame;
            forcedFrame.pProfile = pForced.get();
            QString error;
            ASSERT_EQ(WriteParamInfo(forcedRows, &forcedFrame, 0, {bAuto, QStringLiteral("05")}, &error), 1)
                << error.toStdString();
            const QStringList caused = ModelProgram::NewLines(
                before,
                ModelProgram::ErrorsByMember(ModelProgram::CheckWithModels(*m_pUtility, *pForced, kStamp), *pForced));

            CTestFrame frame;
            frame.pProfile = pProject.get();
            frame.pUtility = m_pUtility.get();
            const QByteArray dump = ProfileDump(pProject.get());
            QList<ST_PARAM_JUDGED> judged;
            const int written = WriteParamInfo(rows, &frame, 0, {bAuto, QStringLiteral("05")}, &error, &judged);
            EXPECT_EQ(written == 1, caused.isEmpty()) << "F7's new errors:\n" << caused.join(u'\n').toStdString()
                                                      << "\nrefusal:\n" << error.toStdString();
            if (written) {
                ++nWritten;
                continue;
            }
            ++nRefused;
            EXPECT_EQ(ProfileDump(pProject.get()), dump);
            // Each error F7 would give anew, in its words.
            QStringList words;
            for (const QString& line : caused)
                words.append(line.section(QStringLiteral(": "), 1));
            QStringList told;
            for (const ST_PARAM_JUDGED& one : std::as_const(judged))
                told.append(one.strText);
            words.removeDuplicates();
            told.removeDuplicates();
            words.sort();
            told.sort();
            EXPECT_EQ(told, words) << error.toStdString();
            for (const ST_PARAM_JUDGED& one : std::as_const(judged)) {
                if (one.nRow < 0)
                    continue;
                EXPECT_LT(one.nRow, rows.m_arrRows.size());
                EXPECT_GE(one.nGridColumn, 1);
                EXPECT_LE(one.nGridColumn, PINFO_COL_DETAIL);
            }
            if (HasFatalFailure())
                return;
        }
    }
    EXPECT_GT(nWritten, 0);
    EXPECT_GT(nRefused, 0);
}

// The rows of the user's steps, without a window: a structure member WORD
// at 0.8 and a Unit holding `$`; and a range of a UINT16 row in
// hexadecimal, which the probe wrote before. Each is refused at its row and
// column with the check's words, the project as it was.
TEST_F(ParamJudge, OkRefusesTheStepsAtTheirRowAndColumn)
{
    Load(ModelProgram::kTsn);
    const struct {
        const char* name;
        std::function<void(_ST_PARAM_INFO&)> make;
        qsizetype nMember;
        int nGridColumn;
        const char* column;
    } cases[] = {
        {"a structure member WORD at 0.8",
         [](_ST_PARAM_INFO& row) {
             row.strDataType = QStringLiteral("STRUCT");
             row.nStructFlag = 1;
             row.pStructDlg = std::make_unique<DialogStructSet>();
             row.pStructDlg->m_arrMembers.resize(2);
             row.pStructDlg->SetMemberName(0, QStringLiteral("m1"));
             row.pStructDlg->SetMemberDataType(0, QStringLiteral("BOOL"));
             row.pStructDlg->SetMemberOffset(0, QStringLiteral("0.0"));
             row.pStructDlg->SetMemberName(1, QStringLiteral("m2"));
             row.pStructDlg->SetMemberDataType(1, QStringLiteral("WORD"));
             row.pStructDlg->SetMemberOffset(1, QStringLiteral("0.8"));
         },
         1, PINFO_COL_DETAIL, "Offset"},
        {"a Unit a$b", [](_ST_PARAM_INFO& row) { row.strEngUnit = QStringLiteral("a$b"); }, -1, PINFO_COL_ENG_UNIT,
         "Unit"},
        {"a Unit $(x)", [](_ST_PARAM_INFO& row) { row.strEngUnit = QStringLiteral("$(x)"); }, -1,
         PINFO_COL_ENG_UNIT, "Unit"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const std::unique_ptr<CMSF_Profile_ProfileData> pProject = OpenBase(m_dir.path(), ModelProgram::kTsn);
        CParamRowSet rows;
        rows.m_arrCommIfSections = {FirstOfType(*pProject, SECTIONTYPE_COMM_IF)};
        rows.m_arrBlockSections = {FirstOfType(*pProject, SECTIONTYPE_BLOCK)};
        rows.m_dwTypeCode = 16;
        _ST_PARAM_INFO row;
        row.strAddress = QStringLiteral("20");
        row.strCategory = QStringLiteral("Cat");
        row.strName = QStringLiteral("s1");
        row.strDataType = QStringLiteral("WORD");
        test.make(row);
        rows.m_arrRows.append(std::move(row));
        BuildCategoryList(rows);
        ASSERT_EQ(CheckParamRowData(rows.m_arrRows, rows.m_arrGroups, {}, nullptr).nResult, 1);

        CTestFrame frame;
        frame.pProfile = pProject.get();
        frame.pUtility = m_pUtility.get();
        const QByteArray before = ProfileDump(pProject.get());
        QString error;
        QList<ST_PARAM_JUDGED> judged;
        EXPECT_EQ(WriteParamInfo(rows, &frame, 0, {0, QString()}, &error, &judged), 0);
        ASSERT_FALSE(judged.isEmpty()) << error.toStdString();
        // The main window's tree as it was: nothing opened, selected or built.
        EXPECT_EQ(frame.nOpened, 0);
        EXPECT_EQ(frame.nRebuilt, 0);
        EXPECT_TRUE(frame.added.isEmpty()) << frame.added.join(u',').toStdString();
        EXPECT_EQ(judged[0].nRow, 0);
        EXPECT_EQ(judged[0].nMember, test.nMember);
        EXPECT_EQ(judged[0].nGridColumn, test.nGridColumn);
        EXPECT_EQ(judged[0].strColumn, QString::fromLatin1(test.column));
        EXPECT_TRUE(error.contains(JudgedLine(judged[0]))) << error.toStdString();
        EXPECT_EQ(ProfileDump(pProject.get()), before);
        EXPECT_EQ(rows.m_arrRows.size(), 1);
    }
}

// The window: row 1 a structure with m2 WORD at 0.8, OK, its question
// confirmed: OK refuses with the check's words at the structure's member 2
// and the Offset column, marks the row's detail cell and makes it current;
// the dialog, its rows and the project stay. Then a Unit `a$b`: refused at
// the Unit column.
TEST_F(ParamJudge, TheWindowsOkRefusesMarkingTheCellAndKeepingTheRows)
{
    Load(ModelProgram::kTsn);
    const std::unique_ptr<CMSF_Profile_ProfileData> pProject = OpenBase(m_dir.path(), ModelProgram::kTsn);
    CParamWindow window(pProject.get(), m_pUtility.get());
    DialogVXNETParam& dialog = window.dialog;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const auto edit = [&window](int nRow, int nCol, const QString& text) { window.Edit(nRow, nCol, text); };
    window.TypeRow(1);
    edit(1, PINFO_COL_DETAIL, ParamInfoText(IDS_DETAIL_STRUCT));
    DialogStructSet* pStruct = dialog.m_rows.m_arrRows[0].pStructDlg.get();
    ASSERT_NE(pStruct, nullptr);
    pStruct->m_arrMembers.resize(2);
    pStruct->SetMemberName(0, QStringLiteral("m1"));
    pStruct->SetMemberDataType(0, QStringLiteral("BOOL"));
    pStruct->SetMemberOffset(0, QStringLiteral("0.0"));
    pStruct->SetMemberName(1, QStringLiteral("m2"));
    pStruct->SetMemberDataType(1, QStringLiteral("WORD"));
    pStruct->SetMemberOffset(1, QStringLiteral("0.8"));
    const QByteArray before = ProfileDump(pProject.get());

    {
        CMessageRecorder messages;
        messages.m_arrAnswers = {IDOK, IDOK};
        dialog.GetOkButton()->click();
        ASSERT_EQ(messages.m_arrMessages.size(), 2);
        const QString refusal = messages.m_arrMessages[1].text;
        EXPECT_TRUE(refusal.contains(QStringLiteral("Row 1, structure member 2, column \"Offset\": ")))
            << refusal.toStdString();
        EXPECT_TRUE(refusal.contains(QStringLiteral("The value (0.8) is invalid"))) << refusal.toStdString();
        EXPECT_TRUE(refusal.contains(QStringLiteral("nothing was written"))) << refusal.toStdString();
    }
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(window.bModified, 0);
    EXPECT_EQ(ProfileDump(pProject.get()), before);
    // The current cell first: reading a cell's colour moves the cursor.
    EXPECT_EQ(dialog.GetGrid()->Row(), 1);
    EXPECT_EQ(dialog.GetGrid()->Col(), PINFO_COL_DETAIL);
    EXPECT_TRUE(dialog.GetGrid()->hasFocus() || dialog.GetGrid()->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(dialog.GetCellBackColor(1, PINFO_COL_DETAIL), PINFO_CELL_RED);
    ASSERT_EQ(dialog.m_rows.m_arrRows[0].pStructDlg.get(), pStruct);
    EXPECT_EQ(pStruct->GetMemberOffset(1), QStringLiteral("0.8"));
    EXPECT_EQ(dialog.GetGrid()->TextMatrix(1, 4), QStringLiteral("s1"));

    // The member mended, the Unit of a second row holds `$`.
    pStruct->SetMemberOffset(1, QStringLiteral("1.0"));
    window.TypeRow(2);
    edit(2, PINFO_COL_DATATYPE, QStringLiteral("WORD"));
    edit(2, PINFO_COL_ENG_UNIT, QStringLiteral("a$b"));
    {
        CMessageRecorder messages;
        messages.m_arrAnswers = {IDOK, IDOK};
        dialog.GetOkButton()->click();
        ASSERT_EQ(messages.m_arrMessages.size(), 2);
        const QString refusal = messages.m_arrMessages[1].text;
        EXPECT_TRUE(refusal.contains(QStringLiteral("Row 2, column \"Unit\": "))) << refusal.toStdString();
        EXPECT_FALSE(refusal.contains(QStringLiteral("Row 1"))) << refusal.toStdString();
    }
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(ProfileDump(pProject.get()), before);
    EXPECT_EQ(dialog.GetGrid()->Row(), 2);
    EXPECT_EQ(dialog.GetGrid()->Col(), PINFO_COL_ENG_UNIT);
    EXPECT_EQ(dialog.GetCellBackColor(2, PINFO_COL_ENG_UNIT), PINFO_CELL_RED);
    EXPECT_NE(dialog.GetCellBackColor(1, PINFO_COL_DETAIL), PINFO_CELL_RED);

    // Mended: OK writes, and F7 passes what it wrote.
    edit(2, PINFO_COL_ENG_UNIT, QStringLiteral("ab"));
    {
        CMessageRecorder messages;
        messages.m_arrAnswers = {IDOK, IDOK};
        dialog.GetOkButton()->click();
    }
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(window.bModified, 1);
    EXPECT_EQ(ErrorLines(ModelProgram::CheckAsF7(*m_pUtility, *pProject, kStamp)).toStdString(), "");
}

// The marks of a refused OK go from the cell the user edits, as in the
// command editor: typing, a paste, Delete, the structure changed in its
// window; editing another cell, or the window confirmed as it was, leaves
// them. A mark of the rows' own check goes the same way, and the cell then
// takes the colour its row's rules give it.
TEST_F(ParamJudge, TheWindowsMarkGoesFromTheCellTheUserEdits)
{
    Load(ModelProgram::kTsn);
    const std::unique_ptr<CMSF_Profile_ProfileData> pProject = OpenBase(m_dir.path(), ModelProgram::kTsn);
    CParamWindow window(pProject.get(), m_pUtility.get());
    DialogVXNETParam& dialog = window.dialog;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const auto edit = [&window](int nRow, int nCol, const QString& text) { window.Edit(nRow, nCol, text); };
    // Rows 1, 2 and 4 hold a Unit with `$`, row 3 a structure member WORD
    // at 0.8: four cells the check refuses.
    for (int r = 1; r <= 4; ++r) {
        window.TypeRow(r);
        if (r != 3)
            window.TypeDollarUnit(r);
    }
    edit(3, PINFO_COL_DETAIL, ParamInfoText(IDS_DETAIL_STRUCT));
    DialogStructSet* pStruct = dialog.m_rows.m_arrRows[2].pStructDlg.get();
    ASSERT_NE(pStruct, nullptr);
    pStruct->m_arrMembers.resize(2);
    pStruct->SetMemberName(0, QStringLiteral("m1"));
    pStruct->SetMemberDataType(0, QStringLiteral("BOOL"));
    pStruct->SetMemberOffset(0, QStringLiteral("0.0"));
    pStruct->SetMemberName(1, QStringLiteral("m2"));
    pStruct->SetMemberDataType(1, QStringLiteral("WORD"));
    pStruct->SetMemberOffset(1, QStringLiteral("0.8"));

    const std::pair<int, int> kCells[] = {{1, PINFO_COL_ENG_UNIT},
                                          {2, PINFO_COL_ENG_UNIT},
                                          {3, PINFO_COL_DETAIL},
                                          {4, PINFO_COL_ENG_UNIT},
                                          {1, PINFO_COL_MIN_INC}};
    // After each step, the marked cells of those above.
    QStringList steps;
    const auto step = [&](const char* what) {
        QStringList marked;
        for (const auto& [r, c] : kCells) {
            if (dialog.GetCellBackColor(r, c) == PINFO_CELL_RED)
                marked << QStringLiteral("%1/%2").arg(r).arg(c);
        }
        steps << QStringLiteral("%1: %2").arg(QLatin1String(what), marked.join(u' '));
    };
    const auto ok = [&] {
        CMessageRecorder messages;
        messages.m_arrAnswers = {IDOK, IDOK};
        dialog.GetOkButton()->click();
    };
    // The structure's window, given the step to take before its OK.
    const auto structure = [&](const std::function<void(DialogStructSetWindow&)>& change) {
        QTimer::singleShot(0, [&] {
            auto* pWindow = qobject_cast<DialogStructSetWindow*>(QApplication::activeModalWidget());
            ASSERT_NE(pWindow, nullptr);
            change(*pWindow);
            CMessageRecorder messages;
            messages.m_arrAnswers = {IDOK, IDOK};
            pWindow->OnOKButton();
            if (pWindow->isVisible())
                pWindow->reject();
        });
        dialog.OnCellButtonClick(3, PINFO_COL_BUTTON);
    };

    ok();
    step("refused");
    edit(1, 4, QStringLiteral("s1b"));
    edit(2, 5, QStringLiteral("a comment"));
    step("name and comment edited");
    edit(1, PINFO_COL_ENG_UNIT, QStringLiteral("ab"));
    step("unit 1 typed");
    // Ctrl+V and Delete as the user presses them on the focused grid.
    const auto key = [&dialog](int nRow, int nCol, Qt::Key key, Qt::KeyboardModifiers modifiers) {
        dialog.GetGrid()->Select(nRow, nCol);
        dialog.GetGrid()->setFocus();
        QWidget* pInput = QApplication::focusWidget() ? QApplication::focusWidget() : dialog.GetGrid();
        QTest::keyClick(pInput, key, modifiers);
    };
    QGuiApplication::clipboard()->setText(QStringLiteral("cd"));
    key(2, PINFO_COL_ENG_UNIT, Qt::Key_V, Qt::ControlModifier);
    step("unit 2 pasted");
    key(4, PINFO_COL_ENG_UNIT, Qt::Key_Delete, Qt::NoModifier);
    step("unit 4 deleted");
    structure([](DialogStructSetWindow&) {});
    step("structure confirmed as it was");
    structure([](DialogStructSetWindow& window) {
        bool bCancel = false;
        window.OnBeforeEditGrid(2, STRUCT_COL_OFFSET, &bCancel);
        ASSERT_FALSE(bCancel);
        window.GetGrid()->setTextMatrix(2, STRUCT_COL_OFFSET, QStringLiteral("1.0"));
        window.OnAfterEditGrid(2, STRUCT_COL_OFFSET);
    });
    step("member moved");
    EXPECT_EQ(pStruct->GetMemberOffset(1), QStringLiteral("1.0"));

    // An increment without a unit: the rows' own check marks it. The unit
    // typed leaves that mark; the increment typed takes it, the cell then
    // white as a numeric type's increment is.
    edit(1, PINFO_COL_MIN_INC, QStringLiteral("0.1"));
    dialog.GetGrid()->Select(1, PINFO_COL_ENG_UNIT);
    dialog.ClearCells(1);
    ok();
    step("increment refused");
    edit(1, PINFO_COL_ENG_UNIT, QStringLiteral("s"));
    step("unit typed");
    edit(1, PINFO_COL_MIN_INC, QStringLiteral("0.01"));
    step("increment typed");
    EXPECT_EQ(dialog.GetCellBackColor(1, PINFO_COL_MIN_INC), PINFO_CELL_WHITE);

    EXPECT_EQ(steps.join(u'\n').toStdString(), "refused: 1/7 2/7 3/9 4/7\n"
                                               "name and comment edited: 1/7 2/7 3/9 4/7\n"
                                               "unit 1 typed: 2/7 3/9 4/7\n"
                                               "unit 2 pasted: 3/9 4/7\n"
                                               "unit 4 deleted: 3/9\n"
                                               "structure confirmed as it was: 3/9\n"
                                               "member moved: \n"
                                               "increment refused: 1/6\n"
                                               "unit typed: 1/6\n"
                                               "increment typed: ");
    // Mended: OK writes, and F7 passes what it wrote.
    ok();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(ErrorLines(ModelProgram::CheckAsF7(*m_pUtility, *pProject, kStamp)).toStdString(), "");
}

// In the window: an undo or a redo (Ctrl+Z, Ctrl+Y) that changes a marked
// cell takes its mark away, as the user's edit of it does; the marks of
// the other cells stay, those below a row added, taken out and added again
// with their rows. A refused OK leaves what the user may redo.
TEST_F(ParamJudge, AnUndoOrRedoThatChangesAMarkedCellTakesItsMark)
{
    Load(ModelProgram::kTsn);
    const std::unique_ptr<CMSF_Profile_ProfileData> pProject = OpenBase(m_dir.path(), ModelProgram::kTsn);
    CParamWindow window(pProject.get(), m_pUtility.get());
    DialogVXNETParam& dialog = window.dialog;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const auto edit = [&window](int nRow, int nCol, const QString& text) { window.Edit(nRow, nCol, text); };
    // Three rows whose Unit holds `$`, which the check refuses; the third's
    // typed twice.
    for (int r = 1; r <= 3; ++r) {
        window.TypeRow(r);
        window.TypeDollarUnit(r);
    }
    edit(3, PINFO_COL_ENG_UNIT, QStringLiteral("c$d"));
    // The marked cells (row/column) after each step.
    QStringList steps;
    const auto step = [&](const char* what) {
        QStringList marked;
        for (int r = 1; r < dialog.GetGrid()->Rows(); ++r)
            for (int c = 1; c <= PINFO_COL_DETAIL; ++c)
                if (dialog.GetCellBackColor(r, c) == PINFO_CELL_RED)
                    marked << QStringLiteral("%1/%2").arg(r).arg(c);
        steps << QStringLiteral("%1: %2").arg(QLatin1String(what), marked.join(u' '));
    };
    const auto ok = [&] {
        CMessageRecorder messages;
        messages.m_arrAnswers = {IDOK, IDOK};
        dialog.GetOkButton()->click();
    };
    // A key as the user presses it on the focused grid, at a cell.
    const auto key = [&dialog](int nRow, int nCol, Qt::Key key, Qt::KeyboardModifiers modifiers) {
        dialog.GetGrid()->Select(nRow, nCol);
        dialog.GetGrid()->setFocus();
        QWidget* pInput = QApplication::focusWidget() ? QApplication::focusWidget() : dialog.GetGrid();
        QTest::keyClick(pInput, key, modifiers);
    };

    ok();
    step("refused");
    key(1, 4, Qt::Key_Z, Qt::ControlModifier);
    step("the third unit's second text undone");
    ok();
    step("refused again");
    key(1, 4, Qt::Key_Y, Qt::ControlModifier);
    step("the third unit's second text redone");
    // A row added above the marked ones, from the grid's menu.
    dialog.m_nContextRow = 1;
    dialog.m_nContextCol = 4;
    dialog.GetGrid()->Select(1, 4);
    dialog.OnAddRows();
    step("a row added above");
    key(1, 4, Qt::Key_Z, Qt::ControlModifier);
    step("the adding undone");
    key(1, 4, Qt::Key_Y, Qt::ControlModifier);
    step("the adding redone");

    EXPECT_EQ(steps.join(u'\n').toStdString(), "refused: 1/7 2/7 3/7\n"
                                               "the third unit's second text undone: 1/7 2/7\n"
                                               "refused again: 1/7 2/7 3/7\n"
                                               "the third unit's second text redone: 1/7 2/7\n"
                                               "a row added above: 2/7 3/7\n"
                                               "the adding undone: 1/7 2/7\n"
                                               "the adding redone: 2/7 3/7");
}

// The interface information OK writes the automatic setting into: what the
// check says of it already (a new profile's empty part) is the user's to
// mend; what OK's writing brings about (the members the format asks of a
// part that holds any; a QORD message where the information says QORD
// reception is not available) refuses OK, naming the part and member.
TEST_F(ParamJudge, TheInterfaceInformationRefusesOnlyWhatOkBringsAbout)
{
    const auto oneRow = [](CParamRowSet& rows) {
        _ST_PARAM_INFO row;
        row.strAddress = QStringLiteral("20");
        row.strCategory = QStringLiteral("Cat");
        row.strName = QStringLiteral("s1");
        row.strDataType = QStringLiteral("WORD");
        rows.m_arrRows.append(std::move(row));
        BuildCategoryList(rows);
    };
    {
        SCOPED_TRACE("an information part lacking its members");
        Load(ModelProgram::kTsn);
        CParamProfile p;
        CParamRowSet rows;
        rows.m_arrCommIfSections = {p.pCommIf};
        rows.m_arrBlockSections = {p.pBlock};
        rows.m_dwTypeCode = 16;
        oneRow(rows);
        CTestFrame frame;
        frame.pProfile = &p.profile;
        frame.pUtility = m_pUtility.get();
        QString error;
        EXPECT_EQ(WriteParamInfo(rows, &frame, 0, {1, QStringLiteral("05")}, &error), 0);
        // What F7 says already (the part holds no member, the device
        // model's members are not set) is not OK's; what the members OK
        // writes bring about (the format's members, now asked for) is.
        EXPECT_TRUE(error.contains(QStringLiteral("VendorName is not set"))) << error.toStdString();
        EXPECT_FALSE(error.contains(QStringLiteral("ModelCode is not set"))) << error.toStdString();
        EXPECT_FALSE(error.contains(QStringLiteral("One or more elements"))) << error.toStdString();
    }
    {
        SCOPED_TRACE("QORD reception not available");
        Load(ModelProgram::kField);
        const std::unique_ptr<CMSF_Profile_ProfileData> pProject = OpenBase(m_dir.path(), ModelProgram::kField);
        CParamRowSet rows;
        rows.m_arrCommIfSections = {FirstOfType(*pProject, SECTIONTYPE_COMM_IF)};
        rows.m_arrBlockSections = {FirstOfType(*pProject, SECTIONTYPE_BLOCK)};
        rows.m_dwTypeCode = quint32(ModelProgram::kField.kind);
        oneRow(rows);
        CTestFrame frame;
        frame.pProfile = pProject.get();
        frame.pUtility = m_pUtility.get();
        const QByteArray before = ProfileDump(pProject.get());
        QString error;
        QList<ST_PARAM_JUDGED> judged;
        EXPECT_EQ(WriteParamInfo(rows, &frame, 0, {0, QString()}, &error, &judged), 0);
        ASSERT_FALSE(judged.isEmpty());
        EXPECT_EQ(judged[0].nRow, -1);
        EXPECT_TRUE(error.contains(QStringLiteral("Part CommIfInfo, member QORDReceptionFlg: ")))
            << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("QORD reception function is set as not available")))
            << error.toStdString();
        EXPECT_EQ(ProfileDump(pProject.get()), before);
    }
}
