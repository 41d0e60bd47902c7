/*
 * Lets a test build command rows in a few nested calls, save them into a profile in memory and
 * compare the result as plain strings. The row builders work from details and addresses up to the
 * command, Save runs a new controller over the fixture's profile, and the readers turn the parts,
 * elements and items found there into lists. Profile, frame and utility belong to the fixture, so
 * each test has its own. The command manager is shared by the whole process, so the fixture clears
 * its history at both ends.
 */
#pragma once
// Shared by the conversion-node and controller tests: a fresh profile with a
// COMM_IF and a BLOCK section, the controller over it, editor rows built in
// code, and readers of what the save wrote.

#include "CmdTestSupport.h"
#include "cmdinfo/CmdInfoController.h"
#include "cmdinfo/CmdRow.h"
#include "core/CommonUtility.h"
#include "editor/CommandManager.h"
#include "editor/EditorFrame.h"

#include <QDir>

#include <memory>
#include <string>
#include <vector>

namespace cnv_test {

// The main frame as the add and delete commands see it: records which parts
// the commands added.
class CFrame : public IEditorFrame
{
public:
    // The tests have no view or tree to bring up to date, so these two calls do nothing.
    void ActivateDocumentView(CMSF_Profile_PartInfo*, int) override {}
    void RefreshProfileRoot() override {}
    // The node arrives without its type, so its kind is asked before the cast. Null and nodes
    // other than parts are passed over.
    void RememberSelection(const void* pNode) override
    {
        if (pNode && GetNodeKind(pNode) == MSF_KIND_PART)
            added << static_cast<const CMSF_Profile_PartInfo*>(pNode)->m_strLabel;
    }

    // Labels in the order the commands reported them. They add up over several saves in one
    // fixture, since nothing clears the list.
    QStringList added;
};

// ---------------------------------------------------------------- rows

inline CDataCmdArray Rows(int kind, std::initializer_list<CDataBaseCmd*> rows)
{
    CDataCmdArray array;
    // The kind says which sort of row the array holds and is set even when the list is empty.
    array.SetKind(kind);
    for (CDataBaseCmd* pRow : rows)
        array.Add(pRow);
    return array;
}

// A plain detail: the zeros switch off range, structure members and enumeration entries. The value
// matters for fixed writes, which send it in their request.
inline CDataCmdDetail* Detail(const QString& type, const QString& name = QStringLiteral("arg"),
                              const QString& value = QString())
{
    return new CDataCmdDetail(type, name, "", "", "", 0, "", "", 0, nullptr, 0, nullptr, value);
}

// The label becomes the NAME of the message written for this address.
inline CDataCmdAddrSet* Address(const QString& label, const QString& address)
{
    return new CDataCmdAddrSet(label, address, "", 1);
}

// A command row with one data row holding the details and address rows.
inline CDataCmdInfo* Command(int kind, const QString& name, const QString& comment, const QString& firstAddress,
                             const CDataCmdArray& details, const CDataCmdArray& addresses = Rows(CMDROW_ADDR_SET, {}))
{
    // The number of addresses is stored as text beside the rows themselves, so two address rows
    // give "2".
    const CDataCmdData data(kind, firstAddress, QString::number(addresses.GetSize()), &details, &addresses);
    // The list gets a clone because the data row here is a local that ends with this function.
    const CDataCmdArray dataRows = Rows(CMDROW_DATA, {data.Clone()});
    return new CDataCmdInfo(kind, name, comment, &dataRows);
}

// An error clear carries no data rows.
inline CDataCmdInfo* ErrorClear(const QString& name, const QString& comment = QStringLiteral("clears"))
{
    return new CDataCmdInfo(CMDKIND_ERROR_CLEAR, name, comment, nullptr);
}

// ---------------------------------------------------------------- profile

class CCnvFixture : public CCmdKindNames
{
protected:
    explicit CCnvFixture(quint32 dwDeviceModelKind = 16) : m_profile(dwDeviceModelKind)
    {
        m_pCommIf = AddSection(QStringLiteral("CommIf"), SECTIONTYPE_COMM_IF);
        m_pBlock = AddSection(QStringLiteral("Block1"), SECTIONTYPE_BLOCK);
        m_utility.m_pProfile = &m_profile;
        // The history may still hold commands of an earlier test, whose profile is gone.
        CommandManager::GetInstance()->Clear();
    }
    // The profile is a member of the fixture, so the utility lets go of it before cleaning up. The
    // history is cleared here, while the profile its commands work on still exists.
    ~CCnvFixture() override
    {
        m_utility.m_pProfile = nullptr;
        m_utility.FreeSettings();
        CommandManager::GetInstance()->Clear();
    }

    CMSF_Profile_SectionInfo* AddSection(const QString& label, quint32 type)
    {
        // Created with new and handed to the profile. The pointer returned is for looking at it
        // and must not be deleted by the test.
        auto* pSection = new CMSF_Profile_SectionInfo;
        pSection->m_strLabel = label;
        pSection->m_dwSectionType = type;
        m_profile.AddSection(pSection);
        return pSection;
    }

