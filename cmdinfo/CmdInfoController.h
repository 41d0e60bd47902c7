#pragma once
// The entry of the command-information editor. The controller reads the
// command definitions an earlier run generated into the current profile,
// turns them into editor rows, shows the command list over them and, on OK,
// replaces the generated data with data made from the rows:
//   "CInfo_Message_Data" (MESSAGE) and "CInfo_CommIf_Data" (COMM_IF_COMMAND)
//   in the first COMM_IF section, "CInfo_Block_Data" (BLOCK_COMMAND) and the
//   argument parts "CInfo_Arg_Grggg" with their structure and enumeration
//   parts in the first BLOCK section.
// Parts are added and deleted through the editor's undoable commands, so
// they need the main frame those commands report to.

#include "cmdinfo/CmdLabelIndex.h"
#include "cmdinfo/CnvCommand.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <memory>
#include <vector>

class CCommonUtility;
class CDataCmdOperator;
class CCmdInfoEditJournal;
struct ST_CMD_JUDGED;
class IEditorFrame;

// Statuses of the controller's steps beyond those of the nodes.
inline constexpr int CMDINFO_STATUS_INCONSISTENT = 9;   // the fixed parts do not fit together
inline constexpr int CMDINFO_STATUS_UNKNOWN_ELEMENT = 10;
inline constexpr int CMDINFO_STATUS_NO_MESSAGE_PART = 11;
inline constexpr int CMDINFO_STATUS_NO_SECTION = 0x1001;  // no COMM_IF or no BLOCK section
// OK would not write back exactly what the generated parts hold: an item
// the rows lose or change, or a second member or part of a label OK writes.
inline constexpr int CMDINFO_STATUS_UNKEPT_ITEM = 0x1002;

