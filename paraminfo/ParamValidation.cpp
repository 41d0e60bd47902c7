/*
 * Checks the texts of parameter rows and of their range, enumeration and structure holders, and
 * turns the first failure into a message with the cells to mark. A check fills one result through
 * Fail or FailCode, and the holders' checks hand it to Report, which shows the message or passes
 * it back. The holders have two forms that judge different things: the silent one tests a holder's
 * contents, in ranges and enumerations against the owner's data type, while the interactive one
 * tests the completeness and consistency of what its window holds. CheckParamRowData runs over all
 * rows, calls the silent helpers for their details, then checks the groups and the header type.
 * Success writes nothing into the result, so callers start each check with a fresh one.
 */
#include "paraminfo/ParamValidation.h"

#include "core/DataType.h"
#include "paraminfo/ParamGenerator.h"
#include "paraminfo/ParamOpening.h"
#include "paraminfo/PasteCellCommandDialog.h"
#include "platform/DisplayText.h"
#include "platform/Message.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <limits>
#include <map>
#include <vector>

namespace {

const QString kBlank = QStringLiteral(" ");
const QString kStruct = QStringLiteral("STRUCT");

// A single space counts as no type just as an empty text does, so callers need not tell the two
// apart.
bool IsNoType(const QString& type) { return type.isEmpty() || type == kBlank; }

QString Num(qint64 n) { return QString::number(n); }

// Replaces the first occurrence of pattern in text; false when there is none.
bool ReplaceFirst(QString& text, const QString& pattern, const QString& value)
{
    // Only the first occurrence goes, so repeated calls fill repeated placeholders from left to
    // right.
    const qsizetype at = text.indexOf(pattern);
    if (at < 0)
        return false;
    text.replace(at, pattern.size(), value);
    return true;
}

// The inserts are the rows' values, quoted in a message box.
void FillInserts(QString& text, const QStringList& inserts)
{
    // Each insert takes the first %s still left and falls back to the first %d only when no %s
    // remains. Inserts without a placeholder are dropped, and placeholders without an insert stay
    // in the text.
    for (const QString& insert : inserts) {
        const QString shown = BoundedDisplayText(insert);
        if (!ReplaceFirst(text, QStringLiteral("%s"), shown))
            ReplaceFirst(text, QStringLiteral("%d"), shown);
    }
}

// Records a failure: message id, inserts and text.
int Fail(ST_PARAM_CHECK_RESULT& result, unsigned id, const QStringList& inserts)
{
    // The return value 0 lets a caller fail and leave in one statement; the outcome itself is in
    // the result.
    result.nResult = 0;
    result.nMessageId = id;
    result.inserts = inserts;
    result.strMessage = FormatParamCheckText(id, inserts);
    return 0;
}

// Records a failure of a check code.
int FailCode(ST_PARAM_CHECK_RESULT& result, int nCode, int nRow, const QStringList& inserts)
{
    result.nResult = 0;
    // The stored inserts begin with the row number, while GetErrorMessage takes the row apart from
    // the rest. A code without a message still fails here, with id 0 and an empty text.
    result.inserts = QStringList{Num(nRow)} + inserts;
    result.strMessage = GetErrorMessage(nCode, nRow, inserts, &result.nMessageId);
    return 0;
}

// The first code of the list that the value breaks, with the smallest and
// largest value of the type for a range failure.
int FirstFailingCode(const QList<int>& codes, const QString& type, const QString& value, QStringList* pLimits)
{
    QStringList texts;
    const int code = CheckValueByDataType(GetDataTypeTable(), codes, type, value, &texts);
    // Only these three codes quote limits. For other codes pLimits stays as the caller passed it.
    if (code == 55 || code == 56 || code == 57)
        *pLimits = {FormatDataTypeMin(type), FormatDataTypeMax(type)};
    return code;
}

// The six value rules of one family, in their order: form codes, Boolean,
// range.
int CheckValueFamily(const QList<int>& codes, const QString& type, const QString& value, QStringList* pLimits)
{
    // Expects exactly six codes in the order form, form, form, form, Boolean, range. For {11, 12,
    // 13, 14, 15, 55} the steps are 11 to 14, then 15, then 55, so a malformed value is reported
    // as such before its size is judged.
    for (const QList<int>& step : {codes.mid(0, 4), codes.mid(4, 1), codes.mid(5, 1)}) {
        const int code = FirstFailingCode(step, type, value, pLimits);
        if (code != 0)
            return code;
    }
    return 0;
}

// Silent range check of a holder whose owner shows data type type.
int CheckRangeSilent(const DialogRangeSet& range, const QString& type, ST_PARAM_CHECK_RESULT& result)
{
    // The message names the owner by its grid row, which is the stored index plus 1: index 0 is
    // reported as row 1.
    const int nOwner = range.m_nOwnerRow + 1;
    const QString lower = range.GetLowerBound();
    const QString upper = range.GetUpperBound();
    if (lower.isEmpty() && upper.isEmpty())
        return Fail(result, IDS_PCHK_RANGE_EMPTY, {Num(nOwner)});
    // Each step runs over both bounds before the next step starts. A malformed upper bound is
    // therefore reported ahead of a lower bound that is merely out of range.
    const QList<QList<int>> steps = {{16, 17, 18, 19}, {20}, {57}};
    for (const QList<int>& codes : steps)
        for (const QString& bound : {lower, upper}) {
            QStringList limits;
            const int code = FirstFailingCode(codes, type, bound, &limits);
            if (code == 57)
                return FailCode(result, code, nOwner, limits + QStringList{QStringLiteral("1")});
            if (code != 0)
                return FailCode(result, code, nOwner, {});
        }
    return 1;
}

// An entry counts as filled as soon as either text is there; whether both are is a separate
// question for CheckEnumList.
bool HasText(const _ST_ENUM_INFO& entry) { return !entry.strCode.isEmpty() || !entry.strName.isEmpty(); }

qsizetype LastFilledEntry(const QList<_ST_ENUM_INFO>& entries)
{
    // The result is a count, not an index: with entries filled, blank, filled, blank it is 3, so
    // blanks at the end are ignored while a blank in between stays inside the checked part. 0
    // means that no entry is filled.
    for (qsizetype e = entries.size(); e > 0; --e)
        if (HasText(entries[e - 1]))
            return e;
    return 0;
}

int CheckEnumSilent(const DialogEnumSet& enumSet, const QString& type, ST_PARAM_CHECK_RESULT& result)
{
    // Judges the codes alone against the owner's type; names are not looked at beyond finding the
    // last filled entry.
    const int nOwner = enumSet.m_nOwnerRow + 1;
    const qsizetype n = LastFilledEntry(enumSet.m_arrEntries);
    if (n == 0)
        return Fail(result, IDS_PCHK_ENUM_EMPTY, {Num(nOwner)});
    for (qsizetype e = 0; e < n; ++e) {
        const QString code = enumSet.m_arrEntries[e].strCode;
        // An entry without a code has no value to test against the type and is passed over.
        if (code.isEmpty())
            continue;
        QStringList limits;
        int failed = FirstFailingCode({23, 24, 25, 26, 27}, type, code, &limits);
        // The inserts after the owner's row are the entry's number, counted from 1; for a range
        // failure the type's smallest and largest value come before it.
        if (failed != 0)
            return FailCode(result, failed, nOwner, {Num(e + 1)});
        failed = FirstFailingCode({56}, type, code, &limits);
        if (failed != 0)
            return FailCode(result, failed, nOwner, limits + QStringList{Num(e + 1)});
    }
    return 1;
}

int CheckStructSilent(const DialogStructSet& structSet, ST_PARAM_CHECK_RESULT& result)
{
    // One member with content is enough here. The members' own texts, offsets and details are
    // judged only in the interactive form of CheckMemberRows.
    const bool bAny = std::any_of(structSet.m_arrMembers.begin(), structSet.m_arrMembers.end(),
                                  [](const _ST_STRUCT_INFO& m) { return !IsEmptyStructRow(m); });
    if (!bAny)
        return Fail(result, IDS_PCHK_STRUCT_EMPTY, {Num(structSet.m_nOwnerRow + 1)});
    return 1;
}

// Marks a cell and lists it in the result.
class CMarker
{
public:
    // Keeps a reference to the result, which must outlive the marker. Without a grid the marks are
    // still listed in the result.
    CMarker(ST_PARAM_CHECK_RESULT& result, IParamCellMarks* pMarks) : m_result(result), m_pMarks(pMarks) {}
    void Mark(int nRow, int nCol)
    {
        m_result.arrMarked.append({nRow, nCol});
        if (m_pMarks)
            m_pMarks->MarkCell(nRow, nCol);
    }
    void Clear(int nRow, int nCol)
    {
        // Touches the grid only: cells already listed in the result stay listed.
        if (m_pMarks)
            m_pMarks->ClearMark(nRow, nCol);
    }

private:
    ST_PARAM_CHECK_RESULT& m_result;
    IParamCellMarks* m_pMarks;
};

// The holder's failure: shown in the interactive form, handed back in the
// silent one.
int Report(const ST_PARAM_CHECK_RESULT& result, int nReportMode, QString& message, unsigned* pId)
{
    // On success message and *pId are left untouched, so a caller must not read them as the
    // outcome.
    if (result.nResult != 0)
        return 1;
    message = result.strMessage;
    if (pId)
        *pId = result.nMessageId;
    // The interactive form hands the message back as well as showing it. An empty text, as an
    // unknown check code gives, opens no box.
    if (nReportMode == PARAM_CHECK_INTERACTIVE && !message.isEmpty())
        ShowMessageText(message, MB_OK);
    return 0;
}

// "0x" followed by the text, read completely as a hexadecimal byte.
bool IsHexByte(const QString& text)
{
    // The length is limited before parsing. "1F" gives 31 and passes, "100" gives 256 and is
    // refused, and an empty text fails because "0x" alone is no number.
    if (text.size() > 8)
        return false;
    bool ok = false;
    const uint value = (QStringLiteral("0x") + text).toUInt(&ok, 16);
    return ok && value <= 0xFF;
}

}  // namespace

