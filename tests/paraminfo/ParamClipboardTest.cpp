// The private clipboard block of the parameter and structure grids: its
// exact bytes, the round trip of every detail kind, the string forms reading
// accepts, and the blocks reading refuses without taking anything.

#include "paraminfo/ParamClipboard.h"
#include "ParamTestSupport.h"

#include "core/HoldableText.h"
#include "platform/CheckedIndex.h"

#include "../PeakMemory.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace {

QByteArray Hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// One parameter row whose detail is the range 0 to 10.
const char* const kRangeRowBlock = "00000000 01000000 01000000 FFFEFF01 3000 FFFEFF02 31003000 0A0D0000";

// Rows with their objects and the texts of their detail cells.
struct CParamRows {
    QList<_ST_PARAM_INFO> rows;
    QStringList details;
    ClipDetailTextFn DetailText() const
    {
        return [this](qsizetype i) { return details.value(i); };
    }
};

struct CMemberRows {
    QList<_ST_STRUCT_INFO> rows;
    QStringList details;
    ClipDetailTextFn DetailText() const
    {
        return [this](qsizetype i) { return details.value(i); };
    }
};

_ST_PARAM_INFO RangeRow(const QString& lower, const QString& upper)
{
    _ST_PARAM_INFO row;
    row.pRangeDlg = std::make_unique<DialogRangeSet>();
    row.pRangeDlg->SetLowerBound(lower);
    row.pRangeDlg->SetUpperBound(upper);
    return row;
}

int ReadParamBlock(const QByteArray& block)
{
    CParamRows read;
    const int result = ReadClipboardRows(block, read.rows, nullptr);
    if (result == 0) {
        EXPECT_TRUE(read.rows.isEmpty());
    }
    return result;
}

}  // namespace

TEST(ParamClipboardBlock, RangeRowHasTheArchiveBytesAndReadsBack)
{
    CParamRows source;
    source.rows << RangeRow(QStringLiteral("0"), QStringLiteral("10"));
    source.details << ParamInfoText(IDS_DETAIL_RANGE);
    const QByteArray block = WriteClipboardRows(source.rows, source.DetailText(), 0, 1);
    EXPECT_EQ(block.toHex(' '), Hex(kRangeRowBlock).toHex(' '));

    param_test::CFixedOwnerGrid parent;
    CParamRows read;
    ASSERT_EQ(ReadClipboardRows(block, read.rows, &parent), 1);
    ASSERT_EQ(read.rows.size(), 1);
    const _ST_PARAM_INFO& row = read.rows[0];
    ASSERT_NE(row.pRangeDlg, nullptr);
    EXPECT_NE(row.pRangeDlg, source.rows[0].pRangeDlg);
    EXPECT_EQ(row.pRangeDlg->GetLowerBound(), QStringLiteral("0"));
    EXPECT_EQ(row.pRangeDlg->GetUpperBound(), QStringLiteral("10"));
    EXPECT_EQ(row.pRangeDlg->m_pParent, &parent);
    EXPECT_EQ(row.pStructDlg, nullptr);
    EXPECT_EQ(row.pEnumDlg, nullptr);
}