// Messages of the controller.
inline constexpr unsigned IDS_CMDINFO_NO_SECTION = 63107;
// The load failure is these three texts joined.
inline constexpr unsigned IDS_CMDINFO_LOAD_FAILED = 63460;
inline constexpr unsigned IDS_CMDINFO_GENERATED_PARTS = 63462;
inline constexpr unsigned IDS_CMDINFO_DO_NOT_EDIT = 63463;
// Below them when the nodes read everything but OK would not write it back
// as it stands: the part, member and item; the part and the second member
// of a label OK writes; the second part of a label OK makes anew. (A part
// OK makes anew under another spelling of its label is named with
// IDS_CMDINFO_PART_TEXT_DIFFERS, as its LABEL.)
inline constexpr unsigned IDS_CMDINFO_UNKEPT_ITEM = 63373;
// The same, with the text the item holds.
inline constexpr unsigned IDS_CMDINFO_UNKEPT_ITEM_TEXT = 62261;
inline constexpr unsigned IDS_CMDINFO_SECOND_MEMBER = 63481;
inline constexpr unsigned IDS_CMDINFO_SECOND_PART = 63482;
// Below the load failure when a member or part does not have the shape OK
// writes: part, member and item, what the item holds and what OK writes
// there (a text, or one of the words below); for a text copied from
// another member, that member and its text; for a value OK writes in
// another form, both forms. A reference that names nothing: part, member,
// item and its text. A generated part of another type, a missing one, or a
// second one beside the part OK writes into.
inline constexpr unsigned IDS_CMDINFO_ITEM_DIFFERS = 63545;
inline constexpr unsigned IDS_CMDINFO_COPY_DIFFERS = 63546;
inline constexpr unsigned IDS_CMDINFO_FORM_DIFFERS = 63547;
inline constexpr unsigned IDS_CMDINFO_LEADS_NOWHERE = 63548;
inline constexpr unsigned IDS_CMDINFO_PART_TYPE = 63549;
inline constexpr unsigned IDS_CMDINFO_PART_MISSING = 63550;
inline constexpr unsigned IDS_CMDINFO_SECOND_FIXED_PART = 63552;
inline constexpr unsigned IDS_CMDINFO_EXPECT_TEXT = 63558;
inline constexpr unsigned IDS_CMDINFO_EXPECT_TYPE = 63559;
inline constexpr unsigned IDS_CMDINFO_EXPECT_BOUNDS = 63569;
inline constexpr unsigned IDS_CMDINFO_EXPECT_REQUEST = 63570;
inline constexpr unsigned IDS_CMDINFO_EXPECT_MESSAGE_TYPE = 63571;
inline constexpr unsigned IDS_CMDINFO_NO_VALUE = 63572;
inline constexpr unsigned IDS_CMDINFO_EXPECT_WORDS = 63573;
// Below the load failure when OK, run on the rows as loaded, would not give
// back a part it writes into as the part stands: the part, the place
// (counted from 1), the member standing there and the member OK would put
// there (or the word for none); a part OK would delete or make anew; the
// part's comment or second label, what it holds and what OK leaves.
inline constexpr unsigned IDS_CMDINFO_MEMBER_PLACE = 63581;
inline constexpr unsigned IDS_CMDINFO_NO_MEMBER = 63582;
inline constexpr unsigned IDS_CMDINFO_PART_DELETED_BY_OK = 63583;
inline constexpr unsigned IDS_CMDINFO_PART_MADE_BY_OK = 63584;
inline constexpr unsigned IDS_CMDINFO_PART_TEXT_DIFFERS = 63585;
// A member of the editor's moved by hand out of the part it is numbered into:
// the part it stands in, the member and the part it belongs to.
inline constexpr unsigned IDS_CMDINFO_MEMBER_MOVED = 63586;
inline constexpr unsigned IDS_CMDINFO_SECOND_VALUE = 63595;
inline constexpr unsigned IDS_CMDINFO_EXPECT_OFFSET = 63596;
// What a data type edited by hand should be: one with which the arguments
// come to the words the request of a message reads (how many, the message,
// how many they come to now).
inline constexpr unsigned IDS_CMDINFO_EXPECT_COUNTED_TYPE = 63597;
// What a data type edited by hand should be: one in whose form and range
// every bound and entry code of its member stands, with which the request
// keeps its words (the item and the text of the first that does not fit
// now, the member that holds it, the types of the fewest bits that fit).
inline constexpr unsigned IDS_CMDINFO_EXPECT_TYPE_OF_VALUES = 62180;
// What an item holding white space should be: the text the editor writes,
// and where the first white space stands (counted from 1).
inline constexpr unsigned IDS_CMDINFO_EXPECT_WITHOUT_BLANK = 62260;
// What a member's offset edited by hand should be: one at which the
// member's bits end within the words its structure takes in the request
// (the bits, the words, the message).
inline constexpr unsigned IDS_CMDINFO_EXPECT_OFFSET_IN_WORDS = 62181;
// What an item holding values in the form of other types of its data
// type's bits should be: the values as the data type writes them (%1), or,
// where the data type (%2) was the edit, one of those types (%3).
inline constexpr unsigned IDS_CMDINFO_EXPECT_OR_DATATYPE = 62342;
// What the code of a second entry of a member holding the code of an
// entry before it should be: a code of its own (the member, the entry
// holding the code first).
inline constexpr unsigned IDS_CMDINFO_EXPECT_OWN_CODE = 62343;
// Two places that each alone would explain a request's count: a member's
// data type (%1) or, where its offset was the edit, its offset (%2).
inline constexpr unsigned IDS_CMDINFO_OR_OFFSET_EDIT = 62344;
// What a bound or code that reads as no number should be: a value of the
// data type (%1) in its form.
inline constexpr unsigned IDS_CMDINFO_EXPECT_VALUE_OF_TYPE = 62355;
// What an entry's code beyond its data type's range should be where the
// other entries hold every code of the range and no data type of more bits
// keeps the member's place and the request's words: words alone, as no one
// value put in passes (the data type, the member).
inline constexpr unsigned IDS_CMDINFO_EXPECT_NO_FREE_CODE = 62368;
// What a node's data type should be where its bounds and codes stand in the
// form of other data types only, none of which keeps the member's place,
// the request's words and the increment: words alone, as no one data type
// put in passes (the first value's item type and text, its holder).
inline constexpr unsigned IDS_CMDINFO_EXPECT_NO_KEEPING_TYPE = 62384;
// The same for an offset where none within the words the request leaves
// the structure keeps the member off the others' bits, or its data type
// drops its increment (its bits, the words, the message).
inline constexpr unsigned IDS_CMDINFO_EXPECT_NO_OFFSET_IN_WORDS = 62385;

// In the question before OK: what the write replaces or deletes though no
// loaded command was read from it, one line each below the heading. A
// member: part and member; a part: the part and how many members it holds.
inline constexpr unsigned IDS_CMDINFO_WRITE_LOSSES = 63486;
inline constexpr unsigned IDS_CMDINFO_MEMBER_REPLACED = 63484;
inline constexpr unsigned IDS_CMDINFO_PART_DELETED = 63485;
// The rows could not be written; the profile was left as it was. Insert:
// the status.
inline constexpr unsigned IDS_CMDINFO_SAVE_FAILED = 63480;

