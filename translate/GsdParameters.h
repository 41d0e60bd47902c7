#pragma once
// The GSD conversion's parameters: the definitions ("ExtUserPrmData"
// blocks) as elements of the block section's "BlockParameter" part, and the
// references that place them into the device's parameter data as elements
// of the communication-interface section's "CommIfParameter" part.

#include <QString>
#include <QStringList>

class CMSF_Profile_ElemInfo;
class CMSF_Profile_PartInfo;
class CTranslateGSDFile;

// Classes of the main pass's keywords.
enum : int {
    GSD_KEYWORD_OTHER = 0,
    GSD_KEYWORD_REFERENCE = 1,
    GSD_KEYWORD_MODULE = 2,
    GSD_KEYWORD_END_MODULE = 3,
    GSD_KEYWORD_DIAGNOSIS_BIT = 4,
    GSD_KEYWORD_DEVICE = 5,
};

void ConvertExtUserPrmData(CTranslateGSDFile& translator);
void ConvertReferencesAndModules(CTranslateGSDFile& translator);
// Notes what no pass takes, by kind: the modules (with everything inside
// them) and every other keyword of the file's top level that no pass
// reads, each with how many and the line of the first. Blocks a pass reads
// are the pass's to report.
void NoteUnconvertedLines(CTranslateGSDFile& translator);
int ClassifyGsdKeyword(const QString& keyword);
void ConvertParameterReference(CTranslateGSDFile& translator, const QString& line, bool bInModule);
// A structure member for the definition r; the caller adds it to the structure part.
CMSF_Profile_ElemInfo* MakeStructMember(CTranslateGSDFile& translator, const QString& reference,
                                        const QString& elemName);

// The profile data type of a type line's values in the parameter's radix.
QString GsdTypeToProfileType(const QStringList& typeValues, int radix);
QString GsdAccessText(int changeable, int visible);
// Rewrites the values in the radix the parameter is shown in.
void FormatGsdValues(const QString& dataType, int radix, QStringList& values);
// Whether every code of the text list lies within the allowed values.
int AreTextListCodesAllowed(const QString& allowedValues, CMSF_Profile_PartInfo* pPart);
