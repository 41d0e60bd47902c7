#pragma once
// Section rules on the cyclic data of a COMM_IF section: the system-area
// signals (error status, remote ready, warning status, error reset request)
// and the data types that may be refreshed to each kind of link device.

class CDeviceModelPlugin;

// Where the section has an information part, each system-area member of a
// refresh part names the device kind of its signal in its own ASSIGN.
void CheckSystemAreaAssigns(CDeviceModelPlugin& plugin);

// System-area members are refreshed BOOLs without DEFAULT, RANGE, MIN_INC or ENG_UNIT.
void CheckSystemAreaMembers(CDeviceModelPlugin& plugin);

// The data type of each refreshed member fits the device kind its ASSIGN names.
void CheckAssignDataTypes(CDeviceModelPlugin& plugin);
