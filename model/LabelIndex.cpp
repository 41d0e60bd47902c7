#include "model/LabelIndex.h"

#include <QChar>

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

size_t qHash(const ST_CASELESS_LABEL& key, size_t seed) noexcept
{
    // FNV-1a over the folded code units; the compare folds UTF-16 units of
    // a surrogate pair through their code point, and so does this.
    size_t hash = 14695981039346656037ULL ^ seed;
    const auto mix = [&hash](char32_t unit) {
        hash ^= unit;
        hash *= 1099511628211ULL;
    };
    const QString& label = key.strLabel;
    const qsizetype n = label.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = label[i];
        if (c.unicode() < 0x80) {
            // ASCII, nearly every label: folding is lowering.
            const char16_t u = c.unicode();
            mix(u >= 'A' && u <= 'Z' ? char32_t(u + ('a' - 'A')) : char32_t(u));
        } else if (c.isHighSurrogate() && i + 1 < n && label[i + 1].isLowSurrogate()) {
            mix(QChar::toCaseFolded(QChar::surrogateToUcs4(c, label[i + 1])));
            ++i;
        } else {
            // A lone surrogate folds to itself, as in the compare.
            mix(QChar::toCaseFolded(char32_t(c.unicode())));
        }
    }
    return hash;
}
