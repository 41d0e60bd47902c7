#include "translate/GsdParameters.h"

#include "model/ProfileModel.h"
#include "platform/StringTable.h"
#include "platform/StrToUL.h"
#include "translate/GsdItems.h"
#include "translate/GsdReader.h"
#include "translate/GsdTextLists.h"
#include "translate/TranslateGSDFile.h"
#include "translate/TranslateUtil.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Comment of a parameter whose text list holds codes outside its allowed values.
constexpr unsigned IDS_GSD_TEXT_LIST_CODES_OUTSIDE = 40104;

const QString kBlockParameterPath = QStringLiteral("BlockSection.BlockParameter.");

struct ST_GSD_TYPE_ROW {
    const char* gsdType;
    const char* decimalType;
    const char* hexType;
};

// "BitArea" is not here: its type carries the area's width.
constexpr ST_GSD_TYPE_ROW kTypeRows[] = {
    {"Unsigned8", "UINT8", "BYTE"},   {"Unsigned16", "UINT16", "WORD"}, {"Unsigned32", "UINT32", "DWORD"},
    {"Signed8", "INT8", "BYTE"},      {"Signed16", "INT16", "WORD"},    {"Signed32", "INT32", "DWORD"},
    {"Bit", "BOOL", "BOOL"},
};

struct ST_GSD_KEYWORD_CLASS {
    const char* keyword;
    int nClass;
};

constexpr ST_GSD_KEYWORD_CLASS kKeywordClasses[] = {
    {"Ext_User_Prm_Data_Ref", GSD_KEYWORD_REFERENCE},
    {"F_Ext_User_Prm_Data_Ref", GSD_KEYWORD_REFERENCE},
    {"X_Ext_User_Prm_Data_Ref", GSD_KEYWORD_REFERENCE},
    {"Module", GSD_KEYWORD_MODULE},
    {"EndModule", GSD_KEYWORD_END_MODULE},
    {"Unit_Diag_Bit", GSD_KEYWORD_DIAGNOSIS_BIT},
    {"Unit_Diag_Not_Bit", GSD_KEYWORD_DIAGNOSIS_BIT},
    {"X_Unit_Diag_Bit", GSD_KEYWORD_DIAGNOSIS_BIT},
    {"X_Unit_Diag_Not_Bit", GSD_KEYWORD_DIAGNOSIS_BIT},
    {"Unit_Diag_Bit_Help", GSD_KEYWORD_DIAGNOSIS_BIT},
    {"Unit_Diag_Not_Bit_Help", GSD_KEYWORD_DIAGNOSIS_BIT},
    {"X_Unit_Diag_Bit_Help", GSD_KEYWORD_DIAGNOSIS_BIT},
    {"X_Unit_Diag_Not_Bit_Help", GSD_KEYWORD_DIAGNOSIS_BIT},
    {"Channel_Diag", GSD_KEYWORD_DIAGNOSIS_BIT},
    {"Channel_Diag_Help", GSD_KEYWORD_DIAGNOSIS_BIT},
    {"Vendor_Name", GSD_KEYWORD_DEVICE},
    {"Model_Name", GSD_KEYWORD_DEVICE},
    {"Info_Text", GSD_KEYWORD_DEVICE},
    {"Bitmap_Device", GSD_KEYWORD_DEVICE},
};

struct ST_GSD_REFERENCE_PREFIX {
    const char* keyword;
    const char* prefix;
};

constexpr ST_GSD_REFERENCE_PREFIX kReferencePrefixes[] = {
    {"Ext_User_Prm_Data_Ref", "Parameter"},
    {"F_Ext_User_Prm_Data_Ref", "ParameterF"},
    {"X_Ext_User_Prm_Data_Ref", "ParameterX"},
};