// --- owner grids

QString GetGridDataTypeText(const IParamOwnerGrid* pParent, qint32 index)
{
    return pParent ? pParent->GetGridDataTypeText(index) : QString();
}

// --- messages

QString FormatParamCheckText(unsigned id, const QStringList& inserts)
{
    QString text = LoadResourceString(id);
    FillInserts(text, inserts);
    return text;
}

QString GetErrorMessage(int nCode, int nRow, const QStringList& inserts, unsigned* pId)
{
    const std::map<int, int>& codes = GetParamErrorCodeMap();
    const auto it = codes.find(nCode);
    // The id is set even when the code is unknown, to 0, so the caller never keeps an old id.
    if (pId)
        *pId = it == codes.end() ? 0u : static_cast<unsigned>(it->second);
    if (it == codes.end())
        return QString();
    QString text = LoadResourceString(static_cast<unsigned>(it->second));
    // Row -1 asks for the bare text: its placeholders stay and the inserts are not used.
    if (nRow == -1)
        return text;
    // The row is filled in by itself before the inserts, since FillInserts would offer it to a %s
    // first.
    ReplaceFirst(text, QStringLiteral("%d"), Num(nRow));
    FillInserts(text, inserts);
    return text;
}

// Gives the 16-bit words a row occupies, rounded up, or 0 when its extent is unknown. The row is
// not const because asking a structure for its last member may compute and store that placement.
quint32 GetRowWordCount(_ST_PARAM_INFO& row)
{
    GetDataTypeTable();
    if (IsNoType(row.strDataType))
        return 0;
    // Adding 15 before the division rounds up: 1 bit gives 16 / 16 = 1 word, 32 bits give 47 / 16
    // = 2 words.
    if (row.strDataType != kStruct)
        return (LookupDataTypeBits(row.strDataType) + 15) / 16;
    if (!row.pStructDlg)
        return 0;
    const MemberPlacement last = row.pStructDlg->GetLastMemberPlacement();
    const QString type = QString::fromStdWString(last.strDataType);
    if (IsNoType(type))
        return 0;
    // A structure reaches to the end of its last-lying member. With that member at bit 16 and 32
    // bits wide, (16 + 32 + 15) / 16 = 3 words.
    return (last.dwBitOffset + LookupDataTypeBits(type) + 15) / 16;
}

