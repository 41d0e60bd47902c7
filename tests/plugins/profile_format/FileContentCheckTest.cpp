// The check judges the profile file the export writes: a project and the
// file the format writes from it get the same errors, wherever the project
// holds what the file leaves out (an information member without data, an
// item without text, a value without text, a part its section's file does
// not hold). The messages still lead to the project's rows.

#include "tests/plugins/profile_format/RuleCheckFixture.h"

#include "model/KeptContent.h"
#include "model/ProfileNamespace.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>

namespace {

using RuleCheck::CRuleCheckTest;
using RuleCheck::Dump;

// A profile of the four sections, each with its information part; the
// cases put members and parts into the places named in braces.
const char* const kBase =
    "<p:file label='File'><p:fileInfo label='FileInfo'>"
    "<p:fileInfoMember label='Language'><p:datatype><p:item>STRING(12)</p:item></p:datatype>"
    "<p:data><p:item>en</p:item></p:data></p:fileInfoMember>{FileInfo}</p:fileInfo></p:file>"
    "<p:device label='Device'><p:deviceInfo label='DeviceInfo'>"
    "<p:deviceInfoMember label='DeviceModel'><p:data><p:item>DM1</p:item></p:data></p:deviceInfoMember>"
    "{DeviceInfo}</p:deviceInfo>{Device}</p:device>"
    "<p:block label='Block'><p:blockInfo label='BlockInfo'>"
    "<p:blockInfoMember label='Version'><p:data><p:item>1</p:item></p:data></p:blockInfoMember>"
    "{BlockInfo}</p:blockInfo>{Block}</p:block>"
    "<p:commIf label='CommIf'><p:commIfInfo label='CommIfInfo'>"
    "<p:commIfInfoMember label='Version'><p:data><p:item>1</p:item></p:data></p:commIfInfoMember>"
    "{CommIfInfo}</p:commIfInfo>{CommIf}</p:commIf>";

const char* const kParameterItems =
    "<p:name><p:item>n</p:item></p:name><p:datatype><p:item>UINT16</p:item></p:datatype>";

class FileContentCheck : public CRuleCheckTest
{
protected:
    void SetUp() override
    {
        CRuleCheckTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
    }

    void TearDown() override
    {
        // The plug-in loaded parts of the profiles: free them while the library is there.
        m_pProject.reset();
        m_pFile.reset();
        CRuleCheckTest::TearDown();
    }

