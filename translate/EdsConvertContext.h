#pragma once
// The state the EDS conversion shares: where it is in the new profile,
// which EDS entry and field it read last (for the place a warning names),
// and the flags that decide whether the import counts as clean. The
// queries here read the parsed file and record what they read.

#include "plugin_api/PluginRecords.h"
#include "translate/EdsSection.h"

#include <QList>
#include <QString>
#include <QStringList>

class CEDSFileReader;
class CMSF_Profile_ProfileData;
class ITranslateOutput;

// Result codes of the conversion beyond those of EdsText.h.
inline constexpr int EDS_RESULT_MODULE = 46;       // an EDS value reads "Module"
inline constexpr int EDS_RESULT_BAD_KEYWORD = 48;  // a value maker got a keyword text it does not handle
inline constexpr int EDS_RESULT_BAD_PART = 49;
inline constexpr int EDS_RESULT_BAD_KIND = 50;
inline constexpr int EDS_RESULT_BAD_ITEM = 51;
inline constexpr int EDS_RESULT_STOP_LOOP = 52;
inline constexpr int EDS_RESULT_NOTHING = 53;      // nothing to convert: the part goes again

// Element kinds: the element's name, EDS source and part.
enum EEDS_ELEM_TYPE : int {
    EDS_ELEM_NONE = 0,
    EDS_ELEM_DEVICE_VENDOR_NAME = 1,
    EDS_ELEM_DEVICE_MODEL = 2,
    EDS_ELEM_DEVICE_PRODUCT_ID = 3,
    EDS_ELEM_DEVICE_TYPE_DETAIL = 4,
    EDS_ELEM_DEVICE_VERSION = 5,
    EDS_ELEM_DEVICE_REFERENCE_URL = 6,
    EDS_ELEM_DEVICE_ICON_FILE = 7,
    EDS_ELEM_COMMIF_VENDOR_NAME = 8,
    EDS_ELEM_COMMIF_VERSION = 9,
    EDS_ELEM_COMMIF_INPUT = 10,
    EDS_ELEM_COMMIF_INPUT_EXA = 11,
    EDS_ELEM_COMMIF_OUTPUT = 12,
    EDS_ELEM_COMMIF_OUTPUT_EXA = 13,
    EDS_ELEM_COMMIF_PARAMETER = 14,
    EDS_ELEM_COMMIF_PROXY_PARAMETER = 15,
    EDS_ELEM_COMMIF_PROXIED_PARAMETER = 16,
    EDS_ELEM_COMMIF_CONSTRUCTED = 17,
    EDS_ELEM_COMMIF_PROXY_CONSTRUCTED = 18,
    EDS_ELEM_COMMIF_PROXIED_CONSTRUCTED = 19,
    EDS_ELEM_BLOCK_VENDOR_NAME = 20,
    EDS_ELEM_BLOCK_INPUT = 21,
    EDS_ELEM_BLOCK_INPUT_EXA = 22,
    EDS_ELEM_BLOCK_OUTPUT = 23,
    EDS_ELEM_BLOCK_OUTPUT_EXA = 24,
    EDS_ELEM_BLOCK_PARAMETER = 25,
    EDS_ELEM_BLOCK_PROXY_PARAMETER = 26,
    EDS_ELEM_BLOCK_PROXIED_PARAMETER = 27,
    EDS_ELEM_BLOCK_CONSTRUCTED = 28,
    EDS_ELEM_BLOCK_PROXY_CONSTRUCTED = 29,
    EDS_ELEM_BLOCK_PROXIED_CONSTRUCTED = 30,
};

// A warning line of the conversion and the place it leads to.
struct ST_EDS_WARNING_LINE {
    _ST_KVD_CHECK_MESSAGE place;
    QString strLine;
};

// Parameters that one line names together: how many, and the first one's
// entry, line, the value the line quotes (none for some) and where it leads.
struct ST_EDS_COUNTED_PARAMETERS {
    int nCount = 0;
    QString strFirstEntry;
    int nFirstLine = 0;
    QString strFirstValue;
    _ST_KVD_CHECK_MESSAGE firstPlace;
};

class CEDSConvertContext
{
public:
    // Empties the output pane and the check-message list of the output
    // installed now, and reports to it from then on.
    CEDSConvertContext();
    CEDSConvertContext(const CEDSConvertContext&) = delete;
    CEDSConvertContext& operator=(const CEDSConvertContext&) = delete;

