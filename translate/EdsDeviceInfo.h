#pragma once
// Values of the information elements that come from the [File] and [Device]
// sections of an EDS file. Each gives 1 with a plain value, or 44 when the
// file has none.

#include "translate/EdsConvertContext.h"

#include <QString>

class CEDSSection;

int GetReferenceUrlValue(CEDSConvertContext* pContext, const CEDSSection* pFile, qint64 llNumber, QString& value,
                         int& nDataKind);
int GetVendorNameValue(CEDSConvertContext* pContext, const CEDSSection* pDevice, qint64 llNumber, QString& value,
                       int& nDataKind);
int GetDeviceTypeDetailValue(CEDSConvertContext* pContext, const CEDSSection* pDevice, qint64 llNumber,
                             QString& value, int& nDataKind);
int GetProductIdValue(CEDSConvertContext* pContext, const CEDSSection* pDevice, qint64 llNumber, QString& value,
                      int& nDataKind);
// MajRev, "." and MinRev as written.
int GetVersionValue(CEDSConvertContext* pContext, const CEDSSection* pDevice, qint64 llNumber, QString& value,
                    int& nDataKind);
int GetDeviceModelValue(CEDSConvertContext* pContext, const CEDSSection* pDevice, qint64 llNumber, QString& value,
                        int& nDataKind);
int GetIconFileNameValue(CEDSConvertContext* pContext, const CEDSSection* pDevice, qint64 llNumber, QString& value,
                         int& nDataKind);

// The DATA value of a DEVICE_INFO element by its label; 48 for another
// label, 49 for another part type, 51 for another item type.
int GetDeviceInfoValue(CEDSConvertContext* pContext, quint32 dwPartType, const QString& label, quint32 dwItemType,
                       qint64 llNumber, QString& value, int& nDataKind);
