#pragma once
// Shared by the parameter-information tests: the program's texts around a
// test, and the main frame as the add-part commands of the generation see it.

#include "core/CommonUtility.h"
#include "editor/CommandManager.h"
#include "editor/EditorFrame.h"
#include "model/ProfileModel.h"
#include "model/ProfileNamespace.h"
#include "paraminfo/ParamGenerator.h"
#include "tests/editor/EditorTestSupport.h"
#include "tests/plugin_api/StubPlugins.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace param_test {

using editor_test::CProgramTextsTest;

// Records the parts the commands added, in order.
class CTestFrame : public IEditorFrame
{
public:
    void ActivateDocumentView(CMSF_Profile_PartInfo*, int) override {}
    void RefreshProfileRoot() override {}
    CMSF_Profile_ProfileData* GetCurrentProfile() override { return pProfile; }
    CCommonUtility* GetCommonUtility() override { return pUtility; }
    void RememberSelection(const void* pNode) override
    {
        if (pNode && GetNodeKind(pNode) == MSF_KIND_PART)
            added << static_cast<const CMSF_Profile_PartInfo*>(pNode)->m_strLabel;
    }

    void ExpandSectionNode(CMSF_Profile_SectionInfo*, int) override { ++nOpened; }
    void RebuildProfileTree() override { ++nRebuilt; }

    CMSF_Profile_ProfileData* pProfile = nullptr;
    // What the tree was asked: sections opened, rebuilds.
    int nOpened = 0;
    int nRebuilt = 0;
    // The program's service with its plug-ins, for OK's check; none: OK checks nothing.
    CCommonUtility* pUtility = nullptr;
    QStringList added;
};

// The parent of detail objects in tests: shows one data type for every row.
class CFixedOwnerGrid : public IParamOwnerGrid
{
public:
    QString GetGridDataTypeText(qint32) const override { return m_strDataType; }
    QString m_strDataType;
};

// One frame for the tests that only need the commands to run.
inline CTestFrame* TestFrame()
{
    static CTestFrame frame;
    return &frame;
}

// A profile with a COMM_IF section (with its information part) and,
// unless told otherwise, a BLOCK section.
struct CParamProfile {
    CMSF_Profile_ProfileData profile{16};
    CMSF_Profile_SectionInfo* pCommIf = nullptr;
    CMSF_Profile_SectionInfo* pBlock = nullptr;
    CMSF_Profile_PartInfo* pInfo = nullptr;

    explicit CParamProfile(bool bBlock = true)
    {
        pCommIf = AddSection(QStringLiteral("CommIf"), SECTIONTYPE_COMM_IF);
        pInfo = AddPart(pCommIf, QStringLiteral("CommIfInfo"), PARTTYPE_COMM_IF_INFO);
        if (bBlock)
            pBlock = AddSection(QStringLiteral("Block1"), SECTIONTYPE_BLOCK);
    }

    CMSF_Profile_SectionInfo* AddSection(const QString& label, quint32 dwType)
    {
        auto* pSection = new CMSF_Profile_SectionInfo;
        pSection->m_strLabel = label;
        pSection->m_dwSectionType = dwType;
        profile.AddSection(pSection);
        return pSection;
    }

    static CMSF_Profile_PartInfo* AddPart(CMSF_Profile_SectionInfo* pSection, const QString& label, quint32 dwType)
    {
        auto* pPart = new CMSF_Profile_PartInfo;
        pPart->m_strLabel = label;
        pPart->m_dwPartType = dwType;
        pPart->m_dwLoaded = 1;
        pSection->AddPart(pPart);
        return pPart;
    }

    // An element of the information part with one DATA value.
    void SetInfo(const QString& label, const QString& data)
    {
        auto* pElem = new CMSF_Profile_ElemInfo;
        pElem->m_strLabel = label;
        AddTextItem(pElem, 0, ITEMTYPE_DATA, data);
        pInfo->AddElem(pElem);
    }

    // Rows of every kind in two groups: a plain row, an enumeration, a
    // range, and a structure whose first member's default is a blank.
    static void AddSampleRows(CParamRowSet& rows)
    {
        auto add = [&rows](const char* address, const char* type, const char* category, const char* name) {
            _ST_PARAM_INFO row;
            row.strAddress = QString::fromLatin1(address);
            row.strDataType = QString::fromLatin1(type);
            row.strCategory = QString::fromLatin1(category);
            row.strName = QString::fromLatin1(name);
            rows.m_arrRows.append(row);
            return &rows.m_arrRows.last();
        };
        _ST_PARAM_INFO* pPlain = add("1a", "WORD", "Setup", "speed");
        pPlain->strDefault = QStringLiteral("0x0001");
        pPlain->strComment = QStringLiteral("motor speed");
        _ST_PARAM_INFO* pEnum = add("1b", "UINT16", "Setup", "mode");
        pEnum->nEnumFlag = 1;
        pEnum->pEnumDlg = std::make_unique<DialogEnumSet>();
        pEnum->pEnumDlg->m_arrEntries = {{"0", "off"}, {"1", "on"}};
        _ST_PARAM_INFO* pRange = add("1c", "INT16", "Setup", "offset");
        pRange->nRangeFlag = 1;
        pRange->strRangeLower = QStringLiteral("-5");
        pRange->strRangeUpper = QStringLiteral("5");
        pRange->pRangeDlg = std::make_unique<DialogRangeSet>();
        pRange->pRangeDlg->SetLowerBound(pRange->strRangeLower);
        pRange->pRangeDlg->SetUpperBound(pRange->strRangeUpper);
        _ST_PARAM_INFO* pStruct = add("20", "STRUCT", "Tuning", "gains");
        pStruct->nStructFlag = 1;
        pStruct->pStructDlg = std::make_unique<DialogStructSet>();
        DialogStructSet* s = pStruct->pStructDlg.get();
        s->m_arrMembers.resize(2);
        s->SetMemberName(0, QStringLiteral("kp"));
        s->SetMemberDataType(0, QStringLiteral("WORD"));
        s->SetMemberOffset(0, QStringLiteral("0.0"));
        s->SetMemberDefault(0, QStringLiteral(" "));
        s->SetMemberName(1, QStringLiteral("ki"));
        s->SetMemberDataType(1, QStringLiteral("INT16"));
        s->SetMemberOffset(1, QStringLiteral("1.0"));
    }

