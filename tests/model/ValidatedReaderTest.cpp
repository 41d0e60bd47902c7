// The schema-validated reader: the constructor of CMSF_Profile_ProfileData
// with a schema path pattern, against the schema files of the program folder
// and small schemas of the tests' own.

#include "model/ProfileException.h"
#include "model/ProfileModel.h"
#include "model/ProfileNamespace.h"
#include "model/ProfileSchemaReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

// Google Test finds this overload by argument-dependent lookup, so it has to stand in the global
// namespace, where QString is declared. Inside the unnamed namespace below it would not be found,
// and a failed comparison would print the string as a list of its characters.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// The "%s" stays in the pattern: GetProfileSchemaPath puts the version folder there. Both
// directory macros have to be string literals, because they are joined to the text beside them.
const QString kSchemaPattern = QStringLiteral(TALLISKER_PROGRAM_DIR "/Schema/%s/KVDPSchema.xsd");
const QString kProfileFile = QStringLiteral(TALLISKER_TEST_DATA_DIR "/writer/profile.kvdp");

// Turns an exception of the profile family into its code, and a run without one into 0, so tests
// read 0 as "accepted". Any other exception passes through and fails the test.
quint32 ValidatedCodeOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const CMSF_Profile_ExceptionBase& e) {
        return e.GetCode();
    }
    return 0;
}

QByteArray ValidatedProfile(const QByteArray& body, const QByteArray& uri = PROFILE_NAMESPACE_MAIN)
{
    return "<?xml version='1.0' encoding='utf-8'?><p:profile xmlns:p='" + uri + "'>" + body + "</p:profile>";
}

// Accepts any "profile" root of its namespace.
QByteArray PermissiveSchema(const QByteArray& uri)
{
    // With processContents='skip' the children are not checked at all, so whether this schema
    // accepts a file depends on the name and namespace of the root.
    return "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' targetNamespace='" + uri
         + "' elementFormDefault='qualified'><xs:element name='profile'><xs:complexType>"
           "<xs:sequence><xs:any processContents='skip' minOccurs='0' maxOccurs='unbounded'/></xs:sequence>"
           "</xs:complexType></xs:element></xs:schema>";
}

// Each test gets a fresh folder, so schema files written by one test are not seen by another.
class ValidatedReader : public ::testing::Test
{
protected:
    // Creates the folders in the name as needed, so "Schema/4/broken.xsd" can be written directly.
    // An existing file is truncated, which lets a loop reuse one name. The file is closed on
    // return, so its contents are on disk before a reader opens the returned path.
    QString Write(const QString& name, const QByteArray& contents)
    {
        const QString path = m_dir.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        // ASSERT_TRUE cannot be used here, since it returns without a value and this function has
        // to return one.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents);
        return path;
    }

    // Only the outcome of the constructor matters: the profile is dropped at once, and its code,
    // or 0, is returned.
    quint32 CodeOfReading(const QString& path, const QString& pattern = kSchemaPattern)
    {
        return ValidatedCodeOf([&] { CMSF_Profile_ProfileData profile(path, pattern, 0); });
    }

    QTemporaryDir m_dir;
};

}  // namespace

TEST(SchemaPath, TakesTheVersionFolderFromTheNamespace)
{
    // In ".../ver4/" the last segment is "ver4"; without "ver", in either case of letters, "4"
    // replaces "%s". The closing slash is optional and a bare number works too. A pattern without
    // "%s" comes back unchanged whatever the namespace, and a namespace without a slash gives an
    // empty path, not an exception.
    const struct {
        const char* pattern;
        const char* uri;
        const char* path;
    } cases[] = {
        {"/app/Schema/KVDPSchema.xsd", "http://h/kvdplus/ver4/", "/app/Schema/KVDPSchema.xsd"},
        {"/app/Schema/KVDPSchema.xsd", "no namespace at all", "/app/Schema/KVDPSchema.xsd"},
        {"/app/Schema/%s/KVDPSchema.xsd", "http://h/kvdplus/ver4/", "/app/Schema/4/KVDPSchema.xsd"},
        {"/app/Schema/%s/KVDPSchema.xsd", "http://h/kvdplus/ver4", "/app/Schema/4/KVDPSchema.xsd"},
        {"/app/Schema/%s/rXMSchema.xsd", "http://h/Stelmo/rXM/2/", "/app/Schema/2/rXMSchema.xsd"},
        {"/app/Schema/%s/KVDPSchema.xsd", "http://h/kvdplus/VER7/", "/app/Schema/7/KVDPSchema.xsd"},
        {"/app/Schema/%s/KVDPSchema.xsd", "urn:kvdplus", ""},
        {"/app/Schema/%s/KVDPSchema.xsd", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetProfileSchemaPath(QString::fromLatin1(c.pattern), QString::fromLatin1(c.uri)),
                  QString::fromLatin1(c.path))
            << c.uri;
    }
}