bool IsKeyword(const QString& keyword, const char* name)
{
    return keyword.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// Signed 64-bit in the base the text's form gives ("0x" hexadecimal, a
// leading 0 octal), reading as far as digits go.
qint64 ReadAutoBaseNumber(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    return static_cast<qint64>(std::strtoll(bytes.constData(), nullptr, 0));
}

int ReadDecimal(const QString& text)
{
    return static_cast<int>(StrToUL32(text, 10));
}

// The text list that a RANGE item names, or null when it names none.
CMSF_Profile_PartInfo* NamedTextList(CMSF_Profile_ItemInfo* pRange)
{
    if (!pRange || pRange->GetValueKind() != VALUEKIND_ENUM_REF)
        return nullptr;
    return pRange->GetNamedPart();
}

// State of one "ExtUserPrmData" block while its lines are read.
struct ST_GSD_DEFINITION {
    CMSF_Profile_ElemInfo* pElem = nullptr;
    int nChangeable = 1;
    int nVisible = 1;
    QString strBit;
    QString strAllowed;
};

void ReadTypeLine(const QString& keyword, const QStringList& typeValues, ST_GSD_DEFINITION& definition)
{
    CMSF_Profile_ElemInfo* pElem = definition.pElem;
    if (keyword == QLatin1String("Bit") || keyword == QLatin1String("BitArea"))
        definition.strBit = GetValueAt(typeValues, 3);
    const QString defaultValue = GetValueAt(typeValues, 1).toLower();
    definition.strAllowed = GetValueAt(typeValues, 2).toLower();
    const int radix = defaultValue.contains(QLatin1String("0x")) || definition.strAllowed.contains(QLatin1String("0x"))
                          ? 16
                          : 10;
    const QString dataType = GsdTypeToProfileType(typeValues, radix);
    SetGsdItem(pElem, ITEMTYPE_DATATYPE, {dataType});
    QStringList defaults = {defaultValue};
    FormatGsdValues(dataType, radix, defaults);
    SetGsdItem(pElem, ITEMTYPE_DEFAULT, defaults);

    // A text list named earlier in the block stays the range; its warning
    // goes once the allowed values are known to cover it.
    if (CMSF_Profile_ItemInfo* pRange = pElem->FindItem(ITEMTYPE_RANGE, 0)) {
        CMSF_Profile_PartInfo* pList = NamedTextList(pRange);
        if (pList && AreTextListCodesAllowed(definition.strAllowed, pList))
            DeleteGsdItem(pElem, ITEMTYPE_COMMENT);
        return;
    }
    QStringList allowed;
    int kind = GSD_VALUES_LIST;
    ParseGsdValueList(definition.strAllowed, allowed, kind);
    FormatGsdValues(dataType, radix, allowed);
    if (kind == GSD_VALUES_RANGE)
        SetGsdItem(pElem, ITEMTYPE_RANGE,
                   {QLatin1Char('[') + GetValueAt(allowed, 0) + QLatin1Char(',') + GetValueAt(allowed, 1) +
                    QLatin1Char(']')});
    else
        SetGsdItem(pElem, ITEMTYPE_RANGE, allowed);
}

void ReadTextListReference(CTranslateGSDFile& translator, const QString& line, ST_GSD_DEFINITION& definition)
{
    QStringList values;
    translator.SplitValues(line, values);
    const QString label = QStringLiteral("ENUM_Prm") + GetValueAt(values, 1);
    CMSF_Profile_ItemInfo* pRange =
        SetGsdItem(definition.pElem, ITEMTYPE_RANGE, {label}, ProfileInnerConst::DATAKIND_ENUMREF);
    if (!AreTextListCodesAllowed(definition.strAllowed, NamedTextList(pRange)))
        SetGsdItem(definition.pElem, ITEMTYPE_COMMENT, {LoadResourceString(IDS_GSD_TEXT_LIST_CODES_OUTSIDE)});
    if (!translator.m_pBlockSection || !translator.m_pBlockSection->FindPart(label))
        translator.SetStatus(TRANSLATE_STATUS_CONVERT);
}

// Reads the lines of one definition block up to its end.
void ReadDefinitionBlock(CTranslateGSDFile& translator, ST_GSD_DEFINITION& definition)
{
    while (translator.IsInputGood()) {
        const QString line = ReadLogicalLine(translator);
        const QString keyword = GetGsdKeyword(line);
        if (keyword.isEmpty())
            continue;
        QStringList typeValues;
        if (ParseTypeLine(line, typeValues)) {
            ReadTypeLine(keyword, typeValues, definition);
        } else if (IsKeyword(keyword, "Prm_Text_Ref")) {
            ReadTextListReference(translator, line, definition);
        } else if (IsKeyword(keyword, "Changeable") || IsKeyword(keyword, "Visible")) {
            QStringList values;
            translator.SplitValues(line, values);
            const int value = ReadDecimal(GetValueAt(values, 1));
            (IsKeyword(keyword, "Changeable") ? definition.nChangeable : definition.nVisible) = value;
        } else if (IsKeyword(keyword, "EndExtUserPrmData")) {
            definition.pElem->AddItem(CreateItemWithValues(
                ITEMTYPE_ACCESS, {GsdAccessText(definition.nChangeable, definition.nVisible)}, 0));
            return;
        }
    }
}

// Definitions that only references inside modules name keep their first
// label: nothing outside a module has claimed them. They are in the
// profile, but nothing places them in the device's parameter data.
void NoteModuleOnlyParameters(CTranslateGSDFile& translator)
{
    ST_GSD_LEFT_OUT what;
    what.nKind = GSD_LEFT_OUT_MODULE_PARAMETER;
    for (const QPair<QString, int>& reference : std::as_const(translator.m_arrModuleReferences)) {
        const auto found = translator.m_mapParameters.constFind(reference.first);
        if (found == translator.m_mapParameters.cend()
            || !found->pElem->m_strLabel.startsWith(QLatin1String("M_Parameter")))
            continue;
        QString item = found->pElem->m_strLabel;
        CMSF_Profile_ItemInfo* pName = found->pElem->FindItem(ITEMTYPE_NAME, 0);
        if (pName && pName->GetDataCount() > 0 && !pName->GetValueText().isEmpty())
            item += QStringLiteral(" (") + pName->GetValueText() + QLatin1Char(')');
        what.arrItems.append(item);
        if (what.nCount++ == 0) {
            what.nFirstLine = reference.second;
            what.pElem = found->pElem;
        }
    }
    if (what.nCount > 0)
        translator.NoteLeftOut(what);
}

}  // namespace

