#include "paraminfo/ParamClipboard.h"

#include "core/DialogDataTypes.h"
#include "core/HoldableText.h"
#include "paraminfo/ParamClipboardText.h"
#include "paraminfo/ParamValidation.h"
#include "platform/CheckedIndex.h"

#include <algorithm>
#include <utility>

namespace {

// Smallest archive forms, by which counts are checked against the bytes
// left: an 8-bit empty string is one byte.
constexpr qsizetype kMinStringBytes = 1;
constexpr qsizetype kMinRowBytes = 4 + 4;  // detail kind, row end mark
constexpr qsizetype kMinEntryBytes = 2 * kMinStringBytes;
constexpr qsizetype kMinMemberBytes = 7 * kMinStringBytes + 4 + 2 * kMinStringBytes + 4 + 2 * kMinStringBytes
                                    + 2 * kMinStringBytes + 4;

// What the dialogs hold, and so what a block may carry: a structure places
// each member at a bit of its own within the most words a structure may
// occupy; an enumeration lists at most as many codes as a 16-bit value has,
// far beyond any device's. Only the block's row count is tied to the text
// it came with, so the whole block is bounded too, to two full dialogs'
// worth, which a paste reads in a moment: a block that claims more is
// refused at the count, before anything of its size is made.
constexpr qint32 kMaxMembers = PINFO_MAX_GROUP_WORDS * 16;
constexpr qint32 kMaxEntries = 1 << 16;
constexpr qsizetype kMaxBlockMembers = 1 << 14;
constexpr qsizetype kMaxBlockEntries = 1 << 17;

[[noreturn]] void Refuse(const char* what)
{
    throw CArchiveException(what);
}

// What is left of a block's members and entries while it is read; none for
// the forms read on their own.
struct ST_CLIP_BUDGET {
    qsizetype nMembers = kMaxBlockMembers;
    qsizetype nEntries = kMaxBlockEntries;
};

// A count of items of at least nMinItemBytes each, at most nMost of them and
// no more than *pLeft of the block's, which it then takes.
qint32 ReadBoundedCount(CArchive& ar, qsizetype nMinItemBytes, qint32 nMost, qsizetype* pLeft)
{
    const qint32 count = ar.ReadCount(nMinItemBytes);
    if (count > nMost || (pLeft && count > *pLeft))
        Refuse("more than a dialog holds");
    if (pLeft)
        *pLeft -= count;
    return count;
}

// Makes member i an empty member with new range and enumeration objects of
// the structure.
void ResetClipMember(DialogStructSet& set, qsizetype i)
{
    _ST_STRUCT_INFO& member = set.m_arrMembers[i];
    member = _ST_STRUCT_INFO();
    member.strDataType = QStringLiteral(" ");
    member.pRangeDlg = std::make_unique<DialogRangeSet>(&set, static_cast<qint32>(i));
    member.pEnumDlg = std::make_unique<DialogEnumSet>(&set, static_cast<qint32>(i));
}

// The detail object of the row, created for the reading (a row read from the
// block never holds one before).
template <class T, class... Args>
T& NewDetail(std::unique_ptr<T>& pSlot, Args&&... args)
{
    if (!pSlot)
        pSlot = std::make_unique<T>(std::forward<Args>(args)...);
    return *pSlot;
}

// A text of the block as a profile may hold it.
QString ReadText(CArchive& ar, CNonXmlCharDrop* pDrop)
{
    const QString text = ar.ReadString();
    return pDrop ? pDrop->Take(text) : text;
}

// A text of a one-line column (ParamClipboardText.h).
QString ReadOneLineText(CArchive& ar, CNonXmlCharDrop* pDrop)
{
    return OneLineValue(ReadText(ar, pDrop));
}

void ReadRowEnd(CArchive& ar)
{
    if (ar.ReadInt() != CLIP_ROW_END)
        Refuse("wrong row end mark");
}

}  // namespace

// ---- holder forms ----------------------------------------------------------------

void StoreBounds(CArchive& ar, const DialogRangeSet& range)
{
    ar.WriteString(range.GetLowerBound());
    ar.WriteString(range.GetUpperBound());
}

void StoreEntries(CArchive& ar, const DialogEnumSet& enumSet)
{
    ar.WriteInt(static_cast<qint32>(enumSet.m_arrEntries.size()));
    for (const _ST_ENUM_INFO& entry : enumSet.m_arrEntries) {
        ar.WriteString(entry.strCode);
        ar.WriteString(entry.strName);
    }
}