TEST(ParamClipboardBlock, RefusedBlocksTakeNothing)
{
    const QByteArray whole = Hex(kRangeRowBlock);
    for (qsizetype n = 0; n < whole.size(); ++n)
        EXPECT_EQ(ReadParamBlock(whole.left(n)), 0) << "cut after " << n << " bytes";

    const struct {
        const char* name;
        const char* hex;
    } refused[] = {
        {"row count 0x7FFFFFFF", "00000000 FFFFFF7F 01000000 FFFEFF01 3000 FFFEFF02 31003000 0A0D0000"},
        {"negative row count", "00000000 FFFFFFFF 00000000 0A0D0000"},
        {"wrong row end mark", "00000000 01000000 01000000 FFFEFF01 3000 FFFEFF02 31003000 0D0A0000"},
        {"written by the structure grid", "01000000 01000000 01000000 FFFEFF01 3000 FFFEFF02 31003000 0A0D0000"},
        {"unknown detail kind", "00000000 01000000 07000000 0A0D0000"},
        {"entry count beyond the block", "00000000 01000000 03000000 FFFF0000 0A0D0000"},
        {"member count beyond the block", "00000000 01000000 02000000 00000001 0A0D0000"},
        {"string longer than the block", "00000000 01000000 01000000 FFFEFFFF FFFFFFFF FF7F 0A0D0000"},
        {"8-bit string of a quad-word length", "00000000 01000000 01000000 FFFFFFFFFFFFFF 0000000000000080 00 0A0D0000"},
        {"second row missing", "00000000 02000000 00000000 0A0D0000 00000000 0A0D00"},
    };
    for (const auto& c : refused)
        EXPECT_EQ(ReadParamBlock(Hex(c.hex)), 0) << c.name;

    // A block of another number of rows than the pasted text's is refused
    // before any row is made.
    CParamRows expected;
    EXPECT_EQ(ReadClipboardRows(whole, expected.rows, nullptr, nullptr, 2), 0);
    EXPECT_TRUE(expected.rows.isEmpty());
    EXPECT_EQ(ReadClipboardRows(whole, expected.rows, nullptr, nullptr, 1), 1);

    // A structure-grid reader refuses the parameter grid's block.
    CMemberRows members;
    EXPECT_EQ(ReadClipboardRows(whole, members.rows, nullptr), 0);
    EXPECT_TRUE(members.rows.isEmpty());
}

