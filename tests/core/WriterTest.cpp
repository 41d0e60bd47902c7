// The project-file writer (CCommonUtility::SaveProfile): a profile read from
// a project file is written back as the model holds it, and a save that fails
// leaves the file that was there.

#include "core/CommonUtility.h"
#include "core/PluginCall.h"
#include "model/DeviceModelKind.h"
#include "model/ProfileException.h"
#include "model/ProfileModel.h"
#include "model/ProfileNamespace.h"
#include "model/ProfileReader.h"
#include "model/ProfileXmlWriter.h"
#include "platform/PluginLibrary.h"
#include "platform/XmlDocument.h"
#include "plugin_api/PluginExports.h"
#include "plugin_api/ProfilePlugin.h"
#include "tests/core/FileSizeLimit.h"
#include "tests/core/WriterFakes.h"
#include "tools/probe/ProfileDump.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <ostream>

inline void PrintTo(const QByteArray& bytes, std::ostream* os)
{
    *os << '"' << bytes.toStdString() << '"';
}

namespace {

const QString kProjectFile = QStringLiteral(TALLISKER_TEST_DATA_DIR "/writer/project.kvdproj");

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

QByteArray Profile(const QByteArray& body)
{
    return "<?xml version='1.0' encoding='utf-8'?><p:profile xmlns:p='" + QByteArray(PROFILE_NAMESPACE_MAIN) + "'>"
         + body + "</p:profile>";
}

quint32 CodeOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const CMSF_Profile_ExceptionBase& e) {
        return e.GetCode();
    }
    return 0;
}

class ProjectWriter : public ::testing::Test
{
protected:
    ProjectWriter() : m_service(m_dir.path())
    {
        _ST_DLL_PROFILE record;
        record.pPlugin = &m_plugin;
        m_service.m_arrProfilePlugin.append(record);
        m_service.m_strProjectExt = QStringLiteral("kvdproj");
        m_service.m_strProfileExt = QStringLiteral("kvdp");
    }
    ~ProjectWriter() override
    {
        m_service.CloseProfile();
        m_service.FreeSettings();
        if (m_pfnDeleteFormat)
            m_pfnDeleteFormat();
    }

    // The real format plug-in, released when the test ends (after the
    // profile it wrote is closed).
    IProfilePlugin* LoadFormat()
    {
        m_pFormatLibrary = CPluginLibrary::Load(QStringLiteral(TALLISKER_PROGRAM_DIR "/PublicPlugin/KVD+_4.0.so"));
        EXPECT_NE(m_pFormatLibrary, nullptr);
        if (!m_pFormatLibrary)
            return nullptr;
        auto pfnGetInstance = reinterpret_cast<PFN_GetInstance>(m_pFormatLibrary->Resolve(2));
        auto pfnDeleteInstance = reinterpret_cast<PFN_DeleteInstance>(m_pFormatLibrary->Resolve(3));
        EXPECT_TRUE(pfnGetInstance && pfnDeleteInstance);
        if (!pfnGetInstance || !pfnDeleteInstance)
            return nullptr;
        auto* pFormat = static_cast<IProfilePlugin*>(pfnGetInstance());
        EXPECT_NE(pFormat, nullptr);
        if (pFormat) {
            m_pfnDeleteFormat = pfnDeleteInstance;
            pFormat->SetMode(0);
        }
        return pFormat;
    }

    void Open(const QString& path) { m_service.m_pProfile = new CMSF_Profile_ProfileData(path, 0); }

    void OpenXml(const QByteArray& body)
    {
        const QString source = m_dir.filePath(QStringLiteral("source.kvdproj"));
        WriteBytes(source, Profile(body));
        Open(source);
    }

    void SetDeviceModelKind(int kind)
    {
        _ST_DLL_DEVICE_MODEL record;
        record.nKind = kind;
        m_service.m_arrDeviceModelPlugin = {record};
    }

    QString Target() const { return m_dir.filePath(QStringLiteral("saved.kvdproj")); }

    // The saved file's text between the root's start tag and its end tag.
    QByteArray SaveBody()
    {
        EXPECT_EQ(m_service.SaveProfile(Target()), 0u);
        QByteArray text = ReadBytes(Target());
        const qsizetype start = text.indexOf('>', text.indexOf("<p:profile")) + 1;
        return text.mid(start, text.lastIndexOf("</p:profile>") - start);
    }

    QStringList FolderEntries() const
    {
        return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir m_dir;
    CFakeFormatPlugin m_plugin;
    CCommonUtility m_service;
    std::unique_ptr<CPluginLibrary> m_pFormatLibrary;
    PFN_DeleteInstance m_pfnDeleteFormat = nullptr;
};

}  // namespace

TEST_F(ProjectWriter, RoundTripReproducesTheFileAndTheModel)
{
    Open(kProjectFile);
    const QString before = DumpProfile(*m_service.m_pProfile);
    // What the round trip must carry: SELECT and replacement parts, REMARK
    // items, empty values, several values of one item.
    for (const char* expected : {"part type=17", "part type=20", "item type=56", "text=\"\"", "data=2"})
        ASSERT_TRUE(before.contains(QLatin1String(expected))) << expected;

    ASSERT_EQ(m_service.SaveProfile(Target()), 0u);
    EXPECT_EQ(ReadBytes(Target()), ReadBytes(kProjectFile));
    CMSF_Profile_ProfileData reread(Target(), 0);
    EXPECT_EQ(DumpProfile(reread), before);
}

// A file many times the size of the writer's buffer comes out as the file
// it was read from, every byte of it.
TEST_F(ProjectWriter, ALargeFileIsWrittenWholeAndUnchanged)
{
    QByteArray text = ReadBytes(kProjectFile);
    const QByteArray member = "<p:blockParameterMember label=\"P&lt;2&gt; &amp; &quot;q&quot;\">";
    const qsizetype start = text.indexOf(member);
    ASSERT_GE(start, 0);
    const qsizetype end = text.indexOf("</p:blockParameterMember>", start) + qsizetype(sizeof "</p:blockParameterMember>") - 1;
    const QByteArray original = text.mid(start, end - start);
    QByteArray copies;
    for (int n = 0; n < 3000; ++n) {
        QByteArray copy = original;
        copies += copy.replace("P&lt;2&gt;", "P&lt;2&gt;" + QByteArray::number(n));
    }
    text.insert(end, copies);
    ASSERT_GT(text.size(), 400000);
    const QString source = m_dir.filePath(QStringLiteral("large.kvdproj"));
    WriteBytes(source, text);
    Open(source);

    ASSERT_EQ(m_service.SaveProfile(Target()), 0u);
    EXPECT_TRUE(ReadBytes(Target()) == text);
    EXPECT_EQ(FolderEntries(), QStringList({"large.kvdproj", "saved.kvdproj"}));
}

TEST_F(ProjectWriter, RootHoldsTheDeclarationAndItsAttributesInOrder)
{
    OpenXml("<p:file label='F'/>");
    ASSERT_EQ(m_service.SaveProfile(Target()), 0u);
    const QByteArray ns = PROFILE_NAMESPACE_MAIN;
    EXPECT_EQ(ReadBytes(Target()), "<?xml version='1.0' encoding='utf-8'?>\n<p:profile xsi:schemaLocation=\"" + ns
                                       + " \" xmlns:p=\"" + ns
                                       + "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
                                         "<p:file label=\"F\"/></p:profile>\n");
}

