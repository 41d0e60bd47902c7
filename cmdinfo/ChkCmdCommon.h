#pragma once
// The rules of the command-information checks. Each rule reads rows, hands
// its findings to the checker and returns 1 when it found nothing, 0 when it
// failed; the check's status receives what the checker answered (0 or
// CHKCMD_LIST_FULL), or CHKCMD_NO_FINDING when the rule cannot look at what
// it is given. Rows are never changed.

#include <QList>
#include <QString>
#include <QStringList>

class CChkBaseCmd;
class CDataBaseCmd;
class CDataCmdArray;

// One occupied bit range of a structure member; end is exclusive.
struct _st_Offset {
    quint32 dwStart = 0;
    quint32 dwEnd = 0;
    int nIndex = -1;
};

class CChkCmdCommon
{
public:
    // Presence of rows, over a whole array.
    int CheckCommandPresent(CChkBaseCmd* pChecker, int* pStatus, const CDataCmdArray* pRows) const;   // 0x1002
    int CheckArgumentPresent(CChkBaseCmd* pChecker, int* pStatus, const CDataCmdArray* pRows) const;  // 0x100E
    int CheckMemberPresent(CChkBaseCmd* pChecker, int* pStatus, const CDataCmdArray* pRows) const;    // 0x100F
    int CheckEntryPresent(CChkBaseCmd* pChecker, int* pStatus, const CDataCmdArray* pRows) const;     // 0x1010

    // Required fields.
    int CheckRequestData(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pRow, int index) const;     // 0x1003
    int CheckCommandFields(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pRow, int index) const;   // 0x1007
    int CheckFirstAddress(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pData) const;              // 0x1008
    int CheckFixedValue(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pRow, int index) const;      // 0x1009
    int CheckArgumentFields(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pRow, int index) const;  // 0x100A
    int CheckMemberFields(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pRow, int index) const;    // 0x101B
    int CheckEntryFields(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pRow, int index) const;     // 0x102D
    int CheckAddrSetFields(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pRow, int index) const;   // 0x1026
    int CheckAddressRows(CChkBaseCmd* pChecker, int* pStatus, const CDataCmdArray* pRows) const;              // 0x1006

    // Sub-rows behind a flag.
    int CheckStructureMembers(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pRow, int index) const;  // 0x1004
    int CheckEnumerationEntries(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pRow, int index) const;  // 0x1005

    // Size of the data and number of addresses.
    int CheckDataSize(CChkBaseCmd* pChecker, int* pStatus, const CDataCmdArray* pRows) const;       // 0x100B
    int CheckAddressCount(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pData) const;    // 0x101A

    // MIN_INC of a detail or member.
    int CheckMinIncUnit(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pRow, int index) const;  // 0x100C
    int CheckMinIncStep(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pRow, int index) const;  // 0x100D

    // Range bounds of a detail or member in the read/write and structure checks.
    int CheckBoundsPresent(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pRow, int index) const;    // 0x1035
    int CheckBoundBool(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pRow, int index) const;        // 0x1012
    int CheckBoundHexPrefix(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pRow, int index) const;   // 0x1013
    int CheckBoundHexForm(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pRow, int index) const;     // 0x1014
    int CheckBoundDecPrefix(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pRow, int index) const;   // 0x1015
    int CheckBoundDecForm(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pRow, int index) const;     // 0x1016
    int CheckBoundRange(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pRow, int index) const;       // 0x1017
    int CheckBoundOrder(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pRow, int index) const;       // 0x1018

    // The range dialog's forms: bounds in automatic base, no data type.
    int CheckRangeSetBounds(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pRow, int index) const;  // 0x1036
    int CheckRangeSetBoundOrder(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pRow, int index) const;  // 0x1018

    // OFFSET of a structure member; the overlap rule reads and extends the
    // ranges of the running check.
    int CheckOffsetForm(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pRow, int index) const;  // 0x101C
    int CheckOffsetOverlap(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pRow, int index,
                           QList<_st_Offset>* pOffsets) const;                                            // 0x101D

    // The code of one enumeration row of a detail or member: data type of the
    // detail or member, its index (the finding's row) and the entry's index.
    int CheckEnumCodeBool(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pEntry, const QString& dataType,
                          int row, int entry) const;  // 0x1020
    int CheckEnumCodeHexPrefix(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pEntry,
                               const QString& dataType, int row, int entry) const;  // 0x1021
    int CheckEnumCodeHexForm(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pEntry,
                             const QString& dataType, int row, int entry) const;  // 0x1022
    int CheckEnumCodeDecPrefix(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pEntry,
                               const QString& dataType, int row, int entry) const;  // 0x1023
    int CheckEnumCodeDecForm(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pEntry,
                             const QString& dataType, int row, int entry) const;  // 0x1024
    int CheckEnumCodeRange(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pEntry, const QString& dataType,
                           int row, int entry) const;  // 0x1025

    // The code of an entry in the enumeration dialog, tested against the
    // dialog's data type.
    int CheckEntryCodeBool(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pEntry, int index,
                           const QString& dataType) const;  // 0x102E
    int CheckEntryCodeHexPrefix(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pEntry, int index,
                                const QString& dataType) const;  // 0x102F
    int CheckEntryCodeHexForm(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pEntry, int index,
                              const QString& dataType) const;  // 0x1030
    int CheckEntryCodeDecPrefix(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pEntry, int index,
                                const QString& dataType) const;  // 0x1031
    int CheckEntryCodeDecForm(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pEntry, int index,
                              const QString& dataType) const;  // 0x1032
    int CheckEntryCodeRange(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pEntry, int index,
                            const QString& dataType) const;  // 0x1033
    // Each entry a code of its own: the first entry whose code reads as the
    // value of a code before it (in the data type), with that entry's line.
    int CheckEntryCodesOwn(CChkBaseCmd* pChecker, int* pStatus, const CDataCmdArray* pEntries,
                           const QString& dataType) const;  // 0x1037

    // The value tests that bounds and codes share, in the order the rules run.
    enum EValueTest { TEST_BOOL, TEST_HEX_PREFIX, TEST_HEX_FORM, TEST_DEC_PREFIX, TEST_DEC_FORM, TEST_RANGE };

private:
    int CheckBounds(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pRow, int index, EValueTest test,
                    int code) const;
    int CheckEnumCode(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pEntry, const QString& dataType,
                      int row, int entry, EValueTest test, int code) const;
    int CheckEntryCode(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pEntry, int index,
                       const QString& dataType, EValueTest test, int code) const;
};
