#include "NodePool.h"

#include <atomic>
#include <mutex>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#define MSF_NODEPOOL_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MSF_NODEPOOL_HEAP 1
#endif
#endif

namespace MsfNodePool {

#ifdef MSF_NODEPOOL_HEAP

void* Allocate(std::size_t size)
{
    return ::operator new(size);
}

void* Allocate(std::size_t size, std::nothrow_t) noexcept
{
    return ::operator new(size, std::nothrow);
}

void Release(void* p, std::size_t) noexcept
{
    ::operator delete(p);
}

#else

namespace {

constexpr std::size_t kGrain = 16;
constexpr std::size_t kClassCount = 16;  // blocks up to 256 bytes
// Chunks are just under the size from which glibc's malloc first sorts every
// small chunk freed before (the parser's nodes, freed part by part as the
// model is built), so a chunk fits in the space those nodes leave and the
// model takes no more memory than when each node was its own allocation.
constexpr std::size_t kChunkBytes = 1000;

struct FreeBlock {
    FreeBlock* pNext;
};

// Every chunk starts with a link to the one taken before it, so the chunks
// stay reachable for the program's whole life (they are never released:
// nodes may outlive any static destructor).
struct alignas(kGrain) ChunkHeader {
    ChunkHeader* pPrevious;
};

struct SizeClass {
    FreeBlock* pFree = nullptr;
    // The part of the newest chunk not yet handed out.
    char* pUnused = nullptr;
    char* pEnd = nullptr;
};

// Taking or releasing a block is a few instructions, and a check worker
// seldom works at the same moment as the window's thread: a mutex's lock and
// unlock would cost more than the work they guard (a fifth of the close of
// a profile), a spin lock that yields when held costs next to nothing.
class CSpinLock
{
public:
    void lock() noexcept
    {
        while (m_bHeld.exchange(true, std::memory_order_acquire)) {
            while (m_bHeld.load(std::memory_order_relaxed))
                std::this_thread::yield();
        }
    }
    void unlock() noexcept { m_bHeld.store(false, std::memory_order_release); }

private:
    std::atomic<bool> m_bHeld {false};
};

struct Pool {
    CSpinLock lock;
    SizeClass classes[kClassCount];
    ChunkHeader* pChunks = nullptr;
};

constinit Pool g_pool;

void* Take(std::size_t size) noexcept
{
    const std::size_t index = (size - 1) / kGrain;
    const std::size_t blockBytes = (index + 1) * kGrain;
    std::lock_guard<CSpinLock> lock(g_pool.lock);
    SizeClass& sizeClass = g_pool.classes[index];
    if (FreeBlock* pBlock = sizeClass.pFree) {
        sizeClass.pFree = pBlock->pNext;
        return pBlock;
    }
    if (static_cast<std::size_t>(sizeClass.pEnd - sizeClass.pUnused) < blockBytes) {
        auto* pChunk = static_cast<ChunkHeader*>(::operator new(kChunkBytes, std::nothrow));
        if (pChunk == nullptr)
            return nullptr;
        pChunk->pPrevious = g_pool.pChunks;
        g_pool.pChunks = pChunk;
        sizeClass.pUnused = reinterpret_cast<char*>(pChunk + 1);
        sizeClass.pEnd = reinterpret_cast<char*>(pChunk) + kChunkBytes;
    }
    void* pBlock = sizeClass.pUnused;
    sizeClass.pUnused += blockBytes;
    return pBlock;
}

bool Pooled(std::size_t size)
{
    return size != 0 && size <= kClassCount * kGrain;
}

}  // namespace

void* Allocate(std::size_t size)
{
    if (!Pooled(size))
        return ::operator new(size);
    void* p = Take(size);
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}

void* Allocate(std::size_t size, std::nothrow_t) noexcept
{
    if (!Pooled(size))
        return ::operator new(size, std::nothrow);
    return Take(size);
}

void Release(void* p, std::size_t size) noexcept
{
    if (p == nullptr)
        return;
    if (!Pooled(size)) {
        ::operator delete(p);
        return;
    }
    auto* pBlock = static_cast<FreeBlock*>(p);
    std::lock_guard<CSpinLock> lock(g_pool.lock);
    SizeClass& sizeClass = g_pool.classes[(size - 1) / kGrain];
    pBlock->pNext = sizeClass.pFree;
    sizeClass.pFree = pBlock;
}

#endif

}  // namespace MsfNodePool
