#pragma once
// What the parameter dialog's OK does after the user confirmed it, kept
// apart from the window so that the probe runs it on rows read back: the
// groups from the rows' categories, the removal of the earlier generated
// information, the generation and the two automatic-setting elements.

#include "paraminfo/ParamRecords.h"
#include "plugin_api/PluginRecords.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class IEditorFrame;

// What the automatic-setting controls say.
struct ST_AUTO_SETTING_INPUT {
    int bTicked = 0;
    QString strHeaderType;
};

// An element template with the remark besides: label, LABEL2 (strLabel2),
// CATEGORY, NAME (strName), DATATYPE, DATA values and REMARK.
struct ST_AUTO_ELEM_TEMPLATE {
    _ST_CT_ELEM_INFO info;
    QString strRemark;
};

// Rebuilds the group list from the rows' categories: a run of one category
// is one group; a category that comes back starts a second group; rows with
// an empty category after another category belong to none.
void BuildCategoryList(CParamRowSet& rows);

// Collects the command sequences of the message-data part (MESSAGE_TYPE
// "PARAMETER" or "AUTO_PARAMETER") with the messages they name, whoever made
// them; changes nothing.
void FindParamCommands(CMSF_Profile_PartInfo* pMessagePart, CMSF_Profile_ElemArray& work);
// Destroys the empty rows of the message-data part, then FindParamCommands.
void CollectParamCommands(CMSF_Profile_PartInfo* pMessagePart, CMSF_Profile_ElemArray& work);
// The elements of the part whose label is that of a collected one: what
// DeleteCollectedElements destroys.
CMSF_Profile_ElemArray ElemsOfCollectedLabels(CMSF_Profile_PartInfo* pMessagePart, const CMSF_Profile_ElemArray& work);
void DeleteCollectedElements(CMSF_Profile_PartInfo* pMessagePart, const CMSF_Profile_ElemArray& work);
// With the rows read from the profile and automatic setting unticked: the
// labels of the automatic-write sequences and their messages, which OK
// removes and the generation does not write again. Empty otherwise.
QStringList AutoMembersNotWrittenBack(CMSF_Profile_PartInfo* pMessagePart, int bReadFromProfile, int bTicked);

// Removes the earlier generated group, structure and block-data parts: only
// the parts whose labels the generation writes, so that parts of these types
// made by hand stay. The number removed.
int RemoveGeneratedParts(CMSF_Profile_SectionInfo* pCommIf, CMSF_Profile_SectionInfo* pBlock);

void FillElemTemplate(ST_AUTO_ELEM_TEMPLATE& tmpl, CMSF_Profile_ElemInfo* pElem, const QList<quint32>& excluded);
void AppendElemFromTemplate(const ST_AUTO_ELEM_TEMPLATE& tmpl, CMSF_Profile_PartInfo* pPart);
// "AutoSettingType" and "AutoSettingHeaderType" in the first COMM_IF_INFO
// part of the section; nothing without such a part. A value there that
// reads as what would be written keeps its spelling.
void WriteAutoSettingElements(CMSF_Profile_SectionInfo* pCommIf, const ST_AUTO_SETTING_INPUT& input);
// The DATA value of "AutoSettingHeaderType": "0x" and the last two
// characters, upper-cased ("7" gives "0x07"); empty for an empty text.
QString HeaderTypeValue(const QString& text);
// The header-type edit text that a DATA value of "AutoSettingHeaderType"
// is read into: without its "0x", leading zeros dropped down to two
// characters ("0x0005" gives "05").
QString HeaderTypeShown(const QString& value);

// The most messages one command sequence may chain: the profile check
// refuses a RELATED_MESSAGE of more. The generation chains one read and one
// write message per group, and one automatic-write message per group while
// automatic setting is on.
inline constexpr qsizetype PINFO_SEQUENCE_LIMIT = KVD_SEQUENCE_LIMIT;
// OK's refusal of rows in more groups than a sequence chains: the count,
// the categories, the sequences and the limit.
inline constexpr unsigned IDS_PINFO_SEQUENCE_LIMIT = 62200;

// 1 when the groups of the rows (BuildCategoryList) fit the sequences the
// generation chains them in; else 0 and the inserts of
// IDS_PINFO_SEQUENCE_LIMIT in *pInserts (the number of groups, their
// categories quoted, as many as a message shows whole and then "and N
// more", the sequences, the limit). bAutoTicked: automatic
// setting as OK would write it.
int CheckSequenceLimit(const CParamRowSet& rows, int bAutoTicked, QStringList* pInserts = nullptr);