void ConvertExtUserPrmData(CTranslateGSDFile& translator)
{
    // Definitions that nothing places are of no use to the profile.
    if (!HasParameterReferences(translator))
        return;
    CMSF_Profile_PartInfo* pPart = AddGsdPart(translator, translator.m_pBlockSection,
                                              QStringLiteral("BlockParameter"), PARTTYPE_BLOCK_PARAMETER, 1);
    if (!pPart)
        return;

    translator.BeginPass();
    while (translator.IsInputGood()) {
        const QString line = ReadLogicalLine(translator);
        if (!IsKeyword(GetGsdKeyword(line), "ExtUserPrmData"))
            continue;
        QStringList values;
        translator.SplitValues(line, values);
        const QString reference = GetValueAt(values, 1);

        // Named by its number until a reference gives it its place.
        ST_GSD_DEFINITION definition;
        definition.pElem = AddGsdElem(pPart, QStringLiteral("M_Parameter") + reference);
        translator.PlaceQuotedText(definition.pElem);
        SetGsdItem(definition.pElem, ITEMTYPE_NAME, {GetValueAt(values, 2)});
        ReadDefinitionBlock(translator, definition);

        // A later definition of the same number is the one references reach.
        _ST_BLOCKPARA_ELEM_INFO record;
        record.strBit = definition.strBit;
        record.pElem = definition.pElem;
        translator.m_mapParameters.insert(reference, record);
    }
}

int ClassifyGsdKeyword(const QString& keyword)
{
    for (const ST_GSD_KEYWORD_CLASS& row : kKeywordClasses) {
        if (IsKeyword(keyword, row.keyword))
            return row.nClass;
    }
    return GSD_KEYWORD_OTHER;
}

void ConvertReferencesAndModules(CTranslateGSDFile& translator)
{
    bool bInModule = false;
    translator.BeginPass();
    while (translator.IsInputGood()) {
        const QString line = ReadLogicalLine(translator);
        switch (ClassifyGsdKeyword(GetGsdKeyword(line))) {
        case GSD_KEYWORD_REFERENCE:
            ConvertParameterReference(translator, line, bInModule);
            break;
        case GSD_KEYWORD_MODULE:
            // Modules do not nest: one opened inside another is a broken file.
            if (bInModule)
                translator.SetStatus(TRANSLATE_STATUS_CONVERT);
            bInModule = true;
            break;
        case GSD_KEYWORD_END_MODULE:
            bInModule = false;
            break;
        case GSD_KEYWORD_DIAGNOSIS_BIT:
            ConvertDiagnosisBit(translator, line);
            break;
        case GSD_KEYWORD_DEVICE:
            KeepDeviceKeyword(translator, line);
            break;
        default:
            break;
        }
    }
    if (bInModule)
        translator.SetStatus(TRANSLATE_STATUS_CONVERT);
    NoteModuleOnlyParameters(translator);
}