    // Adds to the section directly, past the command manager. Nothing can be undone afterwards,
    // and a label index in use has to be told by the test.
    static CMSF_Profile_PartInfo* AddPart(CMSF_Profile_SectionInfo* pSection, const QString& label, quint32 type)
    {
        auto* pPart = new CMSF_Profile_PartInfo;
        pPart->m_strLabel = label;
        pPart->m_dwPartType = type;
        pPart->m_dwLoaded = 1;
        pSection->AddPart(pPart);
        return pPart;
    }

    // An element with text items {type, value} (data kind 5).
    static CMSF_Profile_ElemInfo* AddElem(CMSF_Profile_PartInfo* pPart, const QString& label,
                                          std::initializer_list<std::pair<quint32, QString>> items = {})
    {
        auto* pElem = new CMSF_Profile_ElemInfo;
        pElem->m_strLabel = label;
        for (const auto& [type, value] : items) {
            auto* pItem = new CMSF_Profile_ItemInfo;
            pItem->m_dwItemType = type;
            pItem->AddData(5, value);
            pElem->AddItem(pItem);
        }
        pPart->AddElem(pElem);
        return pElem;
    }

    // Saves the command rows through a new controller.
    int Save(std::initializer_list<CDataBaseCmd*> commands)
    {
        // The rows end with this call, so a test can read only what the save wrote into the
        // profile.
        CDataCmdOperator rows;
        rows.GetRows().SetKind(CMDROW_INFO);
        for (CDataBaseCmd* pRow : commands)
            rows.GetRows().Add(pRow);
        // Each save has a new controller, while the profile stays, so a second save in one test
        // meets the result of the first.
        CCmdInfoController controller(&m_utility, &m_frame);
        return controller.Save(rows);
    }

    // Null when the section has no such part. Labels, Items and Text accept that, but a test that
    // uses the pointer itself has to check it.
    CMSF_Profile_PartInfo* Part(CMSF_Profile_SectionInfo* pSection, const char* label) const
    {
        return pSection->FindPart(QString::fromLatin1(label));
    }
    // Looked up on each call, since the shared parts exist only after a save.
    CMSF_Profile_PartInfo* Messages() const { return Part(m_pCommIf, "CInfo_Message_Data"); }
    CMSF_Profile_PartInfo* CommIfData() const { return Part(m_pCommIf, "CInfo_CommIf_Data"); }
    CMSF_Profile_PartInfo* BlockData() const { return Part(m_pBlock, "CInfo_Block_Data"); }

    // A missing part gives an empty list. The empty node list stands in for its elements so that
    // both branches have one type.
    static QStringList Labels(const CMSF_Profile_PartInfo* pPart)
    {
        QStringList labels;
        for (const CMSF_Profile_ElemInfo* pElem : pPart ? pPart->Elems() : CConstNodeList<CMSF_Profile_ElemInfo>())
            labels << pElem->m_strLabel;
        return labels;
    }

    static QStringList PartLabels(const CMSF_Profile_SectionInfo* pSection)
    {
        QStringList labels;
        for (const CMSF_Profile_PartInfo* pPart : pSection->m_arrParts)
            labels << pPart->m_strLabel;
        return labels;
    }

    // The element's items in order as "ITEMTYPE=value/datakind".
    static QStringList Items(CMSF_Profile_PartInfo* pPart, const char* label)
    {
        // A missing part or element ends in a marker with the label, so a failed compare names
        // what was sought.
        CMSF_Profile_ElemInfo* pElem = pPart ? pPart->FindElem(QString::fromLatin1(label)) : nullptr;
        if (!pElem)
            return {QStringLiteral("<no element %1>").arg(QString::fromLatin1(label))};
        QStringList items;
        for (const CMSF_Profile_ItemInfo* pItem : pElem->m_arrItems) {
            // Reads the first value alone. A name thus shows as NAME=Read3/5, with the data kind
            // after the slash.
            const _ST_MSF_PROFILE_DATAINFO value = pItem->GetDataAt(0);
            items << QStringLiteral("%1=%2/%3").arg(GetItemTypeName(pItem->m_dwItemType), value.strText).arg(value.dwDataKind);
        }
        return items;
    }

    // One item's value, or "<absent>".
    static QString Text(CMSF_Profile_PartInfo* pPart, const char* label, quint32 itemType)
    {
        CMSF_Profile_ElemInfo* pElem = pPart ? pPart->FindElem(QString::fromLatin1(label)) : nullptr;
        // Tells an item that is missing from one that is there with an empty text.
        CMSF_Profile_ItemInfo* pItem = pElem ? pElem->FindItem(itemType, 0) : nullptr;
        return pItem ? pItem->GetValueText() : QStringLiteral("<absent>");
    }

    // Declared first and therefore destroyed last, after the frame and the utility that work with
    // it.
    CMSF_Profile_ProfileData m_profile;
    CMSF_Profile_SectionInfo* m_pCommIf = nullptr;
    CMSF_Profile_SectionInfo* m_pBlock = nullptr;
    CFrame m_frame;
    CCommonUtility m_utility{QDir::tempPath()};
};

}  // namespace cnv_test