// The command list dialog as the controller shows it: modal over the root
// holder of the rows, which it edits in place.
class ICmdInfoListDialog
{
public:
    virtual ~ICmdInfoListDialog() = default;
    // IDOK or IDCANCEL.
    virtual int DoModal(CDataCmdOperator& rows) = 0;
    // The controller whose write the dialog's OK asks about; given before
    // DoModal. A dialog that asks nothing before OK need not keep it.
    virtual void SetController(CCmdInfoController* /*pController*/) {}
};

class CCmdInfoConverter;
using CCnvCommandList = std::vector<std::unique_ptr<CCnvCommandCommon>>;

class CCmdInfoController
{
public:
    // Takes the current profile's device-model kind and its COMM_IF and BLOCK
    // sections, in profile order, once.
    CCmdInfoController(CCommonUtility* pUtility, IEditorFrame* pFrame);
    ~CCmdInfoController();
    CCmdInfoController(const CCmdInfoController&) = delete;
    CCmdInfoController& operator=(const CCmdInfoController&) = delete;

    // The dialog Run shows; without one, Run takes the list as cancelled.
    void SetListDialog(ICmdInfoListDialog* pDialog) { m_pListDialog = pDialog; }

    // The whole edit: load, the command list, and on OK the replacement of
    // the generated data. The dialog's result, or 1 when loading failed and
    // no dialog was shown. A replacement that fails shows its message; one
    // that succeeded sets *pbModified (when given) to 1.
    int Run(int* pbModified = nullptr);
    // Reads the command nodes and fills the rows; shows the failure message.
    // Rows that OK would not write back as the generated parts stand fail
    // the load, the message naming the first place that differs.
    int Load(CDataCmdOperator& rows);
    // Makes new command nodes from the rows and writes them; shows nothing.
    // A write that fails is taken back; the history is cleared only when the
    // whole write succeeded.
    int Save(CDataCmdOperator& rows);
    // What OK does: the new nodes are made from the rows first; only then is
    // the old data that the loaded nodes stand for taken out and the new
    // written. Whatever fails leaves the generated parts and the document's
    // history as they were; shows nothing.
    int ReplaceGeneratedData(CDataCmdOperator& rows);
    // What OK would replace or delete of the profile though the loaded
    // nodes do not stand for it (see CCmdInfoConverter::FindWriteLosses);
    // leaves the profile and the history as they were.
    int FindWriteLosses(CDataCmdOperator& rows, QStringList* pLosses);
    // What OK would write, judged before anything is written: OK's write
    // runs on copies of the parts it writes into, the profile untouched,
    // and the road's check then judges the project with the copies in
    // their places against the project as it stands (cmdinfo/CmdInfoJudge.h).
    // One line per error OK would cause into *pRefusals (and, when given,
    // where each falls into *pPlaces), naming the rows, the column and the
    // check's words; none where the check finds none or cannot run. What
    // the write takes that the loaded nodes were not read from goes into
    // *pLosses (FindWriteLosses). The write is kept: CommitJudgedWrite
    // takes it into the profile without writing again, and any other
    // write or DropJudgedWrite drops it. The status of the build or the
    // write when either fails.
    int JudgeWrite(CDataCmdOperator& rows, QStringList* pRefusals, QStringList* pLosses = nullptr,
                   QList<ST_CMD_JUDGED>* pPlaces = nullptr);
    // Whether a write JudgeWrite made of these rows is kept.
    bool HasJudgedWrite(const CDataCmdOperator& rows) const;
    // Takes the kept write into the profile, as ReplaceGeneratedData
    // would write it; its status.
    int CommitJudgedWrite();
    void DropJudgedWrite();
    // Takes the data the loaded nodes stand for out of the profile: their
    // members, from the parts OK writes into and from the argument,
    // structure and enumeration parts they were read from. Those parts
    // stay, with their comment, second label and every member no loaded
    // node was read from, for the write to fill (see ReusePart); the write
    // deletes those it does not fill.
    void RemoveGeneratedData();
    // OK's write of the built nodes: the old data out, the new in, the
    // parts the loaded nodes were read from and the write no longer fills
    // deleted, and every member of a part that stood before in its place:
    // a member the write did not make where it stood, a written member in
    // the place of the member of its label it replaces, and the other
    // written members after the place of the last member taken out, in
    // the order written (at the end when none was taken out). Journalled
    // like any write; the write's status.
    int WriteBack(CCmdInfoConverter& converter, const CCnvCommandList& commands);
    // The part of that label and type that RemoveGeneratedData emptied for
    // this write, when it is the part the write finds under that label;
    // the write then fills it in place of a new one. Null otherwise.
    CMSF_Profile_PartInfo* ReusePart(const QString& label, quint32 dwPartType);
    // Runs OK's write on the built nodes and takes it back: every part OK
    // writes into must come back as it stands (its members in order, each
    // with its items, its comment and its second label), no part may go
    // and none be made. CMDINFO_STATUS_UNKEPT_ITEM with *pFault naming the
    // first difference; OK when the write itself cannot run (the load's
    // other checks judge the rows).
    int TryWriteBack(CCmdInfoConverter& converter, const CCnvCommandList& commands, QString* pFault);
    void DeleteCommandNodes();

