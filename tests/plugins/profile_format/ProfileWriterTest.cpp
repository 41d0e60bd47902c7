// The profile-file writer (IProfilePlugin::SaveProfileXml) of the built
// KVD+_4.0 library: what a delivered profile file holds of a profile, and
// that the schema of the program folder accepts it.

#include "model/ProfileException.h"
#include "model/ProfileModel.h"
#include "model/ProfileNamespace.h"
#include "platform/PluginLibrary.h"
#include "platform/XmlDocument.h"
#include "plugin_api/PluginExports.h"
#include "plugin_api/ProfilePlugin.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

inline void PrintTo(const QByteArray& bytes, std::ostream* os)
{
    *os << '"' << bytes.toStdString() << '"';
}

namespace {

constexpr const char* kPluginPath = TALLISKER_PROGRAM_DIR "/PublicPlugin/KVD+_4.0.so";
const QString kProjectFile = QStringLiteral(TALLISKER_TEST_DATA_DIR "/writer/project.kvdproj");

quint32 CodeOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const CMSF_Profile_ExceptionBase& e) {
        return e.GetCode();
    }
    return 0;
}

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

class ProfileWriter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pLibrary = CPluginLibrary::Load(QString::fromUtf8(kPluginPath));
        ASSERT_NE(m_pLibrary, nullptr) << kPluginPath;
        auto pfnGetInstance = reinterpret_cast<PFN_GetInstance>(m_pLibrary->Resolve(2));
        m_pfnDeleteInstance = reinterpret_cast<PFN_DeleteInstance>(m_pLibrary->Resolve(3));
        ASSERT_TRUE(pfnGetInstance && m_pfnDeleteInstance);
        m_pPlugin = static_cast<IProfilePlugin*>(pfnGetInstance());
        ASSERT_NE(m_pPlugin, nullptr);
        // As the program does after every load: the library may have stayed
        // mapped with the mode an earlier test gave it.
        m_pPlugin->SetMode(0);
    }

    void TearDown() override
    {
        // The plug-in loaded parts of the profile: free it while the library is there.
        m_pProfile.reset();
        if (m_pfnDeleteInstance)
            m_pfnDeleteInstance();
        m_pLibrary.reset();
    }

    void Open(const QString& path) { m_pProfile = std::make_unique<CMSF_Profile_ProfileData>(path, 0); }

    void OpenXml(const QByteArray& body)
    {
        const QString source = m_dir.filePath(QStringLiteral("source.kvdproj"));
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("<?xml version='1.0' encoding='utf-8'?><p:profile xmlns:p='"
                   + QByteArray(PROFILE_NAMESPACE_MAIN) + "'>" + body + "</p:profile>");
        file.close();
        Open(source);
    }

    QString Target() const { return m_dir.filePath(QStringLiteral("saved.kvdp")); }

    // The saved file's text between the root's start tag and its end tag.
    QByteArray SaveBody()
    {
        EXPECT_EQ(m_pPlugin->SaveProfileXml(Target(), m_pProfile.get()), 1);
        const QByteArray text = ReadBytes(Target());
        const qsizetype start = text.indexOf('>', text.indexOf("<p:profile")) + 1;
        return text.mid(start, text.lastIndexOf("</p:profile>") - start);
    }

    QTemporaryDir m_dir;
    std::unique_ptr<CPluginLibrary> m_pLibrary;
    PFN_DeleteInstance m_pfnDeleteInstance = nullptr;
    IProfilePlugin* m_pPlugin = nullptr;
    std::unique_ptr<CMSF_Profile_ProfileData> m_pProfile;
};

}  // namespace

// Both families: the mode picks namespace and schema, and the file reads
// back through the validating reader with the schema of the program folder.
TEST_F(ProfileWriter, WritesFilesThatTheFormatsSchemaAccepts)
{
    const struct {
        int mode;
        const char* ns;
        const char* schema;
    } cases[] = {
        {0, PROFILE_NAMESPACE_MAIN, "KVDPSchema.xsd"},
        {4, PROFILE_NAMESPACE_SECOND, "rXMSchema.xsd"},
    };
    for (const auto& c : cases) {
        m_pPlugin->SetMode(c.mode);
        Open(kProjectFile);
        ASSERT_EQ(m_pPlugin->SaveProfileXml(Target(), m_pProfile.get()), 1);
        const QByteArray ns = c.ns;
        EXPECT_TRUE(ReadBytes(Target()).startsWith(
            "<?xml version='1.0' encoding='utf-8'?>\n<p:profile xsi:schemaLocation=\"" + ns + ' ' + c.schema
            + "\" xmlns:p=\"" + ns + "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><p:file "))
            << "mode " << c.mode;

        const QString pattern = QStringLiteral(TALLISKER_PROGRAM_DIR "/Schema/%s/") + QLatin1String(c.schema);
        EXPECT_EQ(CodeOf([&] { CMSF_Profile_ProfileData reread(Target(), pattern, 0); }), 0u) << "mode " << c.mode;
    }
}

