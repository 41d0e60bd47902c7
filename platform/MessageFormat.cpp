/*
 * Turns a pattern and its inserts into text in one pass from left to right. The string-list
 * FormatMessageText only wraps its inserts as variants for the variant form, which picks inserts
 * by number and passes each through ApplyFormat. Finished inserts go to the result while the scan
 * moves on in the pattern, so a percent sign in a label stays plain. FormatPrintf has its own scan
 * and takes inserts in order.
 */
#include "platform/MessageFormat.h"

namespace {

// Applies one printf-style conversion ("s", "d", "u", "x", "X", "ld", with
// flags and width) to an insert.
QString ApplyFormat(const QString& format, const QVariant& insert)
{
    if (format.isEmpty() || format.endsWith(QLatin1Char('s')) || format.endsWith(QLatin1Char('S')))
        return insert.toString();

    const QChar conversion = format.back();
    bool ok = false;
    qlonglong value = 0;
    if (insert.typeId() == QMetaType::QString) {
        const QString text = insert.toString().trimmed();
        // Base 0 follows the C prefixes: "0x1F" is read as 31 and "010" as 8.
        value = text.toLongLong(&ok, 0);
    } else {
        value = insert.toLongLong(&ok);
    }
    if (!ok)
        return insert.toString();

    // Keep the flags and width, drop length modifiers: QString::asprintf takes a long long.
    QString flags = format.left(format.size() - 1);
    flags.remove(QLatin1Char('l')).remove(QLatin1Char('h')).remove(QLatin1Char('I'));
    // Format "04X" with 255 builds "%04llX" and gives "00FF".
    const QByteArray pattern = QByteArray("%") + flags.toLatin1() + "ll" + QByteArray(1, conversion.toLatin1());
    switch (conversion.toLatin1()) {
    case 'd':
    case 'i':
        return QString::asprintf(pattern.constData(), value);
    case 'u':
    case 'x':
    case 'X':
    case 'o':
        // Unsigned conversions see the 32-bit word, as the system's numbers are.
        return QString::asprintf(pattern.constData(), static_cast<unsigned long long>(static_cast<quint32>(value)));
    default:
        return insert.toString();
    }
}

}  // namespace

QString FormatMessageText(const QString& pattern, const QVariantList& inserts)
{
    QString result;
    result.reserve(pattern.size());
    const qsizetype length = pattern.size();
    for (qsizetype i = 0; i < length; ++i) {
        const QChar c = pattern[i];
        if (c != QLatin1Char('%') || i + 1 >= length) {
            result += c;
            continue;
        }
        const QChar next = pattern[i + 1];
        if (next.isDigit() && next != QLatin1Char('0')) {
            qsizetype j = i + 1;
            int number = 0;
            // Takes two digits at most, so "%123" is insert 12 followed by a plain "3".
            while (j < length && pattern[j].isDigit() && j < i + 3)
                number = number * 10 + pattern[j++].digitValue();
            QString format;
            if (j < length && pattern[j] == QLatin1Char('!')) {
                // Without a closing '!' the format stays empty and the first '!' is copied as
                // text.
                const qsizetype close = pattern.indexOf(QLatin1Char('!'), j + 1);
                if (close > j) {
                    format = pattern.mid(j + 1, close - j - 1);
                    j = close + 1;
                }
            }
            // A number beyond the inserts adds nothing: with two inserts, "%3" vanishes.
            if (number >= 1 && number <= inserts.size())
                result += ApplyFormat(format, inserts.at(number - 1));
            // The loop's own increment then lands on j, the first character after the insert.
            i = j - 1;
            continue;
        }
        switch (next.toLatin1()) {
        case '0':
            return result;
        case 'n':
            result += QLatin1Char('\n');
            break;
        case 'r':
            result += QLatin1Char('\r');
            break;
        case 't':
            result += QLatin1Char('\t');
            break;
        default:
            // "%%", "%.", "%!" and any other escaped character stand for themselves.
            result += next;
            break;
        }
        // Steps over the escaped character, so "%%1" gives "%1" and not an insert.
        ++i;
    }
    return result;
}

QString FormatMessageText(const QString& pattern, const QStringList& inserts)
{
    QVariantList list;
    list.reserve(inserts.size());
    for (const auto& insert : inserts)
        list.append(insert);
    return FormatMessageText(pattern, list);
}

QString FormatPrintf(const QString& pattern, const QStringList& inserts)
{
    QString text;
    qsizetype next = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        // Other conversions are plain text here: "%d" stays "%d".
        if (pattern[i] == u'%' && i + 1 < pattern.size() && (pattern[i + 1] == u's' || pattern[i + 1] == u'%')) {
            text += pattern[i + 1] == u's' ? inserts.value(next++) : QStringLiteral("%");
            ++i;
            continue;
        }
        text += pattern[i];
    }
    return text;
}
