/*
 * Keeps track of where an EDS conversion stands and turns that into the lines of the output pane.
 * The query helpers store section, entry, number and field in the shared CEDSConvertContext before
 * they read, so a message raised afterwards can name the spot that was asked for. Quoted field
 * texts noted by the reader get their place in the profile through the same queries. Warnings and
 * counted parameters pile up in the context while the conversion runs. WriteWarningLines joins
 * them with the reader's own notes and prints the lot, so it belongs after the last query, with
 * the reader still attached.
 */
#include "translate/EdsConvertContext.h"

#include "model/ProfileConst.h"
#include "platform/DisplayText.h"
#include "platform/StringTable.h"
#include "translate/EdsFileReader.h"
#include "translate/EdsText.h"
#include "translate/QuotedText.h"
#include "translate/TranslateOutput.h"

#include <algorithm>

namespace {

// The two headers are printed as they stand. The position text takes printf-like conversions and
// goes through FormatWarningPosition; the other texts are templates for FormatKeptLine.
enum : unsigned {
    IDS_EDS_WARNING_HEADER = 40107,
    IDS_EDS_WARNING_NO_DATATYPE = 40108,
    IDS_EDS_WARNING_MODULE = 40109,
    IDS_EDS_WARNING_POSITION = 62084,
    IDS_EDS_WARNING_QUOTED_TEXT = 40119,
    IDS_EDS_WARNING_JOINED_TEXT = 40126,
    IDS_EDS_NOTICE_HEADER = 40127,
    IDS_EDS_WARNING_READ_ONLY = 40137,
    IDS_EDS_WARNING_LINK_PATH = 40138,
};

// The line of each kind of what the reader did not keep; inserts: section,
// keyword, count, first line.
struct ST_SKIPPED_TEXT {
    int nKind;
    unsigned id;
};

// Looked up by nKind, not by index, so the order of the rows is free. A new kind needs its own
// row, since the lookup starts from id 0.
constexpr ST_SKIPPED_TEXT kSkippedTexts[] = {
    {EDS_SKIPPED_SECTION, 40129},
    {EDS_SKIPPED_ENTRY, 40130},
    {EDS_SKIPPED_REPEATED_SECTION, 40131},
    {EDS_SKIPPED_REPEATED_ENTRY, 40132},
    {EDS_SKIPPED_BAD_NUMBER, 40133},
};

// A header, then its lines. The pane's line n leads to check message
// n - 1, so a header below the pane's first line gets a message that
// leads nowhere.
void WriteLineGroup(ITranslateOutput* pOutput, unsigned headerId, const QList<ST_EDS_WARNING_LINE>& lines,
                    bool& bFirstGroup)
{
    // An empty group prints no header and leaves bFirstGroup alone, so the next group can still be
    // the one that opens the pane.
    if (lines.isEmpty())
        return;
    if (!bFirstGroup)
        pOutput->AddCheckMessage(_ST_KVD_CHECK_MESSAGE());
    bFirstGroup = false;
    pOutput->AddOutputLine(LoadResourceString(headerId));
    for (const ST_EDS_WARNING_LINE& line : lines) {
        pOutput->AddCheckMessage(line.place);
        pOutput->AddOutputLine(line.strLine);
    }
}

// The position text: the table's format takes the element number and
// then the item name. Only those two conversions are honoured, so a
// table text can never read arguments that are not there.
QString FormatWarningPosition(const QString& format, int nElement, const QString& itemName)
{
    QString text;
    bool bNumberDone = false;
    bool bNameDone = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        // A percent sign at the very end has no conversion after it and is copied as text.
        if (format[i] != u'%' || i + 1 >= format.size()) {
            text.append(format[i]);
            continue;
        }
        const QChar conversion = format[i + 1];
        if (conversion == u'%') {
            text.append(u'%');
            ++i;
        } else if (conversion == u'd' && !bNumberDone) {
            // Each conversion is filled once, and the name only after the number: with element 3
            // and item "Label", "%s %d %s" gives "%s 3 Label".
            text.append(QString::number(nElement));
            bNumberDone = true;
            ++i;
        } else if (conversion == u's' && bNumberDone && !bNameDone) {
            text.append(itemName);
            bNameDone = true;
            ++i;
        } else {
            // Only the percent sign is copied and i is not moved on, so the next character goes
            // through the loop as plain text: "%5d" comes out unchanged.
            text.append(format[i]);
        }
    }
    return text;
}