    // Opens the project made of the base and the fragments, by place.
    void OpenProject(const QMap<QString, QString>& fragments)
    {
        QString body = QString::fromLatin1(kBase);
        for (const char* place : {"FileInfo", "DeviceInfo", "Device", "BlockInfo", "Block", "CommIfInfo", "CommIf"})
            body.replace(QStringLiteral("{%1}").arg(QLatin1String(place)), fragments.value(QLatin1String(place)));
        const QString path = m_dir.filePath(QStringLiteral("case.kvdproj"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("<?xml version='1.0' encoding='utf-8'?><p:profile xmlns:p='" + QByteArray(PROFILE_NAMESPACE_MAIN)
                   + "'>" + body.toUtf8() + "</p:profile>");
        file.close();
        m_pProject = std::make_unique<CMSF_Profile_ProfileData>(path, 0);
    }

    CCheckMessageArray CheckProfile(CMSF_Profile_ProfileData& profile)
    {
        CCheckMessageArray messages;
        m_pPlugin->RunCheck(nullptr, &profile, &messages);
        return messages;
    }

    // Writes the project's profile file as the export writes it and opens it.
    void WriteAndOpenFile()
    {
        const QString path = m_dir.filePath(QStringLiteral("case.kvdp"));
        QFile::remove(path);
        ASSERT_EQ(m_pPlugin->SaveProfileXml(path, m_pProject.get(), nullptr), 1);
        m_pFile = std::make_unique<CMSF_Profile_ProfileData>(path, 0);
    }

    // "id section part itemType" of each error: a place the project and its
    // file share (their rows differ where the file leaves members out).
    static QStringList Errors(const CCheckMessageArray& messages)
    {
        QStringList errors;
        for (const _ST_KVD_CHECK_MESSAGE& message : messages) {
            if (message.IsError())
                errors.append(QStringLiteral("%1 %2 %3 %4")
                                  .arg(message.nMessageId)
                                  .arg(message.strSection, message.strPart)
                                  .arg(message.nItemType));
        }
        errors.sort();
        return errors;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<CMSF_Profile_ProfileData> m_pProject;
    std::unique_ptr<CMSF_Profile_ProfileData> m_pFile;
};

QString Member(const char* part, const char* label, const QString& items)
{
    return QStringLiteral("<p:%1Member label='%2'>%3</p:%1Member>").arg(QLatin1String(part), QLatin1String(label), items);
}

QString Part(const char* part, const char* label, const QString& members)
{
    return QStringLiteral("<p:%1 label='%2'>%3</p:%1>").arg(QLatin1String(part), QLatin1String(label), members);
}

QString Error(qint32 id, const char* section, const char* part, quint32 itemType)
{
    return QStringLiteral("%1 %2 %3 %4").arg(id).arg(QLatin1String(section), QLatin1String(part)).arg(itemType);
}

}  // namespace

// Each case holds something the file leaves out that a rule would judge in
// the project: the project's errors are the file's, and the error named is
// among them or not, as the file decides.
TEST_F(FileContentCheck, TheProjectGetsTheErrorsOfTheFileItWrites)
{
    const QString parameter = QString::fromLatin1(kParameterItems);
    // What information members need besides their data.
    const QString kTyped = QStringLiteral("<p:datatype><p:item>STRING(8)</p:item></p:datatype>");
    const QString withAccess = parameter + QStringLiteral("<p:access><p:item>RW</p:item></p:access>");
    const struct {
        const char* name;
        QMap<QString, QString> fragments;
        QString error;
        bool bFileHasIt;
    } cases[] = {
        {"a reference into an information member without data leads nowhere",
         {{"CommIfInfo", Member("commIfInfo", "ExtraNote",
                                "<p:name><p:item>Note</p:item></p:name>" + kTyped + "<p:data><p:item/></p:data>")},
          {"CommIf", Part("method", "Methods",
                          Member("method", "M1",
                                 "<p:name><p:item>m</p:item></p:name>"
                                 "<p:writeData><p:item>$(CommIfInfo.ExtraNote.NAME)</p:item></p:writeData>"))}},
         Error(40002, "CommIf", "Methods", ITEMTYPE_WRITE_DATA),
         true},
        {"a DATA whose first value is empty holds the text of a later one",
         {{"BlockInfo", Member("blockInfo", "VendorName", "<p:data><p:item/><p:item>Maker</p:item></p:data>")}},
         Error(40089, "Block", "BlockInfo", ITEMTYPE_DATA),
         false},
        {"a member the file leaves out shares no label",
         {{"BlockInfo", Member("blockInfo", "Note", kTyped + "<p:data><p:item>Maker</p:item></p:data>")
                            + Member("blockInfo", "Note", kTyped + "<p:data><p:item/></p:data>")}},
         Error(40012, "Block", "BlockInfo", ITEMTYPE_LABEL),
         false},
        {"an ACCESS without text is not judged",
         {{"Block", Part("blockInput", "Inputs",
                         Member("blockInput", "I1", parameter + "<p:access><p:item/></p:access>"))}},
         Error(40044, "Block", "Inputs", ITEMTYPE_ACCESS),
         false},
        {"a DEFAULT without text is not judged",
         {{"Block", Part("blockParameter", "Params",
                         Member("blockParameter", "B1",
                                withAccess + "<p:default><p:item/></p:default>"))}},
         Error(40037, "Block", "Params", ITEMTYPE_DEFAULT),
         false},
        {"an enumeration RANGE without text names no part",
         {{"Block", Part("blockParameter", "Params",
                         Member("blockParameter", "B1", withAccess + "<p:range><p:enumRefItem/></p:range>"))}},
         Error(40001, "Block", "Params", ITEMTYPE_RANGE),
         false},
        {"an ARGUMENT without text names no part",
         {{"Block", Part("blockCommand", "Commands",
                         Member("blockCommand", "C1",
                                "<p:name><p:item>c</p:item></p:name><p:argument><p:item/></p:argument>"))}},
         Error(40001, "Block", "Commands", ITEMTYPE_ARGUMENT),
         false},
        {"a wildcard names only a part the file holds",
         {{"CommIf", Part("blockParameter", "BP", Member("blockParameter", "X", withAccess))
                         + Part("method", "Methods",
                                Member("method", "M1",
                                       "<p:name><p:item>m</p:item></p:name>"
                                       "<p:target><p:item>BP.*</p:item></p:target>"
                                       "<p:methodType><p:item>PARAMETER</p:item></p:methodType>"))}},
         Error(40001, "CommIf", "Methods", ITEMTYPE_TARGET),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenProject(c.fragments);
        ASSERT_NE(m_pProject, nullptr);
        const CCheckMessageArray projectMessages = CheckProfile(*m_pProject);
        WriteAndOpenFile();
        ASSERT_NE(m_pFile, nullptr);
        const CCheckMessageArray fileMessages = CheckProfile(*m_pFile);
        const QStringList errors = Errors(projectMessages);
        EXPECT_EQ(errors, Errors(fileMessages)) << "project " << Dump(projectMessages) << "\nfile " << Dump(fileMessages);
        EXPECT_EQ(errors.contains(c.error), c.bFileHasIt) << Dump(projectMessages);
    }
}

// A member the file leaves out takes no row from those after it: the
// message names the project's row, where the user finds the value.
TEST_F(FileContentCheck, MessagesLeadToTheProjectsRows)
{
    OpenProject({{"FileInfo", Member("fileInfo", "Blank", "<p:data><p:item/></p:data>")
                                  + Member("fileInfo", "CreateDate",
                                           "<p:datatype><p:item>STRING(10)</p:item></p:datatype>"
                                           "<p:data><p:item>not a date</p:item></p:data>")}});
    ASSERT_NE(m_pProject, nullptr);
    const CCheckMessageArray messages = CheckProfile(*m_pProject);
    const auto found = std::find_if(messages.begin(), messages.end(),
                                    [](const _ST_KVD_CHECK_MESSAGE& m) { return m.nMessageId == 40030; });
    ASSERT_NE(found, messages.end()) << Dump(messages);
    EXPECT_EQ(found->strPart, QStringLiteral("FileInfo"));
    EXPECT_EQ(found->nRow, 2);
    EXPECT_TRUE(found->strText.contains(QStringLiteral("No3"))) << found->strText.toStdString();
}

// A required member whose DATA has no text is not in the file, yet the user
// is told, at its row, that its DATA is not set; the file says it is missing.
TEST_F(FileContentCheck, ARequiredMemberWithoutDataIsNamedWhereItStands)
{
    OpenProject({{"BlockInfo", Member("blockInfo", "VendorName", "<p:data><p:item/></p:data>")}});
    ASSERT_NE(m_pProject, nullptr);
    const auto about = [](const CCheckMessageArray& messages) {
        QStringList lines;
        for (const _ST_KVD_CHECK_MESSAGE& m : messages) {
            if ((m.nMessageId == 40027 || m.nMessageId == 40089) && m.strPart == QLatin1String("BlockInfo")
                && m.vecArgs == std::vector<QString>{QStringLiteral("VendorName")})
                lines.append(QStringLiteral("%1 row %2 item %3").arg(m.nMessageId).arg(m.nRow).arg(m.nItemType));
        }
        return lines;
    };
    const CCheckMessageArray projectMessages = CheckProfile(*m_pProject);
    EXPECT_EQ(about(projectMessages), QStringList{QStringLiteral("40089 row 1 item %1").arg(ITEMTYPE_DATA)})
        << Dump(projectMessages);
    WriteAndOpenFile();
    ASSERT_NE(m_pFile, nullptr);
    EXPECT_EQ(about(CheckProfile(*m_pFile)), QStringList{QStringLiteral("40027 row 0 item 0")});
}

// An information member whose DATA has no text is left out of the file, yet
// its data type, its required items and the form of its values are still
// judged where it stands: the file's own check does not see it.
TEST_F(FileContentCheck, AnInformationMemberWithoutDataIsStillJudgedForWhatItHolds)
{
    OpenProject({{"FileInfo", Member("fileInfo", "CreateDate",
                                     "<p:datatype><p:item>string(10)</p:item></p:datatype><p:data><p:item/></p:data>")},
                 {"BlockInfo", Member("blockInfo", "Extra", "<p:data><p:item/></p:data>")}});
    ASSERT_NE(m_pProject, nullptr);
    // Whether an error of the id stands at the row of the part, at the item.
    const auto has = [](const CCheckMessageArray& messages, qint32 id, const char* part, qint32 row, quint32 itemType) {
        return std::any_of(messages.begin(), messages.end(), [&](const _ST_KVD_CHECK_MESSAGE& m) {
            return m.IsError() && m.nMessageId == id && m.strPart == QLatin1String(part) && m.nRow == row
                && m.nItemType == qint32(itemType);
        });
    };
    const CCheckMessageArray projectMessages = CheckProfile(*m_pProject);
    EXPECT_TRUE(has(projectMessages, 40028, "FileInfo", 1, ITEMTYPE_DATATYPE)) << Dump(projectMessages);
    EXPECT_TRUE(has(projectMessages, 40011, "BlockInfo", 1, ITEMTYPE_DATATYPE)) << Dump(projectMessages);

    WriteAndOpenFile();
    ASSERT_NE(m_pFile, nullptr);
    const CCheckMessageArray fileMessages = CheckProfile(*m_pFile);
    EXPECT_FALSE(has(fileMessages, 40028, "FileInfo", 1, ITEMTYPE_DATATYPE)) << Dump(fileMessages);
    EXPECT_FALSE(has(fileMessages, 40011, "BlockInfo", 1, ITEMTYPE_DATATYPE)) << Dump(fileMessages);
}

// The content the checks judge holds each section's and part's comment as
// the written file gives it back: a comment of blanks alone is none, which
// a rule asking for a section's comment must see as the file does.
TEST_F(FileContentCheck, TheContentHoldsTheCommentsTheFileReadsBack)
{
    OpenProject({});
    ASSERT_NE(m_pProject, nullptr);
    for (const QString& comment : {QStringLiteral("   "), QStringLiteral(" Axis \t"), QString()}) {
        SCOPED_TRACE(comment.toStdString());
        CMSF_Profile_SectionInfo* pSection = m_pProject->FindSection(QStringLiteral("CommIf"));
        ASSERT_NE(pSection, nullptr);
        CMSF_Profile_PartInfo* pPart = pSection->FindPart(QStringLiteral("CommIfInfo"));
        ASSERT_NE(pPart, nullptr);
        pSection->m_strComment = comment;
        pPart->m_strComment = comment;
        CProfileFileContent content(*m_pProject);
        WriteAndOpenFile();
        ASSERT_NE(m_pFile, nullptr);
        const CMSF_Profile_SectionInfo* pContentSection = content.Profile().FindSection(QStringLiteral("CommIf"));
        const CMSF_Profile_SectionInfo* pFileSection = m_pFile->FindSection(QStringLiteral("CommIf"));
        ASSERT_NE(pContentSection, nullptr);
        ASSERT_NE(pFileSection, nullptr);
        EXPECT_EQ(pContentSection->m_strComment, pFileSection->m_strComment);
        const CMSF_Profile_PartInfo* pContentPart = pContentSection->FindPart(QStringLiteral("CommIfInfo"));
        const CMSF_Profile_PartInfo* pFilePart = pFileSection->FindPart(QStringLiteral("CommIfInfo"));
        ASSERT_NE(pContentPart, nullptr);
        ASSERT_NE(pFilePart, nullptr);
        EXPECT_EQ(pContentPart->m_strComment, pFilePart->m_strComment);
    }
}