void StoreMembers(CArchive& ar, DialogStructSet& structSet)
{
    ar.WriteInt(static_cast<qint32>(structSet.m_arrMembers.size()));
    for (qsizetype i = 0; i < structSet.m_arrMembers.size(); ++i) {
        _ST_STRUCT_INFO& member = structSet.m_arrMembers[i];
        const auto nOwner = static_cast<qint32>(i);
        if (!member.pRangeDlg)
            member.pRangeDlg = std::make_unique<DialogRangeSet>(&structSet, nOwner);
        if (!member.pEnumDlg)
            member.pEnumDlg = std::make_unique<DialogEnumSet>(&structSet, nOwner);
        for (const QString* pText : {&member.strName, &member.strDataType, &member.strOffset, &member.strDefault,
                                     &member.strMinInc, &member.strEngUnit, &member.strComment})
            ar.WriteString(*pText);
        // Beside the flags the form holds the bounds twice, as shown and as
        // kept for a Cancel: the shown ones are the range object's, none are
        // kept once a window has closed, and the object itself follows.
        ar.WriteInt(member.nRangeFlag);
        ar.WriteString(structSet.GetMemberRangeLower(i));
        ar.WriteString(structSet.GetMemberRangeUpper(i));
        ar.WriteInt(member.nEnumFlag);
        ar.WriteString(QString());
        ar.WriteString(QString());
        StoreBounds(ar, *member.pRangeDlg);
        StoreEntries(ar, *member.pEnumDlg);
    }
}

namespace {

void ReadEntries(CArchive& ar, DialogEnumSet& enumSet, CNonXmlCharDrop* pDrop, ST_CLIP_BUDGET* pBudget)
{
    const qint32 m = ReadBoundedCount(ar, kMinEntryBytes, kMaxEntries, pBudget ? &pBudget->nEntries : nullptr);
    if (enumSet.m_arrEntries.isEmpty())
        enumSet.m_arrEntries.resize(m);
    for (qint32 j = 0; j < m; ++j) {
        const QString code = ReadOneLineText(ar, pDrop);
        const QString name = ReadText(ar, pDrop);
        enumSet.SetEntryCode(j, code);
        enumSet.SetEntryName(j, name);
    }
}

void ReadMembers(CArchive& ar, DialogStructSet& structSet, CNonXmlCharDrop* pDrop, ST_CLIP_BUDGET* pBudget)
{
    const qint32 k = ReadBoundedCount(ar, kMinMemberBytes, kMaxMembers, pBudget ? &pBudget->nMembers : nullptr);
    if (structSet.m_arrMembers.isEmpty())
        structSet.m_arrMembers.resize(k);
    for (qint32 i = 0; i < k; ++i) {
        if (i >= structSet.m_arrMembers.size())
            throw CInvalidArgException();
        ResetClipMember(structSet, i);
        _ST_STRUCT_INFO& member = structSet.m_arrMembers[i];
        // Names and comments are free text; the other texts one-line values.
        member.strName = ReadText(ar, pDrop);
        member.strDataType = ReadText(ar, pDrop);
        for (QString* pText : {&member.strOffset, &member.strDefault, &member.strMinInc, &member.strEngUnit})
            *pText = ReadOneLineText(ar, pDrop);
        member.strComment = ReadText(ar, pDrop);
        // The bounds beside the flags are read past: the range form that
        // follows fills the member's range object, their one holder.
        member.nRangeFlag = ar.ReadInt();
        ar.ReadString();
        ar.ReadString();
        member.nEnumFlag = ar.ReadInt();
        ar.ReadString();
        ar.ReadString();
        Serialize(ar, *member.pRangeDlg, pDrop);
        ReadEntries(ar, *member.pEnumDlg, pDrop, pBudget);
    }
}

}  // namespace

void Serialize(CArchive& ar, DialogRangeSet& range, CNonXmlCharDrop* pDrop)
{
    const QString lower = ReadOneLineText(ar, pDrop);
    const QString upper = ReadOneLineText(ar, pDrop);
    range.SetLowerBound(lower);
    range.SetUpperBound(upper);
}

void Serialize(CArchive& ar, DialogEnumSet& enumSet, CNonXmlCharDrop* pDrop)
{
    ReadEntries(ar, enumSet, pDrop, nullptr);
}

void Serialize(CArchive& ar, DialogStructSet& structSet, CNonXmlCharDrop* pDrop)
{
    ReadMembers(ar, structSet, pDrop, nullptr);
}

