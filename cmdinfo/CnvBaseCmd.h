#pragma once
// The conversion-node framework of the command-information editor. One tree
// of nodes per command stands between the generated elements of the profile
// and the editor rows. A node answers what it knows itself and asks its
// parent for everything else, so the command at the root supplies the group
// number, the generated part names, the sections and the profile services to
// every node below it.

#include "model/ProfileModel.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <vector>

class CDataBaseCmd;
class CDataCmdArray;
class CCmdInfoController;
class CCmdInfoEditJournal;

// Statuses of the node steps and of the controller's save; 0 is success and
// the first non-zero status ends a loop over nodes or rows.
inline constexpr int CNVSTATUS_OK = 0;
inline constexpr int CNVSTATUS_EXCEPTION = 2;       // an exception inside a step
inline constexpr int CNVSTATUS_APPEND_FAILED = 3;   // an element could not be appended
inline constexpr int CNVSTATUS_BAD_ROW = 4;         // no row array, or a row of the wrong class
inline constexpr int CNVSTATUS_NO_DATA_ROW = 5;     // a command row without data row
inline constexpr int CNVSTATUS_NO_SUBROWS = 8;      // a row without its sub-row array
inline constexpr int CNVSTATUS_NO_TARGET = 9;       // no element to read, no part to write into
inline constexpr int CNVSTATUS_NOT_FOUND = 10;      // a referenced part or element is missing
inline constexpr int CNVSTATUS_ITEM_FAILED = 12;    // an item could not be added
inline constexpr int CNVSTATUS_TOKEN_COUNT = 13;    // templates of different lengths
inline constexpr int CNVSTATUS_SHAPE = 0x1029;      // an element without the generated shape

// Data words of the values the nodes write.
inline constexpr quint32 CNV_DATAKIND_PLAIN = 0;
inline constexpr quint32 CNV_DATAKIND_ENUMREF = 2;
inline constexpr quint32 CNV_DATAKIND_STRUCTREF = 3;
inline constexpr quint32 CNV_DATAKIND_TEXT = 5;

// An item the node holds: its type and the value text.
struct ST_CNV_ITEM {
    quint32 dwItemType = 0;
    QString strValue;
};

// An item as it is written: type, value text and data word.
struct ST_CNV_WRITE {
    quint32 dwItemType;
    QString strValue;
    quint32 dwDataKind;
};
using CCnvItemList = std::vector<ST_CNV_WRITE>;

// An element as a write leaves it: the label of its part, its own label and
// its items in order (an empty value text is not written).
struct ST_CNV_ELEMENT {
    QString strPart;
    QString strLabel;
    CCnvItemList items;
};
using CCnvElementList = std::vector<ST_CNV_ELEMENT>;

class CCnvBaseCmd
{
public:
    virtual ~CCnvBaseCmd();
    // Copies parent, element, label and name; never the row.
    CCnvBaseCmd& operator=(const CCnvBaseCmd& other);

    // Item accessors, three per item: MakeX computes the value from the
    // editor rows, GetX is the value held and written, GetXForRow the value
    // an editor row shows. Unless a class overrides them they ask the parent.
    virtual QString MakeLabel() const;
    virtual QString GetLabel() const;
    virtual QString GetLabelForRow() const;
    virtual QString MakeCategory() const;
    virtual QString GetCategory() const;
    virtual QString GetCategoryForRow() const;
    virtual QString MakeName() const;
    virtual QString GetName() const;
    virtual QString GetNameForRow() const;
    virtual QString MakeDataType() const;
    virtual QString GetDataType() const;
    virtual QString GetDataTypeForRow() const;
    virtual QString MakeRange() const;
    virtual QString GetRange() const;
    virtual QString GetRangeForRow() const;
    virtual QString MakeMinInc() const;
    virtual QString GetMinInc() const;
    virtual QString GetMinIncForRow() const;
    virtual QString MakeEngUnit() const;
    virtual QString GetEngUnit() const;
    virtual QString GetEngUnitForRow() const;
    virtual QString MakeAccess() const;
    virtual QString GetAccess() const;
    virtual QString GetAccessForRow() const;
    virtual QString MakeArgument() const;
    virtual QString GetArgument() const;
    virtual QString GetArgumentForRow() const;
    virtual QString MakeOffset() const;
    virtual QString GetOffset() const;
    virtual QString GetOffsetForRow() const;
    virtual QString MakeCode() const;
    virtual QString GetCode() const;
    virtual QString GetCodeForRow() const;
    virtual QString MakeRef() const;
    virtual QString GetRef() const;
    virtual QString GetRefForRow() const;
    virtual QString MakeTarget() const;
    virtual QString GetTarget() const;
    virtual QString GetTargetForRow() const;
    virtual QString MakeMessageType() const;
    virtual QString GetMessageType() const;
    virtual QString GetMessageTypeForRow() const;
    virtual QString MakeRequestType() const;
    virtual QString GetRequestType() const;
    virtual QString GetRequestTypeForRow() const;
    virtual QString MakeRequestData() const;
    virtual QString GetRequestData() const;
    virtual QString GetRequestDataForRow() const;
    virtual QString MakeRequestDataType() const;
    virtual QString GetRequestDataType() const;
    virtual QString GetRequestDataTypeForRow() const;
    virtual QString MakeResponseType() const;
    virtual QString GetResponseType() const;
    virtual QString GetResponseTypeForRow() const;
    virtual QString MakeResponseData() const;
    virtual QString GetResponseData() const;
    virtual QString GetResponseDataForRow() const;
    virtual QString MakeResponseDataType() const;
    virtual QString GetResponseDataType() const;
    virtual QString GetResponseDataTypeForRow() const;
    virtual QString MakeRelatedMessage() const;
    virtual QString GetRelatedMessage() const;
    virtual QString GetRelatedMessageForRow() const;
    virtual QString MakeComment() const;
    virtual QString GetComment() const;
    virtual QString GetCommentForRow() const;
    virtual QString MakeComment1() const;
    virtual QString GetComment1() const;
    virtual QString GetComment1ForRow() const;

