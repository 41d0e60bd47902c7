#pragma once
// Shared by the editor command tests: a frame that records what the commands
// ask of it, and a small profile to edit. Also the fixture that gives the
// tests of the editor and of the information editors the program's texts.

#include "editor/CommandManager.h"
#include "editor/EditorFrame.h"
#include "model/ProfileConst.h"
#include "model/ProfileModel.h"
#include "platform/ResourceModule.h"
#include "platform/StringTable.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace editor_test {

// The resource module of the built program, loaded once per test program;
// null when it is missing.
inline const CResourceModule* ProgramResources()
{
    static const std::unique_ptr<CResourceModule> s_pModule =
        CResourceModule::Load(QStringLiteral(TALLISKER_PROGRAM_DIR "/Tallisker_RC.so"));
    return s_pModule.get();
}

// A test with the program's texts selected and an empty command history
// before and after it. The texts are the test's own copy, so it may add
// rows of its own.
class CProgramTextsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(Module(), nullptr) << "Tallisker_RC.so is missing from " TALLISKER_PROGRAM_DIR;
        m_strings = Module()->Strings();
        SetCurrentStringTable(&m_strings);
        CommandManager::GetInstance()->Clear();
    }
    void TearDown() override
    {
        CommandManager::GetInstance()->Clear();
        SetCurrentStringTable(nullptr);
    }

    static const CResourceModule* Module() { return ProgramResources(); }

    CStringTable m_strings;
};

// Node labels as the calls record them.
inline std::string NodeName(const void* pNode)
{
    if (!pNode)
        return "null";
    switch (GetNodeKind(pNode)) {
    case MSF_KIND_SECTION:
        return static_cast<const CMSF_Profile_SectionInfo*>(pNode)->m_strLabel.toStdString();
    case MSF_KIND_PART:
        return static_cast<const CMSF_Profile_PartInfo*>(pNode)->m_strLabel.toStdString();
    default:
        return "?";
    }
}

class RecordingFrame : public IEditorFrame
{
public:
    void ActivateDocumentView(CMSF_Profile_PartInfo* pPart, int bRefill) override
    {
        calls.push_back("activate " + NodeName(pPart) + " " + std::to_string(bRefill));
    }
    void RefreshProfileRoot() override { calls.push_back("root"); }
    CMSF_Profile_ProfileData* GetCurrentProfile() override { return pProfile; }
    void CloseDocumentView(CMSF_Profile_PartInfo* pPart) override { calls.push_back("close " + NodeName(pPart)); }
    void CloseSectionViews(CMSF_Profile_SectionInfo* pSection) override
    {
        calls.push_back("closesec " + NodeName(pSection));
    }
    void RememberSelection(const void* pNode) override { calls.push_back("select " + NodeName(pNode)); }
    void RememberNeighbourSelection(const void* pNode) override
    {
        calls.push_back("neighbour " + NodeName(pNode));
    }
    void RebuildProfileTree() override { calls.push_back("rebuild"); }
    void ExpandSectionNode(CMSF_Profile_SectionInfo* pSection, int bSection) override
    {
        calls.push_back("expand " + NodeName(pSection) + " " + std::to_string(bSection));
    }
    // Siblings clash ignoring case; labels listed in rejected fail the format check.
    int CheckNodeName(const QString& label, const void* parent, int kind) override
    {
        checked.push_back(label.toStdString() + "/" + std::to_string(kind));
        if (parent && GetNodeKind(parent) == MSF_KIND_PROFILE) {
            for (auto* pSection : static_cast<const CMSF_Profile_ProfileData*>(parent)->m_arrSections)
                if (pSection->m_strLabel.compare(label, Qt::CaseInsensitive) == 0)
                    return 1;
        } else if (parent && GetNodeKind(parent) == MSF_KIND_SECTION) {
            for (auto* pPart : static_cast<const CMSF_Profile_SectionInfo*>(parent)->m_arrParts)
                if (pPart->m_strLabel.compare(label, Qt::CaseInsensitive) == 0)
                    return 1;
        }
        return rejected.contains(label) ? 2 : 0;
    }
    int IsLabel2Used(const CMSF_Profile_SectionInfo* pSection, const QString& label2) override
    {
        if (label2.isEmpty() || !pSection)
            return 0;
        for (auto* pPart : pSection->m_arrParts)
            if (pPart->m_strLabel2.compare(label2, Qt::CaseInsensitive) == 0)
                return 1;
        return 0;
    }

    CMSF_Profile_ProfileData* pProfile = nullptr;
    QStringList rejected;
    std::vector<std::string> calls;
    std::vector<std::string> checked;
};

class TestCommandManager : public CommandManager
{
};

// Builders of a profile in memory; every node is loaded.
inline CMSF_Profile_SectionInfo* AddSection(CMSF_Profile_ProfileData& profile, const QString& label, quint32 type)
{
    auto* pSection = new CMSF_Profile_SectionInfo;
    pSection->m_strLabel = label;
    pSection->m_dwSectionType = type;
    profile.AddSection(pSection);
    return pSection;
}

inline CMSF_Profile_PartInfo* AddPart(CMSF_Profile_SectionInfo* pSection, const QString& label,
                                      quint32 type = PARTTYPE_BLOCK_PARAMETER)
{
    auto* pPart = new CMSF_Profile_PartInfo;
    pPart->m_strLabel = label;
    pPart->m_dwPartType = type;
    pPart->m_dwLoaded = 1;
    pSection->AddPart(pPart);
    return pPart;
}

inline CMSF_Profile_ElemInfo* AddElem(CMSF_Profile_PartInfo* pPart, const QString& label)
{
    auto* pElem = new CMSF_Profile_ElemInfo;
    pElem->m_strLabel = label;
    pElem->m_pParentPart = pPart;
    pPart->m_arrElems.append(pElem);
    return pElem;
}

// An item of the element (numbered for the numbered types) holding the
// values given as data kind and text.
inline CMSF_Profile_ItemInfo* AddValues(CMSF_Profile_ElemInfo* pElem, quint32 itemType,
                                        std::initializer_list<std::pair<quint32, QString>> values)
{
    auto* pItem = new CMSF_Profile_ItemInfo(itemType);
    for (const auto& [dwKind, text] : values)
        pItem->AddData(dwKind, text);
    pElem->AddItem(pItem);
    return pItem;
}

// The values of an item as "kind:text", joined by "|"; "-" when there is no item.
inline QString ItemValues(const CMSF_Profile_ElemInfo* pElem, quint32 itemType)
{
    const CMSF_Profile_ItemInfo* pItem = pElem->FindItem(itemType, 0);
    if (!pItem)
        return QStringLiteral("-");
    QStringList values;
    for (const auto& value : pItem->m_arrData)
        values << QStringLiteral("%1:%2").arg(value.dwDataKind).arg(value.strText);
    return values.join(u'|');
}

inline QStringList ElemLabels(const CMSF_Profile_PartInfo* pPart)
{
    QStringList labels;
    for (const auto* pElem : pPart->m_arrElems)
        labels << (pElem->m_strLabel.isEmpty() ? QStringLiteral("-") : pElem->m_strLabel);
    return labels;
}

}  // namespace editor_test