TEST(ParamClipboardBlock, EveryDetailKindRoundTrips)
{
    CParamRows source;
    source.rows.resize(4);
    source.details << QStringLiteral(" ") << ParamInfoText(IDS_DETAIL_ENUM) << ParamInfoText(IDS_DETAIL_STRUCT)
                   << ParamInfoText(IDS_DETAIL_RANGE);
    source.rows[1].pEnumDlg = std::make_unique<DialogEnumSet>();
    source.rows[1].pEnumDlg->m_arrEntries = {{QStringLiteral("0x1"), QStringLiteral("On")},
                                             {QStringLiteral("0x0"), QString(300, u'x')}};
    source.rows[2].pStructDlg = std::make_unique<DialogStructSet>();
    DialogStructSet* pStruct = source.rows[2].pStructDlg.get();
    pStruct->m_arrMembers.resize(2);
    pStruct->m_arrMembers[0].strName = QStringLiteral("m0");
    pStruct->m_arrMembers[0].strDataType = QStringLiteral("INT16");
    pStruct->m_arrMembers[0].strOffset = QStringLiteral("0.0");
    pStruct->m_arrMembers[0].nRangeFlag = 1;
    pStruct->m_arrMembers[0].pRangeDlg = std::make_unique<DialogRangeSet>(pStruct, 0);
    pStruct->m_arrMembers[0].pRangeDlg->SetLowerBound(QStringLiteral("-1"));
    pStruct->m_arrMembers[0].pRangeDlg->SetUpperBound(QStringLiteral("7"));
    pStruct->m_arrMembers[1].strName = QString::fromUtf8("\xE6\xB8\xA9\xE5\xBA\xA6");  // non-Latin text
    pStruct->m_arrMembers[1].nEnumFlag = 1;
    // A row whose cell shows a kind without its object travels with an
    // empty one.
    const QByteArray block = WriteClipboardRows(source.rows, source.DetailText(), 0, 9);
    // Members without objects were given both before they were written.
    EXPECT_NE(pStruct->m_arrMembers[0].pEnumDlg, nullptr);
    EXPECT_NE(pStruct->m_arrMembers[1].pRangeDlg, nullptr);

    param_test::CFixedOwnerGrid parent;
    CParamRows read;
    ASSERT_EQ(ReadClipboardRows(block, read.rows, &parent), 1);
    ASSERT_EQ(read.rows.size(), 4);
    EXPECT_EQ(read.rows[0].pRangeDlg, nullptr);
    EXPECT_EQ(read.rows[0].pEnumDlg, nullptr);
    EXPECT_EQ(read.rows[0].pStructDlg, nullptr);

    ASSERT_NE(read.rows[1].pEnumDlg, nullptr);
    EXPECT_EQ(read.rows[1].pEnumDlg->m_pParent, &parent);
    ASSERT_EQ(read.rows[1].pEnumDlg->m_arrEntries.size(), 2);
    EXPECT_EQ(read.rows[1].pEnumDlg->GetEntryCode(0), QStringLiteral("0x1"));
    EXPECT_EQ(read.rows[1].pEnumDlg->GetEntryName(1), QString(300, u'x'));

    const DialogStructSet* pRead = read.rows[2].pStructDlg.get();
    ASSERT_NE(pRead, nullptr);
    EXPECT_EQ(pRead->m_pParent, nullptr);
    EXPECT_EQ(pRead->m_nOwnerRow, -1);
    ASSERT_EQ(pRead->m_arrMembers.size(), 2);
    const _ST_STRUCT_INFO& m0 = pRead->m_arrMembers[0];
    EXPECT_EQ(m0.strName, QStringLiteral("m0"));
    EXPECT_EQ(m0.strDataType, QStringLiteral("INT16"));
    EXPECT_EQ(m0.strOffset, QStringLiteral("0.0"));
    EXPECT_EQ(m0.nRangeFlag, 1);
    ASSERT_NE(m0.pRangeDlg, nullptr);
    ASSERT_NE(m0.pEnumDlg, nullptr);
    EXPECT_EQ(m0.pRangeDlg->GetLowerBound(), QStringLiteral("-1"));
    EXPECT_EQ(m0.pRangeDlg->GetUpperBound(), QStringLiteral("7"));
    EXPECT_EQ(m0.pRangeDlg->m_pParent, pRead);
    EXPECT_EQ(m0.pEnumDlg->m_pParent, pRead);
    EXPECT_EQ(pRead->m_arrMembers[1].strName, pStruct->m_arrMembers[1].strName);
    EXPECT_EQ(pRead->m_arrMembers[1].nEnumFlag, 1);

    ASSERT_NE(read.rows[3].pRangeDlg, nullptr);
    EXPECT_TRUE(read.rows[3].pRangeDlg->GetLowerBound().isEmpty());

    // Cut anywhere, even inside a member or an entry whose objects exist
    // by then, the block is refused and nothing it made is kept.
    for (qsizetype n = 0; n < block.size(); ++n)
        EXPECT_EQ(ReadParamBlock(block.left(n)), 0) << "cut after " << n << " bytes";

    // Rows past the array end the block early but whole; no rows at all
    // give no block.
    CParamRows tail;
    ASSERT_EQ(ReadClipboardRows(WriteClipboardRows(source.rows, source.DetailText(), 3, 5), tail.rows, nullptr), 1);
    EXPECT_EQ(tail.rows.size(), 1);
    EXPECT_TRUE(WriteClipboardRows(QList<_ST_PARAM_INFO>(), source.DetailText(), 0, 1).isEmpty());
    EXPECT_TRUE(WriteClipboardRows(source.rows, source.DetailText(), -1, 1).isEmpty());
    EXPECT_TRUE(WriteClipboardRows(source.rows, source.DetailText(), 0, -1).isEmpty());
}

