#pragma once
// The command-information editor's rows: one row per grid line of a command
// dialog, arranged as a tree (command, data, argument detail, structure
// member, enumeration entry, address). Every cell is addressed by a field
// number; cells that stand for sub-rows own those rows. On the clipboard
// rows travel in the archive form the other grids share, so rows copied by
// one editor instance paste into another.

#include "platform/Archive.h"

#include <QString>

#include <memory>
#include <vector>

inline constexpr int CMDROW_INFO = 0;
inline constexpr int CMDROW_DATA = 1;
inline constexpr int CMDROW_DETAIL = 2;
inline constexpr int CMDROW_STRUCT_SET = 3;
inline constexpr int CMDROW_ENUM_SET = 4;
inline constexpr int CMDROW_ADDR_SET = 5;

// Status of a failed row operation (missing source, index out of range).
inline constexpr int CMDROW_FAILED = 4;

class CDataBaseCmd;
class CNonXmlCharDrop;

// An ordered array of owned rows of one kind.
class CDataCmdArray
{
public:
    CDataCmdArray() = default;
    CDataCmdArray(const CDataCmdArray& other);
    CDataCmdArray& operator=(const CDataCmdArray& other);
    ~CDataCmdArray();

    int GetSize() const { return static_cast<int>(m_arrRows.size()); }
    CDataBaseCmd* GetAt(int index) const;
    int GetKind() const { return m_nKind; }
    void SetKind(int kind) { m_nKind = kind; }

    // Takes ownership of the row.
    void Add(CDataBaseCmd* pRow);
    void InsertAt(int index, CDataBaseCmd* pRow);
    // Deletes the row at the index.
    void RemoveAt(int index);

    void DeleteAll();
    void CopyFrom(const CDataCmdArray& source);
    // Takes the rows and kind of the source, which is left empty.
    void TakeFrom(CDataCmdArray& source);
    // Rows of the same kinds holding the same texts, flags and sub-rows.
    bool operator==(const CDataCmdArray& other) const;
    // Leaves out of every row's texts, sub-rows included, the characters no
    // profile file can hold, counted in drop.
    void LeaveOutNonXmlChars(CNonXmlCharDrop& drop);
    void Serialize(CArchive& archive);
    void Store(CArchive& archive) const;
    static CDataBaseCmd* CreateRow(int kind);

private:
    std::vector<std::unique_ptr<CDataBaseCmd>> m_arrRows;
    int m_nKind = -1;
};

class CDataBaseCmd
{
public:
    virtual ~CDataBaseCmd();
    virtual void ClearField(int field);
    virtual void ClearSubRows(int which);
    // False when the field does not take the text (no text field, or one
    // the row's state keeps as it is).
    virtual bool SetText(int field, const QString& text);
    virtual QString GetText(int field) const;
    virtual void SetFlag(int field, int value);
    virtual int GetFlag(int field) const;
    virtual CDataCmdArray* GetSubRows(int which);
    const CDataCmdArray* GetSubRows(int which) const;
    virtual CDataBaseCmd* Clone() const = 0;
    // The same row class holding the same state: what Clone copies.
    virtual bool SameAs(const CDataBaseCmd& other) const = 0;
    // The base's part of SameAs; the row classes compare their own after it.
    bool operator==(const CDataBaseCmd&) const = default;
    virtual int IsEmpty() const = 0;
    virtual int SetSubRows(const CDataCmdArray* pSource, int which);
    virtual void SetRangeEditing(int /*flag*/) {}
    virtual int IsRangeEditing() const { return 0; }
    virtual void OnFieldChanged(int /*field*/) {}
    virtual int GetSubRowArrayCount() const { return m_nSubArrayCount; }
    virtual int GetKind() const { return m_nKind; }
    virtual void Load(CArchive& archive) = 0;
    virtual void Store(CArchive& archive) const = 0;
    // Leaves out of the row's texts, its sub-rows' included, the characters
    // no profile file can hold, counted in drop: for rows that did not come
    // through the cells, such as those of the clipboard's private form.
    virtual void LeaveOutNonXmlChars(CNonXmlCharDrop& drop);

    // What a field number stands for in a row class.
    enum EFieldKind { FIELD_NONE, FIELD_TEXT, FIELD_FLAG, FIELD_SUBROWS };
    struct ST_FIELD {
        EFieldKind kind;
        int subArray;  // for FIELD_SUBROWS
    };

protected:
    static constexpr int MAX_FIELDS = 13;
    static constexpr int MAX_SUBARRAYS = 3;