// OK's refusal of what the profile check refuses in what it would write:
// the lines, one for each error (IDS_PINFO_JUDGED_*), and how many more.
inline constexpr unsigned IDS_PINFO_CHECK_REFUSED = 62201;
inline constexpr unsigned IDS_PINFO_JUDGED_ROW = 62202;
inline constexpr unsigned IDS_PINFO_JUDGED_MEMBER = 62203;
inline constexpr unsigned IDS_PINFO_JUDGED_ENTRY = 62204;
inline constexpr unsigned IDS_PINFO_JUDGED_MEMBER_ENTRY = 62205;
inline constexpr unsigned IDS_PINFO_JUDGED_INFO = 62206;
inline constexpr unsigned IDS_PINFO_JUDGED_MORE = 62207;
// A part OK writes as a whole (the part and the check's words), a part
// with no member named, a section, and a line whose member names a member
// the rows no longer make (the line, "part.member").
inline constexpr unsigned IDS_PINFO_JUDGED_WHOLE_PART = 62208;
inline constexpr unsigned IDS_PINFO_JUDGED_PART = 62209;
inline constexpr unsigned IDS_PINFO_JUDGED_SECTION = 62210;
inline constexpr unsigned IDS_PINFO_JUDGED_NAMES_GONE = 62211;
// The most errors the refusal names one by one.
inline constexpr qsizetype PINFO_JUDGED_LINES = 20;

// One error the profile check would give once OK wrote the rows and does
// not give now, led back to the rows: the row (an index in the rows), the
// structure member and enumeration entry within it (-1: none), the
// parameter grid's column that shows it or the detail that holds it, the
// caption of the column the item shows in (the structure's or the
// enumeration's grid for what a detail holds), and the check's own words.
// An error no row made (on a part OK keeps, on the interface information
// OK writes the automatic setting into, on a whole part) has no row (-1):
// its section, part and member label (strColumn) are named instead, and
// what its member names that the rows no longer make.
struct ST_PARAM_JUDGED {
    qsizetype nRow = -1;
    qsizetype nMember = -1;
    qsizetype nEntry = -1;
    int nGridColumn = 0;
    QString strColumn;
    QString strText;
    QString strPart;
    QString strSection;
    // A part OK writes as a whole, which no one cell mends.
    bool bWrittenWhole = false;
    QString strNamesGone;
};

// The line the refusal shows for the error: row, member, entry, column and
// the check's words.
QString JudgedLine(const ST_PARAM_JUDGED& judged);

// Removes the earlier information (when the rows were read from the
// profile), generates from the rows and writes the automatic-setting
// elements. All of it happens on copies of the first COMM_IF and BLOCK
// section, whose parts go into the profile only when every step succeeded
// and the profile check passes what they would write; on a failure the
// profile is as before, the parts commands of the attempt are gone from
// the history and *pError says what failed. 1 on success, after which the
// whole command history is cleared: nothing of it can be undone. Rows in
// more groups than a sequence chains (CheckSequenceLimit) are refused
// before anything changes, *pError holding that refusal.
//
// The check is the road's own (core/TrialCheck.h): the format's, the
// interface type's and the device models' rules, on the whole project as
// OK would leave it and, where that gives an error, on the project as it
// stands. Each error OK would cause refuses it, wherever it falls (a part
// the rows make, the interface information OK writes the automatic setting
// into, a user's part whose reference names what the rows no longer
// make): *pError holds IDS_PINFO_CHECK_REFUSED naming each, and *pJudged,
// where given, the errors led back to the rows. An error the project
// already gives never refuses it. Without the frame's service or its
// format plug-in no check runs, and OK writes by the rows' own rules
// alone, as F7 then checks nothing either.
int WriteParamInfo(CParamRowSet& rows, IEditorFrame* pFrame, int bReadFromProfile,
                   const ST_AUTO_SETTING_INPUT& autoSetting, QString* pError,
                   QList<ST_PARAM_JUDGED>* pJudged = nullptr);

// The first COMM_IF and BLOCK section as OK would leave them.
struct ST_PARAM_WRITE_TRIAL {
    std::unique_ptr<CMSF_Profile_SectionInfo> pCommIf;
    // Null when the first BLOCK section is the COMM_IF section.
    std::unique_ptr<CMSF_Profile_SectionInfo> pBlock;
};

// OK's removal, generation and automatic-setting elements run on copies of
// the two sections, without a command, a frame or a message: the copies
// show what OK would write. A part the steps do not touch (neither an
// information part nor one under the editor's labels) is in the copies
// only as an empty part of its label and type. The profile, the rows' groups, automatic setting
// and stored structure placements are as before; trailing empty rows are
// gone, as OK takes them. 0 and *pError when a step failed.
int TryParamWrite(CParamRowSet& rows, int bReadFromProfile, const ST_AUTO_SETTING_INPUT& autoSetting,
                  ST_PARAM_WRITE_TRIAL& trial, QString* pError);