TEST(SchemaPath, RefusesASegmentThatLeadsElsewhere)
{
    // Here there is a last segment, but what remains after "ver" is no plain folder name: "ver../"
    // leaves "..", "ver/" leaves nothing, and others hold a space, a percent sign, a backslash or
    // a letter outside ASCII. These throw, unlike a namespace that has no segment.
    for (const char* uri : {"http://h/kvdplus/..", "http://h/kvdplus/ver../", "http://h/kvdplus/ver/",
                            "http://h/kvdplus/4 5/", "http://h/kvdplus/4%2F..%2F/", "http://h/kvdplus/v\xc3\xa9r4/",
                            "http://h/kvdplus/4\\..\\x/", "http://h/kvdplus//"}) {
        EXPECT_EQ(ValidatedCodeOf([&] { GetProfileSchemaPath(QStringLiteral("/app/Schema/%s/K.xsd"), QString::fromUtf8(uri)); }),
                  CMSF_Profile_SchemaCheckException::Code)
            << uri;
    }
}

TEST_F(ValidatedReader, ReadsAProfileFileThatTheSchemaAccepts)
{
    CMSF_Profile_ProfileData profile(kProfileFile, kSchemaPattern, 16);
    EXPECT_EQ(profile.m_dwDeviceModelKind, 16u);
    EXPECT_EQ(profile.m_dwFormatFamily, 2u);
    EXPECT_EQ(profile.m_strDeviceModel, "VX-100");
    // Stops the test on a wrong count, because the lines below index the fourth section.
    ASSERT_EQ(profile.m_arrSections.size(), 4);
    EXPECT_EQ(profile.m_arrSections[3]->m_strLabel, "CommIf1");
    EXPECT_EQ(profile.m_arrSections[3]->m_arrParts.first()->GetElemCount(), 1);
}

// The schema and the reader both go by the namespace: a profile file that
// binds it to another prefix is read as the one written with "p:".
TEST_F(ValidatedReader, ReadsAProfileFileWrittenUnderAnotherPrefix)
{
    QFile source(kProfileFile);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    // Start tags, end tags and the declaration have to change together, or the text is no longer
    // well-formed. "<p:" does not occur in "</p:", so end tags need their own replacement.
    const QByteArray text =
        source.readAll().replace("<p:", "<kv:").replace("</p:", "</kv:").replace("xmlns:p=", "xmlns:kv=");
    CMSF_Profile_ProfileData expected(kProfileFile, kSchemaPattern, 16);
    CMSF_Profile_ProfileData profile(Write(QStringLiteral("kv.kvdp"), text), kSchemaPattern, 16);
    EXPECT_EQ(profile.m_strDeviceModel, expected.m_strDeviceModel);
    EXPECT_EQ(profile.m_strFormatVersion, expected.m_strFormatVersion);
    // The loops index both profiles with the same counter, so differing counts must end the test
    // first.
    ASSERT_EQ(profile.m_arrSections.size(), expected.m_arrSections.size());
    for (qsizetype s = 0; s < profile.m_arrSections.size(); ++s) {
        const CMSF_Profile_SectionInfo* pSection = profile.m_arrSections[s];
        const CMSF_Profile_SectionInfo* pExpected = expected.m_arrSections[s];
        EXPECT_EQ(pSection->m_dwSectionType, pExpected->m_dwSectionType);
        ASSERT_EQ(pSection->m_arrParts.size(), pExpected->m_arrParts.size());
        for (qsizetype p = 0; p < pSection->m_arrParts.size(); ++p) {
            EXPECT_EQ(pSection->m_arrParts[p]->m_dwPartType, pExpected->m_arrParts[p]->m_dwPartType);
            EXPECT_EQ(ChangeableNodesOf(pSection->m_arrParts)[p]->GetElemCount(), ChangeableNodesOf(pExpected->m_arrParts)[p]->GetElemCount());
        }
    }
}