    CDataBaseCmd(int kind, int subArrayCount, const ST_FIELD* pLayout, int fieldCount);
    CDataBaseCmd(const CDataBaseCmd& other) = default;
    CDataBaseCmd& operator=(const CDataBaseCmd&) = delete;

    template <class TRow>
    static bool SameRow(const TRow& row, const CDataBaseCmd& other)
    {
        const auto* pOther = dynamic_cast<const TRow*>(&other);
        return pOther && row == *pOther;
    }

    ST_FIELD FieldAt(int field) const;
    bool IsText(int field) const { return FieldAt(field).kind == FIELD_TEXT; }
    // Stores without any rule; the row classes apply theirs first.
    void StoreText(int field, const QString& text) { m_strField[field] = text; }
    bool TextsEmpty(std::initializer_list<int> fields) const;
    bool SubRowsEmpty() const;
    void LoadTexts(CArchive& archive, std::initializer_list<int> fields);
    void StoreTexts(CArchive& archive, std::initializer_list<int> fields) const;

    QString m_strField[MAX_FIELDS];
    int m_nFlag[MAX_FIELDS] = {};
    CDataCmdArray m_arrSubRows[MAX_SUBARRAYS];

private:
    int m_nKind;
    int m_nSubArrayCount;
    const ST_FIELD* m_pLayout;
    int m_nFieldCount;
};

// One command of the command list: kind, name, comment and its data rows.
class CDataCmdInfo : public CDataBaseCmd
{
public:
    CDataCmdInfo();
    CDataCmdInfo(int kind, const QString& name, const QString& comment, const CDataCmdArray* pData);
    CDataCmdInfo(const CDataCmdInfo& other) = default;

    bool SetText(int field, const QString& text) override;
    QString GetText(int field) const override;
    CDataBaseCmd* Clone() const override { return new CDataCmdInfo(*this); }
    bool SameAs(const CDataBaseCmd& other) const override { return SameRow(*this, other); }
    bool operator==(const CDataCmdInfo&) const = default;
    int IsEmpty() const override;
    int SetSubRows(const CDataCmdArray* pSource, int which) override;
    void OnFieldChanged(int field) override;
    void Load(CArchive& archive) override;
    void Store(CArchive& archive) const override;

    int GetCmdKind() const { return m_nCmdKind; }
    void SetCmdKind(int kind) { m_nCmdKind = kind; }

private:
    int m_nCmdKind = 0;
};

// The request data of a command: first address, number of addresses, the
// argument details and the address rows.
class CDataCmdData : public CDataBaseCmd
{
public:
    CDataCmdData();
    CDataCmdData(int kind, const QString& firstAddress, const QString& addressCount,
                 const CDataCmdArray* pDetails, const CDataCmdArray* pAddresses);
    CDataCmdData(const CDataCmdData& other) = default;

    void ClearField(int field) override;
    bool SetText(int field, const QString& text) override;
    QString GetText(int field) const override;
    CDataBaseCmd* Clone() const override { return new CDataCmdData(*this); }
    bool SameAs(const CDataBaseCmd& other) const override { return SameRow(*this, other); }
    bool operator==(const CDataCmdData&) const = default;
    int IsEmpty() const override;
    int SetSubRows(const CDataCmdArray* pSource, int which) override;
    void OnFieldChanged(int field) override;
    void Load(CArchive& archive) override;
    void Store(CArchive& archive) const override;

    // Writes the data words of the detail rows into every address row.
    int UpdateDataSize(const CDataCmdArray* pDetails);

    int GetCmdKind() const { return m_nCmdKind; }
    void SetCmdKind(int kind) { m_nCmdKind = kind; }

private:
    void ResizeAddresses();
    void MoveAddresses();

    int m_nCmdKind = 0;
};

// One argument detail: type, name, range, structure members, enumeration.
class CDataCmdDetail : public CDataBaseCmd
{
public:
    CDataCmdDetail();
    CDataCmdDetail(const QString& dataType, const QString& name, const QString& comment,
                   const QString& minInc, const QString& engUnit, int range, const QString& upper,
                   const QString& lower, int structure, const CDataCmdArray* pMembers, int enumeration,
                   const CDataCmdArray* pEnums, const QString& value);
    CDataCmdDetail(const CDataCmdDetail& other) = default;

