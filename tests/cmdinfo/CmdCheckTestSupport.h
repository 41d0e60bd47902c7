#pragma once
// The checks' tests read the program's own string table from its resource
// module, and build rows with these helpers.

#include "cmdinfo/ChkBaseCmd.h"
#include "cmdinfo/CmdRow.h"
#include "cmdinfo/CmdValueType.h"
#include "tests/editor/EditorTestSupport.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

class CCmdCheckTest : public editor_test::CProgramTextsTest
{
};

namespace cmdcheck {

// An array that owns the given rows.
inline CDataCmdArray Rows(std::initializer_list<CDataBaseCmd*> rows, int kind)
{
    CDataCmdArray array;
    array.SetKind(kind);
    for (CDataBaseCmd* pRow : rows)
        array.Add(pRow);
    return array;
}

inline CDataCmdEnumSet* Entry(const QString& code, const QString& name = QStringLiteral("Entry"))
{
    return new CDataCmdEnumSet(code, name, QString(), QString());
}

// An argument of the read/write dialog, named and otherwise empty.
inline CDataCmdDetail* Arg(const QString& dataType, const QString& name = QStringLiteral("Arg"))
{
    return new CDataCmdDetail(dataType, name, QString(), QString(), QString(), 0, QString(), QString(), 0, nullptr, 0,
                              nullptr, QString());
}

inline CDataCmdDetail* RangeArg(const QString& dataType, const QString& lower, const QString& upper, int range = 1)
{
    return new CDataCmdDetail(dataType, QStringLiteral("Arg"), QString(), QString(), QString(), range, upper, lower, 0,
                              nullptr, 0, nullptr, QString());
}

inline CDataCmdDetail* MinIncArg(const QString& dataType, const QString& minInc, const QString& unit)
{
    return new CDataCmdDetail(dataType, QStringLiteral("Arg"), QString(), minInc, unit, 0, QString(), QString(), 0,
                              nullptr, 0, nullptr, QString());
}

inline CDataCmdDetail* EnumArg(const QString& dataType, std::initializer_list<QString> codes)
{
    CDataCmdArray entries;
    entries.SetKind(CMDROW_ENUM_SET);
    for (const QString& code : codes)
        entries.Add(Entry(code));
    return new CDataCmdDetail(dataType, QStringLiteral("Arg"), QString(), QString(), QString(), 0, QString(),
                              QString(), 0, nullptr, 1, &entries, QString());
}

inline CDataCmdStructSet* Member(const QString& dataType, const QString& offset,
                                 const QString& name = QStringLiteral("Member"))
{
    return new CDataCmdStructSet(dataType, name, QString(), offset, QString(), QString(), 0, QString(), QString(), 0,
                                 nullptr);
}

inline CDataCmdStructSet* RangeMember(const QString& dataType, const QString& lower, const QString& upper)
{
    return new CDataCmdStructSet(dataType, QStringLiteral("Member"), QString(), QStringLiteral("0.0"), QString(),
                                 QString(), 1, upper, lower, 0, nullptr);
}

// The one data row of a read command with the given arguments, a first
// address, a number of addresses and one complete address row.
inline CDataCmdData* Data(std::initializer_list<CDataBaseCmd*> details, const QString& count = QStringLiteral("1"),
                          const QString& first = QStringLiteral("0x10"))
{
    const CDataCmdArray args = Rows(details, CMDROW_DETAIL);
    const CDataCmdArray addresses =
        Rows({new CDataCmdAddrSet(QStringLiteral("Command1"), QStringLiteral("0x00000010"), QStringLiteral("1"), 1)},
             CMDROW_ADDR_SET);
    return new CDataCmdData(CMDKIND_READ, first, count, &args, &addresses);
}

// A holder whose array, of the given row kind, owns the rows.
inline std::unique_ptr<CDataCmdOperator> Holder(std::initializer_list<CDataBaseCmd*> rows, int kind)
{
    auto pHolder = std::make_unique<CDataCmdOperator>();
    pHolder->GetRows().SetKind(kind);
    for (CDataBaseCmd* pRow : rows)
        pHolder->GetRows().Add(pRow);
    return pHolder;
}

}  // namespace cmdcheck
