// The settings file: language, profile type and the open-message option,
// in "Config" below the program folder.
#include "core/CommonUtility.h"

#include "model/ProfileException.h"
#include "platform/AtomicFile.h"
#include "platform/PluginLibrary.h"
#include "platform/StringTable.h"
#include "platform/XmlDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace {

// Ids of the program's string table.
enum : unsigned {
    IDS_SETTINGS_FILE = 62001,       // the file below the program folder, inside "Config"
    IDS_DECLARATION_TARGET = 62015,  // the XML declaration as a processing instruction
    IDS_DECLARATION_DATA = 62016,
};

const QString LABEL = QStringLiteral("label");

const char* const PATH_LANGUAGE =
    "./Setting[@label='SystemSetting']/SettingItem[@label='Language']/Value";
const char* const PATH_TYPE_VALUE =
    "./Setting[@label='SystemSetting']/SettingItem[@label='ProfileType']/Value";
const char* const PATH_TYPE_DISPLAY =
    "./Setting[@label='SystemSetting']/SettingItem[@label='ProfileType']/DisplayValue";
const char* const PATH_TYPE = "./Setting[@label='SystemSetting']/SettingItem[@label='ProfileType']";
const char* const PATH_SHOW_OPEN_MESSAGE =
    "./Setting[@label='SystemSetting']/SettingItem[@label='Option']/SettingSubItem[@label='ShowOpenMessage']/Value";

// Stores the text of the node the path selects; a missing node leaves the
// field as it was.
void ReadText(const CXmlNode& root, const char* path, QString& field)
{
    const CXmlNode node = root.SelectSingleNode(QString::fromLatin1(path));
    if (node)
        field = node.Text();
}

CXmlNode AppendElement(CXmlDocument& doc, CXmlNode& parent, const char* name, const char* label)
{
    CXmlNode element = doc.CreateElement(QString::fromLatin1(name));
    if (label)
        element.SetAttribute(LABEL, QString::fromLatin1(label));
    return parent.AppendChild(element);
}

void AppendTextElement(CXmlDocument& doc, CXmlNode& parent, const char* name, const QString& text)
{
    CXmlNode element = doc.CreateElement(QString::fromLatin1(name));
    element.SetText(text);
    parent.AppendChild(element);
}

}  // namespace

QString CCommonUtility::GetSettingsFilePath() const
{
    return m_strAppPath + LoadResourceString(IDS_SETTINGS_FILE);
}

void CCommonUtility::LoadSettings(QString path)
{
    if (!QFileInfo::exists(path))
        SaveSettings();

    CXmlParseError error;
    const CXmlDocument doc = CXmlDocument::LoadFile(path, &error);
    if (doc.IsNull() || error.nErrorCode != 0)
        throw CMSF_Profile_CreateRootException();

    ClearProfileTypeContents();

    const CXmlNode root = doc.DocumentElement();
    if (!root)
        throw CMSF_Profile_CreateRootException();

    _PROFILE_TYPE* pType = m_pSystemSetting->pProfileType;
    ReadText(root, PATH_LANGUAGE, m_pSystemSetting->Language);
    ReadText(root, PATH_TYPE_VALUE, pType->Value);
    ReadText(root, PATH_TYPE_DISPLAY, pType->DisplayValue);
    // Settings written by hand often name the plug-ins as the documentation
    // does ("X.dll"); they are the same libraries.
    pType->Value = PlatformLibraryName(pType->Value);

    // The device models follow the type's Value and DisplayValue; they are
    // taken by position, whatever their names.
    const CXmlNode typeItem = root.SelectSingleNode(QString::fromLatin1(PATH_TYPE));
    if (typeItem) {
        const QList<CXmlNode> children = typeItem.ChildNodes();
        for (qsizetype i = 2; i < children.size(); ++i) {
            auto* pContent = new _PROFILE_CONTENT;
            if (children[i].ChildCount() == 2) {
                pContent->Value = PlatformLibraryName(children[i].Child(0).Text());
                pContent->DisplayValue = children[i].Child(1).Text();
            }
            pType->Contents.append(pContent);
        }
    }

    ReadText(root, PATH_SHOW_OPEN_MESSAGE, m_pSystemSetting->ShowOpenMessage);

    ApplySpecialProfileType();
}

int CCommonUtility::SaveSettings()
{
    if (!m_pSystemSetting)
        throw std::logic_error("the settings record has been freed");
    const _PROFILE_TYPE emptyType;
    const _PROFILE_TYPE& type = m_pSystemSetting->pProfileType ? *m_pSystemSetting->pProfileType : emptyType;

    CXmlDocument doc = CXmlDocument::Create();
    CXmlNode root = doc.AppendChild(doc.CreateElement(QStringLiteral("Config")));
    doc.InsertBefore(doc.CreateProcessingInstruction(LoadResourceString(IDS_DECLARATION_TARGET),
                                                     LoadResourceString(IDS_DECLARATION_DATA)),
                     root);

    CXmlNode setting = AppendElement(doc, root, "Setting", "SystemSetting");

    CXmlNode language = AppendElement(doc, setting, "SettingItem", "Language");
    AppendTextElement(doc, language, "Value", m_pSystemSetting->Language);

    // The second format family's plug-in is written under the main family's
    // names; reading derives it again from the device models.
    CXmlNode typeItem = AppendElement(doc, setting, "SettingItem", "ProfileType");
    AppendTextElement(doc, typeItem, "Value", GetSettingsPluginFileName(type.Value));
    AppendTextElement(doc, typeItem, "DisplayValue", GetSettingsPluginDisplayName(type.DisplayValue));
    for (const _PROFILE_CONTENT* pContent : type.Contents) {
        if (!pContent)
            continue;
        CXmlNode subItem = AppendElement(doc, typeItem, "SettingSubItem", "DescriptionType");
        AppendTextElement(doc, subItem, "Value", pContent->Value);
        AppendTextElement(doc, subItem, "DisplayValue", pContent->DisplayValue);
    }

    CXmlNode option = AppendElement(doc, setting, "SettingItem", "Option");
    CXmlNode showOpenMessage = AppendElement(doc, option, "SettingSubItem", "ShowOpenMessage");
    const QString& show = m_pSystemSetting->ShowOpenMessage;
    AppendTextElement(doc, showOpenMessage, "Value", show.isEmpty() ? QStringLiteral("1") : show);

    const QString path = GetSettingsFilePath();
    if (QFileInfo::exists(path)) {
        // A read-only settings file is overwritten all the same.
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    } else {
        QDir(m_strAppPath).mkdir(QStringLiteral("Config"));
    }

    // Replaced in one step as a saved profile is, so that a failed save never
    // leaves a half-written settings file, and the file keeps its owner,
    // group and mode when an administrator saves another user's settings.
    const QByteArray bytes = doc.ToXml();
    CAtomicFile file(path);
    if (!file.IsOpen())
        throw CXmlError(XML_E_ACCESSDENIED, QStringLiteral("cannot create ") + path + QStringLiteral(": ")
                                                + file.ErrorText(), file.Error());
    if (!file.Write(bytes.constData(), bytes.size()) || !file.Commit())
        throw CXmlError(XML_E_FAIL, QStringLiteral("cannot write ") + path + QStringLiteral(": ") + file.ErrorText(),
                        file.Error());
    return 0;
}