    void ClearSubRows(int which) override;
    bool SetText(int field, const QString& text) override;
    CDataBaseCmd* Clone() const override { return new CDataCmdDetail(*this); }
    bool SameAs(const CDataBaseCmd& other) const override { return SameRow(*this, other); }
    bool operator==(const CDataCmdDetail&) const = default;
    int IsEmpty() const override;
    void SetRangeEditing(int flag) override { m_nRangeEditing = flag; }
    int IsRangeEditing() const override { return m_nRangeEditing; }
    void OnFieldChanged(int field) override;
    void Load(CArchive& archive) override;
    void Store(CArchive& archive) const override;
    void LeaveOutNonXmlChars(CNonXmlCharDrop& drop) override;

    // The dialog the row is shown in: 2 is the fixed-write view.
    int GetDialogVariant() const { return m_nDialogVariant; }
    void SetDialogVariant(int variant) { m_nDialogVariant = variant; }
    int IsDataTypeEditable() const { return m_nDataTypeEditable; }
    void SetDataTypeEditable(int flag) { m_nDataTypeEditable = flag; }
    QString GetSavedDataType() const { return m_strSavedDataType; }

private:
    int m_nDialogVariant = 0;
    QString m_strSavedDataType;
    int m_nDataTypeEditable = 1;
    int m_nRangeEditing = 0;
};

// One member of an argument's structure.
class CDataCmdStructSet : public CDataBaseCmd
{
public:
    CDataCmdStructSet();
    CDataCmdStructSet(const QString& dataType, const QString& name, const QString& comment,
                      const QString& offset, const QString& minInc, const QString& engUnit, int range,
                      const QString& upper, const QString& lower, int enumeration, const CDataCmdArray* pEnums);
    CDataCmdStructSet(const CDataCmdStructSet& other) = default;

    bool SetText(int field, const QString& text) override;
    CDataBaseCmd* Clone() const override { return new CDataCmdStructSet(*this); }
    bool SameAs(const CDataBaseCmd& other) const override { return SameRow(*this, other); }
    bool operator==(const CDataCmdStructSet&) const = default;
    int IsEmpty() const override;
    void SetRangeEditing(int flag) override { m_nRangeEditing = flag; }
    int IsRangeEditing() const override { return m_nRangeEditing; }
    void OnFieldChanged(int field) override;
    void Load(CArchive& archive) override;
    void Store(CArchive& archive) const override;

private:
    int m_nRangeEditing = 0;
};

// One enumeration entry: CODE, NAME, CATEGORY, COMMENT1.
class CDataCmdEnumSet : public CDataBaseCmd
{
public:
    CDataCmdEnumSet();
    CDataCmdEnumSet(const QString& code, const QString& name, const QString& category, const QString& comment);
    CDataCmdEnumSet(const CDataCmdEnumSet& other) = default;

    CDataBaseCmd* Clone() const override { return new CDataCmdEnumSet(*this); }
    bool SameAs(const CDataBaseCmd& other) const override { return SameRow(*this, other); }
    bool operator==(const CDataCmdEnumSet&) const = default;
    int IsEmpty() const override;
    void Load(CArchive& archive) override;
    void Store(CArchive& archive) const override;
};

// One address of a read or write command; its data size follows the
// data row's details.
class CDataCmdAddrSet : public CDataBaseCmd
{
public:
    CDataCmdAddrSet();
    CDataCmdAddrSet(const QString& label, const QString& address, const QString& dataSize, int addressEditable);
    CDataCmdAddrSet(const CDataCmdAddrSet& other) = default;

    bool SetText(int field, const QString& text) override;
    CDataBaseCmd* Clone() const override { return new CDataCmdAddrSet(*this); }
    bool SameAs(const CDataBaseCmd& other) const override { return SameRow(*this, other); }
    bool operator==(const CDataCmdAddrSet&) const = default;
    int IsEmpty() const override;
    void Load(CArchive& archive) override;
    void Store(CArchive& archive) const override;

    int IsAddressEditable() const { return m_nAddressEditable; }
    void SetAddressEditable(int flag) { m_nAddressEditable = flag; }

private:
    friend class CDataCmdData;
    int m_nAddressEditable = 1;
};

// The holder of one row array: the controller's root and each sub-dialog's
// working copy.
class CDataCmdOperator
{
public:
    CDataCmdArray& GetRows() { return m_arrRows; }
    const CDataCmdArray& GetRows() const { return m_arrRows; }

    // CMDROW_FAILED for a missing row or an index outside the array.
    int AddRow(const CDataBaseCmd* pRow);
    int InsertRow(int index, const CDataBaseCmd* pRow);
    int DeleteRow(int index);
    // A new holder (owned by the caller) with a copy of sub-row array
    // `which` of the row at the index; null when there is no such array.
    CDataCmdOperator* CreateSubOperator(int index, int which) const;

private:
    CDataCmdArray m_arrRows;
};
