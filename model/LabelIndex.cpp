#include "model/LabelIndex.h"

#include <QChar>
#include <QStringView>

#include <algorithm>
#include <cstring>

namespace {

// Per thread: the check runs on a worker while the window's thread may
// still find labels of the same profile by searching.
thread_local CLabelIndexes* t_pIndexes = nullptr;

}  // namespace

CProfileLookupScope::CProfileLookupScope()
{
    if (t_pIndexes)
        return;
    t_pIndexes = new CLabelIndexes;
    m_bOutermost = true;
}

CProfileLookupScope::~CProfileLookupScope()
{
    if (!m_bOutermost)
        return;
    delete t_pIndexes;
    t_pIndexes = nullptr;
}

CLabelIndexes* ActiveLabelIndexes()
{
    return t_pIndexes;
}

bool ST_CASELESS_LABEL::Same(const QString& strLabel, const QString& otherLabel)
{
    // Labels equal ignoring case have as many UTF-16 units. ASCII is
    // compared here; the first other unit leaves the rest to Qt's compare,
    // which is many times slower per unit.
    const qsizetype n = strLabel.size();
    if (otherLabel.size() != n)
        return false;
    const QChar* const a = strLabel.constData();
    const QChar* const b = otherLabel.constData();
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = a[i].unicode();
        char16_t y = b[i].unicode();
        if (x == y)
            continue;
        if (x >= 0x80 || y >= 0x80) {
            // From the unit before: a low surrogate folds with its high one.
            const qsizetype from = i > 0 ? i - 1 : 0;
            return QStringView(a + from, n - from).compare(QStringView(b + from, n - from), Qt::CaseInsensitive)
                == 0;
        }
        if (x >= 'A' && x <= 'Z')
            x = char16_t(x + ('a' - 'A'));
        if (y >= 'A' && y <= 'Z')
            y = char16_t(y + ('a' - 'A'));
        if (x != y)
            return false;
    }
    return true;
}

QString FoldLabel(const QString& label)
{
    // Labels are mostly ASCII, which folds to its small letters; the full
    // folding costs many times more. A label that has no capital letter is
    // its own folding and is shared, not copied.
    const qsizetype n = label.size();
    const QChar* const pText = label.constData();
    qsizetype first = 0;
    for (; first < n; ++first) {
        const char16_t u = pText[first].unicode();
        if (u >= 0x80)
            return label.toCaseFolded();
        if (u >= u'A' && u <= u'Z')
            break;
    }
    if (first == n)
        return label;
    QString folded = label;
    QChar* const pFolded = folded.data();
    for (qsizetype i = first; i < n; ++i) {
        const char16_t u = pFolded[i].unicode();
        if (u >= 0x80)
            return label.toCaseFolded();
        if (u >= u'A' && u <= u'Z')
            pFolded[i] = QChar(char16_t(u + (u'a' - u'A')));
    }
    return folded;
}

namespace {

constexpr quint64 kHashMul = 0x9E3779B97F4A7C15ULL;
// Four UTF-16 units' bits of their ASCII range (0 to 0x7F) each.
constexpr quint64 kNonAscii = 0xFF80FF80FF80FF80ULL;

quint64 MixWord(quint64 h, quint64 word)
{
    h = (h ^ word) * kHashMul;
    return h ^ (h >> 29);
}

quint64 Finish(quint64 h)
{
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDULL;
    h ^= h >> 33;
    return h;
}

quint64 LoadFourUnits(const char16_t* p)
{
    quint64 word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// The last one to three units from p, the rest zero.
quint64 LoadTailUnits(const char16_t* p, qsizetype n)
{
    quint64 word = p[0];
    if (n > 1)
        word |= quint64(p[1]) << 16;
    if (n > 2)
        word |= quint64(p[2]) << 32;
    return word;
}

// Four ASCII units with their capitals made small: a unit from 'A' to 'Z'
// gains 0x20. Each unit is at most 0x7F, so no sum carries into the next.
quint64 LowerAsciiUnits(quint64 word)
{
    const quint64 atLeastA = word + 0x003F003F003F003FULL;  // 0x80 set from 'A' on
    const quint64 beyondZ = word + 0x0025002500250025ULL;   // 0x80 set from '[' on
    return word + (((atLeastA & ~beyondZ) & 0x0080008000800080ULL) >> 2);
}

// The hash of units that are their own folding, four at a time.
size_t HashFoldedUnits(const char16_t* p, qsizetype n, size_t seed)
{
    quint64 h = (quint64(n) * kHashMul) ^ seed;
    for (; n >= 4; p += 4, n -= 4)
        h = MixWord(h, LoadFourUnits(p));
    if (n > 0)
        h = MixWord(h, LoadTailUnits(p, n));
    return size_t(Finish(h));
}

}  // namespace

size_t HashCaselessLabel(const QString& label, size_t seed) noexcept
{
    // Labels are mostly ASCII, whose folding is its small letters: four
    // units at a time are folded and mixed as they are read. A label with
    // any other unit is hashed as its folding, the same way, so that labels
    // equal ignoring case (whose foldings are equal) hash alike, an ASCII
    // one beside one of letters that fold onto ASCII among them.
    const char16_t* p = QStringView(label).utf16();
    qsizetype n = label.size();
    quint64 h = (quint64(n) * kHashMul) ^ seed;
    for (; n > 0; p += 4, n -= 4) {
        const quint64 word = n >= 4 ? LoadFourUnits(p) : LoadTailUnits(p, n);
        if (word & kNonAscii) {
            const QString folded = label.toCaseFolded();
            return HashFoldedUnits(QStringView(folded).utf16(), folded.size(), seed);
        }
        h = MixWord(h, LowerAsciiUnits(word));
    }
    return size_t(Finish(h));
}

size_t qHash(const ST_CASELESS_LABEL& key, size_t seed) noexcept
{
    return HashCaselessLabel(key.strLabel, seed);
}
