#pragma once
// Section rules for safety-compatible devices and QORD messages: the two
// safety parameters, the messages that write parameters to the safety device
// (one of which must answer with a CRC32 word), and the REQUEST_TYPE of
// every QORD MESSAGE member.

#include "model/ProfileModel.h"

#include <QString>

class CDeviceModelPlugin;

void CheckSafetyParameters(CDeviceModelPlugin& plugin);
// True when it added no message; the driver records the failure.
bool CheckSafetyWriteMessages(CDeviceModelPlugin& plugin);
void CheckQordRequestTypes(CDeviceModelPlugin& plugin);

// The value fits what the safety parameter labelled so must describe; any
// other label passes.
bool IsSafetyDataTypeValid(const QString& label, const QString& value);
bool IsSafetyEngUnitValid(const QString& label, const QString& value);
bool IsSafetyAccessValid(const QString& label, const QString& value);

// Every QORD MESSAGE member of the section that is no sequence states its
// REQUEST_TYPE; false when a message was added.
bool CheckQordRequestType(CDeviceModelPlugin& plugin, const CMSF_Profile_SectionInfo* pSection);
