// The road from a project to its profile file with the shipped plug-ins,
// in-process: the export's verdict, F7's verdict on the same project and
// the written file's own check agree, the stamp lands on the member the
// file holds, and the proposed name is made of the values the file holds.

#include "core/CheckSequence.h"
#include "core/CommonUtility.h"
#include "core/ProfileFileRoad.h"
#include "core/ProfileOpening.h"
#include "model/InfoMember.h"
#include "model/KeptContent.h"
#include "model/ProfileModel.h"
#include "platform/ResourceModule.h"
#include "platform/StringTable.h"
#include "tests/support/ModelProgram.h"
#include "tests/support/OldEntryPlugins.h"
#include "tests/support/ProfileGenerator.h"

#include "tests/ChildProgram.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

using namespace ModelProgram;
using namespace ProfileGen;

namespace {

Member* FindMember(Part* pPart, const QString& label)
{
    for (Member& member : pPart->members) {
        if (member.strLabel == label)
            return &member;
    }
    return nullptr;
}

Item* DataOf(Member* pMember)
{
    for (Item& item : pMember->items) {
        if (item.dwType == ITEMTYPE_DATA)
            return &item;
    }
    return nullptr;
}

// The member's DATA with these values (none: `<p:data/>`).
void SetData(Member* pMember, const QList<Value>& values)
{
    Item* pData = DataOf(pMember);
    ASSERT_NE(pData, nullptr) << pMember->strLabel.toStdString();
    pData->values = values;
    pData->bSelfClosed = values.isEmpty();
}

// A copy of the part's member `of`, labelled label, placed before `before`
// (at the end when empty), with the DATA values given.
void AddTwin(Part* pPart, const QString& of, const QString& label, const QString& before, const QList<Value>& data)
{
    Member* pOf = FindMember(pPart, of);
    ASSERT_NE(pOf, nullptr) << of.toStdString();
    Member twin = *pOf;
    twin.strLabel = label;
    SetData(&twin, data);
    qsizetype at = pPart->members.size();
    for (qsizetype i = 0; i < pPart->members.size(); ++i) {
        if (!before.isEmpty() && pPart->members[i].strLabel == before)
            at = i;
    }
    pPart->members.insert(at, twin);
}

const Value kEmptyItem{ProfileInnerConst::DATAKIND_ITEM, {}};
Value ItemOf(const char* text)
{
    return {ProfileInnerConst::DATAKIND_ITEM, QString::fromLatin1(text)};
}

QStringList IdsOfErrors(const CCheckMessageArray& messages)
{
    QStringList ids;
    for (const _ST_KVD_CHECK_MESSAGE& message : messages) {
        if (message.IsError())
            ids.append(QString::number(message.nMessageId));
    }
    return ids;
}

// Parts beside the information parts, each with a comment as typed, blanks
// around it: the road lists them as they stand, and every file of the
// project holds them.
void AddListedParts(Project& project)
{
    const auto member = [](const char* label, quint32 partType) {
        Member m;
        m.strLabel = QLatin1String(label);
        m.items = {Item{ITEMTYPE_NAME, -1, false, {ItemOf("n")}}, Item{ITEMTYPE_DATATYPE, -1, false, {ItemOf("UINT16")}},
                   Item{ITEMTYPE_ACCESS, -1, false, {ItemOf("RW")}}};
        if (partType == PARTTYPE_COMM_IF_PARAMETER)
            m.items.append(Item{ITEMTYPE_ASSIGN, -1, false, {ItemOf("RWw0")}});
        return m;
    };
    for (const auto& [sectionType, partType, label] :
         {std::tuple{quint32(SECTIONTYPE_BLOCK), quint32(PARTTYPE_BLOCK_PARAMETER), "BlockParams"},
          std::tuple{quint32(SECTIONTYPE_COMM_IF), quint32(PARTTYPE_COMM_IF_PARAMETER), "CommIfParams"}}) {
        Section* pSection = project.FindSection(sectionType);
        ASSERT_NE(pSection, nullptr);
        Part part;
        part.dwType = partType;
        part.strLabel = QLatin1String(label);
        part.strComment = QStringLiteral("  as typed  ");
        part.members = {member("p1", partType), member("p2", partType)};
        pSection->parts.append(part);
    }
}

// Replacement parts of the device information, labelled Replace1 and on,
// each with its own DeviceModel.
void AddReplacementParts(Project& project, const QStringList& deviceModels)
{
    for (qsizetype i = 0; i < deviceModels.size(); ++i) {
        Part replacement = *project.FindPart(SECTIONTYPE_DEVICE, PARTTYPE_DEVICE_INFO);
        replacement.dwType = PARTTYPE_DEVICE_INFO_REPLACE;
        replacement.strLabel = QStringLiteral("Replace%1").arg(i + 1);
        SetData(FindMember(&replacement, "DeviceModel"), {{ProfileInnerConst::DATAKIND_ITEM, deviceModels[i]}});
        project.FindSection(SECTIONTYPE_DEVICE)->parts.append(replacement);
    }
}

// The profile member for member, as a project file would hold it, and
// each section, part and member whose parent is not the one holding it.
QString MemberForMember(CMSF_Profile_ProfileData& profile)
{
    QString text = ToXml(FromProfile(profile));
    for (CMSF_Profile_SectionInfo* pSection : std::as_const(profile.m_arrSections.List())) {
        if (pSection->m_pParentProfile != &profile)
            text += QStringLiteral("\nsection %1: another parent").arg(pSection->m_strLabel);
        for (CMSF_Profile_PartInfo* pPart : std::as_const(pSection->m_arrParts.List())) {
            if (pPart->m_pParentSection != pSection)
                text += QStringLiteral("\npart %1: another parent").arg(pPart->m_strLabel);
            for (CMSF_Profile_ElemInfo* pElem : std::as_const(pPart->m_arrElems.List())) {
                if (pElem->m_pParentPart != pPart)
                    text += QStringLiteral("\nmember %1: another parent").arg(pElem->m_strLabel);
            }
        }
    }
    return text;
}

// Each message whole, one a line.
QString MessageLines(const CCheckMessageArray& messages)
{
    QStringList lines;
    for (const _ST_KVD_CHECK_MESSAGE& message : messages) {
        lines.append(QStringLiteral("%1 %2/%3 row %4 item %5 severity %6: %7")
                         .arg(message.nMessageId)
                         .arg(message.strSection, message.strPart)
                         .arg(message.nRow)
                         .arg(message.nItemType)
                         .arg(message.nSeverity)
                         .arg(message.strText));
    }
    return lines.join(u'\n');
}

// Where found first differs from expected: the lines around it in each;
// empty where the two are the same.
std::string FirstDifference(const QString& expected, const QString& found)
{
    const QStringList want = expected.split(u'\n');
    const QStringList got = found.split(u'\n');
    qsizetype at = 0;
    while (at < want.size() && at < got.size() && want[at] == got[at])
        ++at;
    if (at == want.size() && at == got.size())
        return {};
    const qsizetype from = std::max<qsizetype>(0, at - 2);
    return QStringLiteral("expected:\n%1\nfound:\n%2")
        .arg(want.mid(from, at - from + 3).join(u'\n'), got.mid(from, at - from + 3).join(u'\n'))
        .toStdString();
}

// The shipped plug-ins of the utility in the wrappers built against the
// entries that take a profile alone, for as long as it lives.
struct CWrappedPlugins {
    explicit CWrappedPlugins(CCommonUtility& utility)
        : m_utility(utility),
          m_pRealFormat(utility.m_arrProfilePlugin.first().pPlugin),
          m_pRealModel(utility.m_arrDeviceModelPlugin.first().pPlugin),
          format(*m_pRealFormat),
          model(*m_pRealModel)
    {
        utility.m_arrProfilePlugin.first().pPlugin = &format;
        utility.m_arrDeviceModelPlugin.first().pPlugin = &model;
    }
    ~CWrappedPlugins()
    {
        m_utility.m_arrProfilePlugin.first().pPlugin = m_pRealFormat;
        m_utility.m_arrDeviceModelPlugin.first().pPlugin = m_pRealModel;
    }
    CWrappedPlugins(const CWrappedPlugins&) = delete;
    CWrappedPlugins& operator=(const CWrappedPlugins&) = delete;

private:
    CCommonUtility& m_utility;
    IProfilePlugin* m_pRealFormat;
    IDeviceModelPlugin* m_pRealModel;

public:
    OldEntryPlugins::CFormatPlugin format;
    OldEntryPlugins::CDeviceModelPlugin model;
};

class ProfileFileRoadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_resources = CResourceModule::Load(TALLISKER_PROGRAM_DIR "/Tallisker_RC.so");
        ASSERT_NE(m_resources, nullptr);
        SetCurrentStringTable(&m_resources->Strings());
    }

    void TearDown() override
    {
        UnloadModel(m_pUtility);
        SetCurrentStringTable(nullptr);
    }

    // The shipped format with the model, loaded from a program folder of
    // the model's own; the base project made to pass its rules.
    void Load(const ST_MODEL& model)
    {
        UnloadModel(m_pUtility);
        m_pUtility = LoadModel(m_dir.path(), model, &m_strProgram);
        m_nKind = model.kind;
        m_base = BaseProject(model);
        AddListedParts(m_base);
    }

    std::unique_ptr<CMSF_Profile_ProfileData> Open(const Project& project)
    {
        const QString path = m_dir.path() + "/case.kvdproj";
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(ToXml(project).toUtf8());
        file.close();
        return std::make_unique<CMSF_Profile_ProfileData>(path, m_nKind);
    }

    // A road of the project (or of a written file) as the window's F7 takes it.
    CCheckMessageArray CheckAsF7(CMSF_Profile_ProfileData& project)
    {
        return ModelProgram::CheckAsF7(*m_pUtility, project, m_stamp);
    }

    // The batch's export into folder, with its check or without.
    int Export(CMSF_Profile_ProfileData& project, const QString& folder, bool bCheck,
               ST_PROFILE_FILE_ROAD_RESULT& result)
    {
        return ExportToFolder(*m_pUtility, project, folder, bCheck, result, m_stamp);
    }

    // The written file's own check.
    CCheckMessageArray CheckFile(const QString& path)
    {
        CMSF_Profile_ProfileData file(path, m_nKind);
        return CheckAsF7(file);
    }

    // `profile-probe read` of the file on the model's program folder: its
    // exit status and what it wrote to standard error.
    std::pair<int, QString> ProbeRead(const QString& path) const
    {
        QProcess probe;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TALLISKER_PROBE_PROGRAM_DIR"), m_strProgram);
        probe.setProcessEnvironment(environment);
        probe.start(QStringLiteral(PROFILE_PROBE), {QStringLiteral("read"), path});
        EXPECT_TRUE(child_program::FinishChild(probe, {0, 1}));
        return {probe.exitCode(), QString::fromUtf8(probe.readAllStandardError())};
    }

    QTemporaryDir m_dir;
    std::unique_ptr<CResourceModule> m_resources;
    std::unique_ptr<CCommonUtility> m_pUtility;
    QString m_strProgram;
    int m_nKind = 0;
    Project m_base;
    const QDateTime m_stamp{QDate(2026, 12, 16), QTime(12, 7, 7)};
};

}  // namespace

