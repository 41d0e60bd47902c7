#pragma once
// The value rules of the COMM_IF_INFO labels: the DATATYPE each label
// requires and what its DATA must hold, the relations between the sizes of
// one kind of data, and station modes unique across the whole check.

#include "model/ProfileModel.h"

#include <QMap>
#include <QString>

class CDeviceModelPlugin;

// Sizes of the part by label: the leading number of the last member's DATA,
// 0 for a label the part does not set.
using CCommIfSizeTable = QMap<QString, quint32>;

// The size labels the table starts with, all 0.
CCommIfSizeTable NewCommIfSizeTable();

// Applies the rules of label to its member pElem, which has a DATA value and
// a DATATYPE item; false when a message was added.
bool ApplyCommIfValueRules(CDeviceModelPlugin& plugin, const QString& label, const CMSF_Profile_ElemInfo* pElem,
                           const CMSF_Profile_ItemInfo* pDataType, const CMSF_Profile_ItemInfo* pData,
                           const CCommIfSizeTable& sizes);