TEST(ParamClipboardBlock, StructureGridBlocksCarryRangesAndEnumerations)
{
    CMemberRows source;
    source.rows.resize(3);
    source.details << ParamInfoText(IDS_MEMBER_DETAIL_ENUM) << QString() << ParamInfoText(IDS_MEMBER_DETAIL_RANGE);
    source.rows[0].pEnumDlg = std::make_unique<DialogEnumSet>();
    source.rows[0].pEnumDlg->m_arrEntries = {{QStringLiteral("1"), QStringLiteral("A")}};
    source.rows[2].pRangeDlg = std::make_unique<DialogRangeSet>();
    source.rows[2].pRangeDlg->SetLowerBound(QStringLiteral("2"));
    const QByteArray block = WriteClipboardRows(source.rows, source.DetailText(), 0, 3);
    EXPECT_EQ(block.left(8), Hex("01000000 03000000"));
    EXPECT_EQ(block.mid(8, 4), Hex("02000000"));  // enumeration is kind 2 here

    param_test::CFixedOwnerGrid parent;
    CMemberRows read;
    ASSERT_EQ(ReadClipboardRows(block, read.rows, &parent), 1);
    ASSERT_EQ(read.rows.size(), 3);
    ASSERT_NE(read.rows[0].pEnumDlg, nullptr);
    EXPECT_EQ(read.rows[0].pEnumDlg->GetEntryName(0), QStringLiteral("A"));
    EXPECT_EQ(read.rows[0].pEnumDlg->m_pParent, &parent);
    EXPECT_EQ(read.rows[1].pEnumDlg, nullptr);
    EXPECT_EQ(read.rows[1].pRangeDlg, nullptr);
    ASSERT_NE(read.rows[2].pRangeDlg, nullptr);
    EXPECT_EQ(read.rows[2].pRangeDlg->GetLowerBound(), QStringLiteral("2"));

    // The parameter grid refuses it, and every cut of it is refused too.
    EXPECT_EQ(ReadParamBlock(block), 0);
    for (qsizetype n = 0; n < block.size(); ++n) {
        CMemberRows cut;
        EXPECT_EQ(ReadClipboardRows(block.left(n), cut.rows, nullptr), 0) << n;
    }
}

TEST(ParamClipboardBlock, ReadingTakesEveryStringForm)
{
    const struct {
        const char* name;
        QByteArray bytes;
        QString text;
    } forms[] = {
        {"8-bit, byte length", Hex("03 616263"), QStringLiteral("abc")},
        {"8-bit, word length", Hex("FF 0300 616263"), QStringLiteral("abc")},
        {"8-bit, double-word length", Hex("FF FFFF 03000000 616263"), QStringLiteral("abc")},
        {"8-bit, quad-word length", Hex("FF FFFF FFFFFFFF 0200000000000000 6162"), QStringLiteral("ab")},
        {"8-bit, ANSI code page", Hex("02 82A0"), QString::fromUtf8("\xE3\x81\x82")},
        {"UTF-16, byte length", Hex("FF FEFF 02 41004200"), QStringLiteral("AB")},
        {"UTF-16, word length", Hex("FF FEFF FF 0200 41004200"), QStringLiteral("AB")},
        {"UTF-16, double-word length", Hex("FF FEFF FF FFFF 02000000 41004200"), QStringLiteral("AB")},
        {"UTF-16, empty", Hex("FF FEFF 00"), QString()},
    };
    for (const auto& f : forms) {
        CArchive ar(f.bytes);
        EXPECT_EQ(ar.ReadString(), f.text) << f.name;
        EXPECT_EQ(ar.BytesLeft(), 0) << f.name;
    }

    // Writing picks the shortest UTF-16 length form.
    for (const qsizetype length : {0, 254, 255, 0xFFFD, 0xFFFE}) {
        CArchive out;
        out.WriteString(QString(length, u'z'));
        CArchive in(out.GetData());
        EXPECT_EQ(in.ReadString().size(), length);
        EXPECT_EQ(in.BytesLeft(), 0) << length;
    }

    // Loading from a storing archive, or into a list too short for the
    // block, fails.
    CArchive storing;
    DialogRangeSet range;
    EXPECT_THROW(Serialize(storing, range), CArchiveException);
    CArchive twoEntries(Hex("02000000 FFFEFF00 FFFEFF00 FFFEFF00 FFFEFF00"));
    DialogEnumSet oneEntry;
    oneEntry.m_arrEntries.resize(1);
    EXPECT_THROW(Serialize(twoEntries, oneEntry), CInvalidArgException);
}