TEST_F(ProfileWriter, WritesTheFixedPartsOfEachSectionType)
{
    OpenXml("<p:commIf label='C'><p:condition label='CC' conditionNumber='1' resultNumber='0'/>"
            "<p:method label='CM'/><p:commIfInfo label='CI'/></p:commIf>"
            "<p:block label='B'><p:method label='BM'/><p:message label='BG'/><p:select label='BS'/>"
            "<p:enum label='BE'/><p:blockInfo label='BI'/><p:enum label='BE2'/></p:block>"
            "<p:device label='D'><p:device_Info_Replace label='R'/><p:deviceInfo label='DI'>"
            "<p:deviceInfoMember label='Empty'><p:name><p:item>n</p:item></p:name><p:data><p:item/></p:data>"
            "</p:deviceInfoMember>"
            "<p:deviceInfoMember label='NoData'><p:name><p:item>n</p:item></p:name></p:deviceInfoMember>"
            "<p:deviceInfoMember label='Kept'><p:data><p:item>d</p:item></p:data></p:deviceInfoMember>"
            "</p:deviceInfo></p:device>");
    EXPECT_EQ(SaveBody(), "<p:device label=\"D\"><p:deviceInfo label=\"DI\"><p:deviceInfoMember label=\"Kept\">"
                          "<p:data><p:item>d</p:item></p:data></p:deviceInfoMember></p:deviceInfo></p:device>"
                          "<p:block label=\"B\"><p:blockInfo label=\"BI\"/><p:enum label=\"BE\"/>"
                          "<p:enum label=\"BE2\"/></p:block>"
                          "<p:commIf label=\"C\"><p:commIfInfo label=\"CI\"/><p:method label=\"CM\"/></p:commIf>");
}

// The part type's list decides which items and in which order, whatever
// the member holds; empty values never reach the file, the other entries
// of a list do, each with its own kind. An ENUM comment carries its number
// alone too: read without it, it would be another column to some models.
TEST_F(ProfileWriter, WritesTheListedItemsWithTheirValues)
{
    OpenXml("<p:block label='B'><p:blockParameter label='P'><p:blockParameterMember label='p'>"
            "<p:remark><p:item>r</p:item></p:remark><p:uiAttribute><p:item>ui</p:item></p:uiAttribute>"
            "<p:edit><p:item>e</p:item></p:edit><p:writeOrder><p:item>1</p:item></p:writeOrder>"
            "<p:data><p:item>not listed</p:item></p:data><p:range><p:item/></p:range>"
            "<p:name><p:item>n</p:item></p:name></p:blockParameterMember></p:blockParameter>"
            "<p:enum label='E'><p:enumMember label='first'><p:comment index='2'><p:item/></p:comment>"
            "<p:comment index='1'><p:item>one</p:item></p:comment></p:enumMember>"
            "<p:enumMember label='both'><p:comment index='1'><p:item>one</p:item></p:comment>"
            "<p:comment index='2'><p:item>two</p:item></p:comment></p:enumMember></p:enum></p:block>"
            "<p:commIf label='C'><p:method label='M'><p:methodMember label='m'>"
            "<p:interReq><p:item>q</p:item></p:interReq><p:interAns><p:item>a</p:item></p:interAns>"
            "<p:target><p:item>P.a</p:item><p:enumRefItem>E.b</p:enumRefItem></p:target>"
            "<p:relatedMethod><p:item>x</p:item><p:item/></p:relatedMethod>"
            "<p:errCodeRange><p:conditionRefItem>K.c</p:conditionRefItem></p:errCodeRange>"
            "</p:methodMember></p:method></p:commIf>");
    EXPECT_EQ(SaveBody(), "<p:block label=\"B\"><p:blockParameter label=\"P\"><p:blockParameterMember label=\"p\">"
                          "<p:name><p:item>n</p:item></p:name><p:writeOrder><p:item>1</p:item></p:writeOrder>"
                          "<p:uiAttribute><p:item>ui</p:item></p:uiAttribute></p:blockParameterMember>"
                          "</p:blockParameter><p:enum label=\"E\"><p:enumMember label=\"first\">"
                          "<p:comment index=\"1\"><p:item>one</p:item></p:comment><p:comment index=\"2\"><p:item/></p:comment>"
                          "</p:enumMember><p:enumMember label=\"both\"><p:comment index=\"1\"><p:item>one</p:item>"
                          "</p:comment><p:comment index=\"2\"><p:item>two</p:item></p:comment></p:enumMember>"
                          "</p:enum></p:block><p:commIf label=\"C\"><p:method label=\"M\"><p:methodMember label=\"m\">"
                          "<p:target><p:item>P.a</p:item><p:enumRefItem>E.b</p:enumRefItem></p:target>"
                          "<p:errCodeRange><p:conditionRefItem>K.c</p:conditionRefItem></p:errCodeRange>"
                          "<p:relatedMethod><p:item>x</p:item></p:relatedMethod>"
                          "</p:methodMember></p:method></p:commIf>");
}

