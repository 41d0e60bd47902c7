#pragma once
// The METHOD/MESSAGE group's rules on one item: method and message types,
// data counts, how data types and data values are written for reads,
// writes, requests and responses, the access of referenced command
// arguments and the syntax of conditions. The sequence and "*" rules of
// the same group are in SequenceRules.h.

#include "plugins/profile_format/check/CheckMethodBase.h"

#include "model/ProfileModel.h"

#include <QString>
#include <QStringList>

#include <initializer_list>

// Helpers the rules of both METHOD/MESSAGE files share.
namespace MetMesCheck {

bool IsMethodOrMessagePart(const CMSF_Profile_PartInfo* pPart);
// The element's own TARGET item; REF is not followed.
CMSF_Profile_ItemInfo* OwnTarget(CMSF_Profile_ElemInfo* pElem);
// How many data values the item designates; 0 for a missing item.
quint64 DataCount(CMSF_Profile_ItemInfo* pItem);
// Whether the item is, or is a macro holding, a value of one of the kinds.
bool HasValueOfKind(CMSF_Profile_ItemInfo* pItem, std::initializer_list<quint32> kinds);
// The same number of texts, each valid for its type.
bool ValuesFitTypes(const QStringList& values, const QStringList& types);

}  // namespace MetMesCheck

// METHOD_TYPE and MESSAGE_TYPE hold only the known type words.
class CCheckMetMesTypeItem : public CCheckMethodBase
{
public:
    int Check() override;
};

// A data or data-type item designates as many values as its register
// (or, for a data type, its data).
class CCheckMetMesItem01 : public CCheckMethodBase
{
public:
    int Check() override;
    void SetMessage() override;

private:
    QString m_strPartner;
};

// A data-type item names a type directly, or a DATATYPE item.
class CCheckMetMesItem02 : public CCheckMethodBase
{
public:
    int Check() override;
};

// Data values fit the data types they are paired with.
class CCheckMetMesItem03 : public CCheckMethodBase
{
public:
    int Check() override;
    void SetMessage() override;

private:
    QString m_strDataTypeName;
};

// READ_DATA and RESPONSE_DATA say where the read values go.
class CCheckMetMesItem04 : public CCheckMethodBase
{
public:
    int Check() override;
};

// VALUE and size references only in the items that may carry them.
class CCheckMetMesItem05 : public CCheckMethodBase
{
public:
    int Check() override;
    void SetMessage() override;

private:
    QString m_strReference;
    QString m_strAllowedItems;
};

// A written command argument must be writable, a read one readable.
class CCheckMetMesItem06 : public CCheckMethodBase
{
public:
    int Check() override;
    void SetMessage() override;

private:
    int Fail(const QString& name, bool bWriteDirection);
    int CheckAccessOf(const CMSF_Profile_ElemInfo* pArgument, bool bWriteDirection);

    QString m_strName;
    QString m_strReason;
};

// INTERLOCK, REQ_FLAG, END_CONDITION and ERR_CONDITION are well formed.
class CCheckMetMesItem07 : public CCheckMethodBase
{
public:
    int Check() override;
    void SetMessage() override;

private:
    int Fail(const QString& text, unsigned reasonId);

    QString m_strText;
    QString m_strReason;
};