TEST_F(ProjectWriter, SectionsAreGroupedByTypeAndUnknownNodesDropped)
{
    OpenXml("<p:commIf label='C1'/><p:block label='B1'/><p:other label='X'><p:fileInfo label='lost'/></p:other>"
            "<p:device label='D'><p:oddPart label='Y'/></p:device><p:block label='B2'/><p:file label='F'/>");
    EXPECT_EQ(SaveBody(), "<p:file label=\"F\"/><p:device label=\"D\"/><p:block label=\"B1\"/>"
                          "<p:block label=\"B2\"/><p:commIf label=\"C1\"/>");
}

// A save groups the sections by type; a section read behind one of a type
// written after its own is named by the open, as the save moves it ahead.
// Only those: the rest keep their order, and parts keep theirs whatever
// their types.
TEST_F(ProjectWriter, TheOpenNamesEachSectionTheSaveMovesAhead)
{
    struct ST_CASE {
        const char* name;
        QByteArray body;
        QStringList moved;  // the sections the open names as moved
        QByteArray saved;   // the saved file's sections
    };
    const ST_CASE cases[] = {
        {"a DEVICE section at the end",
         "<p:file label='F'/><p:device label='D1'/><p:block label='B'/><p:commIf label='C'/><p:device label='D2'/>",
         {"D2"},
         "<p:file label=\"F\"/><p:device label=\"D1\"/><p:device label=\"D2\"/><p:block label=\"B\"/>"
         "<p:commIf label=\"C\"/>"},
        {"COMM_IF before BLOCK",
         "<p:file label='F'/><p:device label='D'/><p:commIf label='C'/><p:block label='B'/>",
         {"B"},
         "<p:file label=\"F\"/><p:device label=\"D\"/><p:block label=\"B\"/><p:commIf label=\"C\"/>"},
        {"several behind a BLOCK section",
         "<p:block label='B'/><p:file label='F'/><p:device label='D'/><p:block label='B2'/>",
         {"F", "D"},
         "<p:file label=\"F\"/><p:device label=\"D\"/><p:block label=\"B\"/><p:block label=\"B2\"/>"},
        {"behind a section of no known type only",
         "<p:file label='F'/><p:other label='X'/><p:device label='D'/>",
         {},
         "<p:file label=\"F\"/><p:device label=\"D\"/>"},
        {"in the save's order, parts of mixed types",
         "<p:file label='F'/><p:device label='D'/><p:block label='B'><p:blockParameter label='P'/>"
         "<p:method label='M'/><p:blockInfo label='I'/><p:blockParameter label='P2'/></p:block>",
         {},
         "<p:file label=\"F\"/><p:device label=\"D\"/><p:block label=\"B\"><p:blockParameter label=\"P\"/>"
         "<p:method label=\"M\"/><p:blockInfo label=\"I\"/><p:blockParameter label=\"P2\"/></p:block>"},
    };
    for (const ST_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        m_service.CloseProfile();
        OpenXml(c.body);
        QStringList moved;
        for (const ST_UNREAD_PLACE& place : DescribeUnreadContent(*m_service.m_pProfile)) {
            if (place.nKind == UNREAD_MOVED) {
                EXPECT_EQ(place.strPlace, QStringLiteral("section \"%1\"").arg(place.strSection));
                EXPECT_TRUE(place.strPart.isEmpty());
                moved.append(place.strSection);
            }
        }
        EXPECT_EQ(moved, c.moved);
        EXPECT_EQ(SaveBody(), c.saved);
    }
}

// A comment comes back as it was read, blanks around it included, and the
// save leaves the model's comment as it was; an empty one has no element.
TEST_F(ProjectWriter, CommentsComeBackAsRead)
{
    const struct {
        const char* name;
        QByteArray comment;
        QByteArray written;  // the comment element; empty for none
    } cases[] = {
        {"blanks around", "<p:item>  kept  </p:item>", "<p:comment><p:item>  kept  </p:item></p:comment>"},
        {"blanks alone", "<p:item> \t </p:item>", "<p:comment><p:item> \t </p:item></p:comment>"},
        {"lines around", "<p:item>\n    note\n  </p:item>", "<p:comment><p:item>\n    note\n  </p:item></p:comment>"},
        {"empty", "<p:item/>", ""},
    };
    for (const auto& c : cases) {
        m_service.CloseProfile();
        OpenXml("<p:file label='F'><p:comment>" + c.comment + "</p:comment><p:fileInfo label='I'><p:comment>"
                + c.comment + "</p:comment></p:fileInfo></p:file>");
        const QString before = DumpProfile(*m_service.m_pProfile);
        const QByteArray part = c.written.isEmpty() ? QByteArray("<p:fileInfo label=\"I\"/>")
                                                    : "<p:fileInfo label=\"I\">" + c.written + "</p:fileInfo>";
        EXPECT_EQ(SaveBody(), "<p:file label=\"F\">" + c.written + part + "</p:file>") << c.name;
        EXPECT_EQ(DumpProfile(*m_service.m_pProfile), before) << c.name;
        CMSF_Profile_ProfileData reread(Target(), 0);
        EXPECT_EQ(DumpProfile(reread), before) << c.name;
    }
}

// The first row is the variable row whatever it holds; every row takes its
// columns in ascending order, then its REMARK, then whatever else it holds
// (a column of the other kind, a number no column has). Each value keeps
// its kind: a reference in a list stays a reference.
TEST_F(ProjectWriter, ConditionRowsFollowTheirPosition)
{
    OpenXml("<p:block label='B'><p:condition label='C' conditionNumber='1' resultNumber='0'>"
            "<p:conditionVariable><p:remark><p:item>r0</p:item></p:remark>"
            "<p:conditionXVariable index='2'><p:item>v2</p:item></p:conditionXVariable>"
            "<p:conditionX index='4'><p:item>not a variable</p:item></p:conditionX></p:conditionVariable>"
            "<p:conditionMember><p:resultX index='2'><p:item>a</p:item><p:enumRefItem>E.b</p:enumRefItem></p:resultX>"
            "<p:conditionX index='3'><p:conditionRefItem>C.x</p:conditionRefItem></p:conditionX>"
            "<p:conditionX index='1'><p:item/></p:conditionX></p:conditionMember>"
            "<p:conditionMember><p:conditionX index='32'><p:item>z</p:item></p:conditionX></p:conditionMember>"
            "</p:condition></p:block>");
    EXPECT_EQ(SaveBody(),
              "<p:block label=\"B\"><p:condition label=\"C\" conditionNumber=\"1\" resultNumber=\"0\">"
              "<p:conditionVariable><p:conditionXVariable index=\"2\"><p:item>v2</p:item></p:conditionXVariable>"
              "<p:remark><p:item>r0</p:item></p:remark>"
              "<p:conditionX index=\"4\"><p:item>not a variable</p:item></p:conditionX></p:conditionVariable>"
              "<p:conditionMember><p:conditionX index=\"1\"><p:item/></p:conditionX>"
              "<p:conditionX index=\"3\"><p:conditionRefItem>C.x</p:conditionRefItem></p:conditionX>"
              "<p:resultX index=\"2\"><p:item>a</p:item><p:enumRefItem>E.b</p:enumRefItem></p:resultX>"
              "</p:conditionMember>"
              "<p:conditionMember><p:conditionX index=\"32\"><p:item>z</p:item></p:conditionX></p:conditionMember>"
              "</p:condition></p:block>");
    const CMSF_Profile_PartInfo* pPart = m_service.m_pProfile->m_arrSections.first()->m_arrParts.first();
    for (qsizetype row = 0; row < pPart->m_arrElems.size(); ++row)
        EXPECT_EQ(pPart->m_arrElems[row]->m_dwRowNumber, quint32(row));
}