    // The first place a load step found without the shape OK writes, in
    // the words shown below the load failure; a later one is not kept.
    void NoteLoadFault(const QString& fault);
    const QString& GetLoadFault() const { return m_strLoadFault; }

    // The profile services of the nodes, journalled while a write is under way.
    CMSF_Profile_PartInfo* FindOrAddProfilePart(const QString& label, CMSF_Profile_SectionInfo* pSection,
                                                quint32 dwPartType);
    void DeleteProfilePart(void* pNode);
    CCmdInfoEditJournal* GetJournal() const { return m_pJournal; }
    // The finds by label of the load and of the write under way; forgotten
    // when a load or a write begins and when it ends.
    CCmdLabelIndex& GetLabelIndex() { return m_index; }
    // The members the loads and writes of this controller set in a part's
    // list anew (a list rebuilt costs each member it holds): what they cost
    // in copies, whatever the machine.
    quint64 GetMembersCopied() const { return m_nMembersCopied; }

    quint32 GetDeviceModelKind() const { return m_dwDeviceModelKind; }
    // The first section of the type; null when the profile has none.
    CMSF_Profile_SectionInfo* GetFirstCommIfSection() const;
    CMSF_Profile_SectionInfo* GetFirstBlockSection() const;
    IEditorFrame* GetFrame() const { return m_pFrame; }
    std::vector<std::unique_ptr<CCnvCommandCommon>>& GetCommands() { return m_arrCommands; }

private:
    friend class CCmdInfoConverter;

    // Takes those elements out of the part in one pass, into the journal
    // when one is kept; the others keep their order.
    void RemoveElements(CMSF_Profile_PartInfo* pPart, const QSet<const CMSF_Profile_ElemInfo*>& elements);
    // Runs the write under a journal with the frame kept out of it, hands
    // the journal to look when the write succeeded, then rolls everything
    // back: the profile holds the very parts and elements it held before,
    // in their places, and the history is as it was. The write's status.
    template <class Write, class Look>
    int DryRun(Write&& write, Look&& look);
    // OK's write of the rows on copies of the first COMM_IF and BLOCK
    // section, kept in m_pPrepared; judged with pRefusals (JudgeWrite).
    int PrepareWrite(CDataCmdOperator& rows, QStringList* pRefusals, QStringList* pLosses,
                     QList<ST_CMD_JUDGED>* pPlaces);

    CCommonUtility* m_pUtility;
    IEditorFrame* m_pFrame;
    ICmdInfoListDialog* m_pListDialog = nullptr;
    CCmdInfoEditJournal* m_pJournal = nullptr;
    quint32 m_dwDeviceModelKind = 0;
    CMSF_Profile_SectionArray m_arrCommIfSections;
    CMSF_Profile_SectionArray m_arrBlockSections;
    std::vector<std::unique_ptr<CCnvCommandCommon>> m_arrCommands;
    QString m_strLoadFault;
    // Parts RemoveGeneratedData emptied, in the order it emptied them, and
    // those of them that no write has filled yet.
    QList<CMSF_Profile_PartInfo*> m_arrEmptiedParts;
    QSet<const CMSF_Profile_PartInfo*> m_unfilledParts;
    CCmdLabelIndex m_index;
    quint64 m_nMembersCopied = 0;
    // A write made on copies and not yet taken into the profile.
    struct ST_PREPARED_WRITE;
    std::unique_ptr<ST_PREPARED_WRITE> m_pPrepared;
    // While a write runs on copies: each part and element the loaded nodes
    // were read from, to its copy.
    const QHash<const void*, void*>* m_pCopyOf = nullptr;
};

