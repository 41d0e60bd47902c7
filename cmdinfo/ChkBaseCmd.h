#pragma once
// The checkers of the command-information dialogs: one per dialog, each
// running a fixed sequence of rules (CChkCmdCommon) over the dialog's rows
// and collecting the findings the dialog then paints and reports.

#include "cmdinfo/ChkCmdResult.h"

#include <QList>
#include <QString>

class CDataCmdOperator;

class CChkBaseCmd
{
public:
    CChkBaseCmd() = default;
    CChkBaseCmd(const CChkBaseCmd&) = delete;
    CChkBaseCmd& operator=(const CChkBaseCmd&) = delete;
    virtual ~CChkBaseCmd();

    // Nonzero when no rule failed. With bContinue 0 the check ends at the
    // first failing rule; otherwise every rule runs, until the list is full.
    virtual int Check(const CDataCmdOperator* pHolder, int bContinue) = 0;
    // The message of the first finding; without one, that of a new record.
    virtual void GetMessage(QString* pText) const;
    // CHKCMD_LIST_FULL (nothing added) when the list holds
    // CHKCMD_MAX_RESULTS findings; otherwise appends a copy and gives 0.
    virtual int AddResult(const CChkCmdResult& result);

    QList<int> GetResultCodes() const;
    QList<int> GetResultRows() const;
    QList<int> GetResultColumns() const;
    // The first insert of the last finding; "" when there is none.
    QString GetLastFirstArgument() const;
    const QList<CChkCmdResult>& GetResults() const { return m_listResults; }

private:
    QList<CChkCmdResult> m_listResults;
};

// The command list (rows of kind 0).
class CChkCmdInfo : public CChkBaseCmd
{
public:
    int Check(const CDataCmdOperator* pHolder, int bContinue) override;
};

// The one data row (kind 1) of a read or write command.
class CChkCmdReadWrite : public CChkBaseCmd
{
public:
    int Check(const CDataCmdOperator* pHolder, int bContinue) override;
    // Only the first address and the number of addresses; 1 when the holder
    // does not hold exactly one data row.
    virtual int CheckAddressFields(const CDataCmdOperator* pHolder, int bContinue);
};

// The one data row (kind 1) of a fixed-write command.
class CChkCmdFixedWrite : public CChkBaseCmd
{
public:
    int Check(const CDataCmdOperator* pHolder, int bContinue) override;
};

// The members of a structure argument (rows of kind 3).
class CChkCmdStructSet : public CChkBaseCmd
{
public:
    int Check(const CDataCmdOperator* pHolder, int bContinue) override;
};

// The entries of an enumeration (rows of kind 4); their codes are tested
// against the data type the dialog names.
class CChkCmdEnumSet : public CChkBaseCmd
{
public:
    int Check(const CDataCmdOperator* pHolder, int bContinue) override;

    const QString& GetDataTypeName() const { return m_strDataType; }
    void SetDataTypeName(const QString& dataType) { m_strDataType = dataType; }

private:
    QString m_strDataType;
};

// The range of one argument or member (a row of kind 2 or 3). The data type
// name is kept for the dialog; the range rules do not read it.
class CChkCmdRangeSet : public CChkBaseCmd
{
public:
    int Check(const CDataCmdOperator* pHolder, int bContinue) override;

    const QString& GetDataTypeName() const { return m_strDataType; }
    void SetDataTypeName(const QString& dataType) { m_strDataType = dataType; }

private:
    QString m_strDataType;
};

// The addresses of a read or write command (rows of kind 5).
class CChkCmdAddrSet : public CChkBaseCmd
{
public:
    int Check(const CDataCmdOperator* pHolder, int bContinue) override;
};
