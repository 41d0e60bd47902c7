#pragma once
// Parameter elements: each plain [Params] entry becomes one element and
// each constructed entry one element per member, in the communication
// interface's and in the block's parameter part.

#include "translate/EdsConvert.h"

#include <QString>

class CMSF_Profile_PartInfo;

int FillCommIfParameterPart(CEDSConvertContext* pContext, CMSF_Profile_PartInfo* pPart);
int FillBlockParameterPart(CEDSConvertContext* pContext, CMSF_Profile_PartInfo* pPart);

// REF of a plain communication-interface parameter; 48 for another text.
int MakeParameterReference(const QString& keywordText, qint64 llNumber, QString& value, int& nDataKind);

// The members of one constructed entry; 45 when its data-type code gives
// no member count.
int AddConstructedMembers(CEDSConvertContext* pContext, CMSF_Profile_PartInfo* pPart, const ST_EDS_ELEM_KIND& kind,
                          qint64 llNumber);
int AddCommIfMember(CEDSConvertContext* pContext, CMSF_Profile_PartInfo* pPart, const QString& keywordText,
                    qint64 llNumber, int nMembers, int nMember);
int AddBlockMember(CEDSConvertContext* pContext, CMSF_Profile_PartInfo* pPart, const QString& keywordText,
                   qint64 llNumber, int nMembers, int nMember);
// The value of member nMember of nMembers in a "{v1,v2,...}" field, which
// lists the members last first; a quoted value keeps its commas.
int GetMemberFieldValue(CEDSConvertContext* pContext, EEDS_ENTRY_ALL eKeyword, qint64 llNumber,
                        EEDS_FIELD_DATA_POSITION nPosition, int nMembers, int nMember, QString& value);