TEST_F(ProjectWriter, ValueElementsFollowEachValueOfAnOrdinaryItem)
{
    OpenXml("<p:commIf label='C'><p:method label='M'><p:methodMember label='m'>"
            "<p:target><p:item>P.a</p:item><p:enumRefItem>E.b</p:enumRefItem>"
            "<p:conditionRefItem>K.c</p:conditionRefItem></p:target>"
            "<p:ref><p:conditionRefItem>K.c</p:conditionRefItem></p:ref>"
            "<p:relatedMethod><p:item>P.a,P.b</p:item></p:relatedMethod>"
            "<p:comment><p:item>&lt;&amp;&gt; \"q\"</p:item></p:comment>"
            "</p:methodMember></p:method></p:commIf>");
    EXPECT_EQ(SaveBody(), "<p:commIf label=\"C\"><p:method label=\"M\"><p:methodMember label=\"m\">"
                          "<p:target><p:item>P.a</p:item><p:enumRefItem>E.b</p:enumRefItem>"
                          "<p:conditionRefItem>K.c</p:conditionRefItem></p:target>"
                          "<p:relatedMethod><p:item>P.a,P.b</p:item></p:relatedMethod>"
                          "<p:comment><p:item>&lt;&amp;&gt; \"q\"</p:item></p:comment>"
                          "<p:ref><p:conditionRefItem>K.c</p:conditionRefItem></p:ref>"
                          "</p:methodMember></p:method></p:commIf>");
}

// A comment alone carries its number too: without it one device model
// reads it as COMMENT1 and another as a comment no column shows.
TEST_F(ProjectWriter, EnumCommentsCarryTheirNumber)
{
    OpenXml("<p:block label='B'><p:enum label='E'>"
            "<p:enumMember label='both'><p:comment index='1'><p:item>one</p:item></p:comment>"
            "<p:comment index='2'><p:item>two</p:item></p:comment></p:enumMember>"
            "<p:enumMember label='first'><p:comment index='1'><p:item>one</p:item></p:comment>"
            "<p:comment index='2'><p:item/></p:comment></p:enumMember>"
            "</p:enum></p:block>");
    EXPECT_EQ(SaveBody(), "<p:block label=\"B\"><p:enum label=\"E\">"
                          "<p:enumMember label=\"both\"><p:comment index=\"1\"><p:item>one</p:item></p:comment>"
                          "<p:comment index=\"2\"><p:item>two</p:item></p:comment></p:enumMember>"
                          "<p:enumMember label=\"first\"><p:comment index=\"1\"><p:item>one</p:item></p:comment>"
                          "<p:comment index=\"2\"><p:item/></p:comment></p:enumMember>"
                          "</p:enum></p:block>");
}

// The reader reads a second label on every part but a CONDITION part's, and
// the project file keeps each under every device model.
TEST_F(ProjectWriter, EveryPartsLabel2ComesBackUnderEveryDeviceModel)
{
    QByteArray parts;
    QByteArray written;
    for (quint32 type = 1; type < PARTTYPE_COUNT; ++type) {
        if (type == PARTTYPE_CONDITION)
            continue;
        const QByteArray tag = QByteArray("p:") + MSF_PROFILE_PART_ELEM_NAMES[type];
        const QByteArray label = "P" + QByteArray::number(type);
        parts += "<" + tag + " label='" + label + "'><p:label2><p:item>Second" + label + "</p:item></p:label2></"
               + tag + ">";
        written += "<" + tag + " label=\"" + label + "\"><p:label2><p:item>Second" + label + "</p:item></p:label2></"
                 + tag + ">";
    }
    for (const int kind : {0, 9, 10, 16}) {
        m_service.CloseProfile();
        OpenXml("<p:block label='B'>" + parts + "</p:block>");
        SetDeviceModelKind(kind);
        const QString before = DumpProfile(*m_service.m_pProfile);
        EXPECT_EQ(SaveBody(), "<p:block label=\"B\">" + written + "</p:block>") << "kind " << kind;
        CMSF_Profile_ProfileData reread(Target(), static_cast<quint32>(kind));
        EXPECT_EQ(DumpProfile(reread), before) << "kind " << kind;
    }
}

// The program's elements are read under whatever prefix the file binds to
// its namespace; a save writes them all under its own, and loses none.
TEST_F(ProjectWriter, AFileOfAnyPrefixComesBackUnderTheProgramsOwn)
{
    const QByteArray uri = PROFILE_NAMESPACE_MAIN;
    const QByteArray body = "<p:block label='B'><p:struct label='Extra'><p:comment><p:item>c</p:item></p:comment>"
                            "<p:structMember label='m'><p:datatype><p:item>WORD</p:item></p:datatype></p:structMember>"
                            "</p:struct></p:block>";
    const QByteArray written = "<p:block label=\"B\"><p:struct label=\"Extra\"><p:comment><p:item>c</p:item>"
                               "</p:comment><p:structMember label=\"m\"><p:datatype><p:item>WORD</p:item>"
                               "</p:datatype></p:structMember></p:struct></p:block>";
    QByteArray unprefixed = body;
    const struct {
        const char* name;
        QByteArray file;
    } cases[] = {
        {"kv:", "<kv:profile xmlns:kv='" + uri + "'>" + QByteArray(body).replace("p:", "kv:") + "</kv:profile>"},
        {"the default namespace", "<profile xmlns='" + uri + "'>" + unprefixed.replace("p:", "") + "</profile>"},
        {"a part under a second prefix", "<p:profile xmlns:p='" + uri + "' xmlns:kvd='" + uri + "'>"
                                             + QByteArray(body).replace("p:struct", "kvd:struct") + "</p:profile>"},
    };
    for (const auto& c : cases) {
        m_service.CloseProfile();
        const QString source = m_dir.filePath(QStringLiteral("source.kvdproj"));
        WriteBytes(source, "<?xml version='1.0' encoding='utf-8'?>" + c.file);
        Open(source);
        EXPECT_TRUE(DescribeUnreadContent(*m_service.m_pProfile).isEmpty()) << c.name;
        EXPECT_EQ(SaveBody(), written) << c.name;
    }
}

TEST_F(ProjectWriter, FailuresThrowBeforeTheTargetIsTouched)
{
    WriteBytes(Target(), "old");
    EXPECT_EQ(CodeOf([&] { m_service.SaveProfile(Target()); }), CMSF_Profile_NULL_Exception::Code);

    EXPECT_EQ(ReadBytes(Target()), "old");
    EXPECT_EQ(FolderEntries(), QStringList({"saved.kvdproj"}));
}

