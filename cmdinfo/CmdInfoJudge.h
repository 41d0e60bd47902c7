#pragma once
// What the command editor's OK is about to write, judged by the road's own
// check before anything is written (core/TrialCheck.h): the format's and
// every paired device model's rules on the whole project as OK would leave
// it, against the project as it stands. The editor keeps no copy of those
// rules: a rule the check changes changes what OK refuses with it.
//
// OK's write runs on copies of the parts it writes into
// (CCmdInfoController::JudgeWrite); the judge is given the sections as the
// copies leave them and notes which rows gave each member. Each error OK
// would cause is led back to the rows: the row of each dialog down to the
// one that gave the member, the grid column of the item, and the check's
// own words; one on a part OK keeps is named at that part and member.

#include "cmdinfo/CnvCommand.h"
#include "plugin_api/PluginRecords.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CCommonUtility;
class CDataBaseCmd;
class CDataCmdOperator;
class CMSF_Profile_PartInfo;
class CMSF_Profile_ProfileData;
class CMSF_Profile_SectionInfo;

// The most messages one RELATED_MESSAGE chains that the check takes; the
// editor writes one message per address row of a command.
inline constexpr int CMDINFO_SEQUENCE_LIMIT = int(KVD_SEQUENCE_LIMIT);

// Messages of the judge: the heading above the lines; one line (the
// rows, the column, the check's words); the rows down to the one that gave
// the member, each with its number from 1 and its name or code; the line
// of a command whose address rows pass the sequence limit (the rows, the
// address rows' count, the limit, the check's words).
inline constexpr unsigned IDS_CMDJUDGE_HEADING = 62345;
inline constexpr unsigned IDS_CMDJUDGE_LINE = 62346;
inline constexpr unsigned IDS_CMDJUDGE_COMMAND_ROW = 62347;
inline constexpr unsigned IDS_CMDJUDGE_ARGUMENT_ROW = 62348;
inline constexpr unsigned IDS_CMDJUDGE_MEMBER_ROW = 62349;
inline constexpr unsigned IDS_CMDJUDGE_ENTRY_ROW = 62350;
inline constexpr unsigned IDS_CMDJUDGE_ADDRESS_ROW = 62351;
inline constexpr unsigned IDS_CMDJUDGE_SEQUENCE = 62352;
// A line of what the check says of a part OK writes as a whole, or of a
// member no row gives: the part and the check's words.
inline constexpr unsigned IDS_CMDJUDGE_PART = 62353;
// A line of an error on a part OK keeps as it stands (the part, the
// member, the check's words); one on no part (the section, the words); the
// tail of a line whose member names one the rows no longer make.
inline constexpr unsigned IDS_CMDJUDGE_KEPT = 62356;
inline constexpr unsigned IDS_CMDJUDGE_SECTION = 62357;
inline constexpr unsigned IDS_CMDJUDGE_NAMES_GONE = 62358;

// One error OK would cause, as the command list shows it: the line, and
// where the user mends it: the command row it falls under (null where no
// row gave it) and the command list's column (the command's own item, or
// the arguments' button for what a row below gives).
struct ST_CMD_JUDGED {
    QString strLine;
    const CDataBaseCmd* pCommandRow = nullptr;
    int nListColumn = -1;
};

// The columns of the command list.
enum : int {
    CMDLIST_COL_KIND = 1,
    CMDLIST_COL_NAME = 2,
    CMDLIST_COL_COMMENT = 3,
    CMDLIST_COL_ARGUMENTS = 4,
};

class CCmdWriteJudge
{
public:
    // rows: what OK writes; commands: the nodes built from them. Both must
    // outlive the judge and stay unchanged while it lives: the rows are
    // listed only where the check finds an error to lead back to them.
    CCmdWriteJudge(const CDataCmdOperator& rows, const std::vector<std::unique_ptr<CCnvCommandCommon>>& commands);
    ~CCmdWriteJudge();
    CCmdWriteJudge(const CCmdWriteJudge&) = delete;
    CCmdWriteJudge& operator=(const CCmdWriteJudge&) = delete;

    // The sections as OK would leave them: each of the project's, with the
    // parts it would list (the copies OK wrote into, the rest its own).
    using CSectionParts = std::vector<std::pair<const CMSF_Profile_SectionInfo*, QList<CMSF_Profile_PartInfo*>>>;

    // The check on the project with the sections as given against the
    // project as it stands: one entry per error OK would cause, in the
    // check's order; empty when there is none, or when no check could run
    // (no format plug-in), where OK writes as it would without the judge.
    QList<ST_CMD_JUDGED> Judge(const CCommonUtility& service, CMSF_Profile_ProfileData& project,
                               const CSectionParts& sections) const;

private:
    // The rows down to the row, in the words of the lines.
    QString Place(const CDataBaseCmd* pRow) const;
    // The row that gave the member of that label in the part of that label.
    const CDataBaseCmd* RowOf(const QString& part, const QString& member) const;
    // The entry of one error on a part OK writes.
    ST_CMD_JUDGED Written(const _ST_KVD_CHECK_MESSAGE& message, const CMSF_Profile_PartInfo* pPart,
                          const CMSF_Profile_ElemInfo* pElem) const;
    // Where the row shows in the command list.
    void PlaceInList(const CDataBaseCmd* pRow, quint32 dwItemType, ST_CMD_JUDGED& judged) const;

    // Fills the tables below, once: an OK the check finds nothing against
    // (nearly every one) lists no row.
    void ListRows() const;

    const CDataCmdOperator& m_rows;
    const std::vector<std::unique_ptr<CCnvCommandCommon>>& m_commandNodes;
    mutable bool m_bListed = false;
    // Each row's place, and the row above it.
    mutable QHash<const CDataBaseCmd*, QString> m_places;
    mutable QHash<const CDataBaseCmd*, const CDataBaseCmd*> m_parents;
    // "part/member" (lower case) to the row that gave it; "part" alone to
    // the row of the node that gave the part's first member.
    mutable QHash<QString, const CDataBaseCmd*> m_rowOf;
    // "part/member" of a fixed write's message to the detail row whose
    // value it sends.
    mutable QHash<QString, const CDataBaseCmd*> m_valueRows;
    // Commands by the label of their command member, with their message count.
    mutable QHash<QString, std::pair<const CDataBaseCmd*, int>> m_commands;
};