// An empty entry of a list is a gap, not the list's end: only the entries
// without text stay out, the others keep their order, and only an item (or
// an information member's DATA) with no text at all is left out. Every
// file is one the schema accepts.
TEST_F(ProfileWriter, LeavesOutOnlyTheEmptyEntriesOfAList)
{
    const auto device = [](const QByteArray& member) {
        return "<p:device label='D'><p:deviceInfo label='DI'><p:deviceInfoMember label='SpecList'>" + member
            + "</p:deviceInfoMember></p:deviceInfo></p:device>";
    };
    const auto deviceOut = [](const QByteArray& member) {
        return "<p:device label=\"D\"><p:deviceInfo label=\"DI\"><p:deviceInfoMember label=\"SpecList\">" + member
            + "</p:deviceInfoMember></p:deviceInfo></p:device>";
    };
    const struct {
        const char* name;
        QByteArray source;
        QByteArray written;
    } cases[] = {
        {"first entry empty", device("<p:data><p:item/><p:item>Spec A</p:item></p:data>"),
         deviceOut("<p:data><p:item>Spec A</p:item></p:data>")},
        {"last entry empty", device("<p:data><p:item>Spec A</p:item><p:item/></p:data>"),
         deviceOut("<p:data><p:item>Spec A</p:item></p:data>")},
        {"middle entry empty", device("<p:data><p:item>B</p:item><p:item/><p:item>A</p:item></p:data>"),
         deviceOut("<p:data><p:item>B</p:item><p:item>A</p:item></p:data>")},
        {"every entry empty", device("<p:name><p:item>n</p:item></p:name><p:data><p:item/><p:item/></p:data>"),
         "<p:device label=\"D\"><p:deviceInfo label=\"DI\"/></p:device>"},
        {"another list of an information member",
         device("<p:name><p:item/><p:item>n</p:item></p:name><p:data><p:item>d</p:item></p:data>"),
         deviceOut("<p:name><p:item>n</p:item></p:name><p:data><p:item>d</p:item></p:data>")},
        {"a reference left alone stays a reference",
         device("<p:data><p:item/><p:enumRefItem>Mode</p:enumRefItem></p:data>"),
         deviceOut("<p:data><p:enumRefItem>Mode</p:enumRefItem></p:data>")},
        {"lists of an ordinary member",
         "<p:commIf label='C'><p:method label='M'><p:methodMember label='m'>"
         "<p:target><p:item/><p:item>P.a</p:item><p:enumRefItem>E.b</p:enumRefItem></p:target>"
         "<p:errCodeRange><p:item/><p:item/></p:errCodeRange></p:methodMember></p:method></p:commIf>",
         "<p:commIf label=\"C\"><p:method label=\"M\"><p:methodMember label=\"m\">"
         "<p:target><p:item>P.a</p:item><p:enumRefItem>E.b</p:enumRefItem></p:target></p:methodMember></p:method>"
         "</p:commIf>"},
        {"a condition column",
         "<p:block label='B'><p:condition label='K' conditionNumber='1' resultNumber='0'><p:conditionVariable>"
         "<p:conditionXVariable index='1'><p:item>v</p:item></p:conditionXVariable></p:conditionVariable>"
         "<p:conditionMember><p:conditionX index='1'><p:item>a</p:item><p:item/></p:conditionX></p:conditionMember>"
         "</p:condition></p:block>",
         "<p:block label=\"B\"><p:condition label=\"K\" conditionNumber=\"1\" resultNumber=\"0\"><p:conditionVariable>"
         "<p:conditionXVariable index=\"1\"><p:item>v</p:item></p:conditionXVariable></p:conditionVariable>"
         "<p:conditionMember><p:conditionX index=\"1\"><p:item>a</p:item></p:conditionX></p:conditionMember>"
         "</p:condition></p:block>"},
        {"paired enumeration comments",
         "<p:block label='B'><p:enum label='E'><p:enumMember label='e'>"
         "<p:comment index='1'><p:item/><p:item>one</p:item></p:comment>"
         "<p:comment index='2'><p:item>two</p:item><p:item/><p:item>2b</p:item></p:comment>"
         "</p:enumMember></p:enum></p:block>",
         "<p:block label=\"B\"><p:enum label=\"E\"><p:enumMember label=\"e\">"
         "<p:comment index=\"1\"><p:item>one</p:item></p:comment>"
         "<p:comment index=\"2\"><p:item>two</p:item><p:item>2b</p:item></p:comment>"
         "</p:enumMember></p:enum></p:block>"},
    };
    const QString schema = QStringLiteral(TALLISKER_PROGRAM_DIR "/Schema/%s/KVDPSchema.xsd");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenXml(c.source);
        EXPECT_EQ(SaveBody(), c.written);
        EXPECT_EQ(CodeOf([&] { CMSF_Profile_ProfileData reread(Target(), schema, 0); }), 0u);
    }
}

