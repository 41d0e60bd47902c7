/*
 * Presents the input and output entries of one section twice, as interface elements and as block
 * elements with the direction reversed. The four Fill functions each hand a table of element kinds
 * to FillPartByKinds, and the Make functions supply one item value at a time from an element's
 * keyword text and entry number. References and field reads both go through kIoKeywords, which
 * encodes the same crossing as the kind tables and has to agree with them.
 */
#include "translate/EdsIoData.h"

#include "model/ProfileModel.h"
#include "translate/EdsConvert.h"
#include "translate/EdsText.h"

namespace {

// An interface element carries only its number and a reference; name, data type and comment belong
// to the block element it points to.
constexpr quint32 kCommIfItems[] = {ITEMTYPE_ASSIGN, ITEMTYPE_REF};
constexpr quint32 kBlockItems[] = {ITEMTYPE_NAME, ITEMTYPE_DATATYPE, ITEMTYPE_COMMENT};

// Data the device sends is an input of the interface and an output of the
// block, and the other way round: the block kinds read the crossed entries.
const ST_EDS_ELEM_KIND kCommIfInputKinds[] = {
    {EDS_ELEM_COMMIF_INPUT, "Input", EDS_SECTION_IO_INFO, EDS_ENTRY_INPUT, kCommIfItems, nullptr},
    {EDS_ELEM_COMMIF_INPUT_EXA, "InputExa", EDS_SECTION_IO_INFO, EDS_ENTRY_INPUTEXA, kCommIfItems, nullptr},
};
const ST_EDS_ELEM_KIND kCommIfOutputKinds[] = {
    {EDS_ELEM_COMMIF_OUTPUT, "Output", EDS_SECTION_IO_INFO, EDS_ENTRY_OUTPUT, kCommIfItems, nullptr},
    {EDS_ELEM_COMMIF_OUTPUT_EXA, "OutputExa", EDS_SECTION_IO_INFO, EDS_ENTRY_OUTPUTEXA, kCommIfItems, nullptr},
};
// Each entry here must equal eBlockEntry in the kIoKeywords row with the same text. If the two
// drift apart, an element is listed for one entry but takes its name, type and comment from
// another.
const ST_EDS_ELEM_KIND kBlockInputKinds[] = {
    {EDS_ELEM_BLOCK_INPUT, "Input", EDS_SECTION_IO_INFO, EDS_ENTRY_OUTPUT, kBlockItems, nullptr},
    {EDS_ELEM_BLOCK_INPUT_EXA, "InputExa", EDS_SECTION_IO_INFO, EDS_ENTRY_OUTPUTEXA, kBlockItems, nullptr},
};
const ST_EDS_ELEM_KIND kBlockOutputKinds[] = {
    {EDS_ELEM_BLOCK_OUTPUT, "Output", EDS_SECTION_IO_INFO, EDS_ENTRY_INPUT, kBlockItems, nullptr},
    {EDS_ELEM_BLOCK_OUTPUT_EXA, "OutputExa", EDS_SECTION_IO_INFO, EDS_ENTRY_INPUTEXA, kBlockItems, nullptr},
};

// One row serves two callers that read the keyword text differently. MakeIoReference takes it as
// an interface element and uses the two ref fields; ReadBlockField takes it as a block element and
// uses eBlockEntry.
struct ST_IO_KEYWORD {
    const char* keywordText;
    const char* refPart;     // the block part the interface element refers to
    const char* refElement;  // and the name of the element there
    EEDS_ENTRY_ALL eBlockEntry;  // the entry a block element of this text reads
};

// Traced for input entry 3: the interface element Input refers to Output in BlockOutput, and that
// block element, looked up here under "Output", reads EDS_ENTRY_INPUT 3, the entry both started
// from.
constexpr ST_IO_KEYWORD kIoKeywords[] = {
    {"Input", "BlockOutput", "Output", EDS_ENTRY_OUTPUT},
    {"InputExa", "BlockOutput", "OutputExa", EDS_ENTRY_OUTPUTEXA},
    {"Output", "BlockInput", "Input", EDS_ENTRY_INPUT},
    {"OutputExa", "BlockInput", "InputExa", EDS_ENTRY_INPUTEXA},
};

// The match is exact and case-sensitive. Null means the text is in no row, which both callers turn
// into EDS_RESULT_BAD_KEYWORD.
const ST_IO_KEYWORD* FindIoKeyword(const QString& keywordText)
{
    for (const ST_IO_KEYWORD& row : kIoKeywords) {
        if (keywordText == QLatin1String(row.keywordText))
            return &row;
    }
    return nullptr;
}

// One field of the entry behind a block element; 44 when it is empty.
int ReadBlockField(CEDSConvertContext* pContext, const QString& keywordText, qint64 llNumber,
                   EEDS_FIELD_DATA_POSITION nPosition, QString& text)
{
    const ST_IO_KEYWORD* pKeyword = FindIoKeyword(keywordText);
    if (!pKeyword)
        return EDS_RESULT_BAD_KEYWORD;
    const CEDSSection* pIoInfo = GetEdsSection(pContext, EDS_SECTION_IO_INFO);
    if (!pIoInfo)
        return EDS_RESULT_NO_VALUE;
    text = GetEntryFieldText(pContext, pIoInfo, pKeyword->eBlockEntry, llNumber, nPosition);
    return text.isEmpty() ? EDS_RESULT_NO_VALUE : EDS_RESULT_OK;
}

int MakeIoText(CEDSConvertContext* pContext, const QString& keywordText, qint64 llNumber,
               EEDS_FIELD_DATA_POSITION nPosition, QString& value, int& nDataKind)
{
    QString text;
    // The field is read into a local, so a failed read leaves the caller's value and data kind as
    // they were.
    const int result = ReadBlockField(pContext, keywordText, llNumber, nPosition, text);
    if (result != EDS_RESULT_OK)
        return result;
    value = text;
    nDataKind = ProfileInnerConst::DATAKIND_ITEM;
    return EDS_RESULT_OK;
}

}  // namespace

