#pragma once
// Checks of the refreshed members of the COMM_IF_INPUT and COMM_IF_OUTPUT
// parts (members whose ACCESS is "RF"), of the system-area signals among
// them, and the reader of the device sizes of a COMM_IF_INFO part. Shared by
// the device-model plug-ins whose networks refresh link devices.

#include "model/ProfileModel.h"
#include "plugins/device_model/common/CheckMessage.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <span>

// Modes of ScanPartMembers.
enum : int {
    SCAN_REFRESH_TEST = 2,  // false as soon as a member is refreshed
    SCAN_ASSIGN_DATATYPES = 3,
    SCAN_REFRESH_MIX = 4,  // every member refreshed ("RF") or not ("NA")
};

// Walks the members of the part and the listed item types of each (found
// through one level of REF); true when nothing was found or reported.
bool ScanPartMembers(CErrMessageArray& messages, int mode, CMSF_Profile_PartInfo* pPart,
                     const QList<quint32>& itemTypes);

// A COMM_IF_INPUT or COMM_IF_OUTPUT part holding a refreshed member.
bool IsRefreshPart(CMSF_Profile_PartInfo* pPart);

// The data type of a refreshed member fits the device kind its ASSIGN names.
bool CheckAssignDataType(CErrMessageArray& messages, CMSF_Profile_ItemInfo* pAssign, CMSF_Profile_ElemInfo* pElem);

// Each system-area member of the part named in the list has its own ASSIGN
// beginning with the device prefix (a warning otherwise).
bool CheckSystemAreaAssign(CErrMessageArray& messages, const CMSF_Profile_PartInfo* pPart, const QStringList& labels,
                           const QString& prefix);

// Each system-area member of the part named in the list is a refreshed BOOL
// without DEFAULT, RANGE, MIN_INC or ENG_UNIT.
bool CheckSystemAreaItem(CErrMessageArray& messages, const CMSF_Profile_PartInfo* pPart, const QStringList& labels);

// Labels and LABEL2 values of the part's refreshed members are not yet in the
// maps, which span the refresh parts of one direction; adds them.
bool CheckUniqueRefreshLabels(CErrMessageArray& messages, QMap<QString, QString>& labels,
                              QMap<QString, QString>& labels2, CMSF_Profile_PartInfo* pPart);

// Empties the work sets of the refresh checks: the label maps of one
// direction and the used-device map of each link device.
void ClearRefreshMaps(QMap<QString, QString>& labels, QMap<QString, QString>& labels2,
                      std::span<QMap<QString, QString>> usedDevices);

// The declared sizes of a COMM_IF_INFO part; a size the part does not
// declare keeps the caller's value.
struct ST_COMM_IF_SIZES {
    quint32 dwIOType = 0;
    quint32 dwRYSize = 0;
    quint32 dwRWwSize = 0;
    quint32 dwRXSize = 0;
    quint32 dwRWrSize = 0;
};
void GetCommIfSizes(CMSF_Profile_PartInfo* pInfoPart, ST_COMM_IF_SIZES& sizes);