// The order is the order of the template inserts: section, part, position, entry, field. The
// values are those of the moment, so call this before another query moves the context.
QStringList BuildWarningArguments(const CEDSConvertContext* pContext)
{
    QString itemName;
    GetProfileItemName(pContext->m_eItemType, itemName);
    QString entryName;
    GetEdsEntryName(pContext->m_eEntryKeyword, pContext->m_llEntryNumber, entryName);
    return {
        pContext->m_strSectionLabel,
        pContext->m_strPartLabel,
        FormatWarningPosition(LoadResourceString(IDS_EDS_WARNING_POSITION), pContext->m_nElementCounter, itemName),
        entryName,
        pContext->m_strFieldName,
    };
}

// The item the conversion is at.
_ST_KVD_CHECK_MESSAGE CurrentPlace(const CEDSConvertContext* pContext)
{
    _ST_KVD_CHECK_MESSAGE message;
    message.strSection = pContext->m_strSectionLabel;
    message.strPart = pContext->m_strPartLabel;
    // Rows count from 0 and the element counter from 1: without an explicit row, counter 3 gives
    // row 2. Counter 0 gives -1, which means no row yet.
    message.nRow = pContext->m_nElementRow >= 0 ? pContext->m_nElementRow : pContext->m_nElementCounter - 1;
    message.nItemType = static_cast<qint32>(pContext->m_eItemType);
    return message;
}

// A noted field that the conversion reads now goes where the conversion
// is; a list read as a whole covers every field of its entry.
void PlaceQuotedTexts(CEDSConvertContext* pContext, EEDS_SECTION_ALL eSection, EEDS_ENTRY_ALL eKeyword,
                      qint64 llNumber, EEDS_FIELD_DATA_POSITION nPosition)
{
    // Without a part label there is nowhere to lead to. The note stays unplaced, and a later read
    // of the same field can still place it.
    if (!pContext->m_pReader || pContext->m_strPartLabel.isEmpty())
        return;
    const QList<ST_EDS_QUOTED_TEXT>& notes = pContext->m_pReader->GetQuotedTexts();
    // Places run parallel to the reader's notes by index. The list only grows here, so places
    // already found keep their index.
    if (pContext->m_arrQuotedTextPlaces.size() < notes.size())
        pContext->m_arrQuotedTextPlaces.resize(notes.size());
    for (qsizetype i = 0; i < notes.size(); ++i) {
        const ST_EDS_QUOTED_TEXT& note = notes[i];
        // The first read wins: a filled strPart marks a note as placed. A note on position 3 is
        // matched by a query for position 3 or for 0, but not by one for 2.
        if (!pContext->m_arrQuotedTextPlaces[i].strPart.isEmpty() || note.eSection != eSection
            || note.eKeyword != eKeyword || note.llNumber != llNumber || (nPosition != 0 && note.nPosition != nPosition))
            continue;
        _ST_KVD_CHECK_MESSAGE place = CurrentPlace(pContext);
        place.nRow = std::max(place.nRow, 0);
        pContext->m_arrQuotedTextPlaces[i] = place;
    }
}

}  // namespace

CEDSConvertContext::CEDSConvertContext() : m_pOutput(GetTranslateOutput())
{
    // Every import starts with an empty output pane.
    if (m_pOutput) {
        // Lines and messages are emptied together because they are paired by index.
        m_pOutput->ResetOutputList();
        m_pOutput->ClearCheckMessages();
    }
}

