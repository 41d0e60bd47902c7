#pragma once
// The METHOD/MESSAGE group's rules that look beyond one item: related
// method and message sequences, "*" in references, TARGETs naming command
// elements, the "SEQ_TARGET" convention and the ACCESS of the elements a
// "*" placeholder stands for.

#include "plugins/profile_format/check/CheckMethodBase.h"

#include <QString>

class CMSF_Profile_ElemInfo;
class CMSF_Profile_ItemInfo;

// PRE, SEQ and POST entries of RELATED_METHOD and RELATED_MESSAGE. An
// element a PRE or POST entry names is also checked here, against the
// element that names it; those findings are reported at that element.
class CCheckRelatedItem : public CCheckMethodBase
{
public:
    int Check() override;
    void SetMessage() override;

private:
    int CheckEntry(CMSF_Profile_ItemInfo* pEntry, CMSF_Profile_ItemInfo* pRelated);
    void CompareWithReferrer(CMSF_Profile_ElemInfo* pTarget, CMSF_Profile_ItemInfo* pRelated);
    int Fail();

    qint32 m_nMessageId = 0;
    QString m_strArgument;
    // The element the message is about when it is not the item's own.
    const CMSF_Profile_ElemInfo* m_pReportElem = nullptr;
};

// No "*" at all where a single thing must be named.
class CCheckAsteriskItem67 : public CCheckMethodBase
{
public:
    int Check() override;
};

// "*" only for all elements of a part of the same section.
class CCheckAsteriskItem68 : public CCheckMethodBase
{
public:
    int Check() override;
};

// "*" inside "$()" only for the arguments of the target.
class CCheckAsteriskItem69 : public CCheckMethodBase
{
public:
    int Check() override;
};

// VALUE and size references only to the elements of the TARGET.
class CCheckAsteriskItem70 : public CCheckMethodBase
{
public:
    int Check() override;
    void SetMessage() override;

private:
    QString m_strKeyword;
};

// A TARGET naming several elements names no command element.
class CheckTargetRef : public CCheckMethodBase
{
public:
    int Check() override;
    void SetMessage() override;
};

// Beside a "SEQ_TARGET" TARGET only SEQ entries and "-"; SEQ entries only
// beside one.
class CheckSeqTarget : public CCheckMethodBase
{
public:
    int Check() override;
    void SetMessage() override;

private:
    qint32 m_nMessageId = 0;
};

// Elements that "<$(*.VALUE)>" writes to must be writable, those it reads
// from readable. Reported at each such element; the item itself passes.
class CheckAllItemAccessValue : public CCheckMethodBase
{
public:
    int Check() override;
};