// A CONDITION part's first row is its variable row, as the work view shows
// it, whatever it holds and in whatever order; only the counted columns are
// written, and a count above 32 reaches no further than the 32nd column.
TEST_F(ProfileWriter, WritesTheCountedColumnsOfConditionRows)
{
    OpenXml("<p:block label='B'><p:condition label='C' conditionNumber='2' resultNumber='1'>"
            "<p:conditionVariable><p:conditionXVariable index='3'><p:item>v3</p:item></p:conditionXVariable>"
            "<p:remark><p:item>note</p:item></p:remark>"
            "<p:conditionXVariable index='1'><p:item>v1</p:item></p:conditionXVariable></p:conditionVariable>"
            "<p:conditionMember><p:conditionX index='1'><p:item>a</p:item></p:conditionX>"
            "<p:resultX index='2'><p:item>late</p:item></p:resultX><p:resultX index='1'><p:item>r</p:item></p:resultX>"
            "<p:conditionX index='3'><p:item>c</p:item></p:conditionX>"
            "<p:conditionX index='2'><p:conditionRefItem>K.x</p:conditionRefItem></p:conditionX>"
            "<p:remark><p:item>note</p:item></p:remark></p:conditionMember>"
            "<p:conditionMember/></p:condition>"
            "<p:condition label='Wide' conditionNumber='40' resultNumber='40'><p:conditionVariable/><p:conditionMember>"
            "<p:conditionX index='32'><p:item>c32</p:item></p:conditionX>"
            "<p:resultX index='1'><p:item>r1</p:item></p:resultX></p:conditionMember></p:condition></p:block>");
    // The variable row's note first, as a row could hold it before its
    // items kept their columns' order.
    CMSF_Profile_ElemArray rows;
    m_pProfile->m_arrSections[0]->m_arrParts[0]->GetElems(rows);
    CMSF_Profile_ElemInfo* pVariables = rows.value(0);
    ASSERT_NE(pVariables, nullptr);
    const int remark = pVariables->IndexOfItem(ITEMTYPE_REMARK);
    ASSERT_GT(remark, 0);
    pVariables->m_arrItems.move(remark, 0);
    EXPECT_EQ(SaveBody(),
              "<p:block label=\"B\"><p:condition label=\"C\" conditionNumber=\"2\" resultNumber=\"1\">"
              "<p:conditionVariable><p:conditionXVariable index=\"1\"><p:item>v1</p:item></p:conditionXVariable>"
              "</p:conditionVariable>"
              "<p:conditionMember><p:conditionX index=\"1\"><p:item>a</p:item></p:conditionX>"
              "<p:conditionX index=\"2\"><p:conditionRefItem>K.x</p:conditionRefItem></p:conditionX>"
              "<p:resultX index=\"1\"><p:item>r</p:item></p:resultX></p:conditionMember><p:conditionMember/>"
              "</p:condition>"
              "<p:condition label=\"Wide\" conditionNumber=\"40\" resultNumber=\"40\"><p:conditionVariable/>"
              "<p:conditionMember><p:conditionX index=\"32\"><p:item>c32</p:item></p:conditionX>"
              "<p:resultX index=\"1\"><p:item>r1</p:item></p:resultX></p:conditionMember></p:condition></p:block>");
}

