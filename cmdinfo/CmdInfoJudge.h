#pragma once
// What the command editor's OK is about to write, judged by the road's own
// check before anything is written (core/TrialCheck.h): the format's and
// every paired device model's rules on the project as OK would leave it.
// The editor keeps no copy of those rules: a rule the check changes
// changes what OK refuses with it.
//
// OK's write runs and is taken back (CCmdInfoController::JudgeWrite); while
// it stands, the judge copies the parts it wrote and notes which rows gave
// each member. After the rollback the check runs on the project with the
// copies in the places of the parts they were copied from, and each error
// on a copy is led back to the rows: the row of each dialog down to the
// one that gave the member, the grid column of the item, and the check's
// own words.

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
inline constexpr int CMDINFO_SEQUENCE_LIMIT = 16;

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

class CCmdWriteJudge
{
public:
    // rows: what OK writes; commands: the nodes built from them.
    CCmdWriteJudge(const CDataCmdOperator& rows, const std::vector<std::unique_ptr<CCnvCommandCommon>>& commands);
    ~CCmdWriteJudge();
    CCmdWriteJudge(const CCmdWriteJudge&) = delete;
    CCmdWriteJudge& operator=(const CCmdWriteJudge&) = delete;

    // While OK's write stands: copies each part of the section that OK
    // writes (the editor's generated labels) and lists the section as it
    // stands, the copies in the places of their parts.
    void TakeWrittenParts(CMSF_Profile_SectionInfo* pSection);

    // After the write is taken back: the check on the project with the
    // sections as taken. One line per error on a part OK writes, in the
    // check's order; empty when there is none, or when no check could run
    // (no format plug-in), where OK writes as it would without the judge.
    QStringList Judge(const CCommonUtility& service, CMSF_Profile_ProfileData& project) const;

private:
    // The rows down to the row, in the words of the lines.
    QString Place(const CDataBaseCmd* pRow) const;
    // The row that gave the member of that label in the part of that label.
    const CDataBaseCmd* RowOf(const QString& part, const QString& member) const;
    // The line of one error on a copy.
    QString Line(const _ST_KVD_CHECK_MESSAGE& message, const CMSF_Profile_PartInfo* pPart,
                 const CMSF_Profile_ElemInfo* pElem) const;

    // Each row's place, and the row above it.
    QHash<const CDataBaseCmd*, QString> m_places;
    QHash<const CDataBaseCmd*, const CDataBaseCmd*> m_parents;
    // "part/member" (lower case) to the row that gave it; "part" alone to
    // the row of the node that gave the part's first member.
    QHash<QString, const CDataBaseCmd*> m_rowOf;
    // Commands by the label of their command member, with their message count.
    QHash<QString, std::pair<const CDataBaseCmd*, int>> m_commands;
    // The sections as OK leaves them, and the copies they list.
    std::vector<std::pair<CMSF_Profile_SectionInfo*, QList<CMSF_Profile_PartInfo*>>> m_sections;
    std::vector<std::unique_ptr<CMSF_Profile_PartInfo>> m_copies;
};
