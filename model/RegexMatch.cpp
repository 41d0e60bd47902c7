#include "model/RegexMatch.h"

#include "platform/CodePage.h"

#include <functional>
#include <memory>
#include <mutex>
#include <regex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

// Finds a key by a view of its bytes, so a lookup makes no string.
struct CPatternHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

// The patterns are a few fixed texts, used again and again by the checks;
// compiling one costs far more than matching it, so the compiled ones are
// kept. Matching only reads a compiled pattern, so all threads share them;
// a caller holds its pattern by a shared pointer, as the cache may be
// cleared meanwhile. The cache is a plain static under a lock, not a
// per-thread object: a thread-local object with a destructor would keep a
// plug-in that carries this code mapped after it is unloaded.
std::shared_ptr<const std::regex> CompiledPattern(std::string_view pattern)
{
    static std::mutex mutex;
    static std::unordered_map<std::string, std::shared_ptr<const std::regex>, CPatternHash, std::equal_to<>> cache;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        const auto it = cache.find(pattern);
        if (it != cache.end())
            return it->second;
    }
    // Compiled outside the lock; throws std::regex_error for a bad pattern.
    auto compiled = std::make_shared<const std::regex>(pattern.begin(), pattern.end());
    const std::lock_guard<std::mutex> lock(mutex);
    if (cache.size() >= 256)
        cache.clear();
    return cache.try_emplace(std::string(pattern), std::move(compiled)).first->second;
}

}  // namespace

int RegexMatch(const QString& text, const QString& pattern)
{
    const QByteArray ansiText = Platform::ToAnsiCodePage(text);
    const QByteArray ansiPattern = Platform::ToAnsiCodePage(pattern);
    const std::shared_ptr<const std::regex> re =
        CompiledPattern(std::string_view(ansiPattern.constData(), size_t(ansiPattern.size())));
    return std::regex_match(ansiText.constBegin(), ansiText.constEnd(), *re) ? 1 : 0;
}
