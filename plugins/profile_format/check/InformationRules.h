#pragma once
// The information group: the mandatory members of the information parts
// (FILE_INFO, DEVICE_INFO, BLOCK_INFO, COMM_IF_INFO) and the rules on the
// data types and values of their members.

#include "plugins/profile_format/check/CheckGroup.h"

#include <QString>

class CMSF_Profile_ProfileData;

// Reports the mandatory members an information part lacks or leaves
// without DATA. It is no rule: its messages fail no item.
class CCheckInfoRequiredLabels
{
public:
    void Run(const CMSF_Profile_ProfileData* pProfile) const;
};

// The data type each known member must be declared with.
class CCheckInfoDataType : public CCheckMethodBase
{
public:
    int Check() override;
    void SetMessage() override;
};

// The profile-format version and the file version, as dotted numbers.
class CCheckInfoVersionFormat : public CCheckMethodBase
{
public:
    int Check() override;
    void SetMessage() override;

private:
    QString m_strFormat;
};

// Dates, times and file names; the package type is only reported.
class CCheckInfoFormat : public CCheckMethodBase
{
public:
    int Check() override;
    void SetMessage() override;
};

// Device-model texts end up in file names.
class CCheckInfoDeviceModel : public CCheckMethodBase
{
public:
    int Check() override;
    void SetMessage() override;
};

// A version that is not displayed allows no version policy.
class CCheckInfoVersionDisplay : public CCheckMethodBase
{
public:
    int Check() override;
    void SetMessage() override;
};

// DATA against the member's own DATATYPE and the members' fixed choices.
class CCheckInfoDataFromType : public CCheckMethodBase
{
public:
    int Check() override;
    void SetMessage() override;

private:
    qint32 m_nMessageId = 0;
};

// The group's run: the mandatory-member pass over the profile of its first
// item, then its rules one after the other over all its items.
void RunInformationGroup(CCheckGroup& group);
