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
    std::regex re;
    std::unordered_map<std::string, bool> answers;
};

ST_COMPILED& CompiledPattern(const std::string& pattern)
{
    thread_local std::unordered_map<std::string, ST_COMPILED> cache;
    auto it = cache.find(pattern);
    if (it != cache.end())
        return it->second;
    if (cache.size() >= 256)
        cache.clear();
    ST_COMPILED compiled{std::regex(pattern), {}};  // throws std::regex_error for a bad pattern
    return cache.emplace(pattern, std::move(compiled)).first->second;
}

// A fixed pattern by where it lives; the bytes are kept and compared, so a
// pattern at an address another one held before is compiled anew.
struct ST_FIXED {
    QByteArray pattern;
    std::regex re;
    QHash<QString, bool> answers;
};

}  // namespace

int RegexMatch(const QString& text, QLatin1String pattern)
{
    thread_local std::unordered_map<const char*, ST_FIXED> fixed;
    const QByteArrayView bytes(pattern.data(), pattern.size());
    auto it = fixed.find(pattern.data());
    if (it == fixed.end() || it->second.pattern != bytes) {
        if (fixed.size() >= 256)
            fixed.clear();
        // Throws std::regex_error for a bad pattern, as the other form.
        std::regex re(Platform::ToAnsiCodePage(QString(pattern)).toStdString());
        it = fixed.insert_or_assign(pattern.data(), ST_FIXED{bytes.toByteArray(), std::move(re), {}}).first;
    }
    ST_FIXED& entry = it->second;
    if (const auto found = entry.answers.constFind(text); found != entry.answers.cend())
        return *found ? 1 : 0;
    const QByteArray ansiText = Platform::ToAnsiCodePage(text);
    const bool bMatch = std::regex_match(ansiText.constBegin(), ansiText.constEnd(), entry.re);
    if (entry.answers.size() >= 4096)
        entry.answers.clear();
    entry.answers.insert(text, bMatch);
    return bMatch ? 1 : 0;
}

int RegexMatch(const QString& text, const QString& pattern)
{
    const QByteArray ansiText = Platform::ToAnsiCodePage(text);
    const QByteArray ansiPattern = Platform::ToAnsiCodePage(pattern);
    ST_COMPILED& compiled = CompiledPattern(ansiPattern.toStdString());
    std::string key = ansiText.toStdString();
    if (const auto found = compiled.answers.find(key); found != compiled.answers.end())
        return found->second ? 1 : 0;
    const bool bMatch = std::regex_match(ansiText.constBegin(), ansiText.constEnd(), compiled.re);
    if (compiled.answers.size() >= 4096)
        compiled.answers.clear();
    compiled.answers.emplace(std::move(key), bMatch);
    return bMatch ? 1 : 0;
}