int FillCommIfInputPart(CEDSConvertContext* pContext, CMSF_Profile_PartInfo* pPart)
{
    return FillPartByKinds(pContext, pPart, kCommIfInputKinds);
}

int FillCommIfOutputPart(CEDSConvertContext* pContext, CMSF_Profile_PartInfo* pPart)
{
    return FillPartByKinds(pContext, pPart, kCommIfOutputKinds);
}

int FillBlockInputPart(CEDSConvertContext* pContext, CMSF_Profile_PartInfo* pPart)
{
    return FillPartByKinds(pContext, pPart, kBlockInputKinds);
}

int FillBlockOutputPart(CEDSConvertContext* pContext, CMSF_Profile_PartInfo* pPart)
{
    return FillPartByKinds(pContext, pPart, kBlockOutputKinds);
}

int MakeAssignValue(qint64 llNumber, QString& value, int& nDataKind)
{
    return FormatInt64(llNumber, value, nDataKind);
}

int MakeIoReference(const QString& keywordText, qint64 llNumber, QString& value, int& nDataKind)
{
    const ST_IO_KEYWORD* pKeyword = FindIoKeyword(keywordText);
    if (!pKeyword)
        return EDS_RESULT_BAD_KEYWORD;
    // The number carries over unchanged and only the direction flips: InputExa 2 points into
    // BlockOutput, at the name made from "OutputExa" and 2.
    value = QStringLiteral("BlockSection.%1.%2")
                .arg(QLatin1String(pKeyword->refPart),
                     MakeEdsElementName(QLatin1String(pKeyword->refElement), llNumber));
    nDataKind = ProfileInnerConst::DATAKIND_ITEM;
    return EDS_RESULT_OK;
}

int MakeIoName(CEDSConvertContext* pContext, const QString& keywordText, qint64 llNumber, QString& value,
               int& nDataKind)
{
    return MakeIoText(pContext, keywordText, llNumber, 4, value, nDataKind);
}

int MakeIoDataType(CEDSConvertContext* pContext, const QString& keywordText, qint64 llNumber, QString& value,
                   int& nDataKind)
{
    QString text;
    int result = ReadBlockField(pContext, keywordText, llNumber, 1, text);
    if (result != EDS_RESULT_OK)
        return result;
    // The size is converted in the local text first, so one that has no matching type returns its
    // error before value is touched.
    result = DataSizeToUnsignedType(text);
    if (result != EDS_RESULT_OK)
        return result;
    value = text;
    nDataKind = ProfileInnerConst::DATAKIND_ITEM;
    return EDS_RESULT_OK;
}

int MakeIoComment(CEDSConvertContext* pContext, const QString& keywordText, qint64 llNumber, QString& value,
                  int& nDataKind)
{
    return MakeIoText(pContext, keywordText, llNumber, 7, value, nDataKind);
}