TEST_F(ValidatedReader, RefusesWhatTheSchemaDoesNotKnow)
{
    // The cases put their extra element in place of "%1". They do so on a copy, since
    // QByteArray::replace changes the array it is called on.
    const QByteArray member = "<p:fileInfoMember label='M'><p:data><p:item>1</p:item></p:data>%1</p:fileInfoMember>";
    const struct {
        const char* name;
        QByteArray body;
    } cases[] = {
        {"unknown section", "<p:other label='X'/>"},
        {"unknown item", QByteArray(member).replace("%1", "<p:bogus><p:item>1</p:item></p:bogus>")},
        {"REMARK item", QByteArray(member).replace("%1", "<p:remark><p:item>1</p:item></p:remark>")},
        {"item without a value", QByteArray(member).replace("%1", "<p:name/>")},
        {"METHOD part in a block", "<p:block label='B'><p:method label='M'/></p:block>"},
        {"SELECT part", "<p:block label='B'><p:select label='S'/></p:block>"},
        {"column number 33", "<p:block label='B'><p:condition label='C' conditionNumber='1' resultNumber='0'>"
                             "<p:conditionMember><p:conditionX index='33'><p:item>1</p:item></p:conditionX>"
                             "</p:conditionMember></p:condition></p:block>"},
    };
    for (const auto& c : cases) {
        QByteArray body = c.body;
        // A member is only put where it belongs, inside a file and its fileInfo, so that the
        // refusal is for the element under test and not for a misplaced member. The other bodies
        // stand directly under the root.
        if (body.startsWith("<p:fileInfoMember"))
            body = "<p:file label='F'><p:fileInfo label='I'>" + body + "</p:fileInfo></p:file>";
        EXPECT_EQ(CodeOfReading(Write(QStringLiteral("bad.kvdp"), ValidatedProfile(body))),
                  CMSF_Profile_SchemaCheckException::Code)
            << c.name;
    }
}

TEST_F(ValidatedReader, FailsWithoutAUsableSchema)
{
    const QString valid = Write(QStringLiteral("valid.kvdp"), ValidatedProfile("<p:file label='F'/>"));
    // Shows that the file itself is acceptable, so the refusals that follow are due to the schema
    // they name.
    EXPECT_EQ(CodeOfReading(valid), 0u);
    const QString dir = m_dir.path();

    // No schema file; a file that is no schema; a schema of another namespace.
    EXPECT_EQ(CodeOfReading(valid, dir + QStringLiteral("/Schema/%s/missing.xsd")),
              CMSF_Profile_SchemaCheckException::Code);
    // The main namespace leads to version folder 4, so the file has to lie there to be found;
    // elsewhere the case would only repeat the missing schema.
    Write(QStringLiteral("Schema/4/broken.xsd"), "<notASchema/>");
    EXPECT_EQ(CodeOfReading(valid, dir + QStringLiteral("/Schema/%s/broken.xsd")),
              CMSF_Profile_SchemaCheckException::Code);
    // This one is a proper schema, but it declares its root in another namespace than the file
    // uses.
    Write(QStringLiteral("Schema/4/other.xsd"), PermissiveSchema(PROFILE_NAMESPACE_SECOND));
    EXPECT_EQ(CodeOfReading(valid, dir + QStringLiteral("/Schema/%s/other.xsd")),
              CMSF_Profile_SchemaCheckException::Code);

    // The profile file itself comes first.
    EXPECT_EQ(CodeOfReading(dir + QStringLiteral("/none.kvdp"), dir + QStringLiteral("/missing.xsd")),
              CMSF_Profile_FileNotFoundException::Code);
    // The schema is usable here, so the code can only come from the unfinished start tag.
    EXPECT_EQ(CodeOfReading(Write(QStringLiteral("broken.kvdp"), "<p:profile")),
              CMSF_Profile_CreateRootException::Code);
}

// A crafted namespace must not pick a schema outside the version folders,
// even one that would accept the file.
TEST_F(ValidatedReader, ANamespaceCannotLeaveTheSchemaFolder)
{
    // Put into the pattern as it stands, the last segment would give "Schema/../KVDPSchema.xsd",
    // which is the file written next in the folder above.
    const QByteArray crafted = "http://tallisker.example/kvdplus/..";
    Write(QStringLiteral("KVDPSchema.xsd"), PermissiveSchema(crafted));
    // The folder has to exist, or the system could not resolve the path through "..", and the test
    // would pass merely because no schema was found.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("Schema")));
    const QString file = Write(QStringLiteral("crafted.kvdp"), ValidatedProfile("<p:anything/>", crafted));
    EXPECT_EQ(CodeOfReading(file, m_dir.path() + QStringLiteral("/Schema/%s/KVDPSchema.xsd")),
              CMSF_Profile_SchemaCheckException::Code);
}