// --- the holders' checks

QString DialogRangeSet::GetOwnerDataType() const { return GetGridDataTypeText(m_pParent, m_nOwnerRow); }
QString DialogEnumSet::GetOwnerDataType() const { return GetGridDataTypeText(m_pParent, m_nOwnerRow); }

// The silent form requires at least one bound and tests the bounds against the owner's data type.
// The interactive form accepts two empty bounds, and otherwise asks that both are given and in
// order, without looking at the type.
int DialogRangeSet::CheckRange(int nReportMode, QString& message, unsigned* pId)
{
    ST_PARAM_CHECK_RESULT result;
    if (nReportMode != PARAM_CHECK_INTERACTIVE) {
        CheckRangeSilent(*this, GetOwnerDataType(), result);
        return Report(result, nReportMode, message, pId);
    }
    CMarker marker(result, m_pMarks);
    // Marks of an earlier run go first, so a bound that has been corrected does not stay red.
    marker.Clear(1, 1);
    marker.Clear(1, 2);
    const bool bLower = !m_strLower.isEmpty();
    const bool bUpper = !m_strUpper.isEmpty();
    if (bLower != bUpper) {
        // The mark goes to the bound that is missing: column 2 when only the lower one is given,
        // column 1 when only the upper one is.
        marker.Mark(1, bLower ? 2 : 1);
        Fail(result, IDS_PCHK_RANGE_ONE_BOUND, {});
    } else if (bLower) {
        // The base comes from the text: "0x" hexadecimal, "0" octal.
        const qint64 lower = std::strtoll(m_strLower.toLatin1().constData(), nullptr, 0);
        const qint64 upper = std::strtoll(m_strUpper.toLatin1().constData(), nullptr, 0);
        // Equal bounds pass. When they are reversed either one may be the mistake, so both cells
        // are marked.
        if (lower > upper) {
            marker.Mark(1, 1);
            marker.Mark(1, 2);
            FailCode(result, 40, 1, {});
        }
    }
    return Report(result, nReportMode, message, pId);
}

