#pragma once
// Kind numbers that plug-ins report in their description, and the groups of
// kinds that switch features of the program. The program asks the kind of
// the first loaded device-model plug-in (0 when none is loaded).

// Device-model kinds with a feature of their own.
enum EDeviceModelKind : int {
    DEVICEMODELKIND_NONE = 0,
    DEVICEMODELKIND_PLAIN_NETWORK = 3,
    DEVICEMODELKIND_IE_FIELD = 5,
    DEVICEMODELKIND_HWL = 7,  // also opens "hwlp" and "hwlproj" files
    DEVICEMODELKIND_COMM_IF_PART_DATA = 12,  // DATA of COMM_IF_INFO parts may name a part
    DEVICEMODELKIND_TSN_BASE = 16,
    DEVICEMODELKIND_TSN_EXTENSION = 19,
};

// Kinds 9 and 10: tool files (dll, exe, txt) may be attached, and STRUCT
// parts carry a second label.
constexpr bool IsToolFileKind(int kind)
{
    return kind == 9 || kind == 10;
}

// The TSN family (16, 17 and 19): CSV object-dictionary attachments and
// their own archive message texts.
constexpr bool IsTsnKind(int kind)
{
    return kind == DEVICEMODELKIND_TSN_BASE || kind == 17 || kind == DEVICEMODELKIND_TSN_EXTENSION;
}

// Kinds 4, 6, 9, 10, 12 and 14: the device section takes new parts, and the
// device information of a profile can be replaced on export.
constexpr bool IsDeviceInfoPartKind(int kind)
{
    return kind == 4 || kind == 6 || kind == 9 || kind == 10 || kind == 12 || kind == 14;
}

// Profile-format kind 8 allows longer names (64 characters) and second
// labels (128), and no more than two DEVICE_INFO parts in a section.
constexpr bool IsLongNameFormatKind(int kind)
{
    return kind == 8;
}

// Kinds 9, 10 and 16 read a lone ENUM comment of a stored file as COMMENT1.
constexpr bool ReadsLoneEnumCommentAsComment1(int kind)
{
    return IsToolFileKind(kind) || kind == DEVICEMODELKIND_TSN_BASE;
}
