// The template file of the new-profile dialogs
// (CCommonUtility::SaveElementTemplates), written below the program folder
// and read back as the new profile.

#include "core/CommonUtility.h"
#include "core/PluginCall.h"
#include "model/ProfileModel.h"
#include "model/ProfileNamespace.h"
#include "platform/StringTable.h"
#include "platform/XmlDocument.h"
#include "tests/core/WriterFakes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Joined below the program folder, these two rows give Temp/NewTemp.kvdj. TemplatePath spells out
// the same path and must change with them.
const ST_STRING_ROW kStrings[] = {
    {62017, "/Temp"},
    {62018, "/NewTemp.kvdj"},
};

// Fills just the label, the data type and the values. A test that needs other fields, such as
// strLabel2 or strName, sets them on the row afterwards.
_ST_CT_ELEM_INFO Row(const char* label, const char* datatype, std::vector<QString> data)
{
    _ST_CT_ELEM_INFO row;
    row.strLabel = QString::fromUtf8(label);
    row.strDatatype = QString::fromUtf8(datatype);
    row.vecData = std::move(data);
    return row;
}

class TemplateFile : public ::testing::Test
{
protected:
    TemplateFile() : m_table(kStrings, std::size(kStrings)), m_service(m_dir.path())
    {
        SetCurrentStringTable(&m_table);
        _ST_DLL_PROFILE format;
        format.pPlugin = &m_format;
        m_service.m_arrProfilePlugin.append(format);
        // The order of registration matters: the device rows of the first model come before those
        // of the second in the template.
        for (CFakeDeviceModelPlugin* pModel : {&m_firstModel, &m_secondModel}) {
            _ST_DLL_DEVICE_MODEL record;
            record.pPlugin = pModel;
            m_service.m_arrDeviceModelPlugin.append(record);
        }
    }
    ~TemplateFile() override
    {
        // Done while the table is still current; the global pointer is then cleared before m_table
        // goes away.
        m_service.FreeSettings();
        SetCurrentStringTable(nullptr);
    }

    QString TemplatePath() const { return m_dir.filePath(QStringLiteral("Temp/NewTemp.kvdj")); }

    QTemporaryDir m_dir;
    CStringTable m_table;
    CFakeFormatPlugin m_format;
    CFakeDeviceModelPlugin m_firstModel;
    CFakeDeviceModelPlugin m_secondModel;
    // Declared after the plug-ins because it holds raw pointers to them: it is destroyed first, so
    // those pointers stay valid for its whole life.
    CCommonUtility m_service;
    // Four pairs of label and comment: file section, file info, device section, device info. Some
    // carry blanks on purpose, since the text is trimmed on writing: " \t " becomes an empty
    // comment and " file rows " becomes "file rows".
    QString m_texts[8] = {"Files", " \t ", "FileInfo", " file rows ", "Devices", "", "DeviceInfo", "device rows"};
};

// Turns each item into "type=value", such as "5=STRING(8)", so one list comparison checks the
// types, values and order together.
QStringList ItemTexts(const CMSF_Profile_ElemInfo* pElem)
{
    QStringList texts;
    for (const CMSF_Profile_ItemInfo* pItem : pElem->m_arrItems)
        texts.append(QString::number(pItem->m_dwItemType) + QLatin1Char('=') + pItem->GetValueText());
    return texts;
}

}  // namespace

