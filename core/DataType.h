#pragma once
// The integer data types of parameters and command values: their table, the
// value checks by rule code that the parameter and command editors run on
// typed values, word.bit offsets and their overlap, and the name patterns
// of generated parameter information.

#include "model/ProfileModel.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <string>

// One row of the data-type table.
struct _DateTypeCnv {
    quint32 dwBitSize = 0;
    quint32 dwRadix = 0;      // 2 (BOOL), 10 or 16
    quint32 dwHexDigits = 0;  // digits shown for radix 16, else 0
    quint32 dwSigned = 0;
    qint64 llMin = 0;
    qint64 llMax = 0;
};

using CDataTypeTable = QHash<QString, _DateTypeCnv>;

// The 17 integer types, built on the first call.
const CDataTypeTable& GetDataTypeTable();
// Fills a table with the 17 types.
void BuildDataTypeTable(CDataTypeTable* pTable);

QString FormatDataTypeMin(const _DateTypeCnv& record);
QString FormatDataTypeMax(const _DateTypeCnv& record);
// The same for a type name of the table; empty for any other name.
QString FormatDataTypeMin(const QString& dataType);
QString FormatDataTypeMax(const QString& dataType);

// 0 when the value passes every rule of the list, else the first failing
// code. Rules by code: 11, 16, 23 hexadecimal prefix; 12, 17, 24
// hexadecimal form; 13, 18, 25 no prefix for decimals; 14, 19, 26 decimal
// form; 15, 20, 27 BOOL form; 21 power-of-ten step; 55, 56, 57 range.
// A failed range rule replaces *pTexts with the type's minimum and maximum
// texts; a literal too large for any 64-bit number fails it too.
int CheckValueByDataType(const CDataTypeTable& table, const QList<int>& codes,
                         const QString& dataType, const QString& value, QStringList* pTexts);

// 1 with the value when the text is a literal of the type, else 0.
int ParseValueByDataType(const CDataTypeTable& table, const QString& dataType,
                         const QString& value, qint64* pValue);

// The type classes: hexadecimal flag, decimal flag, bit width; 0 for a name
// the class table does not hold. They answer alike whether or not anything
// has asked for the data-type table.
quint32 IsHexDataType(const QString& dataType);
quint32 IsNumericDataType(const QString& dataType);
quint32 LookupDataTypeBits(const QString& dataType);

// 1 for "1", "10", "100" ... and "0.1", "0.01" ...
int IsDecimalStep(const QString& text);

// 1 for a structure part name (*pIsStructure 1) or a name of the class
// table (*pIsStructure 0); else 0. pIsStructure may be null.
int IsKnownDataType(const QString& dataType, int* pIsStructure);

// The bit offset of a word.bit text (hexadecimal word of up to three
// digits, ".", one hexadecimal bit digit); *pOk 0 and result 0 otherwise.
quint32 ParseNumberText(const QString& text, int* pOk);

// Where the last-lying structure member is placed: its id (row index, -1
// when none), its bit offset and its data type.
struct MemberPlacement {
    quint32 dwId = 0xFFFFFFFFu;
    quint32 dwBitOffset = 0;
    std::wstring strDataType;
};

// Appends the ids of the first two records whose bit ranges overlap to
// *pIds (earlier one first; nothing when none do) and, when pHighest is
// given, copies the record with the highest offset into it.
void CheckAddressOverlap(const QList<MemberPlacement>& records, QList<quint32>* pIds,
                         MemberPlacement* pHighest);
void CheckAddressOverlap(const QList<MemberPlacement>& records, MemberPlacement* pHighest,
                         QList<quint32>* pIds);

// Names of generated parameter information.
inline constexpr int PINFO_PART_PATTERN_COUNT = 6;
inline constexpr int PINFO_PART_PATTERN_ANY = 6;
inline constexpr int PINFO_AUTO_PATTERN_COUNT = 14;
extern const char* const PINFO_PART_NAME_PATTERNS[PINFO_PART_PATTERN_COUNT];
extern const char* const PINFO_AUTO_NAME_PATTERNS[PINFO_AUTO_PATTERN_COUNT];

// 1 when the name matches part-name pattern index (any of them for 6).
int MatchPInfoPartName(const QString& name, int index);
// Counts the parts whose label matches part-name pattern index and appends
// them to *pMatches when given.
int CountPInfoParts(int index, const CMSF_Profile_PartArray& parts,
                    CMSF_Profile_PartArray* pMatches);
// 1 when the name matches generated-name pattern index.
int MatchPInfoAutoName(const QString& name, int index);