// The writer names each value with text it leaves out, where it stands: a
// type without a column there (an ENUM comment 3, "edit" once or twice, a
// condition column beyond the counts or of the other row's kind), a second
// item of a column, a part its section's file does not hold, a part's second
// label. An info member left out for its empty DATA names what would be
// named beside data (a second DATA, a comment), not what goes with the
// member. REMARK, empty values, info members with nothing else, SELECT parts
// and empty parts give nothing.
TEST_F(ProfileWriter, NamesEachValueItLeavesOut)
{
    OpenXml("<p:block label='B'>"
            "<p:enum label='E'><p:label2><p:item>Second</p:item></p:label2>"
            "<p:enumMember label='m'><p:name><p:item>n</p:item></p:name>"
            "<p:name><p:item>n2</p:item></p:name><p:comment index='1'><p:item>one</p:item></p:comment>"
            "<p:comment index='3'><p:item>three</p:item></p:comment><p:remark><p:item>r</p:item></p:remark>"
            "<p:code><p:item/></p:code></p:enumMember></p:enum>"
            "<p:condition label='C' conditionNumber='1' resultNumber='0'><p:conditionVariable>"
            "<p:conditionXVariable index='1'><p:item>v1</p:item></p:conditionXVariable>"
            "<p:conditionXVariable index='2'><p:item>v2</p:item></p:conditionXVariable></p:conditionVariable>"
            "<p:conditionMember><p:conditionXVariable index='1'><p:item>other kind</p:item></p:conditionXVariable>"
            "<p:conditionX index='1'><p:item>c</p:item></p:conditionX>"
            "<p:conditionX index='1'><p:item>c2</p:item></p:conditionX></p:conditionMember></p:condition>"
            "<p:method label='BM'><p:methodMember label='x'><p:name><p:item>n</p:item></p:name></p:methodMember>"
            "</p:method><p:method label='Empty'/>"
            "<p:select label='S'><p:selectMember label='s'><p:name><p:item>n</p:item></p:name></p:selectMember>"
            "</p:select>"
            "<p:blockInfo label='BI'><p:blockInfoMember label='NoData'><p:name><p:item>n</p:item></p:name>"
            "</p:blockInfoMember><p:blockInfoMember label='V'><p:data><p:item>d</p:item></p:data>"
            "<p:edit><p:item>e</p:item></p:edit><p:edit><p:item>e2</p:item></p:edit></p:blockInfoMember>"
            "<p:blockInfoMember label='Blank'><p:name><p:item>n</p:item></p:name><p:data><p:item/></p:data>"
            "<p:data><p:item>d2</p:item></p:data><p:comment><p:item>c</p:item></p:comment>"
            "<p:remark><p:item>r</p:item></p:remark></p:blockInfoMember>"
            "</p:blockInfo></p:block>");
    CLeftOutValueArray leftOut{{QStringLiteral("from before"), 0}};
    ASSERT_EQ(m_pPlugin->SaveProfileXml(Target(), m_pProfile.get(), &leftOut), 1);
    QStringList named;
    for (const _ST_CT_LEFT_OUT_VALUE& value : leftOut)
        named << value.strPlace + QStringLiteral(" / ") + QString::number(value.nReason);
    EXPECT_EQ(named, (QStringList{
                         "section \"B\", part \"BI\", member \"V\", column \"edit\" / 0",
                         "section \"B\", part \"BI\", member \"V\", column \"edit\" / 0",
                         "section \"B\", part \"BI\", member \"Blank\", column \"data\" / 1",
                         "section \"B\", part \"BI\", member \"Blank\", column \"comment\" / 0",
                         "section \"B\", part \"E\" / 3",
                         "section \"B\", part \"E\", member \"m\", column \"name\" / 1",
                         "section \"B\", part \"E\", member \"m\", column \"comment 3\" / 0",
                         "section \"B\", part \"C\", row 1, column \"conditionXVariable 2\" / 0",
                         "section \"B\", part \"C\", row 2, column \"conditionXVariable 1\" / 0",
                         "section \"B\", part \"C\", row 2, column \"conditionX 1\" / 1",
                         "section \"B\", part \"BM\" / 2",
                     }));

    // A write that fails leaves nothing named.
    leftOut = {{QStringLiteral("from before"), 0}};
    EXPECT_THROW(m_pPlugin->SaveProfileXml(m_dir.filePath(QStringLiteral("gone/x.kvdp")), m_pProfile.get(), &leftOut),
                 CXmlError);
    ASSERT_EQ(leftOut.size(), 1);
    EXPECT_EQ(leftOut[0].strPlace, QStringLiteral("from before"));
}