// Characters no profile file can hold are left out of every text the block
// brings (an entry, a member's text, a bound) and counted for the paste's
// notice; a refused block counts nothing.
TEST(ParamClipboardBlock, TextsLoseWhatNoProfileFileCanHold)
{
    const QString lone(1, QChar(0xD800));
    CParamRows source;
    source.rows.resize(3);
    source.details << ParamInfoText(IDS_DETAIL_ENUM) << ParamInfoText(IDS_DETAIL_STRUCT)
                   << ParamInfoText(IDS_DETAIL_RANGE);
    source.rows[0].pEnumDlg = std::make_unique<DialogEnumSet>();
    source.rows[0].pEnumDlg->m_arrEntries = {{QStringLiteral("0"), QStringLiteral("o\x01n")}};
    source.rows[1].pStructDlg = std::make_unique<DialogStructSet>();
    source.rows[1].pStructDlg->m_arrMembers.resize(1);
    source.rows[1].pStructDlg->m_arrMembers[0].strName = QChar(0xFFFE) + QStringLiteral("m");
    source.rows[2] = RangeRow(lone + QStringLiteral("1"), QStringLiteral("9"));
    const QByteArray block = WriteClipboardRows(source.rows, source.DetailText(), 0, 3);

    CParamRows read;
    CNonXmlCharDrop drop;
    ASSERT_EQ(ReadClipboardRows(block, read.rows, nullptr, &drop), 1);
    ASSERT_EQ(read.rows.size(), 3);
    EXPECT_EQ(read.rows[0].pEnumDlg->GetEntryName(0), QStringLiteral("on"));
    EXPECT_EQ(read.rows[1].pStructDlg->GetMemberName(0), QStringLiteral("m"));
    EXPECT_EQ(read.rows[2].pRangeDlg->GetLowerBound(), QStringLiteral("1"));
    EXPECT_EQ(drop.Count(), 3);
    EXPECT_EQ(drop.First(), char32_t(1));

    CNonXmlCharDrop refused;
    CParamRows none;
    EXPECT_EQ(ReadClipboardRows(block.left(block.size() - 1), none.rows, nullptr, &refused), 0);
    EXPECT_EQ(refused.Count(), 0);
}

// The block's texts of one-line columns lose their TABs, as those columns
// take none on any other road; names and comments keep them.
TEST(ParamClipboardBlock, OneLineTextsLoseTheirTabs)
{
    const QString tab = QStringLiteral("a\tb");
    CParamRows source;
    source.rows.resize(3);
    source.details << ParamInfoText(IDS_DETAIL_ENUM) << ParamInfoText(IDS_DETAIL_STRUCT)
                   << ParamInfoText(IDS_DETAIL_RANGE);
    source.rows[0].pEnumDlg = std::make_unique<DialogEnumSet>();
    source.rows[0].pEnumDlg->m_arrEntries = {{tab, tab}};
    source.rows[1].pStructDlg = std::make_unique<DialogStructSet>();
    source.rows[1].pStructDlg->m_arrMembers.resize(1);
    _ST_STRUCT_INFO& member = source.rows[1].pStructDlg->m_arrMembers[0];
    for (QString* pText : {&member.strName, &member.strOffset, &member.strDefault, &member.strMinInc,
                           &member.strEngUnit, &member.strComment})
        *pText = tab;
    source.rows[2] = RangeRow(tab, tab);
    const QByteArray block = WriteClipboardRows(source.rows, source.DetailText(), 0, 3);

    CParamRows read;
    ASSERT_EQ(ReadClipboardRows(block, read.rows, nullptr), 1);
    ASSERT_EQ(read.rows.size(), 3);
    EXPECT_EQ(read.rows[0].pEnumDlg->GetEntryCode(0), QStringLiteral("ab"));
    EXPECT_EQ(read.rows[0].pEnumDlg->GetEntryName(0), tab);
    const _ST_STRUCT_INFO& got = read.rows[1].pStructDlg->m_arrMembers.at(0);
    EXPECT_EQ(got.strName, tab);
    EXPECT_EQ(got.strComment, tab);
    for (const QString& oneLine : {got.strOffset, got.strDefault, got.strMinInc, got.strEngUnit})
        EXPECT_EQ(oneLine, QStringLiteral("ab"));
    EXPECT_EQ(read.rows[2].pRangeDlg->GetLowerBound(), QStringLiteral("ab"));
    EXPECT_EQ(read.rows[2].pRangeDlg->GetUpperBound(), QStringLiteral("ab"));
}