// The load-and-save steps, made on the stack for one load or save.
class CCmdInfoConverter
{
public:
    explicit CCmdInfoConverter(CCmdInfoController* pController) : m_pController(pController) {}

    // Load step 2: the command nodes of the generated parts, into the
    // controller's list.
    int LoadCommands();
    // Load steps 3 to 5 over the controller's list.
    int ParseCommands();
    int ValidateCommands();
    int MakeRows(CDataCmdOperator& rows);
    // After MakeRows: builds nodes from the rows as OK would and compares
    // what they would write with the profile, touching nothing. Every item
    // of every member the loaded nodes stand for must come back with its
    // very text, and OK must replace no member and delete no part they do
    // not stand for (a second one of a label it writes). Otherwise
    // CMDINFO_STATUS_UNKEPT_ITEM, with *pFault naming the first place: the
    // parts of the first COMM_IF section, then those of the first BLOCK
    // section, each in order. A status of the build when the rows cannot
    // be built.
    int VerifyWriteBack(CDataCmdOperator& rows, QString* pFault);
    // Before OK writes the rows: every member and part the write would
    // replace (a member of a label it writes) or delete (a part of a label
    // it makes anew) once the data the loaded nodes stand for is out, that
    // these nodes were not read from: a member or part of a generated
    // label that no loaded command uses, which the rows reach once a
    // command, argument, member or entry is added. OK's write itself runs
    // and is rolled back. One line each into *pLosses, in the order the
    // write reaches them; empty when the write loses nothing it did not
    // read. The status of the build or the write when either fails (the
    // write would change nothing), and then no line.
    // Save steps 1 and 2: one node per command row, appended to the list,
    // each built from its row. Touches nothing of the profile.
    int BuildCommands(CDataCmdOperator& rows, CCnvCommandList& commands, size_t* pFirstNew = nullptr);
    // Save step 3: the nodes from the first new one on, written into
    // "CInfo_Message_Data" of the first COMM_IF section.
    int WriteCommands(const CCnvCommandList& commands, size_t firstNew = 0);

    // The command root for a profile element (caller owns it); null for a
    // message, and for an element of no kind, which sets *pStatus to 10.
    CCnvCommandCommon* CreateCommandFromElement(CMSF_Profile_ElemInfo* pElement, CCmdInfoController* pController,
                                                quint16 wGroupNumber, int* pStatus) const;
    // 1 read, 2 fixed write, 3 write, 4 error clear, 0 a message (OTHER), -1
    // anything else; for -1, *pWhy (when given) names the item that fits
    // no kind.
    int ClassifyCommandElement(CMSF_Profile_ElemInfo* pElement, QString* pWhy = nullptr) const;
    // The command root for an editor row (caller owns it); null for a row
    // that is no command of kinds 1 to 4.
    CCnvCommandCommon* CreateCommandFromRow(CDataBaseCmd* pRow, CCmdInfoController* pController,
                                            quint16 wGroupNumber) const;
    int GetRowCommandKind(const CDataBaseCmd* pRow) const;

private:
    int ReadCommandElements(CMSF_Profile_PartInfo* pMessages);

    CCmdInfoController* m_pController;
};

// The part the editor reads and writes under a generated label: the first
// part of that label (compared without regard to case) and type among what
// a save keeps. Null when there is none, or without a section.
CMSF_Profile_PartInfo* FindGeneratedPart(const CMSF_Profile_SectionInfo* pSection, const QString& label,
                                         quint32 dwPartType);
// The section's generated part of that label and type (FindGeneratedPart);
// when there is none, a part of that type is added through an add-part
// command executed by the command manager. Null without a section, or when
// the part could not be added.
CMSF_Profile_PartInfo* FindOrAddPart(IEditorFrame* pFrame, const QString& label, CMSF_Profile_SectionInfo* pSection,
                                     quint32 dwPartType);
// Deletes a section or part through a delete command executed by the command
// manager; other nodes are refused by the command. Only the node to delete
// is set: the command takes the node over itself once it has run.
void DeleteProfileNode(IEditorFrame* pFrame, void* pNode);
// Appends the labels of a RELATED_MESSAGE text: each piece up to a ">" loses
// every "<" and "SEQ" and is trimmed; a rest after the last ">" is taken as
// it stands.
void SplitRelatedMessage(const QString& text, QStringList* pLabels);
// The index of the first element of exactly that label.
int FindElementIndex(CMSF_Profile_PartInfo* pPart, const QString& label, qsizetype* pIndex);