// ---- blocks ----------------------------------------------------------------------

namespace {

// A row whose cell shows a kind without holding its object travels with the
// empty form of that kind.
void StoreBoundsOf(CArchive& ar, const DialogRangeSet* pRange)
{
    if (pRange) {
        StoreBounds(ar, *pRange);
    } else {
        ar.WriteString(QString());
        ar.WriteString(QString());
    }
}

void StoreEntriesOf(CArchive& ar, const DialogEnumSet* pEnum)
{
    if (pEnum)
        StoreEntries(ar, *pEnum);
    else
        ar.WriteInt(0);
}

}  // namespace

QByteArray WriteClipboardRows(const QList<_ST_PARAM_INFO>& rows, const ClipDetailTextFn& detailText, int first,
                              int count)
{
    if (rows.isEmpty() || first < 0 || count < 0)
        return QByteArray();
    // The header counts the rows that follow, so that a count beyond the
    // array still gives a whole block.
    const qsizetype nRows = std::clamp<qsizetype>(rows.size() - first, 0, count);
    CArchive ar;
    ar.WriteInt(CLIP_SOURCE_PARAM);
    ar.WriteInt(static_cast<qint32>(nRows));
    for (qsizetype i = first; i < first + nRows; ++i) {
        const _ST_PARAM_INFO& row = rows[i];
        const QString text = detailText ? detailText(i) : QString();
        if (text == ParamInfoText(IDS_DETAIL_STRUCT)) {
            ar.WriteInt(DETAIL_STRUCT);
            if (row.pStructDlg)
                StoreMembers(ar, *row.pStructDlg);
            else
                ar.WriteInt(0);
        } else if (text == ParamInfoText(IDS_DETAIL_ENUM)) {
            ar.WriteInt(DETAIL_ENUM);
            StoreEntriesOf(ar, row.pEnumDlg.get());
        } else if (text == ParamInfoText(IDS_DETAIL_RANGE)) {
            ar.WriteInt(DETAIL_RANGE);
            StoreBoundsOf(ar, row.pRangeDlg.get());
        } else {
            ar.WriteInt(DETAIL_NONE);
        }
        ar.WriteInt(CLIP_ROW_END);
    }
    return ar.GetData();
}

QByteArray WriteClipboardRows(const QList<_ST_STRUCT_INFO>& rows, const ClipDetailTextFn& detailText, int first,
                              int count)
{
    if (rows.isEmpty() || first < 0 || count < 0)
        return QByteArray();
    const qsizetype nRows = std::clamp<qsizetype>(rows.size() - first, 0, count);
    CArchive ar;
    ar.WriteInt(CLIP_SOURCE_STRUCT);
    ar.WriteInt(static_cast<qint32>(nRows));
    for (qsizetype i = first; i < first + nRows; ++i) {
        const _ST_STRUCT_INFO& row = rows[i];
        const QString text = detailText ? detailText(i) : QString();
        if (text == ParamInfoText(IDS_MEMBER_DETAIL_ENUM)) {
            ar.WriteInt(MEMBER_CLIP_ENUM);
            StoreEntriesOf(ar, row.pEnumDlg.get());
        } else if (text == ParamInfoText(IDS_MEMBER_DETAIL_RANGE)) {
            ar.WriteInt(MEMBER_CLIP_RANGE);
            StoreBoundsOf(ar, row.pRangeDlg.get());
        } else {
            ar.WriteInt(MEMBER_CLIP_NONE);
        }
        ar.WriteInt(CLIP_ROW_END);
    }
    return ar.GetData();
}

int ReadClipboardRows(const QByteArray& block, QList<_ST_PARAM_INFO>& rows, const IParamOwnerGrid* pParent,
                      CNonXmlCharDrop* pDrop, int nExpectedRows)
{
    if (block.isEmpty())
        return 0;
    QList<_ST_PARAM_INFO> read;
    // Counted only for a block that is taken.
    CNonXmlCharDrop dropped;
    try {
        CArchive ar(block);
        if (ar.ReadInt() != CLIP_SOURCE_PARAM)
            return 0;
        const qint32 n = ar.ReadCount(kMinRowBytes);
        if (nExpectedRows >= 0 && n != nExpectedRows)
            return 0;
        read.resize(n);
        ST_CLIP_BUDGET budget;
        for (_ST_PARAM_INFO& row : read) {
            switch (ar.ReadInt()) {
            case DETAIL_NONE: break;
            case DETAIL_STRUCT: ReadMembers(ar, NewDetail(row.pStructDlg, nullptr, -1), &dropped, &budget); break;
            case DETAIL_ENUM: ReadEntries(ar, NewDetail(row.pEnumDlg, pParent), &dropped, &budget); break;
            case DETAIL_RANGE: Serialize(ar, NewDetail(row.pRangeDlg, pParent), &dropped); break;
            default: Refuse("unknown detail kind");
            }
            ReadRowEnd(ar);
        }
    } catch (...) {
        // A short or malformed block: nothing of it is taken.
        return 0;
    }
    rows = std::move(read);
    if (pDrop)
        pDrop->Add(dropped.Count(), dropped.First());
    return 1;
}

