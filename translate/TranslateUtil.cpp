#include "translate/TranslateUtil.h"

#include "model/ProfileModel.h"
#include "platform/Utf8Text.h"

#include <algorithm>
#include <limits>

namespace {

// Reads leading digits of the radix as a signed 64-bit value, saturating
// as the C library does; no digit gives 0.
qint64 ReadLeadingNumber(const QString& text, qsizetype i, int radix)
{
    bool bNegative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        bNegative = text[i] == u'-';
        ++i;
    }
    if (radix == 16 && text.mid(i, 2) == QLatin1String("0x"))
        i += 2;
    quint64 magnitude = 0;
    bool bOverflow = false;
    const quint64 limit = bNegative ? quint64(std::numeric_limits<qint64>::max()) + 1
                                    : quint64(std::numeric_limits<qint64>::max());
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const int digit = c >= u'0' && c <= u'9' ? c - u'0' : (c >= u'a' && c <= u'z' ? c - u'a' + 10 : 99);
        if (digit >= radix)
            break;
        if (!bOverflow) {
            if (magnitude > (limit - quint64(digit)) / quint64(radix))
                bOverflow = true;
            else
                magnitude = magnitude * quint64(radix) + quint64(digit);
        }
    }
    if (bOverflow)
        return bNegative ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return bNegative ? qint64(0 - magnitude) : qint64(magnitude);
}

// Windows-1252 where it differs from Latin-1; its five unassigned bytes
// keep their C1 control characters, so every byte decodes to something.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

QString ConvertNumberText(int nRadix, const QString& text, int nDigits)
{
    const QString trimmed = text.trimmed().toLower();
    if (trimmed.isEmpty())
        return trimmed;
    const bool bHex = trimmed.startsWith(QLatin1String("0x"));
    if (nRadix == 10) {
        if (!bHex)
            return trimmed;
        const qint64 value = ReadLeadingNumber(trimmed, 0, 16);
        return QString::number(static_cast<qint32>(static_cast<quint32>(value)));
    }
    if (nRadix == 16) {
        const qint64 value = ReadLeadingNumber(trimmed, 0, bHex ? 16 : 10);
        // A silly digit count must not build a silly format.
        const int digits = std::clamp(nDigits, 0, 64);
        return QString::asprintf("0x%.*X", digits, static_cast<unsigned>(static_cast<quint32>(value)));
    }
    return trimmed;
}

CMSF_Profile_ItemInfo* CreateItemWithValues(quint32 dwItemType, const QStringList& values, quint32 dwDataKind)
{
    auto* pItem = new CMSF_Profile_ItemInfo(dwItemType);
    for (const QString& value : values)
        pItem->AddData(dwDataKind, value);
    return pItem;
}

CMSF_Profile_ElemInfo* FindElementByLabels(CMSF_Profile_ProfileData* pProfile, const QString& section,
                                           const QString& part, const QString& element)
{
    if (!pProfile)
        return nullptr;
    CMSF_Profile_SectionInfo* pSection = pProfile->FindSection(section);
    if (!pSection)
        return nullptr;
    CMSF_Profile_PartInfo* pPart = pSection->FindPart(part);
    if (!pPart)
        return nullptr;
    return pPart->FindElem(element);
}

int DetectDescriptionEncoding(const QByteArray& wholeFile)
{
    // A whole-file test: a sequence cut off at the end counts as invalid too.
    return wholeFile.isValidUtf8() ? DESCRIPTION_TEXT_UTF8 : DESCRIPTION_TEXT_WINDOWS_1252;
}

QString DecodeDescriptionText(QByteArrayView bytes, int nEncoding)
{
    // The readers take the file's byte-order mark away themselves; one at
    // the start of a later line is a character of the text.
    if (nEncoding == DESCRIPTION_TEXT_UTF8)
        return Utf8Text(bytes);
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        text.append(byte >= 0x80 && byte < 0xA0 ? QChar(kWindows1252High[byte - 0x80]) : QChar(char16_t(byte)));
    }
    return text;
}