// In the interactive form the tests run in the order nothing filled, gap, half-filled entry, and
// the first failure ends them.
int DialogEnumSet::CheckEnumList(int nReportMode, QString& message, unsigned* pId)
{
    ST_PARAM_CHECK_RESULT result;
    if (nReportMode != PARAM_CHECK_INTERACTIVE) {
        CheckEnumSilent(*this, GetOwnerDataType(), result);
        return Report(result, nReportMode, message, pId);
    }
    CMarker marker(result, m_pMarks);
    for (qsizetype e = 0; e < m_arrEntries.size(); ++e) {
        marker.Clear(static_cast<int>(e + 1), 1);
        marker.Clear(static_cast<int>(e + 1), 2);
    }
    const qsizetype n = LastFilledEntry(m_arrEntries);
    // With bFilled true this marks the cells of the entry that hold text, with false those that
    // are empty: a gap failure points at what stands too low, a required failure at what is
    // missing.
    auto markCells = [&](qsizetype e, bool bFilled) {
        const _ST_ENUM_INFO& entry = m_arrEntries[e];
        if (entry.strCode.isEmpty() != bFilled)
            marker.Mark(static_cast<int>(e + 1), 1);
        if (entry.strName.isEmpty() != bFilled)
            marker.Mark(static_cast<int>(e + 1), 2);
    };
    if (n == 0) {
        Fail(result, IDS_PCHK_ENTRIES_EMPTY, {});
        return Report(result, nReportMode, message, pId);
    }
    bool bGapSeen = false;
    // Fails at the first filled entry that follows a blank one: for filled, blank, filled it
    // reports entry 3. Blanks at the end set bGapSeen too, but no filled entry follows them, so
    // they do no harm.
    for (qsizetype e = 0; e < m_arrEntries.size() && result.nResult; ++e) {
        if (!HasText(m_arrEntries[e])) {
            bGapSeen = true;
        } else if (bGapSeen) {
            markCells(e, true);
            Fail(result, IDS_PCHK_ENTRY_GAP, {Num(e + 1)});
        }
    }
    // Once the gap test has passed, each of the first n entries has at least one text, so what is
    // caught here is an entry with only a code or only a name.
    for (qsizetype e = 0; e < n && result.nResult; ++e) {
        if (m_arrEntries[e].strCode.isEmpty() || m_arrEntries[e].strName.isEmpty()) {
            markCells(e, false);
            Fail(result, IDS_PCHK_ENTRY_REQUIRED, {Num(e + 1)});
        }
    }
    return Report(result, nReportMode, message, pId);
}