    // Shared properties of the command, answered by the node that knows.
    virtual QString GetCommandKindText() const;
    virtual quint16 GetGroupNumber() const;
    virtual int HasArgumentValue() const;
    virtual int IsReadCommand() const;
    virtual QString GetContainerName() const = 0;
    virtual QString GetCommIfPartName() const;
    virtual QString GetMessagePartName() const;
    virtual QString GetBlockPartName() const;
    virtual QString GetCommIfElementName() const;
    virtual QString GetBlockElementRef() const;
    virtual QString GetBlockElementName() const;
    virtual QString GetRequestHeader() const;
    virtual QString GetRequestHeaderDataType() const;
    virtual QString GetArgumentPartName() const;
    virtual QString GetStructPartName() const;
    virtual QString GetEnumPartName() const;
    virtual CMSF_Profile_SectionInfo* GetCommIfSection() const;
    virtual CMSF_Profile_SectionInfo* GetBlockSection() const;
    // These two add the part, as an undoable edit, when it is missing.
    virtual CMSF_Profile_PartInfo* GetCommIfCommandPart();
    virtual CMSF_Profile_PartInfo* GetBlockCommandPart();

    // Steps and services.
    virtual void SetElement(CMSF_Profile_ElemInfo* pElement);
    virtual int Parse() = 0;
    virtual int MakeRows(CDataCmdArray* pRows) = 0;
    virtual void SetRow(CDataBaseCmd* pRow);
    virtual int BuildFromRows() = 0;
    virtual int Write(CMSF_Profile_PartInfo* pPart) = 0;
    virtual CMSF_Profile_ElemInfo* GetElement() const;
    virtual CCnvBaseCmd* GetParent() const;
    // Appends the tokens of a template: every ">" ends one, "<" is dropped
    // and each is trimmed; a rest after the last ">" is one more token.
    virtual void SplitTemplate(const QString& text, QStringList* pTokens) const;
    // The token of that place among those SplitTemplate gives; false past
    // the last one.
    static bool TemplateToken(const QString& text, qsizetype position, QString* pToken);
    virtual QString GetRowText(int field) const;
    virtual int GetRowFlag(int field) const;
    // Appends an item with one value to the element; an empty text adds
    // nothing. CNVSTATUS_ITEM_FAILED when the item cannot be made.
    virtual int AddItem(CMSF_Profile_ElemInfo* pElement, quint32 dwItemType, const QString& text,
                        quint32 dwDataKind);
    // The part of that label in the first BLOCK section, added when missing.
    virtual CMSF_Profile_PartInfo* GetOrCreatePart(quint32 dwPartType, const QString& label);
    // Deletes a section or part of the profile as an undoable edit.
    virtual void DeleteNode(void* pNode);
    // Whether the running write of this node's command has written its
    // command-information element yet; the command answers, the nodes below
    // ask it.
    virtual bool HasWrittenCommandInfo() const;
    virtual void NoteCommandInfoWritten();

