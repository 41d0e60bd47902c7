// The trial check with the shipped plug-ins, in-process: the project as an
// editor's OK would leave it is judged by the road's own check against the
// project as it stands, and the errors OK would cause come back wherever
// they fall, with the part and member; the project itself is left as it
// was.

#include "core/CommonUtility.h"
#include "core/TrialCheck.h"
#include "model/ProfileModel.h"
#include "platform/ResourceModule.h"
#include "platform/StringTable.h"
#include "tests/support/ModelProgram.h"
#include "tests/support/ProfileGenerator.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace ModelProgram;
using namespace ProfileGen;

namespace {

Item TextItem(quint32 type, const QString& text)
{
    return Item{type, -1, false, {Value{ProfileInnerConst::DATAKIND_ITEM, text}}};
}

// A structure member: name, data type, offset and, where given, a unit.
Member StructMember(const char* label, const char* dataType, const char* offset, const char* unit = nullptr)
{
    Member member;
    member.strLabel = QLatin1String(label);
    member.items = {TextItem(ITEMTYPE_NAME, QLatin1String(label)),
                    TextItem(ITEMTYPE_DATATYPE, QLatin1String(dataType))};
    if (unit)
        member.items.append(TextItem(ITEMTYPE_ENG_UNIT, QString::fromUtf8(unit)));
    member.items.append(TextItem(ITEMTYPE_OFFSET, QLatin1String(offset)));
    return member;
}

Part StructPart(const char* label, const QList<Member>& members)
{
    Part part;
    part.dwType = PARTTYPE_STRUCT;
    part.strLabel = QLatin1String(label);
    part.members = members;
    return part;
}

// A BOOL at 0.0 and a WORD at 1.0: what every model passes.
Part GoodStruct(const char* label)
{
    return StructPart(label, {StructMember("m1", "BOOL", "0.0"), StructMember("m2", "WORD", "1.0")});
}

// A WORD at 0.8, which the device model refuses at its OFFSET.
Part WordAtBit8(const char* label)
{
    return StructPart(label, {StructMember("m1", "BOOL", "0.0"), StructMember("m2", "WORD", "0.8")});
}

// A structure whose member m1 refers to the member `ref` names.
Part Referring(const char* label, const char* ref)
{
    Part part = GoodStruct(label);
    part.members.first().items.append(TextItem(ITEMTYPE_REF, QLatin1String(ref)));
    return part;
}

// A block parameter whose Unit holds `$`, which the format check refuses.
Part DollarUnit(const char* label)
{
    Part part;
    part.dwType = PARTTYPE_BLOCK_PARAMETER;
    part.strLabel = QLatin1String(label);
    for (const char* unit : {"s", "a$b"}) {
        Member member;
        member.strLabel = QStringLiteral("m%1").arg(part.members.size() + 1);
        member.items = {TextItem(ITEMTYPE_NAME, member.strLabel), TextItem(ITEMTYPE_DATATYPE, QStringLiteral("WORD")),
                        TextItem(ITEMTYPE_ENG_UNIT, QLatin1String(unit)), TextItem(ITEMTYPE_ACCESS, QStringLiteral("RW"))};
        part.members.append(member);
    }
    return part;
}

// The section a part of the type goes into here.
quint32 SectionOf(const Part& part)
{
    return part.dwType == PARTTYPE_BLOCK_PARAMETER ? SECTIONTYPE_BLOCK : SECTIONTYPE_COMM_IF;
}

QString Lines(const ST_TRIAL_CHECK_RESULT& result)
{
    QStringList lines;
    for (const ST_TRIAL_FINDING& finding : result.findings) {
        lines.append(QStringLiteral("%1/%2 row %3 (%4) item %5 severity %6: %7")
                         .arg(finding.message.strSection, finding.message.strPart)
                         .arg(finding.message.nRow)
                         .arg(finding.pElem ? finding.pElem->m_strLabel : QStringLiteral("-"))
                         .arg(finding.message.nItemType)
                         .arg(finding.message.nSeverity)
                         .arg(finding.message.strText));
    }
    return lines.join(u'\n');
}

class TrialCheckTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_resources = CResourceModule::Load(TALLISKER_PROGRAM_DIR "/Tallisker_RC.so");
        ASSERT_NE(m_resources, nullptr);
        SetCurrentStringTable(&m_resources->Strings());
        m_pUtility = LoadModel(m_dir.path(), kTsn);
        m_base = BaseProject(kTsn);
    }

    void TearDown() override
    {
        UnloadModel(m_pUtility);
        SetCurrentStringTable(nullptr);
    }

    std::unique_ptr<CMSF_Profile_ProfileData> Open(const Project& project, const QString& name)
    {
        const QString path = m_dir.path() + u'/' + name + QStringLiteral(".kvdproj");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(ToXml(project).toUtf8());
        file.close();
        return std::make_unique<CMSF_Profile_ProfileData>(path, kTsn.kind);
    }

    // The base with these parts added to their sections.
    Project WithParts(const QList<Part>& parts) const
    {
        Project project = m_base;
        for (const Part& part : parts)
            project.FindSection(SectionOf(part))->parts.append(part);
        return project;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<CResourceModule> m_resources;
    std::unique_ptr<CCommonUtility> m_pUtility;
    Project m_base;
};

