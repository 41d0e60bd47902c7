#pragma once
// The copy tool (command 32799): replicates COMM_IF and BLOCK sections, parts
// of such sections and elements of such sections as copy directions written
// into the profile say. Directions are ordinary elements whose labels are a
// fixed prefix and a number ("SecCopyTarget3", "PartCopyTarget1",
// "CopyElement-2"); their partners give the number of instances, the ASSIGN
// offset and the REF level. The tool validates every direction first, lists
// what is wrong in the output pane, and only when nothing is wrong and the
// user agrees makes its copies, which cannot be undone.
//
// Everything here runs without a window: the application and the main frame
// come in through ICopyToolHost and IEditorFrame.

#include "model/ProfileModel.h"
#include "plugin_api/PluginRecords.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CCommonUtility;
class IEditorFrame;

// The lines of the output pane that the copy tool's messages are listed in.
class ICheckMessageOutput
{
public:
    virtual ~ICheckMessageOutput() = default;
    virtual void ClearLines() = 0;
    // Appends a line and widens the list's horizontal extent to it.
    virtual void AddLine(const QString& line) = 0;
};

// What the copy tool needs of the application around the editor.
class ICopyToolHost : public ICheckMessageOutput
{
public:
    // The application's list of check messages (the last check's, or the
    // copy tool's validation).
    virtual CCheckMessageArray& CheckMessages() = 0;
    // Saves the open profile as the file commands do; the user may cancel.
    virtual int SaveProject() = 0;
    // The history is not empty or one of the application's modified flags is set.
    virtual bool IsProfileModified() = 0;
    virtual void CloseAllWorkViews() = 0;
    // Sets the application's modified flag and retitles the main window.
    virtual void MarkProfileModified() = 0;
};

// String ids of the tool's texts.
enum : unsigned {
    IDS_COPY_TOOL_COUNT = 326,        // count line, %1 messages
    IDS_COPY_TOOL_NO_PARTNER = 328,   // a count partner is missing
    IDS_COPY_TOOL_BAD_VALUE = 329,    // a value or a partner is missing or wrong
    IDS_COPY_TOOL_FOUND = 330,        // warning box, %1 messages
    // A part copy would take the label of a part of another type: after the
    // row and item type, the copy's label, that part's label, its type with
    // its article ("an ENUM"), and the copy's type.
    IDS_COPY_TOOL_OTHER_TYPE = 331,
    // Below the question: the heading and one line for each part (section,
    // part, its type and member count) and each section (label, part
    // count) that a copy takes the place of.
    IDS_COPY_TOOL_REPLACES = 332,
    IDS_COPY_TOOL_REPLACED_PART = 333,
    IDS_COPY_TOOL_REPLACED_SECTION = 334,
    IDS_COPY_TOOL_REPLACED_MORE = 335,  // %1 lines not shown
    // A section copy would take the label of a COMM_IF or BLOCK section of
    // the other type: the inserts as for a part.
    IDS_COPY_TOOL_OTHER_SECTION_TYPE = 336,
    IDS_COPY_TOOL_QUESTION = 62070,
    IDS_COPY_TOOL_CAPTION = 62071,
    // The profile holds no direction: the output pane's line, saying where
    // directions are written, and the box.
    IDS_COPY_TOOL_NO_DIRECTIONS_LINE = 62287,
    IDS_COPY_TOOL_NO_DIRECTIONS = 62288,
};

// Empties the array and appends, in part order, every element of the part
// whose label begins with the prefix (case-sensitive); loads the part first.
// The elements stay the part's.
void CollectElemsByPrefix(CMSF_Profile_ElemArray& array, CMSF_Profile_PartInfo* pPart, const QString& prefix);

// The name advanced n - 1 steps as a counter of letters whose last letter is
// the lowest digit: a, b, ..., z, aa, ab, ... (capitals unless the name is
// exactly "a"). n of 1 or less gives the name.
QString AdvanceAlphaName(const QString& name, int n);

// The name of instance k of a name ending in "1", "a" or "A": the last
// character replaced by k, or by the k-th letter name. Any other name is
// returned as it is.
QString GetInstanceName(const QString& name, int k);

// Appends one error about the element: section and part of the element, its
// row, the item type. Unless the id is 328 the inserts begin with the row
// counted from 1 and the item-type name; pExtra's texts follow.
void AddSpecialToolMessage(CCheckMessageArray& messages, const CMSF_Profile_ElemInfo* pElem, int messageId,
                           quint32 itemType, const QStringList* pExtra);

// The listed line of a message: its id's string with the section, the part
// and then the message's own inserts.
QString FormatCheckMessageLine(const _ST_KVD_CHECK_MESSAGE& message);