    // Generates the sample rows under the type code, with the auto setting
    // on or off; the command history is left empty.
    // fnAdjust changes the sample rows before they are generated.
    void Generate(quint32 dwTypeCode = 16, int bAuto = 1, const std::function<void(CParamRowSet&)>& fnAdjust = {})
    {
        SetInfo(QStringLiteral("AutoSettingType"), bAuto ? QStringLiteral("0x0001") : QStringLiteral("0x0000"));
        SetInfo(QStringLiteral("AutoSettingHeaderType"), QStringLiteral("0x0005"));
        CParamRowSet source;
        source.m_arrCommIfSections = {pCommIf};
        source.m_arrBlockSections = {pBlock};
        source.m_dwTypeCode = dwTypeCode;
        source.m_bAutoSetting = bAuto;
        AddSampleRows(source);
        if (fnAdjust)
            fnAdjust(source);
        source.RebuildGroups();
        CParamGenerator(source, TestFrame()).WriteParamData();
        CommandManager::GetInstance()->Clear();
    }
};

// What the project writer asks of the format plug-in: the namespace of the
// main format and no schema for project files.
class CNamespacePlugin final : public CStubProfilePlugin
{
public:
    void GetExtensions(QString*) override {}
    QString GetNamespace() override { return QString::fromLatin1(PROFILE_NAMESPACE_MAIN); }
};

// Writes the profile as a project file into the folder; the file's path.
inline QString SaveProject(CMSF_Profile_ProfileData* pProfile, const QTemporaryDir& folder, const QString& name)
{
    CNamespacePlugin plugin;
    // The service object borrows the profile and the plug-in for the save.
    struct CBorrowingUtility : CCommonUtility {
        CBorrowingUtility() : CCommonUtility(QDir::tempPath()) {}
        ~CBorrowingUtility() override
        {
            m_pProfile = nullptr;
            m_arrProfilePlugin.clear();
            FreeSettings();
        }
    } utility;
    _ST_DLL_PROFILE record;
    record.pPlugin = &plugin;
    utility.m_arrProfilePlugin.append(record);
    utility.m_pProfile = pProfile;
    const QString path = folder.filePath(name);
    utility.SaveProfile(path);
    return path;
}

// Every node of the profile with its label and every item with its values,
// for a profile the writer refuses (an item without a value).
inline QByteArray ProfileDump(CMSF_Profile_ProfileData* pProfile)
{
    QStringList lines;
    for (CMSF_Profile_SectionInfo* pSection : pProfile->m_arrSections) {
        lines << QStringLiteral("S %1 %2").arg(pSection->m_dwSectionType).arg(pSection->m_strLabel);
        for (CMSF_Profile_PartInfo* pPart : pSection->m_arrParts) {
            lines << QStringLiteral(" P %1 %2 %3").arg(pPart->m_dwPartType).arg(pPart->m_strLabel, pPart->m_strComment);
            CMSF_Profile_ElemArray elems;
            pPart->GetElems(elems);
            for (CMSF_Profile_ElemInfo* pElem : elems) {
                lines << QStringLiteral("  E ") + pElem->m_strLabel;
                CMSF_Profile_ItemArray items;
                pElem->GetItems(items);
                for (CMSF_Profile_ItemInfo* pItem : items) {
                    QString line = QStringLiteral("   I %1").arg(pItem->m_dwItemType);
                    for (const auto& value : pItem->m_arrData)
                        line += QStringLiteral(" [%1]").arg(value.strText);
                    lines << line;
                }
            }
        }
    }
    return lines.join(u'\n').toUtf8();
}

// The project file text of the profile as it stands; the node dump when the
// writer refuses it.
inline QByteArray ProjectText(CMSF_Profile_ProfileData* pProfile)
{
    QTemporaryDir folder;
    try {
        QFile file(SaveProject(pProfile, folder, QStringLiteral("profile.kvdproj")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    } catch (...) {
        return "unsaved\n" + ProfileDump(pProfile);
    }
}

// The profile saved as a project file into the folder and read again.
inline std::unique_ptr<CMSF_Profile_ProfileData> SaveAndReopen(CMSF_Profile_ProfileData* pProfile,
                                                               const QTemporaryDir& folder)
{
    const QString path = SaveProject(pProfile, folder, QStringLiteral("profile.kvdproj"));
    return std::make_unique<CMSF_Profile_ProfileData>(path, pProfile->m_dwDeviceModelKind);
}

}  // namespace param_test
