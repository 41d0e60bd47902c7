#pragma once
// The integer value types of command arguments, members, ranges, addresses
// and offsets: parsing, formatting and range checks of their texts, the
// command kinds and their display names, and the data-word count of a list
// of arguments.

#include "core/DataType.h"

#include <QString>
#include <QStringList>

class CDataCmdArray;

// Command kinds; 0 stands for "no command".
inline constexpr int CMDKIND_NONE = 0;
inline constexpr int CMDKIND_READ = 1;
inline constexpr int CMDKIND_FIXED_WRITE = 2;
inline constexpr int CMDKIND_WRITE = 3;
inline constexpr int CMDKIND_ERROR_CLEAR = 4;

// Display names of the command kinds in the program's string table.
inline constexpr unsigned IDS_CMDKIND_READ = 63400;
inline constexpr unsigned IDS_CMDKIND_WRITE = 63401;
inline constexpr unsigned IDS_CMDKIND_FIXED_WRITE = 63402;
inline constexpr unsigned IDS_CMDKIND_ERROR_CLEAR = 63403;

// Statuses of the word counters.
inline constexpr int CMDSTATUS_OK = 0;
inline constexpr int CMDSTATUS_NO_ROWS = 4;
inline constexpr int CMDSTATUS_BAD_OFFSET = 5;

// A message carries at most this many data words.
inline constexpr int CMD_MAX_DATA_WORDS = 480;

inline constexpr quint32 CMD_PARSE_FAILED = 0xFFFFFFFFu;

// The largest word offset of a structure member.
inline constexpr qint64 CMD_MAX_WORD_OFFSET = 0x1DF;

class CCmdInfoDataType
{
public:
    static CCmdInfoDataType& GetInstance();

    int IsDecimalType(const QString& type) const;
    int IsHexType(const QString& type) const;
    int IsBoolType(const QString& type) const;
    int GetBitSize(const QString& type) const;

    QString FormatValue(const QString& type, quint32 value, int prefix) const;
    // CMD_PARSE_FAILED when the text is no number; no range check.
    quint32 ParseValue(const QString& type, const QString& text) const;
    int ParseValue64(const QString& type, const QString& text, qint64* pValue) const;
    // On a parsed value, appends the type's largest and smallest value texts.
    int CheckValueRange(const QString& type, const QString& text, QStringList* pInserts) const;
    // The smallest and largest value of the type; false for a name not in the table.
    bool GetValueBounds(const QString& type, qint64* pMin, qint64* pMax) const;

    int KindFromText(const QString& text) const;
    QString KindText(int kind) const;

    // pIndex (optional) receives the first row past the data-word limit, or -1.
    int ComputeWordCount(const CDataCmdArray* pDetails, int* pWords, int* pIndex = nullptr) const;
    int ComputeStructWordCount(const CDataCmdArray* pMembers, int* pWords, int* pIndex = nullptr) const;
    // "word.bit" with a hexadecimal word and bit; empty parts keep the given values.
    int ParseOffset(const QString& text, quint32* pWord, quint32* pBit) const;
    // An offset as the member rows take it: a word of up to three
    // hexadecimal digits no greater than CMD_MAX_WORD_OFFSET, a dot and one
    // hexadecimal bit digit, in either letter case; or nothing.
    int IsOffsetForm(const QString& text) const;

    static void SplitText(QStringList* pArray, const QString& text, QChar delimiter, int flag);

private:
    CCmdInfoDataType();
    const _DateTypeCnv* Find(const QString& type) const;

    CDataTypeTable m_mapType;
};