// Lists the count line and one line per message, and with any message shows
// the warning box. 1 when there is no message, 0 otherwise.
int ShowCheckMessages(const CCheckMessageArray& messages, ICheckMessageOutput& output);

// One run of the tool on the current profile of the service object.
class CCopyTool
{
public:
    CCopyTool(CCommonUtility& utility, ICopyToolHost& host, IEditorFrame* pFrame);
    ~CCopyTool();
    CCopyTool(const CCopyTool&) = delete;
    CCopyTool& operator=(const CCopyTool&) = delete;

    // The command: validate, list, ask, save, copy, refresh.
    void RunCopyTool();

    // Whether the profile holds any direction the validation reads: a
    // section direction in a device-information part, a part or element
    // direction in an information part of a COMM_IF or BLOCK section.
    bool HasDirections() const;

    // Validation; each appends its findings to the host's check messages.
    void CheckSectionCopyDirections();
    void CheckPartCopyDirections(quint32 sectionType, quint32 infoPartType);
    void CheckElementCopyDirections(quint32 sectionType, quint32 infoPartType);

    // Replication.
    void CopyDirectedElements(quint32 sectionType, quint32 infoPartType);
    void CopyBlockElements(const CMSF_Profile_ElemArray& targets, int n);
    void CopyCommIfElements(const CMSF_Profile_ElemArray& targets, int n, const QString& offset,
                            const QString& level);
    void CopyDirectedParts(quint32 sectionType, quint32 infoPartType);
    void CopyPartInstances(CMSF_Profile_SectionInfo* pSection, const QString& target, int n);
    void CopyDirectedSections();
    void CopySectionInstances(const QString& target, int n);

    // An ASSIGN address stepped by offset x index, as its device name says
    // the number is read and written; unchanged when it cannot be.
    QString StepAssignAddress(const QString& address, const QString& offset, int index) const;

    // The lines below the question naming what the copies will replace
    // that they did not make themselves, in the order they replace it;
    // filled by the validation.
    // The question asked before copying: the fixed question and, when
    // copies replace anything, the lines naming it.
    QString QuestionText() const;

    // Frees the nodes that copies have replaced. The stages keep them until
    // then, since a direction's target list or the tree may still point at them.
    void ReleaseReplacedNodes();

private:
    // The device-information parts that hold section directions.
    void GetDeviceInfoParts(CMSF_Profile_PartArray& parts) const;
    QString HexOffsetPattern() const;
    // Validates the count partner of a target direction (328 or 329).
    void CheckCountPartner(CMSF_Profile_PartInfo* pPart, CMSF_Profile_ElemInfo* pTarget, const QString& prefix,
                           const QString& number);
    void AddMessage(const CMSF_Profile_ElemInfo* pElem, int messageId, quint32 itemType,
                    const QStringList* pExtra = nullptr);
    void InsertElement(CMSF_Profile_PartInfo* pPart, CMSF_Profile_ElemInfo* pCopy);
    // The copy of instance k of a target, named and inserted; its items still
    // as in the target apart from NAME and LABEL2.
    CMSF_Profile_ElemInfo* CopyElementInstance(CMSF_Profile_ElemInfo* pTarget, int k);

    CCommonUtility& m_utility;
    ICopyToolHost& m_host;
    IEditorFrame* m_pFrame;
    // Checks the labels the copies of a part direction take against the
    // parts of the section, those that earlier directions' copies leave
    // included (pMade: label folded to type): a part of another type
    // refuses the direction; one of the copy's type is named as replaced.
    void CheckPartCopyLabels(CMSF_Profile_SectionInfo* pSection, CMSF_Profile_ElemInfo* pDirection,
                             const CMSF_Profile_PartInfo* pTarget, const QString& target, int n,
                             QHash<QString, quint32>* pMade);
    // The same for the copies of a section direction against the sections
    // of the profile: a COMM_IF or BLOCK section of the other type refuses
    // the direction; one of the copy's type is named as replaced; under the
    // label of a section of any other type no copy is made, as the copy
    // stage leaves that instance out.
    void CheckSectionCopyLabels(CMSF_Profile_ElemInfo* pDirection, const QString& target, int n,
                                QHash<QString, quint32>* pMade);

    QStringList m_arrReplacedLines;
    std::vector<std::unique_ptr<CMSF_Profile_ElemInfo>> m_arrReplacedElems;
    std::vector<std::unique_ptr<CMSF_Profile_PartInfo>> m_arrReplacedParts;
    std::vector<std::unique_ptr<CMSF_Profile_SectionInfo>> m_arrReplacedSections;
};

// Handler of command 32799; nothing while no profile is open.
void RunCopyTool(CCommonUtility& utility, ICopyToolHost& host, IEditorFrame* pFrame);
