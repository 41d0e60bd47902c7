// The process allocator's settings, linked into each program that ships on
// mimalloc (cmake/Tallisker.cmake, tallisker_process_allocator).
//
// mimalloc hands memory freed in a page back to the system after a delay
// and faults fresh pages in when it needs them again. The editors' OK
// frees the copies it judged and makes the parts it writes in the same
// second: with a delay of a second the later half of an OK reuses what the
// earlier half freed, where the library's default (a few milliseconds)
// gave a page fault per page. A delay set in the environment
// (MIMALLOC_DECOMMIT_DELAY, or its older name MIMALLOC_RESET_DELAY) stays.

#include <mimalloc.h>

#include <cstdlib>

namespace {

constexpr long DECOMMIT_DELAY_MS = 1000;

const bool g_bAllocatorSet = [] {
    if (!std::getenv("MIMALLOC_DECOMMIT_DELAY") && !std::getenv("MIMALLOC_RESET_DELAY"))
        mi_option_set(mi_option_decommit_delay, DECOMMIT_DELAY_MS);
    return true;
}();

}  // namespace