namespace {

// Blocks that a pass reads as a whole, by their first and last keywords.
struct ST_GSD_BLOCK {
    const char* open;
    const char* close;
};

constexpr ST_GSD_BLOCK kConvertedBlocks[] = {
    {"PrmText", "EndPrmText"},
    {"ExtUserPrmData", "EndExtUserPrmData"},
    {"Unit_Diag_Area", "Unit_Diag_Area_End"},
    {"X_Unit_Diag_Area", "X_Unit_Diag_Area_End"},
};

// The end of a block the conversion does not know, or a stray end: it
// closes what its block's first line was named for.
bool IsBlockEnd(const QString& keyword)
{
    return keyword.startsWith(QLatin1String("End"), Qt::CaseInsensitive)
        || keyword.endsWith(QLatin1String("_End"), Qt::CaseInsensitive);
}

void NoteKeywordLine(CTranslateGSDFile& translator, int nKind, const QString& keyword, const QString& item)
{
    ST_GSD_LEFT_OUT what;
    what.nKind = nKind;
    what.strKeyword = keyword;
    what.nCount = 1;
    what.nFirstLine = translator.GetLineNumber();
    if (!item.isNull())
        what.arrItems = {item};
    translator.NoteLeftOut(what);
}

// The passes that read the device's texts, the diagnosis bits and the
// blocks of text lists, diagnosis areas and parameter definitions do not
// look for modules: what they read inside a module is converted as if it
// stood outside.
bool IsReadInsideModules(const QString& keyword, int nClass, bool bDefinitionsTaken)
{
    if (nClass == GSD_KEYWORD_DEVICE || nClass == GSD_KEYWORD_DIAGNOSIS_BIT)
        return true;
    if (nClass != GSD_KEYWORD_OTHER)
        return false;
    if (IsKeyword(keyword, "ExtUserPrmData"))
        return bDefinitionsTaken;
    return std::any_of(std::begin(kConvertedBlocks), std::end(kConvertedBlocks),
                       [&](const ST_GSD_BLOCK& block) { return IsKeyword(keyword, block.open); });
}

void NoteTakenInModule(CTranslateGSDFile& translator, const QString& keyword)
{
    ST_GSD_LEFT_OUT what;
    what.nKind = GSD_LEFT_OUT_MODULE;
    what.strKeyword = QStringLiteral("Module");
    what.arrTaken = {keyword};
    translator.NoteLeftOut(what);
}

}  // namespace

void NoteUnconvertedLines(CTranslateGSDFile& translator)
{
    // Definitions are only converted when a reference line places them.
    const bool bDefinitionsTaken = HasParameterReferences(translator);
    QStringList prmTextNumbers;
    const ST_GSD_BLOCK* pBlock = nullptr;  // the converted block being read past
    bool bInModule = false;
    translator.BeginPass();
    while (translator.IsInputGood()) {
        const QString line = ReadLogicalLine(translator);
        const QString keyword = GetGsdKeyword(line);
        const int nClass = ClassifyGsdKeyword(keyword);
        if (bInModule) {
            if (nClass == GSD_KEYWORD_END_MODULE)
                bInModule = false;
            else if (IsReadInsideModules(keyword, nClass, bDefinitionsTaken))
                NoteTakenInModule(translator, keyword);
            continue;
        }
        if (pBlock) {
            if (IsKeyword(keyword, pBlock->close))
                pBlock = nullptr;
            continue;
        }
        // The file's mark ("#Profibus_DP") and blank lines hold no entry.
        if (keyword.isEmpty() || keyword.startsWith(u'#'))
            continue;
        if (nClass == GSD_KEYWORD_MODULE) {
            QStringList values;
            SplitGsdValues(line, values);
            // Names hold commas and blanks: quoted, each can be told apart.
            NoteKeywordLine(translator, GSD_LEFT_OUT_MODULE, keyword,
                            QLatin1Char('"') + GetValueAt(values, 1) + QLatin1Char('"'));
            bInModule = true;
            continue;
        }
        // Diagnosis texts without a place are the diagnosis pass's to name.
        if (nClass != GSD_KEYWORD_OTHER || IsUnconvertedDiagnosisKeyword(keyword))
            continue;
        for (const ST_GSD_BLOCK& block : kConvertedBlocks) {
            if (IsKeyword(keyword, block.open))
                pBlock = &block;
        }
        if (pBlock) {
            bool bTaken = true;
            if (IsKeyword(keyword, "ExtUserPrmData")) {
                bTaken = bDefinitionsTaken;
            } else if (IsKeyword(keyword, "PrmText")) {
                // A later list of a number is read past: the first one is the list.
                QStringList values;
                SplitGsdValues(line, values);
                const QString number = GetValueAt(values, 1);
                bTaken = !prmTextNumbers.contains(number);
                prmTextNumbers.append(number);
            }
            if (!bTaken)
                NoteKeywordLine(translator, GSD_LEFT_OUT_KEYWORD, keyword, QString());
            continue;
        }
        if (!IsBlockEnd(keyword))
            NoteKeywordLine(translator, GSD_LEFT_OUT_KEYWORD, keyword, QString());
    }
}