// Each case: the export's outcome, the error F7 and the export name, the
// name proposed, and the written file's own check, which passes wherever
// the export wrote.
TEST_F(ProfileFileRoadTest, TheExportTheFileAndF7Agree)
{
    const Value enumRef{ProfileInnerConst::DATAKIND_ENUMREF, {}};
    const struct {
        const char* name;
        const ST_MODEL* pModel;
        std::function<void(Project&)> change;
        int outcome;
        QString error = {};  // the message id F7 and the export both give
        QString fileName = QStringLiteral("0x1234_Maker_DM1_1_en");
    } cases[] = {
        {"the base", &kTsn, [](Project&) {}, ROAD_WRITTEN},
        // The stamp goes into the member the file holds, which is judged.
        {"an enumeration reference MODTIME before ModTime", &kTsn,
         [&](Project& p) {
             AddTwin(p.FindPart(SECTIONTYPE_FILE, PARTTYPE_FILE_INFO), "ModTime", "MODTIME", "ModTime", {enumRef});
         },
         ROAD_WRITTEN},
        {"an empty MODTIME before ModTime", &kTsn,
         [](Project& p) {
             AddTwin(p.FindPart(SECTIONTYPE_FILE, PARTTYPE_FILE_INFO), "ModTime", "MODTIME", "ModTime", {kEmptyItem});
         },
         ROAD_WRITTEN},
        {"an empty CreateDate before a dated CREATEDATE", &kTsn,
         [](Project& p) {
             Part* pInfo = p.FindPart(SECTIONTYPE_FILE, PARTTYPE_FILE_INFO);
             AddTwin(pInfo, "CreateDate", "CREATEDATE", QString(), {ItemOf("2020/01/01")});
             SetData(FindMember(pInfo, "CreateDate"), {kEmptyItem});
         },
         ROAD_WRITTEN},
        // Every DEVICE section is judged, as every one is written.
        {"a second DEVICE section with a wrong VendorCode", &kTsn,
         [](Project& p) {
             Section device = *p.FindSection(SECTIONTYPE_DEVICE);
             device.strLabel = QStringLiteral("Device2");
             Part& info = device.parts.first();
             ASSERT_EQ(info.dwType, unsigned(PARTTYPE_DEVICE_INFO));
             SetData(FindMember(&info, "VendorCode"), {ItemOf("xyz")});
             p.sections.append(device);
         },
         ROAD_REFUSED, QStringLiteral("40034")},
        // A second interface part whose type the file leaves out names no type.
        {"a second interface part with an empty item as its type, Vortan IE Field", &kField,
         [](Project& p) {
             Part second = *p.FindPart(SECTIONTYPE_COMM_IF, PARTTYPE_COMM_IF_INFO);
             second.strLabel = QStringLiteral("CI2");
             SetData(FindMember(&second, "CommIFTypeID"), {kEmptyItem});
             p.FindSection(SECTIONTYPE_COMM_IF)->parts.append(second);
         },
         ROAD_WRITTEN},
        {"a second interface part with an empty DATA as its type, Vortan", &kVortan,
         [](Project& p) {
             Part second = *p.FindPart(SECTIONTYPE_COMM_IF, PARTTYPE_COMM_IF_INFO);
             second.strLabel = QStringLiteral("CI2");
             SetData(FindMember(&second, "CommIFTypeID"), {});
             p.FindSection(SECTIONTYPE_COMM_IF)->parts.append(second);
         },
         ROAD_WRITTEN},
        // The name is made of the values the file holds.
        {"a DeviceModel whose first value is empty", &kTsn,
         [](Project& p) {
             SetData(FindMember(p.FindPart(SECTIONTYPE_DEVICE, PARTTYPE_DEVICE_INFO), "DeviceModel"),
                     {kEmptyItem, ItemOf("DM2")});
         },
         ROAD_WRITTEN, {}, QStringLiteral("0x1234_Maker_DM2_1_en")},
        {"an empty DeviceModel beside a devicemodel", &kTsn,
         [](Project& p) {
             Part* pInfo = p.FindPart(SECTIONTYPE_DEVICE, PARTTYPE_DEVICE_INFO);
             AddTwin(pInfo, "DeviceModel", "devicemodel", QString(), {ItemOf("DM3")});
             SetData(FindMember(pInfo, "DeviceModel"), {kEmptyItem});
         },
         ROAD_WRITTEN, {}, QStringLiteral("0x1234_Maker_DM3_1_en")},
    };
    const ST_MODEL* pLoaded = nullptr;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (pLoaded != c.pModel) {
            Load(*c.pModel);
            pLoaded = c.pModel;
        }
        Project project = m_base;
        c.change(project);
        const std::unique_ptr<CMSF_Profile_ProfileData> pProject = Open(project);

        const QStringList f7Errors = IdsOfErrors(CheckAsF7(*pProject));
        const QString folder = m_dir.path() + "/out";
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        ST_PROFILE_FILE_ROAD_RESULT exported;
        EXPECT_EQ(Export(*pProject, folder, true, exported), c.outcome) << MessageLines(exported.messages).toStdString();
        const QStringList exportErrors = IdsOfErrors(exported.messages);
        EXPECT_EQ(f7Errors, exportErrors);
        if (!c.error.isEmpty()) {
            EXPECT_TRUE(exportErrors.contains(c.error)) << exportErrors.join(' ').toStdString();
        }
        if (exported.nResult != ROAD_WRITTEN)
            continue;

        EXPECT_EQ(exported.strName.toStdString(), c.fileName.toStdString());
        EXPECT_EQ(IdsOfErrors(CheckFile(exported.paths.value(0))), QStringList());
        // File > Open takes what the export wrote.
        EXPECT_EQ(OpenProfile(*m_pUtility, exported.paths.value(0)).nResult, PROFILE_OPENED);
        // The stamp stands in the member a reader of the file finds.
        CMSF_Profile_ProfileData file(exported.paths.value(0), m_nKind);
        CMSF_Profile_PartInfo* pFileInfo = file.FindSection("FileSection")->FindPart("FileInfo");
        ASSERT_NE(pFileInfo, nullptr);
        CMSF_Profile_ElemInfo* pModTime = pFileInfo->FindElem("ModTime");
        ASSERT_NE(pModTime, nullptr);
        EXPECT_EQ(pModTime->m_strLabel, "ModTime");
        EXPECT_EQ(pModTime->FindItem(ITEMTYPE_DATA)->GetValueText(), "12:07:07");
        EXPECT_EQ(pFileInfo->FindElem("CreateDate")->FindItem(ITEMTYPE_DATA)->GetValueText(), "2026/12/16");
    }
}

