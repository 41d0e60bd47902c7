#pragma once
// The private clipboard block of the parameter and structure grids. A copy of
// whole rows puts it beside the cell text: per row, the details the row keeps
// outside its cells (range bounds, enumeration entries, structure members) in
// the binary archive form (platform/Archive.h), so blocks pass between
// instances unchanged. Both grids write the one format and tell their
// blocks apart by the first word.
//
// Any program can put data under the format, so reading treats the block as
// foreign input: every count and length is checked against the bytes left
// and every count of entries or members against what the dialogs hold (one
// enumeration, one structure, and the block in all), and a block that ends
// early, claims more than it holds or a dialog holds, or carries an unknown
// detail kind or a wrong row end mark is refused as a whole, at the first
// count it cannot take. A text of a one-line column (ParamClipboardText.h)
// loses its TABs.

#include "paraminfo/ParamRecords.h"
#include "platform/Archive.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

class CNonXmlCharDrop;

// First word of a block: the grid that wrote it.
enum : qint32 { CLIP_SOURCE_PARAM = 0, CLIP_SOURCE_STRUCT = 1 };
// Detail kinds of the structure grid's block (the parameter grid's are the
// DETAIL_* numbers).
enum : qint32 { MEMBER_CLIP_NONE = 0, MEMBER_CLIP_RANGE = 1, MEMBER_CLIP_ENUM = 2 };
// Written after every row.
inline constexpr qint32 CLIP_ROW_END = 0x0D0A;

// Range form: lower bound, upper bound.
void StoreBounds(CArchive& ar, const DialogRangeSet& range);
// Enumeration-list form: the entry count, then code value and name of each.
void StoreEntries(CArchive& ar, const DialogEnumSet& enumSet);
// Member-list form: the member count, then each member's seven texts, range
// flag and bounds, enumeration flag and saved bounds, and the range and
// enumeration forms of its objects. A member without a range or enumeration
// object is given an empty one first, so every member carries both forms.
void StoreMembers(CArchive& ar, DialogStructSet& structSet);

// Loading the same forms. An entry or member list that is not empty must be
// long enough for what the block holds, and no list longer than a dialog
// holds is read (CArchiveException); the clipboard reads into fresh
// objects, whose lists are sized by the block. Characters no profile file
// can hold are left out of every text read, counted in pDrop when given.
void Serialize(CArchive& ar, DialogRangeSet& range, CNonXmlCharDrop* pDrop = nullptr);
void Serialize(CArchive& ar, DialogEnumSet& enumSet, CNonXmlCharDrop* pDrop = nullptr);
void Serialize(CArchive& ar, DialogStructSet& structSet, CNonXmlCharDrop* pDrop = nullptr);

// The text of the detail cell of row index (grid row index + 1).
using ClipDetailTextFn = std::function<QString(qsizetype index)>;

// The block of rows first to first + count - 1 of the array, as far as the
// array has them; each row's detail kind is taken from its detail cell. An
// empty result when the array is empty or first or count is negative. A row
// whose cell shows a kind without holding the object gets an empty payload.
QByteArray WriteClipboardRows(const QList<_ST_PARAM_INFO>& rows, const ClipDetailTextFn& detailText, int first,
                              int count);
QByteArray WriteClipboardRows(const QList<_ST_STRUCT_INFO>& rows, const ClipDetailTextFn& detailText, int first,
                              int count);

// Reads a block of its own grid: 1 with rows holding one empty row per row
// of the block, each with new objects of its detail kind; 0 when the block
// is refused (empty, of the other grid, short, oversized or malformed), with
// rows left as they were. Detail objects name pParent as their parent; a
// structure object has none. What the texts of the block lost (characters
// no profile file can hold) is counted in pDrop when given. With
// nExpectedRows given, a block of another number of rows is refused before
// any row is made.
int ReadClipboardRows(const QByteArray& block, QList<_ST_PARAM_INFO>& rows, const IParamOwnerGrid* pParent,
                      CNonXmlCharDrop* pDrop = nullptr, int nExpectedRows = -1);
int ReadClipboardRows(const QByteArray& block, QList<_ST_STRUCT_INFO>& rows, const IParamOwnerGrid* pParent,
                      CNonXmlCharDrop* pDrop = nullptr, int nExpectedRows = -1);

// Beside the text of a copy that takes data-type cells: per copied row, the
// data type the row gives back when it stops being a structure (empty for
// other rows), tied to the text the copy put on the clipboard.
QByteArray WriteCarriedTypes(const QString& text, const QStringList& types);
// The types written with exactly this text for its nRows rows, each one of
// the data-type list's or empty; none when the data is another program's,
// damaged, or was written with another text. Data longer than such a text
// and its rows can make is refused unread.
QStringList ReadCarriedTypes(const QByteArray& data, const QString& text, int nRows);
