#pragma once
// Device descriptions imported end to end: the program's texts, the shipped
// format plug-in from the program folder, a device-model plug-in object
// living in the test that offers the interface rows each test file needs,
// and the translator's output recorded.

#include "core/CommonUtility.h"
#include "core/NewProfile.h"
#include "model/ProfileModel.h"
#include "platform/ResourceModule.h"
#include "platform/StringTable.h"
#include "plugin_api/DeviceModelPlugin.h"
#include "plugin_api/ProfilePlugin.h"
#include "translate/TranslateOutput.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace ImportTest {

// A device-model plug-in that accepts everything and offers its rows for a
// new communication-interface information part.
class CTestDeviceModel final : public IDeviceModelPlugin
{
public:
    void GetPluginInfo(_ST_CT_PLUGININFO*) override {}
    int IsTargetProfile(QString, int) override { return 1; }
    int CheckPluginSelection(CPluginInfoArray*) override { return 1; }
    void CheckProfile(CCheckMessageArray*, CMSF_Profile_ProfileData*) override {}
    void GetCommIfElements(CElemInfoArray* pRows) override { *pRows = m_arrCommIfRows; }
    int IsTargetCommIF(QString) override { return 1; }
    void GetDeviceInfoElements(CElemInfoArray*) override {}
    void CheckContent(CCheckMessageArray*, const CProfileFileContent*) override {}

    CElemInfoArray m_arrCommIfRows;
};

// Starts with leftovers, so a test sees that an import clears them.
class CRecordedOutput final : public ITranslateOutput
{
public:
    void ResetOutputList() override { m_arrLines.clear(); }
    void AddOutputLine(const QString& line) override { m_arrLines.append(line); }
    void ClearCheckMessages() override { m_arrMessages.clear(); }
    void AddCheckMessage(const _ST_KVD_CHECK_MESSAGE& message) override { m_arrMessages.append(message); }

    QStringList m_arrLines = {"from an earlier import"};
    QList<_ST_KVD_CHECK_MESSAGE> m_arrMessages = {_ST_KVD_CHECK_MESSAGE()};
};

class CImportFixture : public ::testing::Test
{
protected:
    explicit CImportFixture(CElemInfoArray commIfRows) { m_model.m_arrCommIfRows = std::move(commIfRows); }

    void SetUp() override
    {
        m_resources = CResourceModule::Load(TALLISKER_PROGRAM_DIR "/Tallisker_RC.so");
        ASSERT_NE(m_resources, nullptr);
        SetCurrentStringTable(&m_resources->Strings());
        m_pPreviousOutput = SetTranslateOutput(&m_output);
        m_pUtility = std::make_unique<CCommonUtility>(m_dir.path());
        m_pUtility->m_pSystemSetting->pProfileType->Value = QStringLiteral("KVD+_4.0.so");
        ASSERT_EQ(m_pUtility->LoadProfilePluginFromFolder(TALLISKER_PROGRAM_DIR "/PublicPlugin/"), 1);
        m_pUtility->m_arrProfilePlugin.first().pPlugin->SetMode(3);
        _ST_DLL_DEVICE_MODEL record;
        record.pPlugin = &m_model;
        record.strName = QStringLiteral("Vortan");
        record.nKind = 3;
        m_pUtility->m_arrDeviceModelPlugin.append(record);
    }

    // "section/part/member: TYPE" for every item of the open profile whose
    // type is none of its part's member columns: the work view shows no
    // such item and the profile file never writes it.
    QStringList ItemsOutsideTheirColumns() const
    {
        QStringList outside;
        IProfilePlugin* pPlugin = m_pUtility->m_arrProfilePlugin.first().pPlugin;
        CMSF_Profile_SectionArray sections;
        m_pUtility->m_pProfile->GetSections(sections);
        for (CMSF_Profile_SectionInfo* pSection : sections) {
            for (CMSF_Profile_PartInfo* pPart : pSection->m_arrParts) {
                QList<quint32> columns;
                pPlugin->GetPartMembers(int(pPart->m_dwPartType), columns);
                CMSF_Profile_ElemArray elems;
                pPart->GetElems(elems);
                for (const CMSF_Profile_ElemInfo* pElem : elems) {
                    for (const CMSF_Profile_ItemInfo* pItem : pElem->m_arrItems) {
                        if (!columns.contains(pItem->m_dwItemType))
                            outside.append(pSection->m_strLabel + u'/' + pPart->m_strLabel + u'/' + pElem->m_strLabel
                                           + QStringLiteral(": ") + GetItemTypeName(pItem->m_dwItemType));
                    }
                }
            }
        }
        return outside;
    }

    // "section/part/member: TYPE index n" for every item of the open profile
    // that does not carry the number of its type: an item of a numbered
    // type (CONDITIONn, RESULTn, COMMENTn) without that number, or an item
    // of another type with one. The commands and writers read the number
    // from the item.
    QStringList ItemsWithoutTheirTypesNumber() const
    {
        QStringList wrong;
        CMSF_Profile_SectionArray sections;
        m_pUtility->m_pProfile->GetSections(sections);
        for (CMSF_Profile_SectionInfo* pSection : sections) {
            for (CMSF_Profile_PartInfo* pPart : pSection->m_arrParts) {
                CMSF_Profile_ElemArray elems;
                pPart->GetElems(elems);
                for (const CMSF_Profile_ElemInfo* pElem : elems) {
                    for (const CMSF_Profile_ItemInfo* pItem : pElem->m_arrItems) {
                        const quint32 type = pItem->m_dwItemType;
                        const bool bNumbered = IsIndexedItemType(type);
                        const quint32 number = bNumbered ? GetIndexedItemNumber(type - ITEMTYPE_FIRST_INDEXED) : 0;
                        if (pItem->m_bIndexed != bNumbered || pItem->m_dwIndex != number)
                            wrong.append(pSection->m_strLabel + u'/' + pPart->m_strLabel + u'/' + pElem->m_strLabel
                                         + QStringLiteral(": ") + GetItemTypeName(type)
                                         + QStringLiteral(" index %1").arg(pItem->m_dwIndex));
                    }
                }
            }
        }
        return wrong;
    }

    void TearDown() override
    {
        m_pUtility->UnloadPlugins();
        m_pUtility->CloseProfile();
        m_pUtility->FreeSettings();
        m_pUtility.reset();
        SetTranslateOutput(m_pPreviousOutput);
        SetCurrentStringTable(nullptr);
    }

    QTemporaryDir m_dir;
    CTestDeviceModel m_model;
    CRecordedOutput m_output;
    ITranslateOutput* m_pPreviousOutput = nullptr;
    std::unique_ptr<CResourceModule> m_resources;
    std::unique_ptr<CCommonUtility> m_pUtility;
};

}  // namespace ImportTest
