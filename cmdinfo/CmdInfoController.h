#pragma once
// The entry of the command-information editor. The controller owns the
// command nodes between loading and saving and turns the editor rows back
// into generated parts of the current profile:
//   "CInfo_Message_Data" (MESSAGE) and "CInfo_CommIf_Data" (COMM_IF_COMMAND)
//   in the first COMM_IF section, "CInfo_Block_Data" (BLOCK_COMMAND) and the
//   argument parts "CInfo_Arg_Grggg" with their structure and enumeration
//   parts in the first BLOCK section.
// Parts are added and deleted through the editor's undoable commands, so
// they need the main frame those commands report to.

#include "cmdinfo/CnvCommand.h"

#include <memory>
#include <vector>

class CCommonUtility;
class CDataCmdOperator;
class IEditorFrame;

// Statuses of the controller's steps beyond those of the nodes.
inline constexpr int CMDINFO_STATUS_INCONSISTENT = 9;   // the fixed parts do not fit together
inline constexpr int CMDINFO_STATUS_UNKNOWN_ELEMENT = 10;
inline constexpr int CMDINFO_STATUS_NO_MESSAGE_PART = 11;
inline constexpr int CMDINFO_STATUS_NO_SECTION = 0x1001;  // no COMM_IF or no BLOCK section

class CCmdInfoController
{
public:
    // Takes the current profile's device-model kind and its COMM_IF and BLOCK
    // sections, in profile order, once.
    CCmdInfoController(CCommonUtility* pUtility, IEditorFrame* pFrame);
    ~CCmdInfoController();
    CCmdInfoController(const CCmdInfoController&) = delete;
    CCmdInfoController& operator=(const CCmdInfoController&) = delete;

    // Makes new command nodes from the rows and writes them; shows nothing.
    // The document's history is cleared once the nodes are built, whatever
    // the writing gives.
    int Save(CDataCmdOperator& rows);
    void DeleteCommandNodes();

    quint32 GetDeviceModelKind() const { return m_dwDeviceModelKind; }
    // The first section of the type; null when the profile has none.
    CMSF_Profile_SectionInfo* GetFirstCommIfSection() const;
    CMSF_Profile_SectionInfo* GetFirstBlockSection() const;
    IEditorFrame* GetFrame() const { return m_pFrame; }
    std::vector<std::unique_ptr<CCnvCommandCommon>>& GetCommands() { return m_arrCommands; }

private:
    CCommonUtility* m_pUtility;
    IEditorFrame* m_pFrame;
    quint32 m_dwDeviceModelKind = 0;
    CMSF_Profile_SectionArray m_arrCommIfSections;
    CMSF_Profile_SectionArray m_arrBlockSections;
    std::vector<std::unique_ptr<CCnvCommandCommon>> m_arrCommands;
};

// The load-and-save steps, made on the stack for one load or save.
class CCmdInfoConverter
{
public:
    explicit CCmdInfoConverter(CCmdInfoController* pController) : m_pController(pController) {}

    int Save(CDataCmdOperator& rows);

    // The command root for an editor row (caller owns it); null for a row
    // that is no command of kinds 1 to 4.
    CCnvCommandCommon* CreateCommandFromRow(CDataBaseCmd* pRow, CCmdInfoController* pController,
                                            quint16 wGroupNumber) const;
    int GetRowCommandKind(const CDataBaseCmd* pRow) const;

private:
    CCmdInfoController* m_pController;
};

// The section's part of that label (compared without regard to case); when
// there is none, a part of that type is added through an add-part command
// executed by the command manager. Null without a section, or when the part
// could not be added.
CMSF_Profile_PartInfo* FindOrAddPart(IEditorFrame* pFrame, const QString& label, CMSF_Profile_SectionInfo* pSection,
                                     quint32 dwPartType);
// Deletes a section or part through a delete command executed by the command
// manager; other nodes are refused by the command.
void DeleteProfileNode(IEditorFrame* pFrame, void* pNode);
// Appends the labels of a RELATED_MESSAGE text: each piece up to a ">" loses
// every "<" and "SEQ" and is trimmed; a rest after the last ">" is taken as
// it stands.
void SplitRelatedMessage(const QString& text, QStringList* pLabels);
// The index of the first element of exactly that label.
int FindElementIndex(CMSF_Profile_PartInfo* pPart, const QString& label, qsizetype* pIndex);