    // The nodes this node owns, in the order its steps run them.
    virtual void GetChildren(std::vector<const CCnvBaseCmd*>* pChildren) const;
    // Appends what Write would write, element by element in the order
    // written, without touching the profile: by default the children's
    // elements, then the node's own element of its container with its
    // label and write items.
    virtual void CollectWrites(CCnvElementList* pWrites) const;
    // The items of the node's own element, in the order written.
    virtual CCnvItemList GetWriteItems() const;

    CDataBaseCmd* GetRow() const { return m_pRow; }

    // The finds by label of the load and the write: through the index of
    // the controller at the root, else through the profile. The kept parts
    // of the label (FindProjectFilePartsOfLabel), the first of them of the
    // type (FindProjectFilePart), the first member of the label
    // (CMSF_Profile_PartInfo::FindElem).
    QList<CMSF_Profile_PartInfo*> FindKeptPartsOfLabel(const CMSF_Profile_SectionInfo* pSection,
                                                       const QString& label) const;
    CMSF_Profile_PartInfo* FindKeptPart(const CMSF_Profile_SectionInfo* pSection, const QString& label,
                                        quint32 dwPartType) const;
    CMSF_Profile_ElemInfo* FindMember(CMSF_Profile_PartInfo* pPart, const QString& label) const;

    // Refuses the load with the status: the words name the first place
    // found without the shape the editor writes, and go to the controller
    // of the command at the root, which shows the first of a load.
    int RefuseLoad(int status, const QString& fault) const;
    // The same for an item of the node's own element: part, member and
    // item, what it holds and what the editor writes there (a quoted text,
    // or words that say what is wanted).
    int RefuseItem(int status, quint32 dwItemType, const QString& found, const QString& expected) const;
    // An item of the node's element that names a part or member the editor
    // does not find.
    int RefuseReference(int status, quint32 dwItemType, const QString& found) const;

protected:
    explicit CCnvBaseCmd(CCnvBaseCmd* pParent);
    CCnvBaseCmd(const CCnvBaseCmd&) = delete;

    // A new element of the part with that label; the caller fills it and
    // hands it to AppendElement.
    static CMSF_Profile_ElemInfo* NewElement(CMSF_Profile_PartInfo* pPart, const QString& label);
    // Appends the element at the end of the part, taking it over in every
    // case. An element of the same label already in the part is stale (the
    // nodes that cleared the generated data did not know it): it is taken
    // out rather than joined by a second element of its label. While the
    // controller keeps a journal, the part is recorded first and a replaced
    // element goes to the journal, which notes it.
    int AppendElement(CMSF_Profile_PartInfo* pPart, CMSF_Profile_ElemInfo* pElement);
    // The controller of the command at the root; null for nodes outside one.
    CCmdInfoController* FindController() const;
    // The journal of the write under way, asked of the command at the root;
    // null outside a journalled write.
    CCmdInfoEditJournal* FindJournal() const;
    // Adds the items in order, stopping at the first failure.
    int AddItems(CMSF_Profile_ElemInfo* pElement, const CCnvItemList& items);
    // Writes a new element of that label (the node's own by default) with
    // those items into the part; CNVSTATUS_NO_TARGET without a part.
    int WriteElement(CMSF_Profile_PartInfo* pPart, const QString& label, const CCnvItemList& items);
    int WriteElement(CMSF_Profile_PartInfo* pPart, const CCnvItemList& items)
    {
        return WriteElement(pPart, GetLabel(), items);
    }
    // Takes the element's label and, for every item of the element in
    // order, its first value into the pair of its item type; a later item of
    // a type replaces an earlier one, other items are left alone. Pairs of
    // item type 0 take nothing. Whether the rows write every item back is
    // judged once the rows are made (CCmdInfoConverter::VerifyWriteBack).
    void ReadElement(std::initializer_list<ST_CNV_ITEM*> pairs);
    // The generated part of that label to write into: the part the loaded
    // nodes were read from, emptied of what they read, or else a new one: a
    // part of that label found before this node writes into it is then left
    // over from earlier data and is deleted first, so that no stale element
    // survives in it.
    CMSF_Profile_PartInfo* GetFreshPart(quint32 dwPartType, const QString& label);

    ST_CNV_ITEM m_stLabel{ITEMTYPE_LABEL, {}};
    ST_CNV_ITEM m_stName{ITEMTYPE_NAME, {}};
    CCnvBaseCmd* m_pParent = nullptr;
    CMSF_Profile_ElemInfo* m_pElement = nullptr;
    CDataBaseCmd* m_pRow = nullptr;
};

// Three digits of a generated number: "%03d".
QString CnvNumber(int number);
// The same number appended to a label being made.
void AppendCnvNumber(QString& text, int number);