TEST_F(TemplateFile, WritesBothSectionsFromTheTextsAndEveryPlugInsRows)
{
    // File rows are set on the format alone, device rows on the format and both models. The device
    // section should then hold VendorName, Modes and Extra, in that order.
    m_format.m_arrFileRows = {Row("FileVersion", "STRING(8)", {"1.00"})};
    m_format.m_arrDeviceRows = {Row("VendorName", "STRING", {})};
    m_firstModel.m_arrDeviceRows = {Row("Modes", "WORD", {"1", "2"})};
    m_secondModel.m_arrDeviceRows = {Row("Extra", "", {""})};
    m_format.m_arrFileRows[0].strLabel2 = QStringLiteral("Version of the file");
    // These characters would break the markup if written raw, so reading them back as item 4
    // proves that they were escaped.
    m_format.m_arrFileRows[0].strName = QStringLiteral("<&>");

    ASSERT_EQ(m_service.SaveElementTemplates(m_texts), 0u);
    // The dialog's texts stay as they were.
    EXPECT_EQ(m_texts[1], " \t ");

    // No schema location; the namespace declarations in their order.
    const QByteArray text = [&] {
        QFile file(TemplatePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // Checked as raw bytes, because the profile read back below is not asked about the
    // declarations or their order.
    EXPECT_TRUE(text.startsWith("<?xml version='1.0' encoding='utf-8'?>\n<p:profile xmlns:xsi=\""
                                "http://www.w3.org/2001/XMLSchema-instance\" xmlns:p=\""
                                + QByteArray(PROFILE_NAMESPACE_MAIN) + "\"><p:file label=\"Files\"><p:fileInfo"))
        << text.toStdString();

    CMSF_Profile_ProfileData profile(TemplatePath(), 0);
    ASSERT_EQ(profile.m_arrSections.size(), 2);
    const CMSF_Profile_SectionInfo* pFile = profile.m_arrSections[0];
    const CMSF_Profile_SectionInfo* pDevice = profile.m_arrSections[1];
    EXPECT_EQ(pFile->m_dwSectionType, quint32(SECTIONTYPE_FILE));
    EXPECT_EQ(pFile->m_strComment, "");
    EXPECT_EQ(pDevice->m_dwSectionType, quint32(SECTIONTYPE_DEVICE));
    EXPECT_EQ(pDevice->m_strLabel, "Devices");

    // value(0) gives null for an empty list, so a missing part fails at the assertion below
    // instead of being read out of range.
    CMSF_Profile_PartInfo* pFileInfo = ChangeableNodesOf(pFile->m_arrParts).value(0);
    CMSF_Profile_PartInfo* pDeviceInfo = ChangeableNodesOf(pDevice->m_arrParts).value(0);
    ASSERT_TRUE(pFileInfo && pDeviceInfo);
    EXPECT_EQ(pFileInfo->m_dwPartType, quint32(PARTTYPE_FILE_INFO));
    EXPECT_EQ(pFileInfo->m_strLabel, "FileInfo");
    EXPECT_EQ(pFileInfo->m_strComment, "file rows");
    EXPECT_EQ(pDeviceInfo->m_dwPartType, quint32(PARTTYPE_DEVICE_INFO));
    EXPECT_EQ(pDeviceInfo->m_strComment, "device rows");

    CMSF_Profile_ElemArray fileRows, deviceRows;
    pFileInfo->GetElems(fileRows);
    pDeviceInfo->GetElems(deviceRows);
    ASSERT_EQ(fileRows.size(), 1);
    EXPECT_EQ(fileRows[0]->m_strLabel, "FileVersion");
    // Item 2 comes from strLabel2, 4 from strName, 5 from the data type and 6 from the values.
    // Item 3 was not set but is still present, with empty text.
    EXPECT_EQ(ItemTexts(fileRows[0]), QStringList({"2=Version of the file", "3=", "4=<&>", "5=STRING(8)", "6=1.00"}));
    ASSERT_EQ(deviceRows.size(), 3);
    EXPECT_EQ(deviceRows[0]->m_strLabel, "VendorName");
    EXPECT_EQ(ItemTexts(deviceRows[0]), QStringList({"2=", "3=", "4=", "5=STRING", "6="}));
    EXPECT_EQ(deviceRows[1]->m_strLabel, "Modes");
    // A row with several values keeps them in one item, joined by line breaks: "1" and "2" give
    // "1\n2".
    EXPECT_EQ(ItemTexts(deviceRows[1]).last(), "6=1\n2");
    EXPECT_EQ(deviceRows[2]->m_strLabel, "Extra");
}

TEST_F(TemplateFile, AnExistingReadOnlyTemplateIsReplaced)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("Temp")));
    {
        // The inner scope closes the old file before its permissions change and the save replaces
        // it.
        QFile old(TemplatePath());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    QFile::setPermissions(TemplatePath(), QFileDevice::ReadOwner);
    ASSERT_EQ(m_service.SaveElementTemplates(m_texts), 0u);
    // Replaced, and as read-only as it was.
    EXPECT_FALSE(QFile::permissions(TemplatePath()) & QFileDevice::WriteOwner);
    // The placeholder "old" is no profile, so finding two sections shows that the content was
    // really replaced.
    CMSF_Profile_ProfileData profile(TemplatePath(), 0);
    EXPECT_EQ(profile.m_arrSections.size(), 2);
}

TEST_F(TemplateFile, AFailedSaveIsReported)
{
    // The file's place is taken by a folder: nothing is written, status 1.
    ASSERT_TRUE(QDir().mkpath(TemplatePath()));
    // A failed save has two forms that callers must handle: a folder in the file's place gives
    // status 1, while a file that cannot be created, as below, throws CXmlError.
    EXPECT_EQ(m_service.SaveElementTemplates(m_texts), 1u);
    EXPECT_TRUE(QFileInfo(TemplatePath()).isDir());

    // "Temp" is a file, so no file can be made inside it.
    ASSERT_TRUE(QDir(m_dir.path()).removeRecursively());
    // The removal above takes the program folder away too, so it is made again, empty, before
    // "Temp" is put there as a file.
    ASSERT_TRUE(QDir().mkpath(m_dir.path()));
    QFile blocker(m_dir.filePath(QStringLiteral("Temp")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_THROW(m_service.SaveElementTemplates(m_texts), CXmlError);
}

// The format's rows are the template's backbone: without the format plug-in
// no template is written (not one without them), and the refusal is the one
// every command shows.
TEST_F(TemplateFile, WithoutTheFormatPluginNothingIsWritten)
{
    // Both device models stay registered, so the refusal can come from the missing format alone.
    m_service.m_arrProfilePlugin.clear();
    EXPECT_THROW(m_service.SaveElementTemplates(m_texts), CPluginsNotLoadedError);
    EXPECT_FALSE(QFileInfo::exists(TemplatePath()));
}