CMSF_Profile_SectionInfo* FirstOfType(CMSF_Profile_ProfileData& profile, quint32 type)
{
    for (CMSF_Profile_SectionInfo* pSection : std::as_const(profile.m_arrSections.List())) {
        if (pSection->m_dwSectionType == type)
            return pSection;
    }
    return nullptr;
}

}  // namespace

// Each case: the project's own parts, the would-be parts that replace the
// project's part of their label or are added (or the project's parts OK
// takes away), and the errors OK would cause ("part/member/item type", a
// part OK keeps in brackets); the project is left as it was, member for
// member.
TEST_F(TrialCheckTest, GivesTheErrorsOkWouldCauseWhereverTheyFall)
{
    const QString offset = QString::number(ITEMTYPE_OFFSET);
    const QString ref = QString::number(ITEMTYPE_REF);
    const struct {
        const char* name;
        QList<Part> projectParts;
        QList<Part> wouldBe;
        QStringList errors;
        bool bRemoveDevice = false;
        // The interface section's label, where not the base's.
        const char* commIfLabel = nullptr;
        // The project's parts OK takes away.
        QStringList removed = {};
        // A second interface section of the first's label, with these parts.
        QList<Part> twinSectionParts = {};
    } cases[] = {
        {"a good structure added", {}, {GoodStruct("S1")}, {}},
        {"a WORD at bit 8 added: the device model's rule", {}, {WordAtBit8("S1")}, {"S1/m2/" + offset}},
        {"a Unit holding $: the format's reference rule",
         {},
         {DollarUnit("S1")},
         {QStringLiteral("S1/m2/%1").arg(ITEMTYPE_ENG_UNIT)}},
        // What the project holds wrong already is not OK's to answer for.
        {"an error on a part not written", {WordAtBit8("Old")}, {GoodStruct("S1")}, {}},
        {"a part written that mends the project's error", {WordAtBit8("S1")}, {GoodStruct("S1")}, {}},
        {"a part written again with the error it held", {WordAtBit8("S1")}, {WordAtBit8("S1")}, {}},
        // A format error elsewhere keeps F7's device models quiet; the trial
        // still hears what they say of the written part.
        {"a device-model error beside a format error not written",
         {DollarUnit("Old")},
         {WordAtBit8("S1")},
         {"S1/m2/" + offset}},
        {"a project without a DEVICE section", {}, {WordAtBit8("S1")}, {"S1/m2/" + offset}, true},
        // What the trial lists for the DEVICE section the project lacks is
        // not what a reference to a section of that label finds.
        {"a reference into a section labelled DEVICE, without a DEVICE section",
         {GoodStruct("S0")},
         {Referring("S1", "DEVICE.S0.m1")},
         {},
         true,
         "DEVICE"},
        // A part OK keeps whose reference names a member OK takes away.
        {"a kept part's reference broken by a part taken away",
         {GoodStruct("S0"), Referring("K", "CommIfSection.S0.m1")},
         {},
         {"(K)/m1/" + ref},
         false,
         nullptr,
         {QStringLiteral("S0")}},
        // The same labels in another section: what F7 says of that section
        // before and after alike is not OK's.
        {"a part of the written part's labels in another section",
         {WordAtBit8("S1")},
         {GoodStruct("S1")},
         {},
         false,
         nullptr,
         {},
         {WordAtBit8("S1")}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        Project projectTree = WithParts(test.projectParts);
        if (test.bRemoveDevice)
            projectTree.sections.removeIf([](const Section& s) { return s.dwType == SECTIONTYPE_DEVICE; });
        if (test.commIfLabel)
            projectTree.FindSection(SECTIONTYPE_COMM_IF)->strLabel = QLatin1String(test.commIfLabel);
        if (!test.twinSectionParts.isEmpty()) {
            Section twin = *projectTree.FindSection(SECTIONTYPE_COMM_IF);
            twin.parts = test.twinSectionParts;
            projectTree.sections.append(twin);
        }
        const std::unique_ptr<CMSF_Profile_ProfileData> pProject = Open(projectTree, QStringLiteral("project"));
        // The would-be parts are made elsewhere and outlive the trial.
        const std::unique_ptr<CMSF_Profile_ProfileData> pParts =
            Open(WithParts(test.wouldBe), QStringLiteral("parts"));
        const QString before = ToXml(FromProfile(*pProject));

        CTrialProject trial(*pProject);
        for (const Part& part : test.wouldBe) {
            CMSF_Profile_SectionInfo* pSection = FirstOfType(*pProject, SectionOf(part));
            ASSERT_NE(pSection, nullptr);
            CMSF_Profile_PartInfo* pWouldBe = FirstOfType(*pParts, SectionOf(part))->FindPart(part.strLabel);
            ASSERT_NE(pWouldBe, nullptr);
            trial.ReplacePart(pSection, pSection->FindPart(part.strLabel), pWouldBe);
        }
        for (const QString& label : test.removed) {
            CMSF_Profile_SectionInfo* pSection = FirstOfType(*pProject, SECTIONTYPE_COMM_IF);
            trial.RemovePart(pSection, pSection->FindPart(label));
        }
        ST_TRIAL_CHECK_RESULT result;
        ASSERT_EQ(trial.Check(*m_pUtility, result), TRIAL_JUDGED) << result.strNotJudged.toStdString();

        QStringList errors;
        for (const ST_TRIAL_FINDING& finding : result.findings) {
            EXPECT_TRUE(finding.message.IsError());
            ASSERT_NE(finding.pPart, nullptr);
            // A would-be part is one given, a kept one the project's own.
            EXPECT_EQ(finding.pPart->m_pParentSection->m_pParentProfile,
                      finding.bWouldBe ? pParts.get() : pProject.get());
            const QString part = finding.bWouldBe ? finding.pPart->m_strLabel
                                                  : QLatin1Char('(') + finding.pPart->m_strLabel + QLatin1Char(')');
            errors.append(QStringLiteral("%1/%2/%3")
                              .arg(part, finding.pElem ? finding.pElem->m_strLabel : QStringLiteral("-"))
                              .arg(finding.message.nItemType));
        }
        EXPECT_EQ(errors, test.errors) << Lines(result).toStdString();
        EXPECT_EQ(result.HasError(), !test.errors.isEmpty());
        EXPECT_EQ(ToXml(FromProfile(*pProject)), before);
    }
}

// The project as it stands is checked only where the project as OK leaves
// it gives an error: an OK with nothing wrong costs one check.
TEST_F(TrialCheckTest, ChecksTheProjectAsItStandsOnlyAfterAnError)
{
    const std::unique_ptr<CMSF_Profile_ProfileData> pProject = Open(m_base, QStringLiteral("project"));
    const std::unique_ptr<CMSF_Profile_ProfileData> pParts =
        Open(WithParts({GoodStruct("S1"), WordAtBit8("S2")}), QStringLiteral("parts"));
    CMSF_Profile_SectionInfo* pCommIf = FirstOfType(*pParts, SECTIONTYPE_COMM_IF);
    for (const char* label : {"S1", "S2"}) {
        SCOPED_TRACE(label);
        CTrialProject trial(*pProject);
        trial.AddPart(FirstOfType(*pProject, SECTIONTYPE_COMM_IF), pCommIf->FindPart(QLatin1String(label)));
        ST_TRIAL_CHECK_RESULT result;
        ASSERT_EQ(trial.Check(*m_pUtility, result), TRIAL_JUDGED);
        EXPECT_EQ(result.bBeforeChecked, QLatin1String(label) == QLatin1String("S2"));
        EXPECT_EQ(result.HasError(), result.bBeforeChecked);
    }
}

// A reference OK breaks names what OK takes away.
TEST_F(TrialCheckTest, NamesTheMemberTakenAwayThatAKeptPartNames)
{
    const std::unique_ptr<CMSF_Profile_ProfileData> pProject =
        Open(WithParts({GoodStruct("S0"), Referring("K", "CommIfSection.S0.m1")}), QStringLiteral("project"));
    CMSF_Profile_SectionInfo* pCommIf = FirstOfType(*pProject, SECTIONTYPE_COMM_IF);
    CTrialProject trial(*pProject);
    trial.RemovePart(pCommIf, pCommIf->FindPart(QStringLiteral("S0")));
    ST_TRIAL_CHECK_RESULT result;
    ASSERT_EQ(trial.Check(*m_pUtility, result), TRIAL_JUDGED);
    ASSERT_EQ(result.findings.size(), 1) << Lines(result).toStdString();
    EXPECT_FALSE(result.findings[0].bWouldBe);
    EXPECT_EQ(result.findings[0].strNamesGone, QStringLiteral("S0.m1"));
}

// The check's own words come back: the device model's sentence on the
// offset, as F7 shows it.
TEST_F(TrialCheckTest, GivesTheChecksOwnWords)
{
    const std::unique_ptr<CMSF_Profile_ProfileData> pProject = Open(m_base, QStringLiteral("project"));
    const std::unique_ptr<CMSF_Profile_ProfileData> pParts =
        Open(WithParts({WordAtBit8("S1")}), QStringLiteral("parts"));
    CTrialProject trial(*pProject);
    trial.AddPart(FirstOfType(*pProject, SECTIONTYPE_COMM_IF),
                  FirstOfType(*pParts, SECTIONTYPE_COMM_IF)->FindPart(QStringLiteral("S1")));
    ST_TRIAL_CHECK_RESULT result;
    ASSERT_EQ(trial.Check(*m_pUtility, result), TRIAL_JUDGED);
    ASSERT_TRUE(result.HasError()) << Lines(result).toStdString();
    EXPECT_TRUE(result.findings.first().message.strText.contains(QStringLiteral("The value (0.8) is invalid")))
        << Lines(result).toStdString();
}

// Without the format plug-in no check runs: the trial says so and refuses
// nothing.
TEST_F(TrialCheckTest, WithoutTheFormatPluginNothingIsJudged)
{
    const std::unique_ptr<CMSF_Profile_ProfileData> pProject = Open(m_base, QStringLiteral("project"));
    const std::unique_ptr<CMSF_Profile_ProfileData> pParts =
        Open(WithParts({WordAtBit8("S1")}), QStringLiteral("parts"));
    m_pUtility->UnloadPlugins();
    CTrialProject trial(*pProject);
    trial.AddPart(FirstOfType(*pProject, SECTIONTYPE_COMM_IF),
                  FirstOfType(*pParts, SECTIONTYPE_COMM_IF)->FindPart(QStringLiteral("S1")));
    ST_TRIAL_CHECK_RESULT result;
    EXPECT_EQ(trial.Check(*m_pUtility, result), TRIAL_NOT_JUDGED);
    EXPECT_FALSE(result.strNotJudged.isEmpty());
    EXPECT_FALSE(result.HasError());
}