    int m_bError = 0;
    quint32 m_eItemType = 0;
    QString m_strSectionLabel;
    QString m_strPartLabel;
    int m_nElementCounter = 0;
    // The current element's row, where the counter does not give it (an
    // element of an info part, which the new profile made); -1 otherwise.
    int m_nElementRow = -1;
    EEDS_SECTION_ALL m_eSection = EDS_SECTION_NONE;
    EEDS_ENTRY_ALL m_eEntryKeyword = EDS_ENTRY_NONE;
    qint64 m_llEntryNumber = -1;
    QString m_strFieldName;
    // The conversion's warnings, written behind those of the reading when
    // the conversion ends (WriteWarningLines).
    QList<ST_EDS_WARNING_LINE> m_arrWarningLines;
    // Where each field the reader noted for its quotes went, in the order
    // of the reader's notes: the item that first read it.
    QList<_ST_KVD_CHECK_MESSAGE> m_arrQuotedTextPlaces;
    // The parameters whose descriptor marks them read-only (bit 0x0010),
    // which the conversion gives ACCESS "RW" as it gives every parameter;
    // the line leads to the first one's ACCESS item.
    ST_EDS_COUNTED_PARAMETERS m_readOnlyParameters;
    // The parameters with a link path, which no column holds; the line
    // quotes the first one's path and leads to its member.
    ST_EDS_COUNTED_PARAMETERS m_linkPathParameters;
    CEDSFileReader* m_pReader = nullptr;
    CMSF_Profile_ProfileData* m_pProfile = nullptr;
    ITranslateOutput* m_pOutput = nullptr;
};

// Queries of the conversion; each records in the context what it read.
CEDSSection* GetEdsSection(CEDSConvertContext* pContext, EEDS_SECTION_ALL eSection);
CEDSEntry* FindEdsEntry(CEDSConvertContext* pContext, const CEDSSection* pSection, EEDS_ENTRY_ALL eKeyword,
                        qint64 llNumber);
// The field without any double quote.
QString GetEntryFieldText(CEDSConvertContext* pContext, const CEDSSection* pSection, EEDS_ENTRY_ALL eKeyword,
                          qint64 llNumber, EEDS_FIELD_DATA_POSITION nPosition);
QString GetParamFieldText(CEDSConvertContext* pContext, EEDS_ENTRY_ALL eKeyword, qint64 llNumber,
                          EEDS_FIELD_DATA_POSITION nPosition);
// The field with its quotes, for a list whose pieces may quote the
// delimiter: split it first, then drop the quotes of each piece.
QString GetParamFieldRawText(CEDSConvertContext* pContext, EEDS_ENTRY_ALL eKeyword, qint64 llNumber,
                             EEDS_FIELD_DATA_POSITION nPosition);
// Every field with its quotes, placeholder first.
void GetEntryFieldList(CEDSConvertContext* pContext, EEDS_SECTION_ALL eSection, EEDS_ENTRY_ALL eKeyword,
                       qint64 llNumber, QStringList& fields);
void GetGroupFieldList(CEDSConvertContext* pContext, const CEDSSection* pSection, qint64 llNumber,
                       QStringList& fields);
void SetQueryContext(CEDSConvertContext* pContext, EEDS_SECTION_ALL eSection, EEDS_ENTRY_ALL eKeyword,
                     qint64 llNumber, EEDS_FIELD_DATA_POSITION nPosition);
void SetEntryContext(CEDSConvertContext* pContext, EEDS_ENTRY_ALL eKeyword, qint64 llNumber);

// The warning line of a result code, for the two codes that have one.
void ReportConversionWarning(CEDSConvertContext* pContext, int nCode);

// Counts a parameter whose descriptor marks it read-only; the item the
// conversion is at (its ACCESS) is where the line leads for the first.
void NoteReadOnlyParameter(CEDSConvertContext* pContext, EEDS_ENTRY_ALL eKeyword, qint64 llNumber, int nLine);
// Counts a parameter whose link path the conversion leaves out; the line
// leads to the first one's member.
void NoteLinkPathParameter(CEDSConvertContext* pContext, EEDS_ENTRY_ALL eKeyword, qint64 llNumber, int nLine,
                           const QString& linkPath);

// Writes the output pane's lines, each with the check message it leads to,
// in two groups with a header each. What was left out: one line per kind
// of section or entry the reader did not keep (how many, and the line of
// the first), then the conversion's warnings. What was taken whole but read
// in a way the file may not mean: one line per field the reader noted for
// its quotes (read with plain quotes, or joined from pieces: its line,
// entry and field, leading to the item made from it). The read-only mark
// of parameters given ACCESS "RW", then their link paths, close the first
// group, one line for each.
void WriteWarningLines(CEDSConvertContext* pContext);