int ReadClipboardRows(const QByteArray& block, QList<_ST_STRUCT_INFO>& rows, const IParamOwnerGrid* pParent,
                      CNonXmlCharDrop* pDrop, int nExpectedRows)
{
    if (block.isEmpty())
        return 0;
    QList<_ST_STRUCT_INFO> read;
    // Counted only for a block that is taken.
    CNonXmlCharDrop dropped;
    try {
        CArchive ar(block);
        if (ar.ReadInt() != CLIP_SOURCE_STRUCT)
            return 0;
        const qint32 n = ar.ReadCount(kMinRowBytes);
        if (nExpectedRows >= 0 && n != nExpectedRows)
            return 0;
        read.resize(n);
        ST_CLIP_BUDGET budget;
        for (_ST_STRUCT_INFO& row : read) {
            switch (ar.ReadInt()) {
            case MEMBER_CLIP_NONE: break;
            case MEMBER_CLIP_ENUM: ReadEntries(ar, NewDetail(row.pEnumDlg, pParent), &dropped, &budget); break;
            case MEMBER_CLIP_RANGE: Serialize(ar, NewDetail(row.pRangeDlg, pParent), &dropped); break;
            default: Refuse("unknown detail kind");
            }
            ReadRowEnd(ar);
        }
    } catch (...) {
        // A short or malformed block: nothing of it is taken.
        return 0;
    }
    rows = std::move(read);
    if (pDrop)
        pDrop->Add(dropped.Count(), dropped.First());
    return 1;
}

// ---- the types carried beside a copy -------------------------------------------------

namespace {

// The most bytes the archive form adds to a string's code units: the
// UTF-16 mark and the longest chain of length forms.
constexpr qsizetype kMaxStringOverhead = 1 + 2 + 1 + 2 + 4 + 8;

qsizetype LongestListedType()
{
    qsizetype nLongest = 0;
    for (const char* name : kDialogDataTypes)
        nLongest = std::max<qsizetype>(nLongest, qsizetype(qstrlen(name)));
    return nLongest;
}

// A carried type as the copy wrote it: one of the list's, or none.
bool IsCarriableType(const QString& type)
{
    if (type.isEmpty())
        return true;
    const auto names = std::begin(kDialogDataTypes);
    return type.trimmed() == type && std::any_of(names, std::end(kDialogDataTypes), [&type](const char* name) {
               return type == QLatin1String(name);
           });
}

}  // namespace

QByteArray WriteCarriedTypes(const QString& text, const QStringList& types)
{
    CArchive ar;
    ar.WriteString(text);
    ar.WriteInt(static_cast<qint32>(types.size()));
    for (const QString& type : types)
        ar.WriteString(type);
    return ar.GetData();
}

QStringList ReadCarriedTypes(const QByteArray& data, const QString& text, int nRows)
{
    // The data can be no longer than the text and one listed type per row
    // make it: anything longer is not the copy's and costs nothing to read.
    const qsizetype nMaxBytes = kMaxStringOverhead + 2 * text.size() + 4
                              + qsizetype(std::max(nRows, 0)) * (kMaxStringOverhead + 2 * LongestListedType());
    if (nRows <= 0 || data.size() > nMaxBytes)
        return {};
    QStringList types;
    try {
        CArchive ar(data);
        if (ar.ReadString() != text || ar.ReadInt() != nRows)
            return {};
        for (int r = 0; r < nRows; ++r) {
            QString type = ar.ReadString();
            if (!IsCarriableType(type))
                return {};
            types << std::move(type);
        }
        if (ar.BytesLeft() != 0)
            return {};
    } catch (const CArchiveException&) {
        return {};
    }
    return types;
}
