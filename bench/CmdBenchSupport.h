#pragma once
// The command rows the editor benchmarks write: one command a row, read and
// write commands in turn, each with one argument and one address.

#include "cmdinfo/CmdRow.h"
#include "cmdinfo/CmdValueType.h"

#include <QString>

namespace bench {

inline CDataBaseCmd* NewCommand(int i)
{
    CDataCmdArray details;
    details.SetKind(CMDROW_DETAIL);
    details.Add(new CDataCmdDetail(i % 2 ? "WORD" : "INT16", QStringLiteral("arg %1").arg(i), "", "", "", 0, "", "", 0,
                                   nullptr, 0, nullptr, ""));
    CDataCmdArray addresses;
    addresses.SetKind(CMDROW_ADDR_SET);
    addresses.Add(new CDataCmdAddrSet(QStringLiteral("Unit1"), QString::number(0x1000 + i, 16), "", 1));
    const int kind = i % 2 ? CMDKIND_READ : CMDKIND_WRITE;
    const CDataCmdData data(kind, QString::number(0x1000 + i, 16), QString::number(addresses.GetSize()), &details,
                            &addresses);
    CDataCmdArray dataRows;
    dataRows.SetKind(CMDROW_DATA);
    dataRows.Add(data.Clone());
    return new CDataCmdInfo(kind, QStringLiteral("command %1").arg(i), QStringLiteral("note %1").arg(i), &dataRows);
}

}  // namespace bench