TEST_F(ProfileWriter, FailuresLeaveTheOldFile)
{
    EXPECT_EQ(CodeOf([&] { m_pPlugin->SaveProfileXml(Target(), nullptr); }), CMSF_Profile_NULL_Exception::Code);
    EXPECT_FALSE(QFileInfo::exists(Target()));

    // A read-only file is replaced and stays read-only.
    Open(kProjectFile);
    {
        QFile old(Target());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    QFile::setPermissions(Target(), QFileDevice::ReadOwner);
    ASSERT_EQ(m_pPlugin->SaveProfileXml(Target(), m_pProfile.get()), 1);
    EXPECT_TRUE(ReadBytes(Target()).startsWith("<?xml"));
    EXPECT_FALSE(QFile::permissions(Target()) & QFileDevice::WriteOwner);

    // A folder in the file's place stays; a vanished folder gets nothing.
    const QString folderTarget = m_dir.filePath(QStringLiteral("folder.kvdp"));
    ASSERT_TRUE(QDir().mkpath(folderTarget + QStringLiteral("/inside")));
    EXPECT_EQ(CodeOf([&] { m_pPlugin->SaveProfileXml(folderTarget, m_pProfile.get()); }),
              CMSF_Profile_WriteFileException::Code);
    EXPECT_TRUE(QDir(folderTarget + QStringLiteral("/inside")).exists());
    EXPECT_THROW(m_pPlugin->SaveProfileXml(m_dir.filePath(QStringLiteral("gone/x.kvdp")), m_pProfile.get()),
                 CXmlError);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              QStringList({"folder.kvdp", "saved.kvdp"}));
}

