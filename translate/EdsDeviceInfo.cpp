/*
 * Supplies the texts for the elements of a device info part from two sections of the parsed file.
 * GetDeviceInfoValue is the way in by label: it checks the part and item types, gets both
 * sections, and calls the function of the matching table row with the section that row names. The
 * functions read their entry through ReadFirstField, except the version, which joins two entries.
 * The value and the data kind are written only together with EDS_RESULT_OK, so on any other result
 * the caller's variables keep what they held.
 */
#include "translate/EdsDeviceInfo.h"

#include "model/ProfileModel.h"
#include "translate/EdsText.h"

namespace {

// Field 1 of the entry as the value; 44 without a section or a text.
int ReadFirstField(CEDSConvertContext* pContext, const CEDSSection* pSection, EEDS_ENTRY_ALL eKeyword,
                   qint64 llNumber, QString& value, int& nDataKind)
{
    if (!pSection)
        return EDS_RESULT_NO_VALUE;
    // Position 0 of an entry is a placeholder, so 1 is the first real field. The query drops the
    // quotes, so a field written as two quotes with nothing between them counts as having no
    // value.
    const QString text = GetEntryFieldText(pContext, pSection, eKeyword, llNumber, 1);
    if (text.isEmpty())
        return EDS_RESULT_NO_VALUE;
    value = text;
    nDataKind = ProfileInnerConst::DATAKIND_ITEM;
    return EDS_RESULT_OK;
}

using PFN_InfoValue = int (*)(CEDSConvertContext*, const CEDSSection*, qint64, QString&, int&);

struct ST_DEVICE_INFO_VALUE {
    const char* label;
    EEDS_SECTION_ALL eSection;
    PFN_InfoValue pfnValue;
};

// The label must match exactly, upper and lower case included. The section in a row has to be the
// one that holds the entry its function reads, because the function gets no other.
const ST_DEVICE_INFO_VALUE kDeviceInfoValues[] = {
    {"ReferenceURL", EDS_SECTION_FILE, GetReferenceUrlValue},
    {"VendorName", EDS_SECTION_DEVICE, GetVendorNameValue},
    {"DeviceTypeDetail", EDS_SECTION_DEVICE, GetDeviceTypeDetailValue},
    {"ProductID", EDS_SECTION_DEVICE, GetProductIdValue},
    {"Version", EDS_SECTION_DEVICE, GetVersionValue},
    {"DeviceModel", EDS_SECTION_DEVICE, GetDeviceModelValue},
    {"IconFileName", EDS_SECTION_DEVICE, GetIconFileNameValue},
};

}  // namespace

int GetReferenceUrlValue(CEDSConvertContext* pContext, const CEDSSection* pFile, qint64 llNumber, QString& value,
                         int& nDataKind)
{
    return ReadFirstField(pContext, pFile, EDS_ENTRY_HOMEURL, llNumber, value, nDataKind);
}

int GetVendorNameValue(CEDSConvertContext* pContext, const CEDSSection* pDevice, qint64 llNumber, QString& value,
                       int& nDataKind)
{
    return ReadFirstField(pContext, pDevice, EDS_ENTRY_VENDNAME, llNumber, value, nDataKind);
}

int GetDeviceTypeDetailValue(CEDSConvertContext* pContext, const CEDSSection* pDevice, qint64 llNumber,
                             QString& value, int& nDataKind)
{
    return ReadFirstField(pContext, pDevice, EDS_ENTRY_PRODTYPESTR, llNumber, value, nDataKind);
}

int GetProductIdValue(CEDSConvertContext* pContext, const CEDSSection* pDevice, qint64 llNumber, QString& value,
                      int& nDataKind)
{
    return ReadFirstField(pContext, pDevice, EDS_ENTRY_PRODCODE, llNumber, value, nDataKind);
}

int GetVersionValue(CEDSConvertContext* pContext, const CEDSSection* pDevice, qint64 llNumber, QString& value,
                    int& nDataKind)
{
    if (!pDevice)
        return EDS_RESULT_NO_VALUE;
    // Both parts are needed, and they are joined as text, not as numbers: 2 and 01 give 2.01.
    // Without a major revision the minor one is not even looked up.
    const QString major = GetEntryFieldText(pContext, pDevice, EDS_ENTRY_MAJREV, llNumber, 1);
    if (major.isEmpty())
        return EDS_RESULT_NO_VALUE;
    const QString minor = GetEntryFieldText(pContext, pDevice, EDS_ENTRY_MINREV, llNumber, 1);
    if (minor.isEmpty())
        return EDS_RESULT_NO_VALUE;
    value = major + u'.' + minor;
    nDataKind = ProfileInnerConst::DATAKIND_ITEM;
    return EDS_RESULT_OK;
}

int GetDeviceModelValue(CEDSConvertContext* pContext, const CEDSSection* pDevice, qint64 llNumber, QString& value,
                        int& nDataKind)
{
    return ReadFirstField(pContext, pDevice, EDS_ENTRY_PRODNAME, llNumber, value, nDataKind);
}

int GetIconFileNameValue(CEDSConvertContext* pContext, const CEDSSection* pDevice, qint64 llNumber, QString& value,
                         int& nDataKind)
{
    // Without a [Device] section (a parse cut short) the element keeps
    // its template value, as its sisters' elements do.
    return ReadFirstField(pContext, pDevice, EDS_ENTRY_ICON, llNumber, value, nDataKind);
}

int GetDeviceInfoValue(CEDSConvertContext* pContext, quint32 dwPartType, const QString& label, quint32 dwItemType,
                       qint64 llNumber, QString& value, int& nDataKind)
{
    if (dwPartType != PARTTYPE_DEVICE_INFO)
        return EDS_RESULT_BAD_PART;
    if (dwItemType != ITEMTYPE_DATA)
        return EDS_RESULT_BAD_ITEM;
    const CEDSSection* pFile = GetEdsSection(pContext, EDS_SECTION_FILE);
    const CEDSSection* pDevice = GetEdsSection(pContext, EDS_SECTION_DEVICE);
    for (const ST_DEVICE_INFO_VALUE& row : kDeviceInfoValues) {
        // Either section may be null here; the value functions turn that into EDS_RESULT_NO_VALUE.
        // Any row section but EDS_SECTION_FILE gets the device section, so a row for a third
        // section needs a change here too.
        if (label == QLatin1String(row.label))
            return row.pfnValue(pContext, row.eSection == EDS_SECTION_FILE ? pFile : pDevice, llNumber, value,
                                nDataKind);
    }
    return EDS_RESULT_BAD_KEYWORD;
}