// The interactive form reads the texts from m_arrMembers itself, not through the getters, so the
// members must hold their current texts when it is called. It also stores the last-lying member's
// placement, which is used for the structure's size.
int DialogStructSet::CheckMemberRows(int nReportMode, QString& message, unsigned* pId)
{
    ST_PARAM_CHECK_RESULT result;
    if (nReportMode != PARAM_CHECK_INTERACTIVE) {
        CheckStructSilent(*this, result);
        return Report(result, nReportMode, message, pId);
    }
    GetDataTypeTable();
    CMarker marker(result, m_pMarks);
    for (qsizetype m = 0; m < m_arrMembers.size(); ++m)
        for (int c = 1; c <= 8; ++c)
            marker.Clear(static_cast<int>(m + 1), c);

    // Blank rows after the last filled member are ignored. A blank row before it is within n and
    // fails the required check below.
    qsizetype n = 0;
    for (qsizetype m = 0; m < m_arrMembers.size(); ++m)
        if (!IsEmptyStructRow(m_arrMembers[m]))
            n = m + 1;
    // A lambda, so that each early return still reaches the one Report below. Its return value is
    // not needed there, as the failure is already in result.
    auto run = [&]() -> int {
        if (n == 0)
            return Fail(result, IDS_PCHK_MEMBERS_EMPTY, {});
        for (qsizetype m = 0; m < n; ++m) {
            const _ST_STRUCT_INFO& member = m_arrMembers[m];
            const int r = static_cast<int>(m + 1);
            // All missing cells of the first incomplete row are marked together. This pass covers
            // all rows before any offset is parsed, so the later steps can count on a name, a type
            // and an offset.
            if (member.strName.isEmpty() || member.strOffset.isEmpty() || IsNoType(member.strDataType)) {
                if (member.strName.isEmpty())
                    marker.Mark(r, 1);
                if (IsNoType(member.strDataType))
                    marker.Mark(r, 2);
                if (member.strOffset.isEmpty())
                    marker.Mark(r, 3);
                return Fail(result, IDS_PCHK_MEMBER_REQUIRED, {Num(r)});
            }
        }
        QList<MemberPlacement> placed;
        for (qsizetype m = 0; m < n; ++m) {
            int ok = 0;
            const quint32 bit = ParseNumberText(m_arrMembers[m].strOffset, &ok);
            if (!ok) {
                marker.Mark(static_cast<int>(m + 1), 3);
                return Fail(result, IDS_PCHK_MEMBER_OFFSET, {Num(m + 1)});
            }
            // The member's index travels with its offset, so that an overlap can be traced back to
            // grid rows.
            placed.append({static_cast<quint32>(m), bit, m_arrMembers[m].strDataType.toStdWString()});
        }
        QList<quint32> overlapping;
        MemberPlacement highest;
        CheckAddressOverlap(placed, &overlapping, &highest);
        if (overlapping.size() >= 2) {
            // The stored placement is cleared, because it would otherwise describe an earlier
            // state of the members.
            m_stPlacement = MemberPlacement();
            // The two rows are put in grid order: the message names the upper one first and the
            // mark goes to the lower one, whichever way round the overlap was found.
            const quint32 a = std::min(overlapping[0], overlapping[1]);
            const quint32 b = std::max(overlapping[0], overlapping[1]);
            marker.Mark(static_cast<int>(b + 1), 3);
            return Fail(result, IDS_PCHK_MEMBER_OVERLAP, {Num(a + 1), Num(b + 1)});
        }
        // Stored before the size and value checks, so it stays even when one of those fails
        // afterwards.
        m_stPlacement = highest;
        const quint32 bits =
            highest.dwBitOffset + LookupDataTypeBits(QString::fromStdWString(highest.strDataType));
        // The size is measured in whole words: a 16-bit member at bit 8 ends at bit 24 and takes
        // (24 + 15) / 16 = 2 words.
        if ((bits + 15) / 16 > PINFO_MAX_GROUP_WORDS)
            return Fail(result, IDS_PCHK_STRUCT_SIZE, {});
        for (qsizetype m = 0; m < n; ++m) {
            const _ST_STRUCT_INFO& member = m_arrMembers[m];
            const int r = static_cast<int>(m + 1);
            QStringList limits;
            if (!member.strDefault.isEmpty()) {
                const int code =
                    CheckValueFamily({11, 12, 13, 14, 15, 55}, member.strDataType, member.strDefault, &limits);
                if (code != 0) {
                    marker.Mark(r, 7);
                    // Only a range failure carries the limits as inserts; the form and Boolean
                    // messages get the row alone.
                    return FailCode(result, code, r, code == 55 ? limits : QStringList());
                }
            }
            // An increment of a type that takes none reaches the check only
            // as the profile gave it (the window's OK drops it otherwise): it
            // is written back as it is, unjudged, as the parameter dialog's
            // OK writes it.
            if (!member.strMinInc.isEmpty() && IsNumericDataType(member.strDataType)) {
                // A missing unit is reported before the increment's form, so an increment that
                // fails both ways is refused with code 35.
                if (member.strEngUnit.isEmpty()) {
                    marker.Mark(r, 5);
                    return FailCode(result, 35, r, {});
                }
                if (!IsDecimalStep(member.strMinInc)) {
                    marker.Mark(r, 5);
                    return FailCode(result, 21, r, {});
                }
            }
            // The flag decides whether a detail counts: an object whose flag is not 1 is left
            // unchecked. The helper writes its failure into this same result, so only the mark has
            // to be added. The type comes from the member, not from the holder's parent.
            if (member.nEnumFlag == 1 && member.pEnumDlg
                && !CheckEnumSilent(*member.pEnumDlg, member.strDataType, result)) {
                marker.Mark(r, 8);
                return 0;
            }
            if (member.nRangeFlag == 1 && member.pRangeDlg
                && !CheckRangeSilent(*member.pRangeDlg, member.strDataType, result)) {
                marker.Mark(r, 8);
                return 0;
            }
        }
        return 1;
    };
    run();
    return Report(result, nReportMode, message, pId);
}

