#pragma once
// The GSD conversion's text lists (parameter value texts, diagnosis bits
// and areas, as ENUM parts of the block section) and the device's identity
// in the information parts. A help text goes to an element's first numbered
// comment: an enumeration shows and writes numbered comments only.

#include <QString>
#include <QStringList>

class CMSF_Profile_ProfileData;
class CTranslateGSDFile;

// Diagnosis texts that the conversion has no place for; the diagnosis pass
// names each line of them as left out.
inline constexpr const char* kUnconvertedDiagnosisKeywords[] = {"X_Value", "X_Value_Help"};
bool IsUnconvertedDiagnosisKeyword(const QString& keyword);

void ConvertPrmTexts(CTranslateGSDFile& translator);
void ConvertDiagnosisAreas(CTranslateGSDFile& translator);
// One diagnosis-bit line of the main pass.
void ConvertDiagnosisBit(CTranslateGSDFile& translator, const QString& line);
// One "Vendor_Name", "Model_Name", "Info_Text" or "Bitmap_Device" line.
void KeepDeviceKeyword(CTranslateGSDFile& translator, const QString& line);
// Whether a line whose keyword takes one text (Vendor_Name, Text(n) and
// the like) holds values after that text, as SplitGsdValues gave them:
// blanks around a quote inside the text, or a text without quotes, split
// it into pieces, of which the conversion reads only the first.
bool HoldsValuesPastItsText(const QString& line, const QStringList& values);
void FillGsdInfoParts(CTranslateGSDFile& translator, CMSF_Profile_ProfileData* pProfile);