// Number 0 is not recorded: the place of a warning keeps the entry read
// before it.
void SetQueryContext(CEDSConvertContext* pContext, EEDS_SECTION_ALL eSection, EEDS_ENTRY_ALL eKeyword,
                     qint64 llNumber, EEDS_FIELD_DATA_POSITION nPosition)
{
    // Notes are matched against the number as passed, 0 included, and not against the older number
    // that the context may keep below.
    PlaceQuotedTexts(pContext, eSection, eKeyword, llNumber, nPosition);
    pContext->m_eSection = eSection;
    if (eKeyword != EDS_ENTRY_NONE)
        pContext->m_eEntryKeyword = eKeyword;
    if (llNumber != 0)
        pContext->m_llEntryNumber = llNumber;
    if (nPosition == 0)
        pContext->m_strFieldName = QStringLiteral("All");
    else if (!GetEdsFieldName(eSection, eKeyword, nPosition, pContext->m_strFieldName))
        pContext->m_strFieldName = QStringLiteral("Unknow");
}

// Moves the entry without touching the section, so the section has to be set beforehand, as
// GetEdsSection does. Unlike SetQueryContext it places no quoted texts and stores EDS_ENTRY_NONE
// too.
void SetEntryContext(CEDSConvertContext* pContext, EEDS_ENTRY_ALL eKeyword, qint64 llNumber)
{
    pContext->m_eEntryKeyword = eKeyword;
    if (llNumber != 0)
        pContext->m_llEntryNumber = llNumber;
    pContext->m_strFieldName = QStringLiteral("All");
}

CEDSSection* GetEdsSection(CEDSConvertContext* pContext, EEDS_SECTION_ALL eSection)
{
    // Recorded before the lookup, so the context names the section even when null is returned.
    // Entry keyword and number stay as they were.
    pContext->m_eSection = eSection;
    pContext->m_strFieldName = QStringLiteral("All");
    return pContext->m_pReader ? pContext->m_pReader->GetSection(eSection) : nullptr;
}

// Accepts the null that GetEdsSection may return and passes it on as a null entry. Number 0 is
// searched for as given, though the context does not record it.
CEDSEntry* FindEdsEntry(CEDSConvertContext* pContext, const CEDSSection* pSection, EEDS_ENTRY_ALL eKeyword,
                        qint64 llNumber)
{
    SetEntryContext(pContext, eKeyword, llNumber);
    return pSection ? pSection->FindEntry(eKeyword, llNumber) : nullptr;
}

QString GetEntryFieldText(CEDSConvertContext* pContext, const CEDSSection* pSection, EEDS_ENTRY_ALL eKeyword,
                          qint64 llNumber, EEDS_FIELD_DATA_POSITION nPosition)
{
    // Set ahead of the null check, so a warning about a missing value still names the field that
    // was wanted.
    SetQueryContext(pContext, pSection ? pSection->m_eKey : EDS_SECTION_NONE, eKeyword, llNumber, nPosition);
    if (!pSection)
        return QString();
    return UnquoteText(pSection->GetFieldText(eKeyword, llNumber, nPosition));
}

// The result has had its one pass through UnquoteText; a caller that needs the text as the reader
// gives it takes GetParamFieldRawText.
QString GetParamFieldText(CEDSConvertContext* pContext, EEDS_ENTRY_ALL eKeyword, qint64 llNumber,
                          EEDS_FIELD_DATA_POSITION nPosition)
{
    return UnquoteText(GetParamFieldRawText(pContext, eKeyword, llNumber, nPosition));
}

QString GetParamFieldRawText(CEDSConvertContext* pContext, EEDS_ENTRY_ALL eKeyword, qint64 llNumber,
                             EEDS_FIELD_DATA_POSITION nPosition)
{
    SetQueryContext(pContext, EDS_SECTION_PARAMS, eKeyword, llNumber, nPosition);
    if (!pContext->m_pReader)
        return QString();
    return pContext->m_pReader->GetFieldText(eKeyword, llNumber, nPosition);
}