void ConvertParameterReference(CTranslateGSDFile& translator, const QString& line, bool bInModule)
{
    CMSF_Profile_SectionInfo* pSection = translator.m_pCommIfSection;
    CMSF_Profile_PartInfo* pPart = pSection ? pSection->FindPart(QStringLiteral("CommIfParameter")) : nullptr;
    if (!pPart)
        pPart = AddGsdPart(translator, pSection, QStringLiteral("CommIfParameter"), PARTTYPE_COMM_IF_PARAMETER, 1);

    QStringList values;
    translator.SplitValues(line, values);
    const QString offset = GetValueAt(values, 1);
    const QString reference = GetValueAt(values, 2);
    const ST_GSD_REFERENCE_PREFIX* pKind = nullptr;
    const QString keyword = GetGsdKeyword(line);
    for (const ST_GSD_REFERENCE_PREFIX& row : kReferencePrefixes) {
        if (IsKeyword(keyword, row.keyword))
            pKind = &row;
    }
    // Module parameters are not converted. Which definitions that leaves
    // without a place is known once the whole file has been read.
    if (bInModule) {
        const bool bSeen = std::any_of(translator.m_arrModuleReferences.cbegin(),
                                       translator.m_arrModuleReferences.cend(),
                                       [&](const QPair<QString, int>& seen) { return seen.first == reference; });
        if (!bSeen)
            translator.m_arrModuleReferences.append({reference, translator.GetLineNumber()});
        return;
    }
    if (!pPart)
        return;
    const QString name = QLatin1String(pKind ? pKind->prefix : "") + offset;

    // The first reference at an offset points at its definition directly.
    CMSF_Profile_ElemInfo* pElem = pPart->FindElem(name);
    if (!pElem) {
        pElem = AddGsdElem(pPart, name);
        SetGsdItem(pElem, ITEMTYPE_ASSIGN, {offset});
        SetGsdItem(pElem, ITEMTYPE_REF, {kBlockParameterPath + name});
        const auto found = translator.m_mapParameters.constFind(reference);
        if (found != translator.m_mapParameters.cend()) {
            // A definition placed twice keeps the later name only.
            if (!found->pElem->m_strLabel.startsWith(QLatin1String("M_Parameter")))
                translator.SetStatus(TRANSLATE_STATUS_CONVERT);
            found->pElem->m_strLabel = name;
        } else {
            translator.SetStatus(TRANSLATE_STATUS_CONVERT);
        }
        _ST_ELEM_BASIC_INFO record;
        record.strOffset = offset;
        record.strReference = reference;
        translator.m_mapCommIfParameters.insert(name, record);
        return;
    }

    // The offset is used again: the parameters there form a structure.
    CMSF_Profile_ItemInfo* pDataType = pElem->FindItem(ITEMTYPE_DATATYPE, 0);
    if (pDataType && pDataType->GetValueKind() == VALUEKIND_STRUCT_REF) {
        if (CMSF_Profile_PartInfo* pStruct = pDataType->GetStructRefPart()) {
            pStruct->AddElem(MakeStructMember(translator, reference, name));
            return;
        }
    }
    // The second one turns the element into a structure of both; the
    // element then carries the structure's type and its first member's access.
    const QString structLabel = QStringLiteral("Struct") + offset;
    CMSF_Profile_PartInfo* pStruct = pSection->FindPart(structLabel);
    if (!pStruct)
        pStruct = AddGsdPart(translator, pSection, structLabel, PARTTYPE_STRUCT);
    const QString earlier = translator.m_mapCommIfParameters.value(name).strReference;
    pStruct->AddElem(MakeStructMember(translator, earlier, name));
    pStruct->AddElem(MakeStructMember(translator, reference, name));
    SetGsdItem(pElem, ITEMTYPE_DATATYPE, {structLabel}, ProfileInnerConst::DATAKIND_STRUCTREF)->GetValueKind();
    const auto definition = translator.m_mapParameters.constFind(earlier);
    if (definition != translator.m_mapParameters.cend()) {
        // A definition without its end line has no access to hand on.
        if (CMSF_Profile_ItemInfo* pAccess = definition->pElem->FindItem(ITEMTYPE_ACCESS, 0))
            SetGsdItem(pElem, ITEMTYPE_ACCESS, {pAccess->GetValueText()});
    }
    DeleteGsdItem(pElem, ITEMTYPE_REF);
}