// A project's ENUM comment 2 alone reaches the profile file as comment 2
// and a condition list's reference as a reference; the file passes the
// schema and reads back into the same columns under every device model.
// The item element without a value is an empty item: left out.
TEST_F(ProfileWriter, ALoneSecondCommentAndAListedReferenceKeepTheirColumnAndKind)
{
    const QString unusual = QStringLiteral(TALLISKER_TEST_DATA_DIR "/writer/unusual-states.kvdproj");
    const QString schema = QStringLiteral(TALLISKER_PROGRAM_DIR "/Schema/%s/KVDPSchema.xsd");
    using namespace ProfileInnerConst;
    for (quint32 kind : {0u, 5u, 9u, 10u, 16u, 19u}) {
        SCOPED_TRACE(kind);
        m_pProfile = std::make_unique<CMSF_Profile_ProfileData>(unusual, kind);
        const QByteArray body = SaveBody();
        EXPECT_TRUE(body.contains("<p:enumMember label=\"On\"><p:code><p:item>1</p:item></p:code>"
                                  "<p:comment index=\"2\"><p:item>second only</p:item></p:comment></p:enumMember>"))
            << body.toStdString();
        EXPECT_TRUE(body.contains("<p:resultX index=\"1\"><p:item>7</p:item><p:enumRefItem>ModeEnum</p:enumRefItem>"
                                  "</p:resultX>"))
            << body.toStdString();
        EXPECT_TRUE(body.contains("<p:deviceInfoMember label=\"PlainData\"><p:data>")) << body.toStdString();

        std::unique_ptr<CMSF_Profile_ProfileData> pReread;
        ASSERT_EQ(CodeOf([&] { pReread = std::make_unique<CMSF_Profile_ProfileData>(Target(), schema, kind); }), 0u);
        CMSF_Profile_PartInfo* pEnum = pReread->FindSection(QStringLiteral("Block"))->FindPart(QStringLiteral("ModeEnum"));
        CMSF_Profile_ElemArray elems;
        pEnum->GetElems(elems);
        ASSERT_EQ(elems.size(), 1);
        ASSERT_NE(elems[0]->FindItem(ITEMTYPE_COMMENT2, 0), nullptr);
        EXPECT_EQ(elems[0]->FindItem(ITEMTYPE_COMMENT2, 0)->GetValueText(), QStringLiteral("second only"));
        EXPECT_EQ(elems[0]->FindItem(ITEMTYPE_COMMENT1, 0), nullptr);
        CMSF_Profile_PartInfo* pCond = pReread->FindSection(QStringLiteral("Block"))->FindPart(QStringLiteral("Cond"));
        pCond->GetElems(elems);
        ASSERT_EQ(elems.size(), 2);
        const CMSF_Profile_ItemInfo* pResult = elems[1]->FindItem(ITEMTYPE_RESULT_BASE + 1, 0);
        ASSERT_NE(pResult, nullptr);
        EXPECT_EQ(pResult->m_arrData, QList<_ST_MSF_PROFILE_DATAINFO>({{DATAKIND_ITEM, QStringLiteral("7")},
                                                                       {DATAKIND_ENUMREF, QStringLiteral("ModeEnum")}}));
    }
}

// An ENUM member that has lost its COMMENT1 shows its lone comment in the
// COMMENT1 column under the device models that read a lone comment so:
// the file gets that comment as comment 1, beside a comment 2 or alone,
// and names nothing left out. Under other device models no column shows
// it: it stays out of the file and is named.
TEST_F(ProfileWriter, ALoneEnumCommentGoesOutWhereItsCellShowsIt)
{
    const struct {
        quint32 kind;
        const char* secondComment;
        QByteArray written;
        QStringList named;
    } cases[] = {
        {9, "", "<p:code><p:item>1</p:item></p:code><p:comment index=\"1\"><p:item>c3 off</p:item></p:comment>", {}},
        {16, "<p:comment index='2'><p:item>c2 off</p:item></p:comment>",
         "<p:code><p:item>1</p:item></p:code><p:comment index=\"1\"><p:item>c3 off</p:item></p:comment>"
         "<p:comment index=\"2\"><p:item>c2 off</p:item></p:comment>",
         {}},
        {0, "", "<p:code><p:item>1</p:item></p:code></p:enumMember>",
         {"section \"B\", part \"E\", member \"Off\", column \"comment 3\" / 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Read under no device model, so that the comment stays the lone
        // one it is after COMMENT1 was deleted in the window.
        OpenXml(QByteArray("<p:block label='B'><p:enum label='E'><p:enumMember label='Off'>"
                           "<p:code><p:item>1</p:item></p:code>")
                + c.secondComment + "<p:comment index='3'><p:item>c3 off</p:item></p:comment></p:enumMember>"
                + "</p:enum></p:block>");
        CMSF_Profile_PartInfo* pEnum = m_pProfile->FindSection(QStringLiteral("B"))->FindPart(QStringLiteral("E"));
        ASSERT_TRUE(pEnum->EnsureElementsLoaded());
        ASSERT_EQ(pEnum->m_arrElems.size(), 1);
        ASSERT_NE(pEnum->m_arrElems[0]->FindItem(ITEMTYPE_COMMENT, 0), nullptr);
        m_pProfile->m_dwDeviceModelKind = c.kind;
        CLeftOutValueArray leftOut;
        ASSERT_EQ(m_pPlugin->SaveProfileXml(Target(), m_pProfile.get(), &leftOut), 1);
        const QByteArray body = ReadBytes(Target());
        EXPECT_TRUE(body.contains(c.written)) << body.toStdString();
        QStringList named;
        for (const _ST_CT_LEFT_OUT_VALUE& value : leftOut)
            named << value.strPlace + QStringLiteral(" / ") + QString::number(value.nReason);
        EXPECT_EQ(named, c.named);
    }
}