// The compiled schema is reused, but a schema file that changed is read again.
TEST_F(ValidatedReader, AChangedSchemaFileIsReadAgain)
{
    const QString pattern = m_dir.path() + QStringLiteral("/Schema/%s/KVDPSchema.xsd");
    const QString file = Write(QStringLiteral("any.kvdp"), ValidatedProfile("<p:anything/>"));
    Write(QStringLiteral("Schema/4/KVDPSchema.xsd"), PermissiveSchema(PROFILE_NAMESPACE_MAIN));
    EXPECT_EQ(CodeOfReading(file, pattern), 0u);
    // The second reading finds the schema file unchanged and must give the same answer.
    EXPECT_EQ(CodeOfReading(file, pattern), 0u);

    // QFile::copy does not overwrite, so the old schema has to go first.
    QFile::remove(m_dir.filePath(QStringLiteral("Schema/4/KVDPSchema.xsd")));
    QFile::copy(QString(kSchemaPattern).replace(QStringLiteral("%s"), QStringLiteral("4")),
                m_dir.filePath(QStringLiteral("Schema/4/KVDPSchema.xsd")));
    // Path and profile file are the same as before; only the schema's contents differ. The
    // program's own schema does not know "anything", so a refusal proves that the new file was
    // read.
    EXPECT_EQ(CodeOfReading(file, pattern), CMSF_Profile_SchemaCheckException::Code);
}

// A refusal says why, and where the validator puts it: the line of the
// file its first complaint names, in the validator's words; and why no
// check could be made where none could.
TEST_F(ValidatedReader, ARefusalNamesTheValidatorsFirstComplaintAndItsLine)
{
    const QString dir = m_dir.path();
    Write(QStringLiteral("Schema/4/broken.xsd"), "<notASchema/>");
    Write(QStringLiteral("Schema/4/other.xsd"), PermissiveSchema(PROFILE_NAMESPACE_SECOND));
    const struct {
        const char* name;
        QByteArray body;
        QString pattern;
        int line;
        const char* words;  // in the reason; null for none
    } cases[] = {
        {"accepted", "\n<p:file label='F'/>\n", kSchemaPattern, 0, nullptr},
        {"an unknown section on line 3", "\n<p:file label='F'/>\n<p:other label='X'/>\n", kSchemaPattern, 3, "other"},
        {"an unknown item on line 4",
         "\n<p:file label='F'><p:fileInfo label='I'>\n<p:fileInfoMember label='M'><p:data><p:item>1</p:item></p:data>"
         "\n<p:bogus><p:item>1</p:item></p:bogus></p:fileInfoMember></p:fileInfo></p:file>",
         kSchemaPattern, 4, "bogus"},
        {"no schema file", "<p:file label='F'/>", dir + QStringLiteral("/Schema/%s/missing.xsd"), 0, "no schema"},
        {"no schema", "<p:file label='F'/>", dir + QStringLiteral("/Schema/%s/broken.xsd"), 0, "cannot be used"},
        {"a schema of another namespace", "<p:file label='F'/>", dir + QStringLiteral("/Schema/%s/other.xsd"), 0,
         "is made for the namespace"},
    };
    for (const auto& c : cases) {
        const QString path = Write(QStringLiteral("case.kvdp"), ValidatedProfile(c.body));
        // The description is obtained from the path and pattern alone, without constructing a
        // profile, so its agreement with the reader is checked separately at the end of the loop.
        const ST_PROFILE_SCHEMA_REFUSAL refusal = DescribeSchemaRefusal(path, c.pattern);
        EXPECT_EQ(refusal.nLine, c.line) << c.name << ": " << refusal.strReason.toStdString();
        if (c.words)
            EXPECT_TRUE(refusal.strReason.contains(QLatin1String(c.words))) << c.name << ": " << refusal.strReason.toStdString();
        else
            EXPECT_EQ(refusal.strReason, QString()) << c.name;
        // The reader refuses exactly what is described.
        EXPECT_EQ(CodeOfReading(path, c.pattern), c.words ? CMSF_Profile_SchemaCheckException::Code : 0u) << c.name;
    }
    // A file that does not parse is the parser's to describe.
    EXPECT_EQ(DescribeSchemaRefusal(Write(QStringLiteral("broken.kvdp"), "<p:profile"), kSchemaPattern).strReason,
              QString());
}
