#pragma once
// Item values of the block's parameter elements, derived from the [Params],
// [EnumPar] and [Groups] entries of the EDS file.

#include "translate/EdsConvertContext.h"

#include <QString>

int ConvertParameterItem(CEDSConvertContext* pContext, quint32 dwItemType, const QString& kindName, qint64 llNumber,
                         QString& value, int& nDataKind);

int MakeParameterCategory(CEDSConvertContext* pContext, const QString& kindName, qint64 llNumber, QString& value,
                          int& nDataKind);
int MakeParameterName(CEDSConvertContext* pContext, const QString& kindName, qint64 llNumber, QString& value,
                      int& nDataKind);
int MakeParameterDataType(CEDSConvertContext* pContext, const QString& kindName, qint64 llNumber, QString& value,
                          int& nDataKind);
int MakeParameterDefault(CEDSConvertContext* pContext, const QString& kindName, qint64 llNumber, QString& value,
                         int& nDataKind);
int MakeParameterRange(CEDSConvertContext* pContext, const QString& kindName, qint64 llNumber, QString& value,
                       int& nDataKind);
int MakeParameterEngUnit(CEDSConvertContext* pContext, const QString& kindName, qint64 llNumber, QString& value,
                         int& nDataKind);
int MakeParameterAccess(QString& value, int& nDataKind);
int MakeParameterComment(CEDSConvertContext* pContext, const QString& kindName, qint64 llNumber, QString& value,
                         int& nDataKind);

// The profile data type of an EDS data-type code; 44 when it has none.
int CipTypeCodeToProfileType(QString code, QString& type);
