#pragma once
// Checks of the fixed members of the information parts: the DEVICE_INFO
// label checks and the label table of a COMM_IF_INFO part (which labels it
// must or may hold, how its PDO groups are numbered and ordered), whose
// present labels then get their value rules (CommIfValueRules.h).

#include "model/ProfileModel.h"

#include <QString>
#include <QStringList>

class CDeviceModelPlugin;

// Runs the DEVICE_INFO checks and the COMM_IF_INFO label table for the
// section the driver visits, recording the rule numbers of those that fail.
void CheckInfoParts(CDeviceModelPlugin& plugin);

// The extension-module type may be described in one of its two forms only.
bool CheckExtensionModuleTypePair(CDeviceModelPlugin& plugin, const CMSF_Profile_PartInfo* pPart);

bool CheckCommIfInfoLabels(CDeviceModelPlugin& plugin, CMSF_Profile_PartInfo* pPart);

// A PDO prefix followed by a whole number other than 0. The index flag is 0
// for PDOConfigIndex and 1 for the other four prefixes.
bool ParsePdoConfigLabel(const QString& label, QString& prefix, QString& number, int& indexFlag);

// pPrevious stands in the member just above pElem in the profile file
// (bNextMember) and is its predecessor in the same PDO group.
bool IsPdoConfigOrderValid(const CMSF_Profile_ElemInfo* pElem, const QString& number,
                           const CMSF_Profile_ElemInfo* pPrevious, const QString& prefix, bool bNextMember);

// The own DATA item of the first member labelled so in the device information.
const CMSF_Profile_ItemInfo* FindDeviceInfoData(CDeviceModelPlugin& plugin, const QString& label);

// Position of the first entry equal to the text, -1 when none is.
qsizetype FindTextIndex(const QString& text, const QStringList& list);
