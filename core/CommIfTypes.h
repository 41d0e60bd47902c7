#pragma once
// Which communication-interface types a profile names, asked in one way by
// everything that asks: the check, the open, the probe.

#include <QList>
#include <QStringList>

class CCommonUtility;
class CMSF_Profile_ElemInfo;
class CMSF_Profile_ItemInfo;
class CMSF_Profile_PartInfo;
class CMSF_Profile_ProfileData;
class CMSF_Profile_SectionInfo;

// The CommIFTypeID member of one COMM_IF_INFO part and the types it names.
struct ST_COMM_IF_TYPE_MEMBER {
    CMSF_Profile_SectionInfo* pSection = nullptr;
    CMSF_Profile_PartInfo* pPart = nullptr;
    CMSF_Profile_ElemInfo* pElem = nullptr;
    CMSF_Profile_ItemInfo* pData = nullptr;
    QStringList types;  // every value of its DATA with text, in order
};

// For every COMM_IF_INFO part of every COMM_IF section, in profile order,
// the CommIFTypeID member (label ignoring case) a reader of the profile file
// finds: the first whose DATA has text, as the file holds no other. Every
// value with text names a type; an empty value names none, and a part whose
// members name none is not listed. A project, the content made from it and
// the file written of that content give the same answer.
QList<ST_COMM_IF_TYPE_MEMBER> FindCommIfTypeMembers(const CMSF_Profile_ProfileData& profile);

// The first type of the member that no loaded device-model plug-in serves
// (CCommonUtility::IsCommIfTypeServed); empty when every one is served.
QString FirstUnservedCommIfType(const CCommonUtility& service, const ST_COMM_IF_TYPE_MEMBER& member);
