#pragma once
// Helpers that every translator shares: number texts, new items, element
// lookup by labels, and the decoding of other makers' 8-bit text files.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

class CMSF_Profile_ElemInfo;
class CMSF_Profile_ItemInfo;
class CMSF_Profile_ProfileData;

// The text trimmed and in lower case, rewritten in radix 10 ("0x" texts
// become their low 32 bits as a signed decimal) or radix 16 ("0x" and at
// least nDigits upper-case digits); any other radix, and a decimal text in
// radix 10, give the trimmed lower-case text.
QString ConvertNumberText(int nRadix, const QString& text, int nDigits);

// A new item of the type with one value of the data kind per text, in
// order; the caller owns it.
CMSF_Profile_ItemInfo* CreateItemWithValues(quint32 dwItemType, const QStringList& values, quint32 dwDataKind);

// The element found by section, part and element label, each without
// regard to case; null as soon as one of them is missing.
CMSF_Profile_ElemInfo* FindElementByLabels(CMSF_Profile_ProfileData* pProfile, const QString& section,
                                           const QString& part, const QString& element);

// Device descriptions are UTF-8 when the whole file is valid UTF-8 and
// Windows-1252 otherwise; decide once per file, then decode every line
// the same way.
enum : int {
    DESCRIPTION_TEXT_UTF8 = 1,
    DESCRIPTION_TEXT_WINDOWS_1252 = 2,
};
int DetectDescriptionEncoding(const QByteArray& wholeFile);
QString DecodeDescriptionText(QByteArrayView bytes, int nEncoding);