// The export stamps each date and time member with one value, the time it
// writes the file (not the time its check began), and leaves the project
// as it was.
TEST_F(ProfileFileRoadTest, TheStampIsTheMembersOneValueAtTheTimeTheFileIsWritten)
{
    Load(kTsn);
    const QDateTime checked(QDate(2026, 12, 16), QTime(12, 7, 7));
    const QDateTime written(QDate(2026, 12, 17), QTime(8, 9, 10));
    const struct {
        const char* label;
        QList<Value> data;
        QString stamp;
    } cases[] = {
        {"CreateDate", {kEmptyItem, ItemOf("2026/12/12")}, QStringLiteral("2026/12/17")},
        {"CreateTime", {ItemOf("01:02:03"), ItemOf("04:05:06"), ItemOf("07:08:09")}, QStringLiteral("08:09:10")},
        {"ModDate", {ItemOf("2020/01/01")}, QStringLiteral("2026/12/17")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Project project = m_base;
        SetData(FindMember(project.FindPart(SECTIONTYPE_FILE, PARTTYPE_FILE_INFO), c.label), c.data);
        const std::unique_ptr<CMSF_Profile_ProfileData> pProject = Open(project);
        const auto dataOf = [&](CMSF_Profile_ProfileData& profile) {
            CMSF_Profile_SectionArray files;
            profile.Get(SECTIONTYPE_FILE, files);
            CMSF_Profile_PartArray infos;
            files.value(0)->Get(PARTTYPE_FILE_INFO, infos);
            CMSF_Profile_ElemInfo* pElem = infos.value(0)->FindElem(QString::fromLatin1(c.label));
            QStringList values;
            for (const _ST_MSF_PROFILE_DATAINFO& value : pElem->FindItem(ITEMTYPE_DATA)->m_arrData)
                values.append(value.strText);
            return values;
        };
        const QStringList before = dataOf(*pProject);

        const QString folder = m_dir.path() + "/stamped";
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        CFolderRoadSteps steps(folder);
        ST_PROFILE_FILE_ROAD_REQUEST request;
        request.nMode = ROAD_EXPORT;
        int readings = 0;
        request.clock = [&] { return ++readings == 1 ? checked : written; };
        ST_PROFILE_FILE_ROAD_RESULT exported;
        ASSERT_EQ(DriveProfileFileRoad(*m_pUtility, *pProject, request, steps, exported), ROAD_WRITTEN)
            << IdsOfErrors(exported.messages).join(' ').toStdString();
        EXPECT_EQ(exported.stampTime, written);
        CMSF_Profile_ProfileData file(exported.paths.value(0), m_nKind);
        EXPECT_EQ(dataOf(file), QStringList{c.stamp});
        EXPECT_EQ(dataOf(*pProject), before);
    }
}

// The stamps go into the first FILE section's information part, whatever
// its date and time members hold, before a second FILE section whose part
// holds dates: Save, Save As and the export stamp them there, the header
// rule then reads them, F7 and the export pass, and the second section
// keeps its own dates. A member missing from the first part stops the
// stamping there, as a part without it ends the stamps.
TEST_F(ProfileFileRoadTest, TheStampsGoIntoTheFirstFileSectionWhateverItsMembersHold)
{
    Load(kTsn);
    const QStringList labels = {QStringLiteral("CreateDate"), QStringLiteral("CreateTime"), QStringLiteral("ModDate"),
                                QStringLiteral("ModTime")};
    const QStringList seconds = {QStringLiteral("2026/12/12"), QStringLiteral("11:11:11"), QStringLiteral("2026/12/13"),
                                 QStringLiteral("12:12:12")};
    const QStringList stamps = {QStringLiteral("2026/12/16"), QStringLiteral("12:07:07"), QStringLiteral("2026/12/16"),
                                QStringLiteral("12:07:07")};
    enum { EMPTY_VALUE, NO_VALUE, BLANK_VALUE, MISSING };
    const struct {
        const char* name;
        int state;
    } states[] = {{"an empty value", EMPTY_VALUE}, {"no value", NO_VALUE}, {"a blank value", BLANK_VALUE},
                  {"no member", MISSING}};
    for (const qsizetype changed : {qsizetype(0), qsizetype(3)}) {
        for (const auto& state : states) {
            SCOPED_TRACE(QStringLiteral("%1 with %2").arg(labels[changed], QLatin1String(state.name)).toStdString());
            Project project = m_base;
            const qsizetype fileAt = std::distance(
                project.sections.begin(), std::find_if(project.sections.begin(), project.sections.end(),
                                                       [](const Section& s) { return s.dwType == SECTIONTYPE_FILE; }));
            Section second = project.sections[fileAt];
            second.strLabel = QStringLiteral("SecondFile");
            Part& secondInfo = second.parts.first();
            ASSERT_EQ(secondInfo.dwType, unsigned(PARTTYPE_FILE_INFO));
            secondInfo.strLabel = QStringLiteral("SecondInfo");
            for (qsizetype i = 0; i < labels.size(); ++i)
                SetData(FindMember(&secondInfo, labels[i]), {{ProfileInnerConst::DATAKIND_ITEM, seconds[i]}});
            project.sections.insert(fileAt + 1, second);
            Part* pFirstInfo = project.FindPart(SECTIONTYPE_FILE, PARTTYPE_FILE_INFO);
            if (state.state == MISSING) {
                pFirstInfo->members.removeIf([&](const Member& m) { return m.strLabel == labels[changed]; });
            } else {
                SetData(FindMember(pFirstInfo, labels[changed]),
                        state.state == EMPTY_VALUE  ? QList<Value>{kEmptyItem}
                        : state.state == NO_VALUE ? QList<Value>{}
                                                  : QList<Value>{ItemOf("  ")});
            }
            // What the stamps leave in the first part, label by label: the
            // stamp, or, from a missing member on, what the member held.
            const auto expected = [&](int mode) {
                QStringList texts;
                const qsizetype first = mode == 1 ? 0 : 2;
                const qsizetype stop = state.state == MISSING && changed >= first ? changed : labels.size();
                for (qsizetype i = 0; i < labels.size(); ++i) {
                    if (state.state == MISSING && i == changed)
                        texts.append(QStringLiteral("(none)"));
                    else if (i >= first && i < stop)
                        texts.append(stamps[i]);
                    else
                        texts.append(QStringLiteral("(unstamped)"));
                }
                return texts.join(QLatin1String(" | ")).toStdString();
            };
            const auto heldList = [&](CMSF_Profile_ProfileData& profile, const QString& section, const QString& part,
                                      const QStringList& unstamped) {
                QStringList texts;
                CMSF_Profile_PartInfo* pPart = profile.FindSection(section)->FindPart(part);
                for (qsizetype i = 0; i < labels.size(); ++i) {
                    CMSF_Profile_ElemInfo* pElem = pPart->FindElem(labels[i]);
                    const QString text = pElem ? pElem->FindItem(ITEMTYPE_DATA)->GetValueText() : QStringLiteral("(none)");
                    texts.append(pElem && !unstamped.isEmpty() && text == unstamped[i] ? QStringLiteral("(unstamped)")
                                                                                       : text);
                }
                return texts;
            };
            const auto held = [&](CMSF_Profile_ProfileData& profile, const QString& section, const QString& part,
                                  const QStringList& unstamped) {
                return heldList(profile, section, part, unstamped).join(QLatin1String(" | ")).toStdString();
            };

            for (const int mode : {0, 1}) {
                SCOPED_TRACE(mode == 1 ? "Save As" : "Save");
                const std::unique_ptr<CMSF_Profile_ProfileData> pProject = Open(project);
                const QStringList before = heldList(*pProject, "FileSection", "FileInfo", {});
                StampFileInfoDates(pProject.get(), mode, m_stamp);
                EXPECT_EQ(held(*pProject, "FileSection", "FileInfo", before), expected(mode));
                EXPECT_EQ(held(*pProject, "SecondFile", "SecondInfo", {}), seconds.join(QLatin1String(" | ")).toStdString());
                if (state.state == MISSING)
                    continue;
                for (qsizetype i = mode == 1 ? 0 : 2; i < labels.size(); ++i)
                    EXPECT_EQ(HeaderMemberText(pProject.get(), SECTIONTYPE_FILE, PARTTYPE_FILE_INFO, labels[i]),
                              stamps[i])
                        << labels[i].toStdString();
            }

            // F7 and the export stamp the file's profile alike.
            const std::unique_ptr<CMSF_Profile_ProfileData> pProject = Open(project);
            const QStringList before = heldList(*pProject, "FileSection", "FileInfo", {});
            const QStringList f7 = IdsOfErrors(CheckAsF7(*pProject));
            const QString folder = m_dir.path() + "/stamps";
            QDir(folder).removeRecursively();
            QDir().mkpath(folder);
            ST_PROFILE_FILE_ROAD_RESULT exported;
            const int outcome = Export(*pProject, folder, state.state != MISSING, exported);
            EXPECT_EQ(held(*pProject, "FileSection", "FileInfo", {}), before.join(QLatin1String(" | ")).toStdString());
            if (state.state != MISSING) {
                EXPECT_EQ(f7.join(u' ').toStdString(), "");
                EXPECT_EQ(outcome, ROAD_WRITTEN) << IdsOfErrors(exported.messages).join(' ').toStdString();
            }
            ASSERT_EQ(exported.paths.size(), 1) << IdsOfErrors(exported.messages).join(' ').toStdString();
            CMSF_Profile_ProfileData file(exported.paths.value(0), quint32(m_nKind));
            EXPECT_EQ(held(file, "FileSection", "FileInfo", before), expected(1));
            EXPECT_EQ(held(file, "SecondFile", "SecondInfo", {}), seconds.join(QLatin1String(" | ")).toStdString());
        }
    }
}

// The TSN extension module's prefix rule spares some device models. It
// takes the device model the header shows, by the one rule the header and
// the proposed name take: not a replacement part's, wherever that stands,
// nor a second DEVICE section's. So F7 and the export refuse the same
// ASSIGN prefix, or both pass, and the name shows the model judged.
TEST_F(ProfileFileRoadTest, TheCheckJudgesTheDeviceModelTheHeaderShows)
{
    Load(kTsnExtension);
    const QString exempt = QStringLiteral("TR-KP4-A");
    const QString plain = QStringLiteral("DM1");
    const auto setModel = [](Part* pInfo, const QString& model) {
        SetData(FindMember(pInfo, "DeviceModel"), {{ProfileInnerConst::DATAKIND_ITEM, model}});
    };
    // A replacement part of the model, after the device information or
    // before it.
    const auto replacement = [&](const QString& main, const QString& replacing, bool bBefore) {
        return [=](Project& p) {
            setModel(p.FindPart(SECTIONTYPE_DEVICE, PARTTYPE_DEVICE_INFO), main);
            AddReplacementParts(p, {replacing});
            if (bBefore) {
                QList<Part>& parts = p.FindSection(SECTIONTYPE_DEVICE)->parts;
                parts.prepend(parts.takeLast());
            }
        };
    };
    // A second complete DEVICE section, the first holding the model first.
    const auto twoSections = [&](const QString& first, const QString& second) {
        return [=](Project& p) {
            Section* pDevice = p.FindSection(SECTIONTYPE_DEVICE);
            Section copy = *pDevice;
            copy.strLabel = QStringLiteral("Device2");
            for (Part& part : copy.parts)
                part.strLabel += QStringLiteral("2");
            setModel(p.FindPart(SECTIONTYPE_DEVICE, PARTTYPE_DEVICE_INFO), first);
            setModel(&copy.parts.first(), second);
            ASSERT_EQ(copy.parts.first().dwType, unsigned(PARTTYPE_DEVICE_INFO));
            p.sections.insert(pDevice - p.sections.data() + 1, copy);
        };
    };
    const struct {
        const char* name;
        std::function<void(Project&)> change;
        QString model;  // the header's, judged and named
    } cases[] = {
        {"an exempt replacement part after the device information", replacement(plain, exempt, false), plain},
        {"an exempt replacement part before the device information", replacement(plain, exempt, true), plain},
        {"a replacement part after exempt device information", replacement(exempt, plain, false), exempt},
        {"a replacement part before exempt device information", replacement(exempt, plain, true), exempt},
        {"the exempt DEVICE section first", twoSections(exempt, plain), exempt},
        {"the exempt DEVICE section second", twoSections(plain, exempt), plain},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Project project = m_base;
        c.change(project);
        // A parameter the extension module's one occupied module may not
        // give a module number, unless its model is spared.
        Part* pParams = nullptr;
        for (Part& part : project.FindSection(SECTIONTYPE_COMM_IF)->parts) {
            if (part.dwType == PARTTYPE_COMM_IF_PARAMETER)
                pParams = &part;
        }
        ASSERT_NE(pParams, nullptr);
        for (Item& item : FindMember(pParams, "p1")->items) {
            if (item.dwType == ITEMTYPE_ASSIGN)
                item.values = {ItemOf("EXT1_RWw0")};
        }
        const std::unique_ptr<CMSF_Profile_ProfileData> pProject = Open(project);
        EXPECT_EQ(pProject->m_strDeviceModel, c.model);
        const bool bRefused = c.model != exempt;

        const QStringList f7 = IdsOfErrors(CheckAsF7(*pProject));
        const QString folder = m_dir.path() + "/header";
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        ST_PROFILE_FILE_ROAD_RESULT exported;
        EXPECT_EQ(Export(*pProject, folder, true, exported), bRefused ? ROAD_REFUSED : ROAD_WRITTEN);
        EXPECT_EQ(f7, IdsOfErrors(exported.messages));
        // The device model's findings carry no program message number.
        EXPECT_EQ(f7.join(u' ').toStdString(), bRefused ? "0" : "") << MessageLines(exported.messages).toStdString();
        EXPECT_EQ(MessageLines(exported.messages).contains(QLatin1String("EXTx_ cannot be described")), bRefused);
        ST_PROFILE_FILE_ROAD_RESULT unchecked;
        ASSERT_EQ(Export(*pProject, folder, false, unchecked), ROAD_WRITTEN);
        EXPECT_TRUE(unchecked.strName.contains(u'_' + c.model + u'_')) << unchecked.strName.toStdString();
        // The written file's own check says the same.
        EXPECT_EQ(IdsOfErrors(CheckFile(unchecked.paths.value(0))).join(u' ').toStdString(), f7.join(u' ').toStdString());
    }
}

// A project the road cannot take says which section it lacks, in F7 and
// in the export alike, and nothing runs.
TEST_F(ProfileFileRoadTest, AProjectWithoutAFileOrDeviceSectionNamesIt)
{
    Load(kTsn);
    for (const quint32 missing : {quint32(SECTIONTYPE_FILE), quint32(SECTIONTYPE_DEVICE)}) {
        for (const int mode : {int(ROAD_CHECK), int(ROAD_EXPORT)}) {
            SCOPED_TRACE(QStringLiteral("section type %1, mode %2").arg(missing).arg(mode).toStdString());
            Project project = m_base;
            project.sections.removeIf([&](const Section& section) { return section.dwType == missing; });
            const std::unique_ptr<CMSF_Profile_ProfileData> pProject = Open(project);
            CFolderRoadSteps steps(m_dir.path());
            ST_PROFILE_FILE_ROAD_REQUEST request;
            request.nMode = mode;
            ST_PROFILE_FILE_ROAD_RESULT result;
            EXPECT_EQ(DriveProfileFileRoad(*m_pUtility, *pProject, request, steps, result), ROAD_NO_SECTION);
            EXPECT_EQ(result.nMissingSection, missing);
            EXPECT_TRUE(result.messages.isEmpty());
            EXPECT_TRUE(result.paths.isEmpty());
        }
    }
}

// A CommIFTypeID holding a type no device model serves beside one it serves,
// whichever stands first: F7 says so at the member's DATA, the export
// refuses, and the file written without the check is refused by File > Open
// and by `profile-probe read`, naming that type. An empty value names no
// type: that project exports, and the file opens.
TEST_F(ProfileFileRoadTest, EveryValueOfTheInterfaceTypeIsServedOrTheProjectIsRefused)
{
    const struct {
        const ST_MODEL* pModel;
        QList<Value> values;
        QString unserved;  // empty: every value served
    } cases[] = {
        {&kTsn, {ItemOf("VortanIETSN"), ItemOf("Foo")}, QStringLiteral("Foo")},
        {&kField, {ItemOf("VortanIEField"), ItemOf("Foo")}, QStringLiteral("Foo")},
        {&kVortan, {ItemOf("Vortan"), ItemOf("Foo")}, QStringLiteral("Foo")},
        {&kTsn, {ItemOf("VortanIETSN"), ItemOf("Vortan")}, QStringLiteral("Vortan")},
        {&kVortan, {ItemOf("Foo"), ItemOf("Vortan")}, QStringLiteral("Foo")},
        {&kField, {ItemOf("VortanIEField"), kEmptyItem, ItemOf("VortanIEField")}, {}},
    };
    for (const auto& c : cases) {
        QStringList texts;
        for (const Value& value : c.values)
            texts.append(u'"' + value.strText + u'"');
        SCOPED_TRACE(QStringLiteral("%1 with %2").arg(QLatin1String(c.pModel->file), texts.join(u' ')).toStdString());
        Load(*c.pModel);
        Project project = m_base;
        Part* pInfo = project.FindPart(SECTIONTYPE_COMM_IF, PARTTYPE_COMM_IF_INFO);
        ASSERT_NE(pInfo, nullptr);
        SetData(FindMember(pInfo, "CommIFTypeID"), c.values);
        const std::unique_ptr<CMSF_Profile_ProfileData> pProject = Open(project);
        CMSF_Profile_PartInfo* pProjectInfo =
            pProject->FindSection(QStringLiteral("CommIfSection"))->FindPart(pInfo->strLabel);
        ASSERT_NE(pProjectInfo, nullptr);
        CMSF_Profile_ElemArray elems;
        pProjectInfo->GetElems(elems);
        const qsizetype row = elems.indexOf(pProjectInfo->FindElem(QStringLiteral("CommIFTypeID")));

        QList<const _ST_KVD_CHECK_MESSAGE*> unserved;
        const CCheckMessageArray f7 = CheckAsF7(*pProject);
        for (const _ST_KVD_CHECK_MESSAGE& message : f7) {
            if (message.nMessageId == qint32(IDS_UNSERVED_COMM_IF_TYPE))
                unserved.append(&message);
        }
        const QString folder = m_dir.path() + "/out";
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        ST_PROFILE_FILE_ROAD_RESULT exported;
        const int outcome = Export(*pProject, folder, true, exported);
        ST_PROFILE_FILE_ROAD_RESULT unchecked;
        ASSERT_EQ(Export(*pProject, folder, false, unchecked), ROAD_WRITTEN);
        const ST_PROFILE_OPENING opening = OpenProfile(*m_pUtility, unchecked.paths.value(0));
        const auto [probeStatus, probeSays] = ProbeRead(unchecked.paths.value(0));
        if (c.unserved.isEmpty()) {
            EXPECT_TRUE(unserved.isEmpty());
            EXPECT_EQ(outcome, ROAD_WRITTEN) << IdsOfErrors(exported.messages).join(' ').toStdString();
            EXPECT_EQ(opening.nResult, PROFILE_OPENED);
            EXPECT_EQ(probeStatus, 0) << probeSays.toStdString();
            continue;
        }
        EXPECT_EQ(unserved.size(), 1) << IdsOfErrors(f7).join(' ').toStdString();
        for (const _ST_KVD_CHECK_MESSAGE* pMessage : std::as_const(unserved)) {
            EXPECT_EQ(pMessage->strSection, "CommIfSection");
            EXPECT_EQ(pMessage->strPart, pInfo->strLabel);
            EXPECT_EQ(pMessage->nRow, row);
            EXPECT_EQ(pMessage->nItemType, qint32(ITEMTYPE_DATA));
        }
        EXPECT_EQ(outcome, ROAD_REFUSED);
        EXPECT_TRUE(IdsOfErrors(exported.messages).contains(QString::number(IDS_UNSERVED_COMM_IF_TYPE)));
        EXPECT_EQ(opening.nResult, PROFILE_OPEN_UNSERVED_COMM_IF);
        EXPECT_EQ(opening.strReason, c.unserved);
        EXPECT_EQ(probeStatus, 1);
        EXPECT_TRUE(probeSays.contains(u'"' + c.unserved + u'"')) << probeSays.toStdString();
    }
}

// Export Replacement Parts writes one file per chosen part, and the files
// share every section but the device's: the road's check says a finding in
// a shared section once, where each file's own check says it too.
TEST_F(ProfileFileRoadTest, AFindingTheReplacementPartFilesShareIsSaidOnce)
{
    Load(kTsn);
    Project project = m_base;
    SetData(FindMember(project.FindPart(SECTIONTYPE_COMM_IF, PARTTYPE_COMM_IF_INFO), "CommIFTypeID"),
            {ItemOf("VortanIETSN"), ItemOf("Foo")});
    for (const char* label : {"Replace1", "Replace2"}) {
        Part replacement = *project.FindPart(SECTIONTYPE_DEVICE, PARTTYPE_DEVICE_INFO);
        replacement.dwType = PARTTYPE_DEVICE_INFO_REPLACE;
        replacement.strLabel = QLatin1String(label);
        project.FindSection(SECTIONTYPE_DEVICE)->parts.append(replacement);
    }
    const std::unique_ptr<CMSF_Profile_ProfileData> pProject = Open(project);
    const auto unserved = [](const CCheckMessageArray& messages) {
        return std::count_if(messages.begin(), messages.end(), [](const _ST_KVD_CHECK_MESSAGE& message) {
            return message.nMessageId == qint32(IDS_UNSERVED_COMM_IF_TYPE);
        });
    };
    CProfileFileRoad road(*pProject, ROAD_EXPORT, {0, 1}, m_stamp);
    ASSERT_EQ(road.FileCount(), 2);
    CCheckMessageArray messages;
    ASSERT_EQ(road.Check(*m_pUtility, nullptr, messages), 1);
    EXPECT_EQ(unserved(messages), 1);
    for (qsizetype file = 0; file < road.FileCount(); ++file) {
        const QString path = m_dir.path() + QStringLiteral("/part%1.kvdp").arg(file);
        ASSERT_EQ(road.Write(*m_pUtility, file, path, nullptr), 1);
        EXPECT_EQ(unserved(CheckFile(path)), 1) << path.toStdString();
    }
}

// A format and a device model built against the entries that take a profile
// alone are given the whole profile the file is made of, for the checks and
// for the writer: every section, part and member of the project, the
// information parts stamped; and the file written holds every part. The
// project holds a part of every type a profile file holds, in each section.
// Each call's copy is freed: the sanitizer build runs this program under
// LeakSanitizer (detect_leaks, every test's environment), which fails it
// where one is not.
TEST_F(ProfileFileRoadTest, APlugInThatTakesNoContentIsGivenEveryPart)
{
    Load(kTsn);
    // The base alone passes the check; then a part of every type beside it.
    Project everyType = m_base;
    for (const ST_FILE_SECTION& section : FileSections()) {
        if (section.dwSectionType == SECTIONTYPE_FILE || section.dwSectionType == SECTIONTYPE_DEVICE)
            continue;
        Section* pSection = everyType.FindSection(section.dwSectionType);
        ASSERT_NE(pSection, nullptr);
        for (const quint32 partType : section.partTypes) {
            Part part;
            part.dwType = partType;
            part.strLabel = QStringLiteral("P%1_%2").arg(section.dwSectionType).arg(partType);
            if (partType == PARTTYPE_CONDITION) {
                part.nConditionNumber = 1;
                part.nResultNumber = 1;
                Member variable;
                variable.bConditionVariable = true;
                // Decides on the parameter part's member.
                const QString parameter =
                    QStringLiteral("P%1_%2.m.VALUE").arg(SECTIONTYPE_BLOCK).arg(PARTTYPE_BLOCK_PARAMETER);
                variable.items = {Item{ITEMTYPE_CONDITIONXVARIABLE, 1, false, {{ProfileInnerConst::DATAKIND_ITEM, parameter}}}};
                Member row;
                row.items = {Item{ITEMTYPE_CONDITIONX, 1, false, {ItemOf("DEFAULT")}},
                             Item{ITEMTYPE_RESULTX, 1, false, {ItemOf("1")}}};
                part.members = {variable, row};
            } else if (IsInfoPartType(partType)) {
                part.members = {InfoMember(QStringLiteral("Note"), QStringLiteral("STRING(8)"), QStringLiteral("n"))};
            } else {
                Member member;
                member.strLabel = QStringLiteral("m");
                member.items = {Item{ITEMTYPE_NAME, -1, false, {ItemOf("n")}}};
                part.members = {member};
            }
            pSection->parts.append(part);
        }
    }

    CWrappedPlugins plugins(*m_pUtility);
    OldEntryPlugins::CFormatPlugin& format = plugins.format;
    OldEntryPlugins::CDeviceModelPlugin& model = plugins.model;

    const QString folder = m_dir.path() + "/old-entries";
    for (const auto& [name, pProject, bCheck] :
         {std::tuple{"the base, with the check", &m_base, true},
          std::tuple{"a part of every type, with the check", &everyType, true},
          std::tuple{"a part of every type, without the check", &everyType, false}}) {
        SCOPED_TRACE(name);
        format.m_checked.clear();
        format.m_written.clear();
        model.m_checked.clear();
        const std::unique_ptr<CMSF_Profile_ProfileData> pOpened = Open(*pProject);
        const auto sorted = [](QStringList lines) {
            lines.sort();
            return lines.join(u'\n').toStdString();
        };
        const std::string parts = sorted(OldEntryPlugins::PartLines(pOpened.get()));
        const std::string fileParts = sorted(OldEntryPlugins::PartLines(pOpened.get(), true));

        // F7 and the export's check.
        const CCheckMessageArray f7 = CheckAsF7(*pOpened);
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        ST_PROFILE_FILE_ROAD_RESULT exported;
        const int outcome = Export(*pOpened, folder, bCheck, exported);
        ASSERT_EQ(format.m_checked.size(), bCheck ? 2 : 1);
        for (const QStringList& checked : std::as_const(format.m_checked))
            EXPECT_EQ(sorted(checked), parts);
        for (const QStringList& checked : std::as_const(model.m_checked))
            EXPECT_EQ(sorted(checked), parts);
        if (pProject == &m_base) {
            // No error: the device model's check ran, on F7 and the export.
            EXPECT_EQ(IdsOfErrors(f7), QStringList());
            EXPECT_EQ(model.m_checked.size(), 2);
            EXPECT_EQ(outcome, ROAD_WRITTEN) << IdsOfErrors(exported.messages).join(' ').toStdString();
        }
        if (outcome != ROAD_WRITTEN) {
            // The export refused: the check without it writes the file.
            ASSERT_TRUE(bCheck);
            continue;
        }

        // The writer is given every part, and the file holds every part.
        ASSERT_EQ(format.m_written.size(), 1);
        EXPECT_EQ(sorted(format.m_written.first()), parts);
        CMSF_Profile_ProfileData file(exported.paths.value(0), quint32(m_nKind));
        EXPECT_EQ(sorted(OldEntryPlugins::PartLines(&file)), fileParts);
        // Stamped as the content entries' file is.
        CMSF_Profile_PartInfo* pFileInfo = file.FindSection("FileSection")->FindPart("FileInfo");
        ASSERT_NE(pFileInfo, nullptr);
        EXPECT_EQ(pFileInfo->FindElem("ModTime")->FindItem(ITEMTYPE_DATA)->GetValueText(), "12:07:07");
    }
}

// Export Replacement Parts: each file holds its chosen part as the device
// information and every other part of the project, member for member as
// the export of the project whose device information is that part writes
// them; the files are the chosen parts', in order, whichever parts are left
// out between them.
TEST_F(ProfileFileRoadTest, EachReplacementPartFileHoldsItsPartAndEveryOther)
{
    Load(kTsn);
    const QStringList deviceModels = {QStringLiteral("DMa"), QStringLiteral("DMb"), QStringLiteral("DMc")};
    Project project = m_base;
    AddReplacementParts(project, deviceModels);
    const std::unique_ptr<CMSF_Profile_ProfileData> pProject = Open(project);
    const struct {
        QList<int> choice;
        QList<int> files;  // the replacement part of each file
    } cases[] = {
        {{0, 1, 2}, {0, 1, 2}},
        {{-1, 0, 1}, {1, 2}},
        {{0, -1, 1}, {0, 2}},
        {{-1, -1, 0}, {2}},
    };
    for (const auto& c : cases) {
        QStringList choice;
        for (const int chosen : c.choice)
            choice.append(QString::number(chosen));
        SCOPED_TRACE("choice " + choice.join(u' ').toStdString());
        const QString folder = m_dir.path() + "/parts";
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        CFolderRoadSteps steps(folder);
        ST_PROFILE_FILE_ROAD_REQUEST request;
        request.nMode = ROAD_EXPORT;
        request.choice = c.choice;
        request.stampTime = m_stamp;
        ST_PROFILE_FILE_ROAD_RESULT result;
        ASSERT_EQ(DriveProfileFileRoad(*m_pUtility, *pProject, request, steps, result), ROAD_WRITTEN)
            << MessageLines(result.messages).toStdString();
        ASSERT_EQ(result.paths.size(), c.files.size());
        for (qsizetype file = 0; file < c.files.size(); ++file) {
            const QString label = QStringLiteral("Replace%1").arg(c.files[file] + 1);
            SCOPED_TRACE(label.toStdString());
            EXPECT_EQ(result.partLabels.value(file), label);
            // The project whose device information is that part, and no
            // replacement part.
            Project alone = m_base;
            Part* pInfo = alone.FindPart(SECTIONTYPE_DEVICE, PARTTYPE_DEVICE_INFO);
            pInfo->strLabel = label;
            SetData(FindMember(pInfo, "DeviceModel"), {{ProfileInnerConst::DATAKIND_ITEM, deviceModels[c.files[file]]}});
            const std::unique_ptr<CMSF_Profile_ProfileData> pAlone = Open(alone);
            const QString aloneFolder = m_dir.path() + "/alone";
            QDir(aloneFolder).removeRecursively();
            QDir().mkpath(aloneFolder);
            ST_PROFILE_FILE_ROAD_RESULT exported;
            ASSERT_EQ(Export(*pAlone, aloneFolder, false, exported), ROAD_WRITTEN);

            CMSF_Profile_ProfileData expected(exported.paths.value(0), quint32(m_nKind));
            CMSF_Profile_ProfileData written(result.paths[file], quint32(m_nKind));
            EXPECT_EQ(FirstDifference(MemberForMember(expected), MemberForMember(written)), "");
        }
    }
}

// A plug-in may do what it likes with whatever profile it is given or led
// to, once it has served the call: move parts with the model's own
// RemovePart and AddPart, append a part of no section, take a part out and
// delete it, trim the comments, change the values, delete a member of a
// listed part. One that takes no content does so to a profile of its own on
// F7 and on every export, for the format's check, the device model's and
// the writer alike; one that takes the content is handed it read-only, and
// what the content leads to without a cast is the content's own. Either
// way the project stays as it was, member for member, every part in its
// place under its own parent; and the findings and every file written,
// each replacement part's among them, are the plain plug-in's where each
// call has a profile of its own.
TEST_F(ProfileFileRoadTest, NothingAPlugInDoesToItsProfileReachesTheProject)
{
    // What the entries hand a plug-in is read-only.
    static_assert(std::is_same_v<decltype(&IProfilePlugin::RunContentCheck),
                                 void (IProfilePlugin::*)(QObject*, const CProfileFileContent*, CCheckMessageArray*)>);
    static_assert(std::is_same_v<decltype(&IProfilePlugin::SaveContentXml),
                                 int (IProfilePlugin::*)(QString, const CProfileFileContent*, CLeftOutValueArray*)>);
    static_assert(std::is_same_v<decltype(&IDeviceModelPlugin::CheckContent),
                                 void (IDeviceModelPlugin::*)(CCheckMessageArray*, const CProfileFileContent*)>);
    static_assert(std::is_same_v<decltype(std::declval<const CProfileFileContent&>().MadeFrom()),
                                 const CMSF_Profile_ProfileData&>);
    static_assert(std::is_same_v<decltype(std::declval<const CProfileFileContent&>().Profile()),
                                 const CProfileFileProfile&>);
    static_assert(std::is_same_v<decltype(std::declval<const CProfileFileContent&>().ProjectPart(nullptr)),
                                 const CMSF_Profile_PartInfo*>);

    Load(kTsn);
    Project project = m_base;
    AddReplacementParts(project, {QStringLiteral("DMa"), QStringLiteral("DMb")});
    const std::unique_ptr<CMSF_Profile_ProfileData> pProject = Open(project);
    const QString before = MemberForMember(*pProject);

    using OldEntryPlugins::CAfterCall;
    const struct {
        const char* name;
        CAfterCall afterCall;
        // Not done to a content: the content's own lists would point at
        // what it deleted, which only a plug-in that breaks every later one
        // on the road does.
        bool bDeletesParts = false;
    } works[] = {
        {"nothing", {}},
        {"moves each section's first part behind the others",
         [](const CMSF_Profile_ProfileData* pProfile) {
             for (CMSF_Profile_SectionInfo* pSection : ChangeableNodesOf(pProfile->m_arrSections)) {
                 if (pSection->m_arrParts.size() < 2)
                     continue;
                 CMSF_Profile_PartInfo* pFirst = pSection->m_arrParts.first();
                 pSection->RemovePart(pFirst->m_strLabel);
                 pSection->AddPart(pFirst);
             }
         }},
        {"appends a part of no section to each section",
         [](const CMSF_Profile_ProfileData* pProfile) {
             for (CMSF_Profile_SectionInfo* pSection : ChangeableNodesOf(pProfile->m_arrSections)) {
                 auto* pPart = new CMSF_Profile_PartInfo;
                 pPart->m_strLabel = QStringLiteral("Appended");
                 pSection->m_arrParts.append(pPart);
             }
         }},
        {"takes each section's last part out and deletes it",
         [](const CMSF_Profile_ProfileData* pProfile) {
             for (CMSF_Profile_SectionInfo* pSection : ChangeableNodesOf(pProfile->m_arrSections)) {
                 if (!pSection->m_arrParts.isEmpty())
                     delete pSection->m_arrParts.takeLast();
             }
         },
         true},
        {"trims every comment",
         [](const CMSF_Profile_ProfileData* pProfile) {
             for (CMSF_Profile_SectionInfo* pSection : ChangeableNodesOf(pProfile->m_arrSections)) {
                 pSection->m_strComment = pSection->m_strComment.trimmed();
                 for (CMSF_Profile_PartInfo* pPart : std::as_const(pSection->m_arrParts.List()))
                     pPart->m_strComment = pPart->m_strComment.trimmed();
             }
         }},
        {"changes every value",
         [](const CMSF_Profile_ProfileData* pProfile) {
             for (CMSF_Profile_SectionInfo* pSection : ChangeableNodesOf(pProfile->m_arrSections)) {
                 for (CMSF_Profile_PartInfo* pPart : std::as_const(pSection->m_arrParts.List())) {
                     for (CMSF_Profile_ElemInfo* pElem : std::as_const(pPart->m_arrElems.List())) {
                         for (CMSF_Profile_ItemInfo* pItem : std::as_const(pElem->m_arrItems.List())) {
                             for (_ST_MSF_PROFILE_DATAINFO& value : pItem->m_arrData)
                                 value.strText = QStringLiteral("changed");
                         }
                     }
                 }
             }
         }},
        {"deletes a member of the listed block part",
         [](const CMSF_Profile_ProfileData* pProfile) {
             for (CMSF_Profile_SectionInfo* pSection : ChangeableNodesOf(pProfile->m_arrSections)) {
                 for (CMSF_Profile_PartInfo* pPart : std::as_const(pSection->m_arrParts.List())) {
                     if (pPart->m_strLabel == QLatin1String("BlockParams") && !pPart->m_arrElems.isEmpty())
                         delete pPart->m_arrElems.takeFirst();
                 }
             }
         }},
    };
    const struct {
        const char* name;
        int nMode;
        bool bCheck;
        QList<int> choice;
        int outcome;
        qsizetype files;
    } roads[] = {
        {"F7", ROAD_CHECK, true, {}, ROAD_CHECKED, 0},
        {"Export", ROAD_EXPORT, true, {}, ROAD_WRITTEN, 1},
        {"Export Without Check", ROAD_EXPORT, false, {}, ROAD_WRITTEN, 1},
        {"Export Replacement Parts", ROAD_EXPORT, true, {0, 1}, ROAD_WRITTEN, 2},
    };
    CWrappedPlugins plugins(*m_pUtility);
    for (const int takesContent : {0, 1}) {
        SCOPED_TRACE(takesContent ? "plug-ins that take the content" : "plug-ins that take no content");
        plugins.format.m_bTakesContent = takesContent;
        plugins.model.m_bTakesContent = takesContent;
        for (const auto& road : roads) {
            SCOPED_TRACE(road.name);
            QString plainFindings;
            QStringList plainFiles;
            for (const auto& work : works) {
                if (takesContent && work.bDeletesParts)
                    continue;
                SCOPED_TRACE(std::string("a plug-in that ") + work.name);
                plugins.format.m_afterCall = work.afterCall;
                plugins.model.m_afterCall = work.afterCall;
                const QString folder = m_dir.path() + "/worked";
                QDir(folder).removeRecursively();
                QDir().mkpath(folder);
                CFolderRoadSteps steps(folder);
                ST_PROFILE_FILE_ROAD_REQUEST request;
                request.nMode = road.nMode;
                request.bCheck = road.bCheck;
                request.choice = road.choice;
                request.stampTime = m_stamp;
                ST_PROFILE_FILE_ROAD_RESULT result;
                const int outcome = DriveProfileFileRoad(*m_pUtility, *pProject, request, steps, result);
                EXPECT_EQ(FirstDifference(before, MemberForMember(*pProject)), "");
                // A content is shared by the calls of one file: what a
                // plug-in did to it after its call, the later calls meet.
                if (takesContent && work.afterCall)
                    continue;
                ASSERT_EQ(outcome, road.outcome) << MessageLines(result.messages).toStdString();
                ASSERT_EQ(result.paths.size(), road.files);
                QStringList files;
                for (const QString& path : std::as_const(result.paths)) {
                    CMSF_Profile_ProfileData file(path, quint32(m_nKind));
                    files.append(MemberForMember(file));
                }
                if (!work.afterCall) {
                    plainFindings = MessageLines(result.messages);
                    plainFiles = files;
                    continue;
                }
                EXPECT_EQ(MessageLines(result.messages), plainFindings);
                for (qsizetype file = 0; file < files.size(); ++file)
                    EXPECT_EQ(FirstDifference(plainFiles[file], files[file]), "") << result.paths[file].toStdString();
            }
        }
    }
}
