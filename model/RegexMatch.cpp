#include "model/RegexMatch.h"

#include "platform/CodePage.h"

#include <QByteArrayView>
#include <QHash>

#include <regex>
#include <string>
#include <unordered_map>

namespace {

// The patterns are a few fixed texts, used again and again by the checks;
// compiling one costs far more than matching it, so each thread keeps the
// compiled ones (std::regex is not to be shared between threads). The texts
// they are matched against repeat as well (a type name, a keyword), and a
// match costs many times a lookup, so each pattern keeps its recent answers.
struct ST_COMPILED {
    QByteArray pattern;  // the pattern's own bytes, as given
    std::regex re;
    QHash<QString, bool> answers;
};

// Compiles the pattern (std::regex_error for a bad one) with room for its
// answers.
ST_COMPILED Compile(QByteArray pattern, const QString& text)
{
    std::regex re(Platform::ToAnsiCodePage(text).toStdString());
    return ST_COMPILED{std::move(pattern), std::move(re), {}};
}

// Only short texts are kept: those are the ones that repeat, and the
// answers outlive the profile their texts came from.
constexpr qsizetype MAX_KEPT_TEXT = 64;
constexpr qsizetype MAX_KEPT_ANSWERS = 1024;

int Answer(ST_COMPILED& compiled, const QString& text)
{
    const bool bKept = text.size() <= MAX_KEPT_TEXT;
    if (const auto found = bKept ? compiled.answers.constFind(text) : compiled.answers.cend();
        found != compiled.answers.cend())
        return *found ? 1 : 0;
    const QByteArray ansiText = Platform::ToAnsiCodePage(text);
    const bool bMatch = std::regex_match(ansiText.constBegin(), ansiText.constEnd(), compiled.re);
    if (bKept) {
        if (compiled.answers.size() >= MAX_KEPT_ANSWERS)
            compiled.answers.clear();
        compiled.answers.insert(text, bMatch);
    }
    return bMatch ? 1 : 0;
}

}  // namespace

int RegexMatch(const QString& text, QLatin1String pattern)
{
    // Found by where the literal lives; its bytes are compared, so a pattern
    // at an address another one held before is compiled anew.
    thread_local std::unordered_map<const char*, ST_COMPILED> fixed;
    const QByteArrayView bytes(pattern.data(), pattern.size());
    auto it = fixed.find(pattern.data());
    if (it == fixed.end() || it->second.pattern != bytes) {
        if (fixed.size() >= 256)
            fixed.clear();
        it = fixed.insert_or_assign(pattern.data(), Compile(bytes.toByteArray(), QString(pattern))).first;
    }
    return Answer(it->second, text);
}

int RegexMatch(const QString& text, const QString& pattern)
{
    thread_local QHash<QString, ST_COMPILED> cache;
    auto it = cache.find(pattern);
    if (it == cache.end()) {
        if (cache.size() >= 256)
            cache.clear();
        it = cache.insert(pattern, Compile({}, pattern));
    }
    return Answer(*it, text);
}