namespace {

// A row's detail, as the block form writes it.
QByteArray EntriesForm(qint32 nEntries)
{
    CArchive ar;
    ar.WriteInt(nEntries);
    CArchive entry;
    entry.WriteString(QString());
    entry.WriteString(QString());
    return ar.GetData() + entry.GetData().repeated(nEntries);
}

QByteArray MembersForm(qint32 nMembers, qint32 nMemberEntries)
{
    CArchive ar;
    ar.WriteInt(nMembers);
    CArchive member;
    for (int t = 0; t < 7; ++t)
        member.WriteString(QString());
    member.WriteInt(0);
    member.WriteString(QString());
    member.WriteString(QString());
    member.WriteInt(0);
    member.WriteString(QString());
    member.WriteString(QString());
    member.WriteString(QString());
    member.WriteString(QString());
    return ar.GetData() + (member.GetData() + EntriesForm(nMemberEntries)).repeated(nMembers);
}

// A block of nRows rows of grid nSource, each of the detail kind and form.
QByteArray RowsBlock(qint32 nSource, int nRows, qint32 nKind, const QByteArray& form)
{
    CArchive header;
    header.WriteInt(nSource);
    header.WriteInt(nRows);
    CArchive kind;
    kind.WriteInt(nKind);
    CArchive end;
    end.WriteInt(CLIP_ROW_END);
    return header.GetData() + (kind.GetData() + form + end.GetData()).repeated(nRows);
}

}  // namespace

// A block carries no more than the dialogs hold: an enumeration of at most
// 65,536 entries, a structure of at most 7,680 members (a bit each of the
// 480 words a structure may occupy), and in all at most 131,072 entries and
// 16,384 members. Beyond, the block is refused as a whole; up to the bounds
// it is taken. (Time and memory of a refusal: bench/clipboard_bench.)
TEST(ParamClipboardBlock, ABlockCarriesNoMoreThanTheDialogsHold)
{
    constexpr qint32 kEntries = 1 << 16;
    constexpr qint32 kMembers = 480 * 16;
    {
        CParamRows read;
        ASSERT_EQ(ReadClipboardRows(RowsBlock(CLIP_SOURCE_PARAM, 1, DETAIL_ENUM, EntriesForm(kEntries)), read.rows,
                                    nullptr),
                  1);
        EXPECT_EQ(read.rows.at(0).pEnumDlg->m_arrEntries.size(), kEntries);
    }
    {
        CParamRows read;
        ASSERT_EQ(ReadClipboardRows(RowsBlock(CLIP_SOURCE_PARAM, 1, DETAIL_STRUCT, MembersForm(kMembers, 1)),
                                    read.rows, nullptr),
                  1);
        EXPECT_EQ(read.rows.at(0).pStructDlg->m_arrMembers.size(), kMembers);
    }
    const struct {
        const char* name;
        QByteArray block;
    } refused[] = {
        {"an enumeration of one entry more", RowsBlock(CLIP_SOURCE_PARAM, 1, DETAIL_ENUM, EntriesForm(kEntries + 1))},
        {"a structure of one member more",
         RowsBlock(CLIP_SOURCE_PARAM, 1, DETAIL_STRUCT, MembersForm(kMembers + 1, 0))},
        {"a member's enumeration of one entry more",
         RowsBlock(CLIP_SOURCE_PARAM, 1, DETAIL_STRUCT, MembersForm(1, kEntries + 1))},
        {"three full enumerations", RowsBlock(CLIP_SOURCE_PARAM, 3, DETAIL_ENUM, EntriesForm(kEntries))},
        {"three full structures", RowsBlock(CLIP_SOURCE_PARAM, 3, DETAIL_STRUCT, MembersForm(kMembers, 0))},
    };
    for (const auto& c : refused)
        EXPECT_EQ(ReadParamBlock(c.block), 0) << c.name;

    // The structure grid's block likewise.
    const QByteArray members = RowsBlock(CLIP_SOURCE_STRUCT, 3, MEMBER_CLIP_ENUM, EntriesForm(kEntries));
    CMemberRows read;
    EXPECT_EQ(ReadClipboardRows(members, read.rows, nullptr), 0);
    EXPECT_TRUE(read.rows.isEmpty());
    EXPECT_EQ(ReadClipboardRows(RowsBlock(CLIP_SOURCE_STRUCT, 1, MEMBER_CLIP_ENUM, EntriesForm(kEntries + 1)),
                                read.rows, nullptr),
              0);
}

