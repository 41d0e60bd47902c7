#pragma once
// Column adapters: the translation between the grid columns of a command
// dialog and the fields of one command row. Every text that reaches a row
// from a cell, the clipboard or a paste passes SetCell, which cleans it per
// column; every cell text comes from GetCell. There is one adapter object
// per class; GetAdapter binds a row into the one its row needs.

#include <QHash>
#include <QString>

class CDataBaseCmd;

// The most characters a text cell keeps; its editor takes no more.
inline constexpr int MAX_CELL_TEXT = 1024;

// Strings of the choice columns and the range column.
inline constexpr unsigned IDS_CHOICE_STRUCT_ENTRY = 63093;
inline constexpr unsigned IDS_CHOICE_ENUM_ENTRY = 63094;
inline constexpr unsigned IDS_CHOICE_RANGE_ENTRY = 63104;
inline constexpr unsigned IDS_CHOICE_STRUCT_SHOWN = 63414;
inline constexpr unsigned IDS_CHOICE_ENUM_SHOWN = 63416;
inline constexpr unsigned IDS_CHOICE_RANGE_SHOWN = 63478;
inline constexpr unsigned IDS_RANGE_FORMAT = 63451;

class CAdptBaseCmd
{
public:
    CAdptBaseCmd() = default;
    CAdptBaseCmd(const CAdptBaseCmd&) = delete;
    CAdptBaseCmd& operator=(const CAdptBaseCmd&) = delete;
    virtual ~CAdptBaseCmd();

    virtual void SetRow(CDataBaseCmd* pRow);
    virtual void ClearCell(int column);
    // False when the column, or the row behind it, refused the text: the
    // row is as it was. A text reduced to the column's characters is taken.
    virtual bool SetCell(int column, const QString& text);
    virtual QString GetCell(int column) const;
    virtual int GetChoiceFlag(int column, int bStruct, int bEnum, int bRange) const;
    virtual int IsRowEmpty() const;
    virtual int GetChoiceColumn() const { return 0; }
    virtual void SetRangeEditing(int flag);
    virtual int IsRangeEditing() const;
    virtual int GetRowKind() const;
    virtual bool SetTypeCell(int column, const QString& text);
    virtual int IsRangeColumn(int /*column*/) const { return 0; }
    virtual int IsSubRowsColumn(int /*column*/) const { return 0; }
    virtual QString GetUpperBoundText() const { return QString(); }
    virtual QString GetLowerBoundText() const { return QString(); }
    virtual QString FormatRange() const;

    static QString Truncate(const QString& text, int length, int bKeepStart);
    static QString KeepChars(const QString& text, const QString& allowed);
    static QString StripControlChars(const QString& text, int bKeepLineBreaks);
    bool LookupField(int column, int* pField) const;

    CDataBaseCmd* GetRow() const { return m_pRow; }

protected:
    // Clean-up rules the adapter classes share.
    static QString MultiLine(const QString& text);
    static QString SingleLine(const QString& text);
    static QString UpperHex(const QString& text, int length);
    static QString SignedNumber(const QString& text);
    static QString PowerOfTen(const QString& text);

    CDataBaseCmd* m_pRow = nullptr;
    QHash<int, int> m_mapColumn;
};

// Command rows of the command list.
class CAdptCmdInfo : public CAdptBaseCmd
{
public:
    CAdptCmdInfo();
    bool SetCell(int column, const QString& text) override;
};

// Data rows, and the detail rows of dialog variant 0: texts unchanged.
class CAdptCmdData : public CAdptBaseCmd
{
public:
    CAdptCmdData();
};

// A column that stands for mutually exclusive flags of the row.
struct ST_ADPT_CHOICE {
    unsigned entryId;
    unsigned shownId;
    int flag;  // -1: the class has no such choice
};

class CAdptChoiceBase : public CAdptBaseCmd
{
public:
    bool SetCell(int column, const QString& text) override;
    QString GetCell(int column) const override;
    int GetChoiceFlag(int column, int bStruct, int bEnum, int bRange) const override;
    int GetChoiceColumn() const override { return m_nChoiceColumn; }
    int IsSubRowsColumn(int column) const override { return column == m_nSubRowsColumn; }

protected:
    CAdptChoiceBase(int choiceColumn, int subRowsColumn, const ST_ADPT_CHOICE (&choices)[3]);
    // Cleans the text of a mapped column; the default takes it unchanged.
    virtual QString CleanText(int column, const QString& text) const = 0;

    int m_nChoiceColumn;
    int m_nSubRowsColumn;
    ST_ADPT_CHOICE m_choices[3];
};

// Argument details in the read/write dialog.
class CAdptCmdReadWrite : public CAdptChoiceBase
{
public:
    CAdptCmdReadWrite();
    void ClearCell(int column) override;
    QString GetUpperBoundText() const override;
    QString GetLowerBoundText() const override;

protected:
    QString CleanText(int column, const QString& text) const override;
};

// Data words of a fixed-write command.
class CAdptCmdFixedWrite : public CAdptBaseCmd
{
public:
    CAdptCmdFixedWrite();
    void ClearCell(int column) override;
    bool SetCell(int column, const QString& text) override;
};

// Structure members.
class CAdptCmdStructSet : public CAdptChoiceBase
{
public:
    CAdptCmdStructSet();
    void ClearCell(int column) override;
    QString GetUpperBoundText() const override;
    QString GetLowerBoundText() const override;

protected:
    QString CleanText(int column, const QString& text) const override;
};

// Enumeration entries.
class CAdptCmdEnumSet : public CAdptBaseCmd
{
public:
    CAdptCmdEnumSet();
    bool SetCell(int column, const QString& text) override;
};

// Addresses of a command.
class CAdptCmdAddrSet : public CAdptBaseCmd
{
public:
    CAdptCmdAddrSet();
    bool SetCell(int column, const QString& text) override;
};

// The bounds of a detail or structure-member row in range editing.
class CAdptCmdRangeSet : public CAdptBaseCmd
{
public:
    void SetRow(CDataBaseCmd* pRow) override;
    bool SetCell(int column, const QString& text) override;
    int IsRangeColumn(int column) const override { return column == 3; }
    QString GetUpperBoundText() const override;
    QString GetLowerBoundText() const override;
};

// The adapter the row is shown with, bound to it; null for no row. The
// object is shared: use it before the next row of its class is bound.
CAdptBaseCmd* GetAdapter(CDataBaseCmd* pRow);
