/*
 * Builds enumerations out of the numbered texts of a GSD file and writes the device's identity
 * into the profile. ConvertPrmTexts and ConvertDiagnosisAreas each begin a pass of their own and
 * read the lines themselves, while ConvertDiagnosisBit and KeepDeviceKeyword take one line per
 * call and keep what must outlast the call in the translator. FillGsdInfoParts writes out what
 * KeepDeviceKeyword gathered, so it has to run after the device lines were read. In each list the
 * first code fixes the radix for the codes that follow.
 */
#include "translate/GsdTextLists.h"

#include "model/ProfileModel.h"
#include "translate/GsdItems.h"
#include "translate/GsdParameters.h"
#include "translate/GsdReader.h"
#include "translate/TranslateGSDFile.h"
#include "translate/TranslateUtil.h"

namespace {

bool IsListKeyword(const QString& keyword, const char* name)
{
    return keyword.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// Lines that give a number and then one text: a code, a bit or a
// reference number, and its name.
const char* const kNumberedTextKeywords[] = {"Text", "Value", "Value_Help", "ExtUserPrmData"};

// Where the one text of a keyword's line stands among its values (the
// keyword is value 0); -1 for a keyword whose line holds no such text.
qsizetype TextPosition(const QString& keyword)
{
    // The position follows from the form of the line. A device line such as Vendor_Name = "X"
    // splits into keyword and text, so the text is value 1. A diagnosis bit or a numbered text
    // such as Text(3) = "On" has its number in between, so the text is value 2.
    switch (ClassifyGsdKeyword(keyword)) {
    case GSD_KEYWORD_DEVICE: return 1;
    case GSD_KEYWORD_DIAGNOSIS_BIT: return 2;
    default: break;
    }
    for (const char* numbered : kNumberedTextKeywords) {
        if (IsListKeyword(keyword, numbered))
            return 2;
    }
    return -1;
}

// The radix in which a text list writes its codes, fixed by its first code.
int RadixOfFirstCode(const QString& code)
{
    // A first code of "0x1F" gives 16 and one of "31" gives 10. Callers keep the result for the
    // rest of the list instead of asking again for each code.
    return code.startsWith(QLatin1String("0x")) ? 16 : 10;
}

// What each information element receives as its DATA value.
enum EGSD_INFO_SOURCE {
    GSD_INFO_LANGUAGE,
    GSD_INFO_VENDOR,
    GSD_INFO_MODEL,
    GSD_INFO_TEXTS,
    GSD_INFO_BITMAP,
};

// One target element, found by its section, part and element labels, and the source of its value.
// The keyword serves to place the quoted text once the value is set.
struct ST_GSD_INFO_ROW {
    const char* section;
    const char* part;
    const char* element;
    EGSD_INFO_SOURCE eSource;
    const char* keyword;  // the lines the value comes from; null for none
};

// The vendor name goes to three sections, so it has three rows. The language comes from the
// translator and not from a line of the file, hence its null keyword.
constexpr ST_GSD_INFO_ROW kInfoRows[] = {
    {"FileSection", "FileInfo", "Language", GSD_INFO_LANGUAGE, nullptr},
    {"DeviceSection", "DeviceInfo", "VendorName", GSD_INFO_VENDOR, "Vendor_Name"},
    {"CommIfSection", "CommIfInfo", "VendorName", GSD_INFO_VENDOR, "Vendor_Name"},
    {"BlockSection", "BlockInfo", "VendorName", GSD_INFO_VENDOR, "Vendor_Name"},
    {"DeviceSection", "DeviceInfo", "DeviceModel", GSD_INFO_MODEL, "Model_Name"},
    {"DeviceSection", "DeviceInfo", "SpecList", GSD_INFO_TEXTS, "Info_Text"},
    {"DeviceSection", "DeviceInfo", "GraphicsFileName", GSD_INFO_BITMAP, "Bitmap_Device"},
};

}  // namespace

// Two nested loops share one reading position: the outer one looks for a PrmText line, the inner
// one uses up the lines of that block, and the outer one goes on after it.
void ConvertPrmTexts(CTranslateGSDFile& translator)
{
    translator.BeginPass();
    while (translator.IsInputGood()) {
        const QString line = ReadLogicalLine(translator);
        if (!IsListKeyword(GetGsdKeyword(line), "PrmText"))
            continue;
        QStringList values;
        translator.SplitValues(line, values);
        // The number of the block becomes part of the label, so PrmText = 3 gives "ENUM_Prm3". The
        // lookup below relies on this label to recognise a repeated number.
        const QString label = QStringLiteral("ENUM_Prm") + GetValueAt(values, 1);
        // The first block of a number wins; a later one is read past as
        // ordinary lines.
        if (translator.m_pBlockSection && translator.m_pBlockSection->FindPart(label))
            continue;
        CMSF_Profile_PartInfo* pPart =
            AddGsdPart(translator, translator.m_pBlockSection, label, PARTTYPE_ENUM);
        // Without a part the block's Text lines fall through the outer loop, which passes over
        // them because they are not PrmText lines.
        if (!pPart)
            continue;

        // Zero means that no code has been seen yet. It is reset for each block, so one block may
        // write its codes in hexadecimal and the next in decimal.
        int radix = 0;
        // The block ends at EndPrmText or at the end of the input; other lines that are not Text
        // are passed over.
        while (translator.IsInputGood()) {
            const QString entry = ReadLogicalLine(translator);
            const QString keyword = GetGsdKeyword(entry);
            if (IsListKeyword(keyword, "EndPrmText"))
                break;
            if (!IsListKeyword(keyword, "Text"))
                continue;
            QStringList texts;
            translator.SplitValues(entry, texts);
            const QString code = GetValueAt(texts, 1).toLower();
            if (radix == 0)
                radix = code.contains(QLatin1String("0x")) ? 16 : 10;
            // The converted number serves both as the end of the element's label and as its code
            // item, so the two agree.
            const QString written = ConvertNumberText(radix, code, 1);
            CMSF_Profile_ElemInfo* pElem = AddGsdElem(pPart, QStringLiteral("Enum") + written);
            translator.PlaceQuotedText(pElem);
            SetGsdItem(pElem, ITEMTYPE_NAME, {GetValueAt(texts, 2)});
            SetGsdItem(pElem, ITEMTYPE_CODE, {written});
        }
    }
}

// The state between lines is the open area: pArea is null outside an area and also when its part
// could not be added, and Value lines are then ignored. A new area line replaces an area that is
// still open.
void ConvertDiagnosisAreas(CTranslateGSDFile& translator)
{
    CMSF_Profile_PartInfo* pArea = nullptr;
    int radix = 10;
    // The areas whose parts a keyword's unconverted lines left without
    // their texts, each named once: "keyword/part".
    QStringList namedAreas;
    translator.BeginPass();
    while (translator.IsInputGood()) {
        const QString line = ReadLogicalLine(translator);
        const QString keyword = GetGsdKeyword(line);
        QStringList values;
        if (IsListKeyword(keyword, "Unit_Diag_Area") || IsListKeyword(keyword, "X_Unit_Diag_Area")) {
            translator.SplitValues(line, values);
            QString area = GetValueAt(values, 1);
            // An area given as a range has its hyphen replaced for the label: 16-23 becomes
            // "EnumUnitDiagArea16_23".
            area.replace(u'-', u'_');
            const QString prefix = IsListKeyword(keyword, "Unit_Diag_Area") ? QStringLiteral("EnumUnitDiagArea")
                                                                         : QStringLiteral("EnumXUnitDiagArea");
            pArea = AddGsdPart(translator, translator.m_pBlockSection, prefix + area, PARTTYPE_ENUM);
            radix = 10;
        } else if (IsListKeyword(keyword, "Unit_Diag_Area_End") || IsListKeyword(keyword, "X_Unit_Diag_Area_End")) {
            pArea = nullptr;
        } else if (pArea && (IsListKeyword(keyword, "Value") || IsListKeyword(keyword, "Value_Help"))) {
            translator.SplitValues(line, values);
            const QString code = GetValueAt(values, 1).toLower();
            // A value line without its code names no entry.
            if (code.isEmpty())
                continue;
            // An area without elements is at its first code, whether that comes from a Value or a
            // Value_Help line. Later codes keep the radix chosen here.
            if (pArea->GetElemCount() == 0)
                radix = RadixOfFirstCode(code);
            const QString written = ConvertNumberText(radix, code, 1);
            // Value and Value_Help lines with the same code share one element, in whichever order
            // they come: the first to arrive creates it, the other adds its item.
            CMSF_Profile_ElemInfo* pElem = FindOrAddGsdElem(pArea, QStringLiteral("Enum") + written);
            translator.PlaceQuotedText(pElem);
            if (IsListKeyword(keyword, "Value")) {
                SetGsdItem(pElem, ITEMTYPE_NAME, {GetValueAt(values, 2)});
                SetGsdItem(pElem, ITEMTYPE_CODE, {written});
            } else {
                SetGsdItem(pElem, ITEMTYPE_COMMENT1, {GetValueAt(values, 2)});
            }
        } else {
            for (const char* unconverted : kUnconvertedDiagnosisKeywords) {
                if (!IsListKeyword(keyword, unconverted))
                    continue;
                ST_GSD_LEFT_OUT what;
                what.nKind = GSD_LEFT_OUT_DIAGNOSIS_TEXT;
                what.strKeyword = QLatin1String(unconverted);
                what.nCount = 1;
                what.nFirstLine = translator.GetLineNumber();
                what.pPart = pArea;
                // The keyword is part of the key, so X_Value and X_Value_Help each name the area
                // once. Three X_Value lines in one area give three notes, of which the first alone
                // carries the area's label. A line outside an area is noted without a part.
                const QString named = pArea ? what.strKeyword + u'/' + pArea->m_strLabel : QString();
                if (pArea && !namedAreas.contains(named)) {
                    what.arrItems = {pArea->m_strLabel};
                    namedAreas.append(named);
                }
                translator.NoteLeftOut(what);
            }
        }
    }
}

// The lists outlive the call in m_mapDiagnosisLists, because the lines of one list arrive in
// separate calls.
void ConvertDiagnosisBit(CTranslateGSDFile& translator, const QString& line)
{
    QStringList values;
    translator.SplitValues(line, values);
    QString keyword = GetValueAt(values, 0).trimmed();
    const QString bit = GetValueAt(values, 1);
    const bool bHelp = keyword.right(4).compare(QLatin1String("Help"), Qt::CaseInsensitive) == 0;
    // Five characters go, the underscore as well as "Help": Unit_Diag_Bit_Help becomes
    // Unit_Diag_Bit. A help line thus finds the same list as the line with the bit's name.
    if (bHelp)
        keyword.chop(5);

    auto found = translator.m_mapDiagnosisLists.find(keyword);
    if (found == translator.m_mapDiagnosisLists.end()) {
        QString label = keyword;
        label.remove(u'_');
        _ST_ENUMPART_INFO list;
        list.pPart = AddGsdPart(translator, translator.m_pBlockSection, QStringLiteral("Enum") + label, PARTTYPE_ENUM);
        // Nothing is stored on failure, so the next line of this keyword tries to add the part
        // again.
        if (!list.pPart)
            return;
        list.nRadix = RadixOfFirstCode(bit);
        found = translator.m_mapDiagnosisLists.insert(keyword, list);
    }

    const QString written = ConvertNumberText(found->nRadix, bit, 1);
    CMSF_Profile_ElemInfo* pElem = FindOrAddGsdElem(found->pPart, QStringLiteral("Enum") + written);
    translator.PlaceQuotedText(pElem);
    if (bHelp) {
        SetGsdItem(pElem, ITEMTYPE_COMMENT1, {GetValueAt(values, 2)});
    } else {
        SetGsdItem(pElem, ITEMTYPE_NAME, {GetValueAt(values, 2)});
        SetGsdItem(pElem, ITEMTYPE_CODE, {written});
    }
}

// A repeated vendor, model or bitmap line overwrites the earlier value, whereas info texts add up
// in file order.
void KeepDeviceKeyword(CTranslateGSDFile& translator, const QString& line)
{
    QStringList values;
    translator.SplitValues(line, values);
    const QString keyword = GetGsdKeyword(line);
    const QString value = GetValueAt(values, 1);
    if (IsListKeyword(keyword, "Vendor_Name"))
        translator.m_strVendorName = value;
    else if (IsListKeyword(keyword, "Model_Name"))
        translator.m_strModelName = value;
    else if (IsListKeyword(keyword, "Info_Text"))
        translator.m_arrInfoTexts.append(value);
    else if (IsListKeyword(keyword, "Bitmap_Device"))
        translator.m_strBitmapFile = value + QStringLiteral(".bmp");
}

bool HoldsValuesPastItsText(const QString& line, const QStringList& values)
{
    const qsizetype position = TextPosition(GetGsdKeyword(line));
    // Text(1) = "On" splits into three values, and 3 is not greater than 2 + 1, so nothing is left
    // over; a fourth value makes this true. Keywords without such a text have position -1 and give
    // false.
    return position >= 0 && values.size() > position + 1;
}

void FillGsdInfoParts(CTranslateGSDFile& translator, CMSF_Profile_ProfileData* pProfile)
{
    if (!pProfile) {
        translator.SetStatus(TRANSLATE_STATUS_NOT_READABLE);
        return;
    }
    for (const ST_GSD_INFO_ROW& row : kInfoRows) {
        QStringList values;
        switch (row.eSource) {
        case GSD_INFO_LANGUAGE: values = {translator.GetLanguageCode()}; break;
        case GSD_INFO_VENDOR: values = {translator.m_strVendorName}; break;
        case GSD_INFO_MODEL: values = {translator.m_strModelName}; break;
        case GSD_INFO_TEXTS: values = translator.m_arrInfoTexts; break;
        case GSD_INFO_BITMAP: values = {translator.m_strBitmapFile}; break;
        }
        // Without an info text the list keeps what the new profile gave it.
        if (values.isEmpty())
            continue;
        CMSF_Profile_ElemInfo* pElem = FindElementByLabels(pProfile, QLatin1String(row.section),
                                                           QLatin1String(row.part), QLatin1String(row.element));
        if (!pElem)
            continue;
        SetGsdItem(pElem, ITEMTYPE_DATA, values);
        if (row.keyword)
            translator.PlaceQuotedText(QLatin1String(row.keyword), pElem);
    }

    // Every element of exactly this label, where the others go by the first
    // match without regard to case.
    CMSF_Profile_SectionInfo* pSection = pProfile->FindSection(QStringLiteral("CommIfSection"));
    CMSF_Profile_PartInfo* pPart = pSection ? pSection->FindPart(QStringLiteral("CommIfInfo")) : nullptr;
    if (!pPart)
        return;
    CMSF_Profile_ElemArray elems;
    pPart->GetElems(elems);
    for (CMSF_Profile_ElemInfo* pElem : elems) {
        if (pElem && pElem->m_strLabel == QLatin1String("DevModel"))
            SetGsdItem(pElem, ITEMTYPE_DATA, {translator.m_strModelName});
    }
}

// Reads the same table as ConvertDiagnosisAreas, so a keyword added there is recognised here and
// noted as left out by that pass.
bool IsUnconvertedDiagnosisKeyword(const QString& keyword)
{
    for (const char* unconverted : kUnconvertedDiagnosisKeywords) {
        if (IsListKeyword(keyword, unconverted))
            return true;
    }
    return false;
}