// The namespace comes from the format plug-in: without one the file could
// not be read again, so the save is refused and the user's file stays.
// Without any format plug-in the refusal is the one every command shows.
TEST_F(ProjectWriter, NoFormatNamespaceNoWrite)
{
    Open(kProjectFile);
    WriteBytes(Target(), "old");
    CStubProfilePlugin withoutNamespace;
    const struct {
        const char* name;
        IProfilePlugin* pPlugin;  // null: no format plug-in loaded
    } cases[] = {{"no format plug-in", nullptr}, {"an empty namespace", &withoutNamespace}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_service.m_arrProfilePlugin.clear();
        if (c.pPlugin) {
            _ST_DLL_PROFILE record;
            record.pPlugin = c.pPlugin;
            m_service.m_arrProfilePlugin.append(record);
        }
        if (c.pPlugin)
            EXPECT_EQ(CodeOf([&] { m_service.SaveProfile(Target()); }), CMSF_Profile_InvalidAPICallException::Code);
        else
            EXPECT_THROW(m_service.SaveProfile(Target()), CPluginsNotLoadedError);
        EXPECT_EQ(ReadBytes(Target()), "old");
        EXPECT_EQ(FolderEntries(), QStringList({"saved.kvdproj"}));
    }
}

TEST_F(ProjectWriter, AReadOnlyTargetIsReplacedAndStaysReadOnly)
{
    Open(kProjectFile);
    WriteBytes(Target(), "old");
    QFile::setPermissions(Target(), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    ASSERT_EQ(m_service.SaveProfile(Target()), 0u);
    EXPECT_EQ(ReadBytes(Target()), ReadBytes(kProjectFile));
    EXPECT_FALSE(QFile::permissions(Target()) & QFileDevice::WriteOwner);
    EXPECT_TRUE(QFile::permissions(Target()) & QFileDevice::ReadGroup);
}

// A save that cannot complete leaves the old file as it was, read-only state
// included, and no temporary file behind.
TEST_F(ProjectWriter, AFailedSaveLeavesTheOldFileIntact)
{
    Open(kProjectFile);
    WriteBytes(Target(), "old");
    const QFile::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup;
    QFile::setPermissions(Target(), readOnly);
    {
        CFileSizeLimit fullDisk(1024);
        EXPECT_EQ(CodeOf([&] { m_service.SaveProfile(Target()); }), CMSF_Profile_WriteFileException::Code);
        // The system's reason goes with the code, for the message to name.
        try {
            m_service.SaveProfile(Target());
        } catch (const CMSF_Profile_ExceptionBase& exception) {
            EXPECT_EQ(exception.GetSystemError(), EFBIG);
        }
    }
    EXPECT_EQ(ReadBytes(Target()), "old");
    EXPECT_EQ(QFile::permissions(Target()) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
              readOnly);
    EXPECT_EQ(FolderEntries(), QStringList({"saved.kvdproj"}));

    // The target is a folder: the rename over it fails.
    const QString folderTarget = m_dir.filePath(QStringLiteral("folder.kvdproj"));
    ASSERT_TRUE(QDir().mkpath(folderTarget + QStringLiteral("/inside")));
    EXPECT_EQ(CodeOf([&] { m_service.SaveProfile(folderTarget); }), CMSF_Profile_WriteFileException::Code);
    EXPECT_TRUE(QDir(folderTarget + QStringLiteral("/inside")).exists());

    // The folder is gone: nothing can be created there.
    EXPECT_THROW(m_service.SaveProfile(m_dir.filePath(QStringLiteral("gone/saved.kvdproj"))), CXmlError);
    EXPECT_EQ(FolderEntries(), QStringList({"folder.kvdproj", "saved.kvdproj"}));
}

namespace {

using namespace ProfileInnerConst;

const QString kUnusualStates = QStringLiteral(TALLISKER_TEST_DATA_DIR "/writer/unusual-states.kvdproj");

// Device-model kinds: none, the plain ones, the tool-file lines (which read
// an ENUM comment without its number as COMMENT1), the TSN family.
constexpr int kDeviceModelKinds[] = {0, 3, 4, 5, 7, 8, 9, 10, 12, 14, 16, 17, 19};

CMSF_Profile_ElemInfo* FindMember(CMSF_Profile_ProfileData& profile, const char* part, qsizetype row)
{
    for (CMSF_Profile_SectionInfo* pSection : profile.m_arrSections) {
        if (CMSF_Profile_PartInfo* pPart = pSection->FindPart(QString::fromLatin1(part))) {
            CMSF_Profile_ElemArray elems;
            pPart->GetElems(elems);
            return row < elems.size() ? elems[row] : nullptr;
        }
    }
    return nullptr;
}

QList<_ST_MSF_PROFILE_DATAINFO> ValuesOf(CMSF_Profile_ElemInfo* pElem, quint32 dwItemType)
{
    const CMSF_Profile_ItemInfo* pItem = pElem ? pElem->FindItem(dwItemType, 0) : nullptr;
    return pItem ? pItem->m_arrData : QList<_ST_MSF_PROFILE_DATAINFO>();
}

}  // namespace

// A project holding an item element without a value, an ENUM comment 2
// alone and a reference in a condition list saves, and reads back as it
// was read, under every device model: the empty element as one empty
// value, the comment in COMMENT2, the reference as a reference.
TEST_F(ProjectWriter, StatesOnlyAStoredFileMakesSaveAndReadBackUnderEveryDeviceModel)
{
    for (int kind : kDeviceModelKinds) {
        SCOPED_TRACE(kind);
        m_service.CloseProfile();
        SetDeviceModelKind(kind);
        m_service.m_pProfile = new CMSF_Profile_ProfileData(kUnusualStates, quint32(kind));
        const QString before = DumpProfile(*m_service.m_pProfile);
        ASSERT_EQ(CodeOf([&] { m_service.SaveProfile(Target()); }), 0u);
        const QByteArray saved = ReadBytes(Target());
        CMSF_Profile_ProfileData reread(Target(), quint32(kind));
        EXPECT_EQ(DumpProfile(reread), before);

        const _ST_MSF_PROFILE_DATAINFO empty{DATAKIND_ITEM, QString()};
        EXPECT_EQ(ValuesOf(FindMember(reread, "DeviceInfo", 0), ITEMTYPE_LABEL2), QList{empty});
        CMSF_Profile_ElemInfo* pOn = FindMember(reread, "ModeEnum", 0);
        ASSERT_NE(pOn, nullptr);
        EXPECT_EQ(ValuesOf(pOn, ITEMTYPE_COMMENT2),
                  QList<_ST_MSF_PROFILE_DATAINFO>({{DATAKIND_ITEM, QStringLiteral("second only")}}));
        EXPECT_EQ(pOn->FindItem(ITEMTYPE_COMMENT1, 0), nullptr);
        EXPECT_EQ(pOn->FindItem(ITEMTYPE_COMMENT, 0), nullptr);
        EXPECT_EQ(ValuesOf(FindMember(reread, "Cond", 1), ITEMTYPE_RESULT_BASE + 1),
                  QList<_ST_MSF_PROFILE_DATAINFO>(
                      {{DATAKIND_ITEM, QStringLiteral("7")}, {DATAKIND_ENUMREF, QStringLiteral("ModeEnum")}}));

        // A second save gives the same file.
        m_service.CloseProfile();
        m_service.m_pProfile = new CMSF_Profile_ProfileData(Target(), quint32(kind));
        ASSERT_EQ(m_service.SaveProfile(Target()), 0u);
        EXPECT_EQ(ReadBytes(Target()), saved);
    }
}

// An item that holds no value at all (no file gives one; a program step
// might) is written as the reader reads an item element without a value.
TEST_F(ProjectWriter, AnItemWithoutAnyValueIsWrittenAsOneEmptyValue)
{
    OpenXml("<p:file label='F'><p:fileInfo label='I'><p:fileInfoMember label='M'/></p:fileInfo></p:file>");
    CMSF_Profile_ElemInfo* pMember = FindMember(*m_service.m_pProfile, "I", 0);
    ASSERT_NE(pMember, nullptr);
    auto* pItem = new CMSF_Profile_ItemInfo;
    pItem->m_dwItemType = ITEMTYPE_REMARK;
    pMember->AddItem(pItem);
    EXPECT_EQ(SaveBody(), "<p:file label=\"F\"><p:fileInfo label=\"I\"><p:fileInfoMember label=\"M\">"
                          "<p:remark><p:item/></p:remark></p:fileInfoMember></p:fileInfo></p:file>");
}

// ---- the writers as the reader's inverse ----------------------------------------

namespace {

struct ST_VALUE_SET {
    const char* name;
    QList<_ST_MSF_PROFILE_DATAINFO> values;
};

// Values of every kind the model holds: plain, each reference, one empty
// value, several with empty ones among them, texts with line ends, TAB,
// blanks at the ends, and texts that begin like a keyword.
const ST_VALUE_SET kValueSets[] = {
    {"plain", {{DATAKIND_ITEM, "x"}}},
    {"enumeration reference", {{DATAKIND_ENUMREF, "ModeEnum"}}},
    {"structure reference", {{DATAKIND_STRUCTREF, "S"}}},
    {"condition reference", {{DATAKIND_CONDITIONREF, "Cond"}}},
    {"one empty value", {{DATAKIND_ITEM, ""}}},
    {"several with empty ones",
     {{DATAKIND_ITEM, ""}, {DATAKIND_ITEM, "a"}, {DATAKIND_ENUMREF, "E"}, {DATAKIND_ITEM, ""},
      {DATAKIND_STRUCTREF, "S"}, {DATAKIND_CONDITIONREF, "C"}, {DATAKIND_ITEM, ""}}},
    {"CR", {{DATAKIND_ITEM, "a\rb"}}},
    {"LF", {{DATAKIND_ITEM, "a\nb"}}},
    {"CR LF", {{DATAKIND_ITEM, "a\r\nb"}}},
    {"a lone CR", {{DATAKIND_ITEM, "\r"}}},
    {"TAB", {{DATAKIND_ITEM, "a\tb"}}},
    {"blanks at the ends", {{DATAKIND_ITEM, "  x  "}}},
    {"like a keyword", {{DATAKIND_ITEM, "ENUM ModeEnum"}, {DATAKIND_ITEM, "STRUCT S"}}},
};

// Where each part type stands; SELECT and the replacement parts go into
// the DEVICE and BLOCK sections the program puts them in.
struct ST_PART_PLACE {
    quint32 dwSectionType;
    quint32 dwPartType;
};
const ST_PART_PLACE kPartPlaces[] = {
    {SECTIONTYPE_FILE, PARTTYPE_FILE_INFO},         {SECTIONTYPE_DEVICE, PARTTYPE_DEVICE_INFO},
    {SECTIONTYPE_DEVICE, PARTTYPE_DEVICE_INFO_REPLACE}, {SECTIONTYPE_BLOCK, PARTTYPE_BLOCK_INFO},
    {SECTIONTYPE_BLOCK, PARTTYPE_BLOCK_INPUT},      {SECTIONTYPE_BLOCK, PARTTYPE_BLOCK_OUTPUT},
    {SECTIONTYPE_BLOCK, PARTTYPE_BLOCK_PARAMETER},  {SECTIONTYPE_BLOCK, PARTTYPE_BLOCK_COMMAND},
    {SECTIONTYPE_BLOCK, PARTTYPE_STRUCT},           {SECTIONTYPE_BLOCK, PARTTYPE_ENUM},
    {SECTIONTYPE_BLOCK, PARTTYPE_COMMAND_ARGUMENT}, {SECTIONTYPE_BLOCK, PARTTYPE_CONDITION},
    {SECTIONTYPE_BLOCK, PARTTYPE_SELECT},           {SECTIONTYPE_COMM_IF, PARTTYPE_COMM_IF_INFO},
    {SECTIONTYPE_COMM_IF, PARTTYPE_COMM_IF_INPUT},  {SECTIONTYPE_COMM_IF, PARTTYPE_COMM_IF_OUTPUT},
    {SECTIONTYPE_COMM_IF, PARTTYPE_COMM_IF_PARAMETER}, {SECTIONTYPE_COMM_IF, PARTTYPE_COMM_IF_COMMAND},
    {SECTIONTYPE_COMM_IF, PARTTYPE_METHOD},         {SECTIONTYPE_COMM_IF, PARTTYPE_MESSAGE},
    {SECTIONTYPE_COMM_IF, PARTTYPE_STRUCT},         {SECTIONTYPE_COMM_IF, PARTTYPE_ENUM},
    {SECTIONTYPE_COMM_IF, PARTTYPE_COMMAND_ARGUMENT},
};

// The reader keeps line feeds only in these types; the editor puts none
// into the others.
bool KeepsLineFeeds(quint32 dwItemType)
{
    return dwItemType == ITEMTYPE_NAME || dwItemType == ITEMTYPE_DATA || dwItemType == ITEMTYPE_COMMENT
        || dwItemType == ITEMTYPE_REMARK || dwItemType == ITEMTYPE_COMMENT1 || dwItemType == ITEMTYPE_COMMENT2;
}

CMSF_Profile_ItemInfo* MakeItem(quint32 dwItemType, const QList<_ST_MSF_PROFILE_DATAINFO>& values)
{
    auto* pItem = new CMSF_Profile_ItemInfo(dwItemType);
    for (_ST_MSF_PROFILE_DATAINFO value : values) {
        if (!KeepsLineFeeds(dwItemType))
            value.strText.remove(QLatin1Char('\n'));
        pItem->AddData(value);
    }
    return pItem;
}

// The columns a part shows, as the format plug-in lists them (the label is
// the member's own); a CONDITION part shows its two counts of columns.
QList<quint32> ShownItemTypes(IProfilePlugin& plugin, quint32 dwPartType, bool bVariableRow)
{
    QList<quint32> types;
    if (dwPartType == PARTTYPE_CONDITION) {
        if (bVariableRow)
            types = {ITEMTYPE_CONDITIONVAR_BASE + 1, ITEMTYPE_CONDITIONVAR_BASE + 2};
        else
            types = {ITEMTYPE_CONDITION_BASE + 1, ITEMTYPE_CONDITION_BASE + 2, ITEMTYPE_RESULT_BASE + 1,
                     ITEMTYPE_RESULT_BASE + 2};
        types.append(ITEMTYPE_REMARK);
        return types;
    }
    plugin.GetPartMembers(int(dwPartType), types);
    types.removeAll(ITEMTYPE_LABEL);
    if (types.isEmpty())  // SELECT shows the information columns
        types = {ITEMTYPE_LABEL2, ITEMTYPE_CATEGORY, ITEMTYPE_NAME, ITEMTYPE_DATATYPE, ITEMTYPE_DATA, ITEMTYPE_REMARK};
    return types;
}

// Every part type with one member per value set, each of its columns
// holding that set.
void BuildEveryState(CMSF_Profile_ProfileData& profile, IProfilePlugin& plugin)
{
    for (quint32 dwSectionType : {SECTIONTYPE_FILE, SECTIONTYPE_DEVICE, SECTIONTYPE_BLOCK, SECTIONTYPE_COMM_IF}) {
        auto* pSection = new CMSF_Profile_SectionInfo;
        pSection->m_dwSectionType = dwSectionType;
        pSection->m_strLabel = QStringLiteral("S%1").arg(dwSectionType);
        pSection->m_strComment = QStringLiteral("section comment");
        profile.AddSection(pSection);
        for (const ST_PART_PLACE& place : kPartPlaces) {
            if (place.dwSectionType != dwSectionType)
                continue;
            auto* pPart = new CMSF_Profile_PartInfo;
            pPart->m_dwPartType = place.dwPartType;
            pPart->m_strLabel = QStringLiteral("P%1").arg(place.dwPartType);
            pPart->m_strComment = QStringLiteral("part\ncomment");
            if (place.dwPartType == PARTTYPE_CONDITION) {
                pPart->m_dwConditionNumber = 2;
                pPart->m_dwResultNumber = 2;
            }
            pSection->AddPart(pPart);
            for (qsizetype row = 0; row < qsizetype(std::size(kValueSets)); ++row) {
                auto* pElem = new CMSF_Profile_ElemInfo;
                // Condition rows have no label.
                if (place.dwPartType != PARTTYPE_CONDITION)
                    pElem->m_strLabel = QStringLiteral("m%1").arg(row);
                pPart->AddElem(pElem);
                for (quint32 dwItemType : ShownItemTypes(plugin, place.dwPartType, row == 0))
                    pElem->AddItem(MakeItem(dwItemType, kValueSets[row].values));
            }
        }
    }
}

// Members with their items sorted by type, for a comparison that the
// profile file's own item order does not disturb. With bDelivered, what a
// profile file leaves out is left out here too: REMARK items, empty values,
// items with no text at all, information members whose DATA has no text,
// SELECT and replacement parts.
QString Canonical(CMSF_Profile_ProfileData& profile, bool bDelivered)
{
    QString out;
    for (CMSF_Profile_SectionInfo* pSection : profile.m_arrSections) {
        out += QStringLiteral("section %1 %2 [%3]\n").arg(pSection->m_dwSectionType).arg(pSection->m_strLabel,
                                                                                          pSection->m_strComment);
        for (CMSF_Profile_PartInfo* pPart : pSection->m_arrParts) {
            const quint32 dwPartType = pPart->m_dwPartType;
            if (bDelivered && (dwPartType == PARTTYPE_SELECT || dwPartType == PARTTYPE_DEVICE_INFO_REPLACE))
                continue;
            out += QStringLiteral("  part %1 %2 [%3] %4/%5\n")
                       .arg(dwPartType)
                       .arg(pPart->m_strLabel, pPart->m_strComment)
                       .arg(pPart->m_dwConditionNumber)
                       .arg(pPart->m_dwResultNumber);
            CMSF_Profile_ElemArray elems;
            pPart->GetElems(elems);
            const bool bInfo = dwPartType == PARTTYPE_FILE_INFO || dwPartType == PARTTYPE_DEVICE_INFO
                            || dwPartType == PARTTYPE_BLOCK_INFO || dwPartType == PARTTYPE_COMM_IF_INFO;
            for (CMSF_Profile_ElemInfo* pElem : elems) {
                QStringList items;
                bool bDataText = false;
                for (CMSF_Profile_ItemInfo* pItem : pElem->m_arrItems) {
                    QStringList values;
                    for (const _ST_MSF_PROFILE_DATAINFO& value : pItem->m_arrData) {
                        if (bDelivered && value.strText.isEmpty())
                            continue;
                        values << QStringLiteral("%1:%2").arg(value.dwDataKind).arg(value.strText.toUtf8().toPercentEncoding());
                    }
                    if (bDelivered && (values.isEmpty() || pItem->m_dwItemType == ITEMTYPE_REMARK))
                        continue;
                    if (pItem->m_dwItemType == ITEMTYPE_DATA)
                        bDataText = true;
                    items << QStringLiteral("%1#%2=%3")
                                 .arg(pItem->m_dwItemType, 3, 10, QLatin1Char('0'))
                                 .arg(GetProfileItemIndex(*pItem))
                                 .arg(values.join(QLatin1Char(',')));
                }
                if (bDelivered && bInfo && !bDataText)
                    continue;
                items.sort();
                out += QStringLiteral("    member %1: %2\n").arg(pElem->m_strLabel, items.join(QLatin1Char(' ')));
            }
        }
    }
    return out;
}

}  // namespace

// For every part type, every column it shows and values of every kind:
// the project file read back is the model that was written, and written
// again the same file; the profile file read back (through the schema) is
// the model less what a profile file leaves out. Under every device model.
TEST_F(ProjectWriter, BothWritersAreTheReadersInverseForEveryShownState)
{
    IProfilePlugin* pFormat = LoadFormat();
    ASSERT_NE(pFormat, nullptr);
    const QString schema = QStringLiteral(TALLISKER_PROGRAM_DIR "/Schema/%s/KVDPSchema.xsd");
    const QString profileFile = m_dir.filePath(QStringLiteral("saved.kvdp"));

    for (int kind : kDeviceModelKinds) {
        SCOPED_TRACE(kind);
        m_service.CloseProfile();
        SetDeviceModelKind(kind);
        m_service.m_pProfile = new CMSF_Profile_ProfileData(quint32(kind));
        BuildEveryState(*m_service.m_pProfile, *pFormat);
        // The writers trim comments: the model written is the trimmed one.
        const QString written = (m_service.SaveProfile(Target()), Canonical(*m_service.m_pProfile, false));
        const QString delivered = Canonical(*m_service.m_pProfile, true);
        const QByteArray firstFile = ReadBytes(Target());
        // What the comparison covers: numbered comments and columns, the
        // kinds of a list's values, REMARK in the project file only.
        for (const char* expected : {"154#2=1:x", "121#1=2:ModeEnum", "089#1=1:,1:a,2:E,1:,3:S,4:C,1:", "056#0="})
            EXPECT_TRUE(written.contains(QLatin1String(expected))) << expected;
        EXPECT_FALSE(delivered.contains(QLatin1String("056#0=")));

        auto pReread = std::make_unique<CMSF_Profile_ProfileData>(Target(), quint32(kind));
        EXPECT_EQ(Canonical(*pReread, false), written);
        m_service.CloseProfile();
        m_service.m_pProfile = pReread.release();
        ASSERT_EQ(m_service.SaveProfile(Target()), 0u);
        EXPECT_TRUE(ReadBytes(Target()) == firstFile);

        ASSERT_EQ(CodeOf([&] { pFormat->SaveProfileXml(profileFile, m_service.m_pProfile); }), 0u);
        std::unique_ptr<CMSF_Profile_ProfileData> pDelivered;
        ASSERT_EQ(CodeOf([&] { pDelivered = std::make_unique<CMSF_Profile_ProfileData>(profileFile, schema, quint32(kind)); }),
                  0u);
        EXPECT_EQ(Canonical(*pDelivered, true), delivered);
    }
}

// States only a stored file makes come back as the manual says: an item
// element without a value as the item with one empty value; an ENUM
// comment without its number as COMMENT1 under the device models 9, 10 and
// 16 and otherwise as a comment no column shows; a numbered element whose
// number names no column with that number. The project file keeps each;
// the profile file leaves out all but the empty item's column, itself
// empty and so left out too.
TEST_F(ProjectWriter, StatesTheEditorNeverMakesComeBackAsTheManualSays)
{
    const QByteArray body =
        "<p:block label='B'><p:enum label='E'><p:enumMember label='lone'><p:comment><p:item>no number</p:item>"
        "</p:comment></p:enumMember><p:enumMember label='third'><p:comment index='3'><p:item>three</p:item>"
        "</p:comment></p:enumMember></p:enum>"
        "<p:condition label='C' conditionNumber='1' resultNumber='1'><p:conditionVariable>"
        "<p:conditionXVariable index='1'><p:item>v</p:item></p:conditionXVariable></p:conditionVariable>"
        "<p:conditionMember><p:resultX index='1'></p:resultX>"
        "<p:conditionX index='33'><p:item>far</p:item></p:conditionX></p:conditionMember></p:condition>"
        "<p:blockParameter label='P'><p:blockParameterMember label='p'><p:resultX index='2'><p:item>r</p:item>"
        "</p:resultX><p:category><p:name><p:item>nested</p:item></p:name></p:category>"
        "</p:blockParameterMember></p:blockParameter></p:block>";
    for (int kind : kDeviceModelKinds) {
        SCOPED_TRACE(kind);
        m_service.CloseProfile();
        SetDeviceModelKind(kind);
        const QString source = m_dir.filePath(QStringLiteral("source.kvdproj"));
        WriteBytes(source, Profile(body));
        m_service.m_pProfile = new CMSF_Profile_ProfileData(source, quint32(kind));
        CMSF_Profile_ProfileData& profile = *m_service.m_pProfile;

        CMSF_Profile_ElemInfo* pLone = FindMember(profile, "E", 0);
        ASSERT_NE(pLone, nullptr);
        const bool bAsComment1 = kind == 9 || kind == 10 || kind == 16;
        const CMSF_Profile_ItemInfo* pComment = pLone->m_arrItems.value(0);
        ASSERT_NE(pComment, nullptr);
        EXPECT_EQ(pComment->m_dwItemType, quint32(bAsComment1 ? ITEMTYPE_COMMENT1 : ITEMTYPE_COMMENT));
        EXPECT_EQ(GetProfileItemIndex(*pComment), bAsComment1 ? 1u : 0u);
        const CMSF_Profile_ItemInfo* pThird = FindMember(profile, "E", 1)->m_arrItems.value(0);
        EXPECT_EQ(pThird->m_dwItemType, quint32(bAsComment1 ? ITEMTYPE_COMMENT1 : ITEMTYPE_COMMENT));
        EXPECT_EQ(GetProfileItemIndex(*pThird), bAsComment1 ? 1u : 3u);
        const CMSF_Profile_ItemInfo* pFar = FindMember(profile, "C", 1)->m_arrItems.value(1);
        EXPECT_EQ(pFar->m_dwItemType, quint32(ITEMTYPE_CONDITIONX));
        EXPECT_EQ(GetProfileItemIndex(*pFar), 33u);
        EXPECT_EQ(ValuesOf(FindMember(profile, "C", 1), ITEMTYPE_RESULT_BASE + 1),
                  QList<_ST_MSF_PROFILE_DATAINFO>({{DATAKIND_ITEM, QString()}}));
        // An item element inside another: both items, the outer one empty.
        EXPECT_EQ(ValuesOf(FindMember(profile, "P", 0), ITEMTYPE_CATEGORY),
                  QList<_ST_MSF_PROFILE_DATAINFO>({{DATAKIND_ITEM, QString()}}));

        const QString before = DumpProfile(profile);
        ASSERT_EQ(CodeOf([&] { m_service.SaveProfile(Target()); }), 0u);
        const QByteArray saved = ReadBytes(Target());
        CMSF_Profile_ProfileData reread(Target(), quint32(kind));
        EXPECT_EQ(DumpProfile(reread), before);
        m_service.CloseProfile();
        m_service.m_pProfile = new CMSF_Profile_ProfileData(Target(), quint32(kind));
        ASSERT_EQ(m_service.SaveProfile(Target()), 0u);
        EXPECT_EQ(ReadBytes(Target()), saved);
    }
}

// A device model that reads a lone ENUM comment as COMMENT1 reads a file's
// comment without its number (or of a number no column has) so. Untouched,
// the comment goes back into the project file in the form the file gave
// it, so that a model that reads it otherwise still reads the saved file as
// it read the first one; written over, it is a COMMENT1 and carries its
// number, as every typed COMMENT1 does. A comment read as what it said
// (number 1) keeps its number too.
TEST_F(ProjectWriter, AnUntouchedLoneCommentComesBackInTheFormTheFileGaveIt)
{
    const QByteArray members =
        "<p:enumMember label='plain'><p:name><p:item>off</p:item></p:name><p:comment><p:item>zero</p:item>"
        "</p:comment></p:enumMember>"
        "<p:enumMember label='third'><p:comment index='3'><p:item>three</p:item></p:comment></p:enumMember>"
        "<p:enumMember label='numbered'><p:comment index='1'><p:item>one</p:item></p:comment></p:enumMember>"
        "<p:enumMember label='typed'><p:comment><p:item>old</p:item></p:comment></p:enumMember>"
        "<p:enumMember label='beside'><p:comment index='1'><p:item>c1</p:item></p:comment>"
        "<p:comment><p:item>other</p:item></p:comment></p:enumMember>"
        "<p:enumMember label='empty'><p:comment/></p:enumMember>";
    const QByteArray body = "<p:block label='B'><p:enum label='E'>" + members + "</p:enum></p:block>";
    const QString source = m_dir.filePath(QStringLiteral("source.kvdproj"));
    WriteBytes(source, Profile(body));
    // The extension model shows no such comment; the IE Field model neither.
    constexpr int kOtherKinds[] = {DEVICEMODELKIND_IE_FIELD, DEVICEMODELKIND_TSN_EXTENSION};
    for (int kind : {9, 10, int(DEVICEMODELKIND_TSN_BASE)}) {
        SCOPED_TRACE(kind);
        m_service.CloseProfile();
        SetDeviceModelKind(kind);
        m_service.m_pProfile = new CMSF_Profile_ProfileData(source, quint32(kind));
        CMSF_Profile_ElemInfo* pTyped = FindMember(*m_service.m_pProfile, "E", 3);
        ASSERT_NE(pTyped, nullptr);
        CMSF_Profile_ItemInfo* pComment = pTyped->FindItem(ITEMTYPE_COMMENT1, 0);
        ASSERT_NE(pComment, nullptr) << "the lone comment is not COMMENT1";
        pComment->SetValues({{DATAKIND_ITEM, QStringLiteral("new")}});

        EXPECT_EQ(SaveBody().toStdString(),
                  "<p:block label=\"B\"><p:enum label=\"E\">"
                  "<p:enumMember label=\"plain\"><p:name><p:item>off</p:item></p:name>"
                  "<p:comment><p:item>zero</p:item></p:comment></p:enumMember>"
                  "<p:enumMember label=\"third\"><p:comment index=\"3\"><p:item>three</p:item></p:comment>"
                  "</p:enumMember>"
                  "<p:enumMember label=\"numbered\"><p:comment index=\"1\"><p:item>one</p:item></p:comment>"
                  "</p:enumMember>"
                  "<p:enumMember label=\"typed\"><p:comment index=\"1\"><p:item>new</p:item></p:comment>"
                  "</p:enumMember>"
                  "<p:enumMember label=\"beside\"><p:comment index=\"1\"><p:item>c1</p:item></p:comment>"
                  "<p:comment><p:item>other</p:item></p:comment></p:enumMember>"
                  "<p:enumMember label=\"empty\"><p:comment><p:item/></p:comment></p:enumMember>"
                  "</p:enum></p:block>");

        // Every other model reads the saved file as it read the first one,
        // but for the comment written over.
        for (int other : kOtherKinds) {
            SCOPED_TRACE(other);
            CMSF_Profile_ProfileData first(source, quint32(other));
            CMSF_Profile_ItemInfo* pFirst = FindMember(first, "E", 3)->m_arrItems.value(0);
            ASSERT_NE(pFirst, nullptr);
            pFirst->m_dwItemType = ITEMTYPE_COMMENT1;
            pFirst->m_dwIndex = 1;
            pFirst->SetValues({{DATAKIND_ITEM, QStringLiteral("new")}});
            CMSF_Profile_ProfileData saved(Target(), quint32(other));
            EXPECT_EQ(DumpProfile(saved).toStdString(), DumpProfile(first).toStdString());
        }
        // Its own model reads the comments as before, and saves the same file.
        const QByteArray saved = ReadBytes(Target());
        CMSF_Profile_ProfileData reread(Target(), quint32(kind));
        EXPECT_EQ(DumpProfile(reread).toStdString(), DumpProfile(*m_service.m_pProfile).toStdString());
        m_service.CloseProfile();
        m_service.m_pProfile = new CMSF_Profile_ProfileData(Target(), quint32(kind));
        ASSERT_EQ(m_service.SaveProfile(Target()), 0u);
        EXPECT_EQ(ReadBytes(Target()), saved);
    }
}

// Values of megabytes: whatever the writers write, the readers take back
// whole, in a project file and in a profile file through the schema check.
namespace {

const QString kSchema = QStringLiteral(TALLISKER_PROGRAM_DIR "/Schema/%s/KVDPSchema.xsd");
// The DATA of DeviceInfo's first member: everything else of the file follows it.
const QByteArray kShortValue = "<p:item>Example &amp; Sons &lt;Ltd&gt;</p:item>";

qsizetype Members(const QString& dump)
{
    return dump.count(QLatin1String("element label="));
}

class LongValues : public ProjectWriter
{
};

// A value past libxml2's default bound on one text (10,000,000 bytes), as
// a paste of many lines or one long line makes it: the project file saves
// and reopens with every member and the value whole, and so does the
// profile file, schema check included.
TEST_F(LongValues, SaveAndReopenWithEveryMember)
{
    QByteArray lines;
    lines.reserve(16'000'000);
    for (int i = 0; i < 1'000'000; ++i)
        lines += "line text &#13;\n";  // 12 bytes of value a line, CR LF as the writers write it
    const struct {
        const char* what;
        QByteArray value;  // as written in the file
        qsizetype nLength;  // in characters
    } cases[] = {
        {"1,000,000 CR LF lines, 12 MB", lines, 12'000'000},
        {"one line of 11 MB", QByteArray(11'000'000, 'v'), 11'000'000},
    };

    IProfilePlugin* pFormat = LoadFormat();
    ASSERT_NE(pFormat, nullptr);

    // The counts of the short file: what every read must give again.
    CMSF_Profile_ProfileData shortProject(kProjectFile, 0);
    const qsizetype nProjectMembers = Members(DumpProfile(shortProject));
    const QString shortProfile = m_dir.filePath(QStringLiteral("short.kvdp"));
    ASSERT_EQ(CodeOf([&] { pFormat->SaveProfileXml(shortProfile, &shortProject); }), 0u);
    CMSF_Profile_ProfileData shortDelivered(shortProfile, kSchema, 0);
    const qsizetype nProfileMembers = Members(DumpProfile(shortDelivered));
    ASSERT_GT(nProjectMembers, 10);
    ASSERT_GT(nProfileMembers, 5);

    const QString source = m_dir.filePath(QStringLiteral("long.kvdproj"));
    const QString project = m_dir.filePath(QStringLiteral("saved.kvdproj"));
    const QString profile = m_dir.filePath(QStringLiteral("saved.kvdp"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray text = ReadBytes(kProjectFile);
        ASSERT_EQ(text.count(kShortValue), 1);
        text.replace(kShortValue, "<p:item>" + c.value + "</p:item>");
        WriteBytes(source, text);

        m_service.CloseProfile();
        m_service.m_pProfile = new CMSF_Profile_ProfileData(source, 0);
        const QString before = DumpProfile(*m_service.m_pProfile);
        EXPECT_EQ(Members(before), nProjectMembers);
        EXPECT_GT(before.size(), c.nLength);

        ASSERT_EQ(m_service.SaveProfile(project), 0u);
        EXPECT_TRUE(ReadBytes(project) == text);
        CMSF_Profile_ProfileData reread(project, 0);
        EXPECT_EQ(DumpProfile(reread), before);

        ASSERT_EQ(CodeOf([&] { pFormat->SaveProfileXml(profile, m_service.m_pProfile); }), 0u);
        std::unique_ptr<CMSF_Profile_ProfileData> pDelivered;
        ASSERT_EQ(CodeOf([&] { pDelivered = std::make_unique<CMSF_Profile_ProfileData>(profile, kSchema, 0u); }), 0u);
        const QString delivered = DumpProfile(*pDelivered);
        EXPECT_EQ(Members(delivered), nProfileMembers);
        EXPECT_GT(delivered.size(), c.nLength);
    }
}

}  // namespace