// --- the parameter rows

ST_PARAM_CHECK_RESULT CheckParamRowData(QList<_ST_PARAM_INFO>& rows, QList<_ST_CATEGORY_INFO>& groups,
                                        const ST_PARAM_CHECK_INPUT& input, IParamCellMarks* pMarks)
{
    GetDataTypeTable();
    ST_PARAM_CHECK_RESULT result;
    CMarker marker(result, pMarks);
    // Enumerations and ranges are judged by the type the grid shows when the caller supplies a way
    // to ask for it, else by the row's own.
    auto gridType = [&](qsizetype i) {
        return input.fnGridDataType ? input.fnGridDataType(static_cast<qint32>(i)) : rows[i].strDataType;
    };

    // Rows after the last filled one are ignored; an empty row between filled ones is checked and
    // fails as incomplete.
    qsizetype n = 0;
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (!IsEmptyParamRow(rows[i]))
            n = i + 1;
    if (n == 0) {
        Fail(result, IDS_PCHK_ALL_EMPTY, {});
        return result;
    }

    // The lowest address written below each row: a row whose words reach
    // it overlaps or follows a later row, found without comparing every
    // pair of rows.
    std::vector<quint64> lowestBelow(static_cast<size_t>(n) + 1, std::numeric_limits<quint64>::max());
    // Filled from the bottom, so entry j holds the lowest address of rows j to n - 1, and the
    // extra last entry stands for no row at all. Addresses 100, 104, 102 give 100, 102, 102 and
    // the maximum. A row without an address passes on the value from below.
    for (qsizetype j = n - 1; j >= 0; --j) {
        quint64& lowest = lowestBelow[static_cast<size_t>(j)];
        lowest = lowestBelow[static_cast<size_t>(j) + 1];
        if (!rows[j].strAddress.isEmpty())
            lowest = std::min<quint64>(lowest, ReadHexAddress(rows[j].strAddress));
    }

    for (qsizetype i = 0; i < n; ++i) {
        _ST_PARAM_INFO& row = rows[i];
        const int r = static_cast<int>(i + 1);
        // The first incomplete row ends the check with all its missing cells marked.
        if (row.strAddress.isEmpty() || row.strCategory.isEmpty() || row.strName.isEmpty()
            || IsNoType(row.strDataType)) {
            if (row.strAddress.isEmpty())
                marker.Mark(r, 1);
            if (IsNoType(row.strDataType))
                marker.Mark(r, 2);
            if (row.strCategory.isEmpty())
                marker.Mark(r, 3);
            if (row.strName.isEmpty())
                marker.Mark(r, 4);
            Fail(result, IDS_PCHK_REQUIRED, {Num(r)});
            return result;
        }
        // Upper-casing lets small letters pass: "1f0" is accepted, while "0x10" is refused for its
        // X.
        const QString upper = row.strAddress.toUpper();
        if (std::any_of(upper.begin(), upper.end(),
                        [](QChar c) { return !QStringLiteral("0123456789ABCDEF").contains(c); })) {
            marker.Mark(r, 1);
            Fail(result, IDS_PCHK_ADDRESS_FORM, {Num(r)});
            return result;
        }
        const quint64 a = ReadHexAddress(row.strAddress);
        const quint64 words = GetRowWordCount(row);
        // Entry i + 1 leaves the row itself out. If row 1 is at 100 with 4 words and rows 2 and 3
        // are at 104 and 102, then 102 < 104 and the loop below runs: row 2 just clears the end,
        // row 3 overlaps. The sum is taken in 64 bits so that it does not wrap at the top of the
        // address range.
        const bool bReachesLaterRow = lowestBelow[static_cast<size_t>(i) + 1] < a + words;
        for (qsizetype j = i + 1; bReachesLaterRow && j < n; ++j) {
            if (rows[j].strAddress.isEmpty())
                continue;
            // Counts the pairs actually compared, not those the lowest-address test made
            // unnecessary.
            ++result.nAddressPairsCompared;
            const quint64 b = ReadHexAddress(rows[j].strAddress);
            // The order test must come first: the addresses are unsigned, so b - a would wrap to a
            // huge number for a lower b. A row of 0 words can only fail by order.
            if (b < a || b - a < words) {
                marker.Mark(static_cast<int>(j + 1), 1);
                Fail(result, b < a ? IDS_PCHK_ADDRESS_ORDER : IDS_PCHK_ADDRESS_OVERLAP, {Num(r), Num(j + 1)});
                return result;
            }
        }
        QStringList limits;
        // A structure has no single type to test a default against, so its default is not judged
        // here.
        if (!row.strDefault.isEmpty() && row.strDataType != kStruct) {
            const int code = CheckValueFamily({11, 12, 13, 14, 15, 55}, row.strDataType, row.strDefault, &limits);
            if (code != 0) {
                marker.Mark(r, 8);
                FailCode(result, code, r, code == 55 ? limits : QStringList());
                return result;
            }
        }
        // Unlike for structure members, the increment is judged here whatever the row's data type
        // is.
        if (!row.strMinInc.isEmpty()) {
            if (row.strEngUnit.isEmpty() || !IsDecimalStep(row.strMinInc)) {
                marker.Mark(r, 6);
                FailCode(result, row.strEngUnit.isEmpty() ? 35 : 21, r, {});
                return result;
            }
        }
        // The helpers run in the order structure, enumeration, range and stop at the first
        // failure, which is already in result; here only the detail cell is marked.
        if ((row.nStructFlag == 1 && row.pStructDlg && !CheckStructSilent(*row.pStructDlg, result))
            || (row.nEnumFlag == 1 && row.pEnumDlg && !CheckEnumSilent(*row.pEnumDlg, gridType(i), result))
            || (row.nRangeFlag == 1 && row.pRangeDlg && !CheckRangeSilent(*row.pRangeDlg, gridType(i), result))) {
            marker.Mark(r, 9);
            return result;
        }
    }

    for (qsizetype g = 0; g < groups.size(); ++g) {
        const _ST_CATEGORY_INFO group = groups[g];
        for (qsizetype h = g + 1; h < groups.size(); ++h) {
            // Groups are runs of consecutive rows, so a category met twice means its rows are
            // split: rows of A, B, A make three groups and the third one's first row is marked.
            if (groups[h].strCategory == group.strCategory) {
                marker.Mark(groups[h].nFirstRow, 3);
                // The caller's groups are emptied on this failure and must be rebuilt before they
                // are used again. The mark is set before this because it reads the group's first
                // row.
                groups.clear();
                Fail(result, IDS_PCHK_CATEGORY_SPLIT, {});
                return result;
            }
        }
        const qsizetype first = group.nFirstRow - 1;
        const qsizetype last = first + group.nCount - 1;
        // nFirstRow counts from 1, hence the index above. A group that does not fit the rows is
        // skipped, so that the rows are not read out of bounds.
        if (first < 0 || last >= rows.size())
            continue;
        // The span runs from the first row's address to the last row's address; the last row's own
        // words are added in the test. From 100 to 10E hexadecimal is 14, and with a last row of 2
        // words the group takes 16. The row loop has already refused falling addresses.
        const quint32 span = ReadHexAddress(rows[last].strAddress) - ReadHexAddress(rows[first].strAddress);
        if (span > PINFO_MAX_GROUP_WORDS
            || static_cast<quint64>(span) + GetRowWordCount(rows[last]) > PINFO_MAX_GROUP_WORDS) {
            Fail(result, IDS_PCHK_GROUP_SPAN, {group.strCategory});
            return result;
        }
    }

    // Checked last, and only when the field is enabled and filled. It belongs to no row, so no
    // cell is marked.
    if (input.bHeaderTypeEnabled && !input.strHeaderType.isEmpty() && !IsHexByte(input.strHeaderType))
        Fail(result, IDS_PCHK_HEADER_TYPE, {});
    return result;
}
