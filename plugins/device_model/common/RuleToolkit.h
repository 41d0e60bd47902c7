#pragma once
// Small helpers the rules of the device-model plug-ins share: device-address
// syntax, flattening an item's value into texts, TARGET members, value tests,
// number reading and data-type sizes. Stateless; misuse and unreadable values
// raise the profile library's exceptions, which end the running check.

#include "model/ProfileModel.h"

#include <QString>
#include <QStringList>

// An address of a link device ("RX1F", "RWw10.F"), a "$(...)" reference or
// "DUMMY"; an OFFSET item may also hold a bare "word.bit" address.
bool IsValidDeviceAddress(QString text, quint32 itemType);

// Appends the item's value to `out` as a flat list of texts; relative
// references resolve against pElem. A null member appends nothing, a null
// item "-".
// The "unsupported operator" text is the plug-in's own string
// (unsupportedOperatorId; the TSN plug-ins' id by default).
inline constexpr unsigned IDS_TSN_UNSUPPORTED_OPERATOR = 10037;
void EvaluateExpression(CMSF_Profile_ElemInfo* pElem, CMSF_Profile_ItemInfo* pItem, QStringList& out,
                        unsigned unsupportedOperatorId = IDS_TSN_UNSUPPORTED_OPERATOR);

// The members the member's own TARGET item names, appended to `out`. 1 when
// all resolved (an empty list included), 0 otherwise; a list value with a
// value that does not resolve empties `out` completely.
int GetTargetElements(CMSF_Profile_ElemInfo* pElem, CMSF_Profile_ElemArray& out);

// The value, or one expansion of a macro value, is a CRC32 placeholder.
bool HasCrc32Word(const CMSF_Profile_ItemInfo* pItem);

// The item's single (non-list) value text equals the text exactly.
bool IsItemValue(const CMSF_Profile_ItemInfo* pItem, QString text);

// The whole text reads as an unsigned number not above 4294967295 (automatic
// base); the empty text counts as 0.
bool IsUInt32Range(QString text);

// Reads the text as a 32-bit unsigned number in the base (0: from the form)
// and stores it in any case; true when the whole text was read.
bool ParseUInt(QString text, quint32* pResult, int base);

// The text holds a single-byte katakana of the system code page.
bool HasHalfWidthKana(QString text);

// Replaces `out` with the texts of a list value's values.
void GetListTexts(const CMSF_Profile_ItemInfo* pItem, QStringList& out);

// The size of a DATATYPE item's data type in 16-bit words, rounded up; a
// structure's size runs to the end of its member with the greatest OFFSET.
quint32 GetDataTypeWordSize(const CMSF_Profile_ItemInfo* pDataType);