// The types a copy carries are taken back only with the very text and row
// count they were written with, and only as entries of the data-type list.
TEST(ParamCarriedTypes, AreTakenOnlyWithTheirTextAndFromTheList)
{
    const QString text = QStringLiteral("0\tSTRUCT\r\n1\tWORD\r\n");
    const QStringList types = {QStringLiteral("DWORD"), QString()};
    EXPECT_EQ(ReadCarriedTypes(WriteCarriedTypes(text, types), text, 2), types);

    const struct {
        const char* name;
        QByteArray data;
        int nRows;
    } refused[] = {
        {"another text", WriteCarriedTypes(text + QStringLiteral("x"), types), 2},
        {"another row count", WriteCarriedTypes(text, types), 3},
        {"a type the list does not hold", WriteCarriedTypes(text, {QStringLiteral("STRUCT"), QString()}), 2},
        {"the blank entry", WriteCarriedTypes(text, {QStringLiteral(" "), QString()}), 2},
        {"bytes after the types", WriteCarriedTypes(text, types) + "x", 2},
        {"cut short", WriteCarriedTypes(text, types).chopped(1), 2},
        {"lines of text", QByteArrayLiteral("DWORD\n"), 2},
        {"a type longer than any listed", WriteCarriedTypes(text, {QString(1 << 20, u'W'), QString()}), 2},
    };
    for (const auto& c : refused)
        EXPECT_TRUE(ReadCarriedTypes(c.data, text, c.nRows).isEmpty()) << c.name;
}

// Data beside a text is no longer than the text and its rows' types can
// make; longer data, whatever it holds, is refused unread: a type of tens of
// millions of characters beside a text of one row is refused without memory
// of its size.
TEST(ParamCarriedTypes, LongerDataIsRefusedUnread)
{
    constexpr qint64 MAX_BYTES = 64 * 1024 * 1024;
    constexpr qint32 LONG_TYPE_CHARS = 50'000'000;
    const QString text = QStringLiteral("0\tSTRUCT\r\n");
    // The text, one row, and that row's type.
    const QByteArray data = WriteCarriedTypes(text, {QString(LONG_TYPE_CHARS, u'W')});
    if (!peak_memory::ResetPeak())
        GTEST_SKIP() << "the peak memory cannot be measured here";
    const qint64 nBefore = peak_memory::PeakResident();
    ASSERT_GT(nBefore, 0);
    EXPECT_TRUE(ReadCarriedTypes(data, text, 1).isEmpty());
    EXPECT_LT(peak_memory::PeakResident() - nBefore, MAX_BYTES);
}