// Asks with position 0, which places the quoted notes of the whole entry at once. The fields are
// handed over without UnquoteText. With no reader the list holds one empty field rather than none.
void GetEntryFieldList(CEDSConvertContext* pContext, EEDS_SECTION_ALL eSection, EEDS_ENTRY_ALL eKeyword,
                       qint64 llNumber, QStringList& fields)
{
    SetQueryContext(pContext, eSection, eKeyword, llNumber, 0);
    if (pContext->m_pReader)
        pContext->m_pReader->GetFieldList(eSection, eKeyword, llNumber, fields);
    else
        fields = QStringList{QString()};
}

// The counterpart of GetEntryFieldList for a section already in hand. A null section is recorded
// as EDS_SECTION_GROUPS and yields one empty field.
void GetGroupFieldList(CEDSConvertContext* pContext, const CEDSSection* pSection, qint64 llNumber,
                       QStringList& fields)
{
    SetQueryContext(pContext, pSection ? pSection->m_eKey : EDS_SECTION_GROUPS, EDS_ENTRY_GROUP, llNumber, 0);
    if (pSection)
        pSection->GetFieldList(EDS_ENTRY_GROUP, llNumber, fields);
    else
        fields = QStringList{QString()};
}

void ReportConversionWarning(CEDSConvertContext* pContext, int nCode)
{
    // Two cases have a text: a missing value for the data type item, and the module result for any
    // item. Other codes add no line.
    unsigned templateId = 0;
    if (nCode == EDS_RESULT_NO_VALUE && pContext->m_eItemType == ITEMTYPE_DATATYPE)
        templateId = IDS_EDS_WARNING_NO_DATATYPE;
    else if (nCode == EDS_RESULT_MODULE)
        templateId = IDS_EDS_WARNING_MODULE;
    // Place and text are fixed now, while the context still points at the item; the line itself
    // waits for WriteWarningLines.
    if (!templateId || !pContext->m_pOutput)
        return;

    // Kept whole for the pane's copy; the pane cuts what it shows.
    pContext->m_arrWarningLines.append(
        {CurrentPlace(pContext), FormatKeptLine(LoadResourceString(templateId), BuildWarningArguments(pContext))});
}

void NoteReadOnlyParameter(CEDSConvertContext* pContext, EEDS_ENTRY_ALL eKeyword, qint64 llNumber, int nLine)
{
    ST_EDS_COUNTED_PARAMETERS& readOnly = pContext->m_readOnlyParameters;
    // Every call counts, but only the first fills in the details: three parameters give one line
    // with count 3 and the first one's entry, line and place.
    if (readOnly.nCount++ > 0)
        return;
    GetEdsEntryName(eKeyword, llNumber, readOnly.strFirstEntry);
    readOnly.nFirstLine = nLine;
    readOnly.firstPlace = CurrentPlace(pContext);
}

void NoteLinkPathParameter(CEDSConvertContext* pContext, EEDS_ENTRY_ALL eKeyword, qint64 llNumber, int nLine,
                           const QString& linkPath)
{
    ST_EDS_COUNTED_PARAMETERS& linked = pContext->m_linkPathParameters;
    if (linked.nCount++ > 0)
        return;
    GetEdsEntryName(eKeyword, llNumber, linked.strFirstEntry);
    linked.nFirstLine = nLine;
    linked.strFirstValue = linkPath;
    // No column holds the path: the line leads to the member's row by its
    // label, since a place without a column in the first row names the part.
    linked.firstPlace = CurrentPlace(pContext);
    linked.firstPlace.nItemType = ITEMTYPE_LABEL;
}