CMSF_Profile_ElemInfo* MakeStructMember(CTranslateGSDFile& translator, const QString& reference,
                                        const QString& elemName)
{
    auto* pElem = new CMSF_Profile_ElemInfo;
    pElem->m_strLabel = elemName + QLatin1Char('_') + reference;
    QString bit;
    const auto found = translator.m_mapParameters.constFind(reference);
    if (found != translator.m_mapParameters.cend()) {
        found->pElem->m_strLabel = pElem->m_strLabel;
        bit = found->strBit;
    } else {
        translator.SetStatus(TRANSLATE_STATUS_CONVERT);
    }
    if (!bit.isEmpty())
        SetGsdItem(pElem, ITEMTYPE_OFFSET, {QStringLiteral("0.") + bit});
    SetGsdItem(pElem, ITEMTYPE_REF, {kBlockParameterPath + pElem->m_strLabel});
    return pElem;
}

QString GsdTypeToProfileType(const QStringList& typeValues, int radix)
{
    const QString typeWord = GetValueAt(typeValues, 0);
    if (IsKeyword(typeWord, "BitArea")) {
        const int width = ReadDecimal(GetValueAt(typeValues, 4)) - ReadDecimal(GetValueAt(typeValues, 3)) + 1;
        return QLatin1String(radix == 16 ? "BIT_STRING" : "UINT") + QString::number(width);
    }
    for (const ST_GSD_TYPE_ROW& row : kTypeRows) {
        if (IsKeyword(typeWord, row.gsdType))
            return QLatin1String(radix == 16 ? row.hexType : row.decimalType);
    }
    return QString();
}

QString GsdAccessText(int changeable, int visible)
{
    if (visible == 0)
        return QStringLiteral("NA");
    return changeable == 0 ? QStringLiteral("R") : QStringLiteral("RW");
}

void FormatGsdValues(const QString& dataType, int radix, QStringList& values)
{
    // Decimal values are written as the file has them.
    if (radix != 16)
        return;
    for (QString& value : values) {
        if (dataType == QLatin1String("BOOL"))
            value = ConvertNumberText(10, value, 1);
        else if (dataType == QLatin1String("BYTE"))
            value = ConvertNumberText(16, value, 2);
        else if (dataType == QLatin1String("DWORD"))
            value = ConvertNumberText(16, value, 8);
        else
            value = ConvertNumberText(16, value, 4);
    }
}

int AreTextListCodesAllowed(const QString& allowedValues, CMSF_Profile_PartInfo* pPart)
{
    if (allowedValues.isEmpty() || !pPart)
        return 0;
    QStringList allowed;
    int kind = GSD_VALUES_LIST;
    ParseGsdValueList(allowedValues, allowed, kind);
    QList<qint64> numbers;
    for (const QString& value : allowed)
        numbers.append(ReadAutoBaseNumber(value));

    CMSF_Profile_ItemArray codes;
    CollectCodeItems(pPart, codes);
    for (CMSF_Profile_ItemInfo* pCode : codes) {
        const qint64 code = ReadAutoBaseNumber(pCode->GetValueText());
        const bool bAllowed = kind == GSD_VALUES_RANGE ? numbers.size() == 2 && code >= numbers[0] && code <= numbers[1]
                                                       : numbers.contains(code);
        if (!bAllowed)
            return 0;
    }
    return 1;
}
