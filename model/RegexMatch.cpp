#include "model/RegexMatch.h"

#include "platform/CodePage.h"

#include <regex>
#include <string>
#include <unordered_map>

namespace {

// The patterns are a few fixed texts, used again and again by the checks;
// compiling one costs far more than matching it, so each thread keeps the
// compiled ones (std::regex is not to be shared between threads).
const std::regex& CompiledPattern(const std::string& pattern)
{
    thread_local std::unordered_map<std::string, std::regex> cache;
    auto it = cache.find(pattern);
    if (it != cache.end())
        return it->second;
    if (cache.size() >= 256)
        cache.clear();
    std::regex compiled(pattern);  // throws std::regex_error for a bad pattern
    return cache.emplace(pattern, std::move(compiled)).first->second;
}

}  // namespace

int RegexMatch(const QString& text, const QString& pattern)
{
    const QByteArray ansiText = Platform::ToAnsiCodePage(text);
    const QByteArray ansiPattern = Platform::ToAnsiCodePage(pattern);
    const std::regex& re = CompiledPattern(ansiPattern.toStdString());
    return std::regex_match(ansiText.constBegin(), ansiText.constEnd(), re) ? 1 : 0;
}