void WriteWarningLines(CEDSConvertContext* pContext)
{
    if (!pContext->m_pOutput)
        return;
    // What was left out: what the reader did not keep, in file order, then
    // the items the conversion could not make.
    QList<ST_EDS_WARNING_LINE> leftOut;
    // What was taken whole but read in a way the file may not mean.
    QList<ST_EDS_WARNING_LINE> notices;
    if (pContext->m_pReader) {
        // Sorted in a local list, and stably, so rows with the same first line keep the reader's
        // order.
        QList<ST_EDS_SKIPPED> skipped = pContext->m_pReader->GetSkipped();
        std::stable_sort(skipped.begin(), skipped.end(), [](const ST_EDS_SKIPPED& a, const ST_EDS_SKIPPED& b) {
            return a.nFirstLine < b.nFirstLine;
        });
        for (const ST_EDS_SKIPPED& row : std::as_const(skipped)) {
            unsigned id = 0;
            for (const ST_SKIPPED_TEXT& text : kSkippedTexts) {
                if (text.nKind == row.nKind)
                    id = text.id;
            }
            // Nothing of it is in the profile, so the line leads nowhere.
            leftOut.append({_ST_KVD_CHECK_MESSAGE(),
                            FormatKeptLine(LoadResourceString(id),
                                           {row.strSection, row.strKeyword, QString::number(row.nCount),
                                            QString::number(row.nFirstLine)})});
        }

        const QList<ST_EDS_QUOTED_TEXT>& notes = pContext->m_pReader->GetQuotedTexts();
        // The list of places may be shorter than the notes, as it is sized only by a query made
        // inside a part. Reading it with value(i) then gives an empty place.
        for (qsizetype i = 0; i < notes.size(); ++i) {
            const ST_EDS_QUOTED_TEXT& note = notes[i];
            QString entryName;
            GetEdsEntryName(note.eKeyword, note.llNumber, entryName);
            QString fieldName;
            // A field without a known name is shown by its position number.
            if (!GetEdsFieldName(note.eSection, note.eKeyword, note.nPosition, fieldName))
                fieldName = QString::number(note.nPosition);
            // A field the conversion never read leads nowhere.
            notices.append({pContext->m_arrQuotedTextPlaces.value(i),
                            FormatKeptLine(LoadResourceString(note.nKind == EDS_QUOTED_TEXT_JOINED
                                                                  ? IDS_EDS_WARNING_JOINED_TEXT
                                                                  : IDS_EDS_WARNING_QUOTED_TEXT),
                                           {QString::number(note.nLine), entryName, fieldName})});
        }
    }
    leftOut += pContext->m_arrWarningLines;
    pContext->m_arrWarningLines.clear();
    // One line stands for the whole count. The inserts are section keyword, count, first entry,
    // its line and its value; the value is filled only for link paths.
    const auto addCounted = [&leftOut](const ST_EDS_COUNTED_PARAMETERS& counted, unsigned id) {
        if (counted.nCount > 0)
            leftOut.append({counted.firstPlace,
                            FormatKeptLine(LoadResourceString(id),
                                           {GetEdsSectionKeyword(EDS_SECTION_PARAMS), QString::number(counted.nCount),
                                            counted.strFirstEntry, QString::number(counted.nFirstLine),
                                            counted.strFirstValue})});
    };
    addCounted(pContext->m_readOnlyParameters, IDS_EDS_WARNING_READ_ONLY);
    addCounted(pContext->m_linkPathParameters, IDS_EDS_WARNING_LINK_PATH);
    // Shared by both calls: when nothing was left out, the notice header is the pane's first line
    // and gets no message of its own.
    bool bFirstGroup = true;
    WriteLineGroup(pContext->m_pOutput, IDS_EDS_WARNING_HEADER, leftOut, bFirstGroup);
    WriteLineGroup(pContext->m_pOutput, IDS_EDS_NOTICE_HEADER, notices, bFirstGroup);
}
