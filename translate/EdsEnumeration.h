#pragma once
// Enumeration parts of the block: from the Enum entries of [Params], from
// the [EnumPar] name lists and from the [EventEnum] events.

#include "translate/EdsConvertContext.h"

#include <QString>

class CMSF_Profile_SectionInfo;

int AddEnumerationParts(CEDSConvertContext* pContext, CMSF_Profile_SectionInfo* pSection);
int AddParamsEnumParts(CEDSConvertContext* pContext, CMSF_Profile_SectionInfo* pSection);
int AddEnumParParts(CEDSConvertContext* pContext, CMSF_Profile_SectionInfo* pSection);
int AddEventParts(CEDSConvertContext* pContext, CMSF_Profile_SectionInfo* pSection);
// 1 when [Params] holds the parameter entry and no enumeration entry of
// the number.
int HasParamWithoutEnum(CEDSConvertContext* pContext, EEDS_ENTRY_ALL eParam, EEDS_ENTRY_ALL eEnum, qint64 llNumber);
// NAME from the first brace group, COMMENT from the others.
int ParseEventText(QString text, QString& name, QString& comment);
