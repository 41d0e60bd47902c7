#pragma once
// Input and output data: the [IO_Info] entries become elements of the
// communication-interface input and output parts and, crosswise, of the
// block's output and input parts.

#include "translate/EdsConvertContext.h"

#include <QString>

class CMSF_Profile_PartInfo;

int FillCommIfInputPart(CEDSConvertContext* pContext, CMSF_Profile_PartInfo* pPart);
int FillCommIfOutputPart(CEDSConvertContext* pContext, CMSF_Profile_PartInfo* pPart);
int FillBlockInputPart(CEDSConvertContext* pContext, CMSF_Profile_PartInfo* pPart);
int FillBlockOutputPart(CEDSConvertContext* pContext, CMSF_Profile_PartInfo* pPart);

// The entry number in decimal.
int MakeAssignValue(qint64 llNumber, QString& value, int& nDataKind);
// The block element of the same entry; 48 for an unknown keyword text.
int MakeIoReference(const QString& keywordText, qint64 llNumber, QString& value, int& nDataKind);
int MakeIoName(CEDSConvertContext* pContext, const QString& keywordText, qint64 llNumber, QString& value,
               int& nDataKind);
int MakeIoDataType(CEDSConvertContext* pContext, const QString& keywordText, qint64 llNumber, QString& value,
                   int& nDataKind);
int MakeIoComment(CEDSConvertContext* pContext, const QString& keywordText, qint64 llNumber, QString& value,
                  int& nDataKind);
