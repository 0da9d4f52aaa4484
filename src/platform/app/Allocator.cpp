/*
 * Limits glibc's arenas and trims its heaps, adding the cost of each trim to one mutex-guarded
 * record. Without glibc neither call touches the allocator, though a return is still counted.
 */
#include "platform/app/Allocator.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Cubrix {

namespace {
std::mutex g_costLock;
Allocator::ReturnCost g_cost;

// Counts only the calling thread's running time: a 20 ms wait with 5 ms on the processor reads as
// 5 ms.
double ThreadProcessorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
}  // namespace

void Allocator::KeepArenasFew() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, Arenas);
#endif
}

void Allocator::ReturnFreeMemory() {
    const auto started = std::chrono::steady_clock::now();
    const double processorStart = ThreadProcessorSeconds();
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    const double processor = ThreadProcessorSeconds() - processorStart;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Locked only after the trim, so ReturnsSoFar never waits for one.
    std::lock_guard lock(g_costLock);
    ++g_cost.count;
    g_cost.seconds += seconds;
    g_cost.worstSeconds = std::max(g_cost.worstSeconds, seconds);
    g_cost.worstProcessorSeconds = std::max(g_cost.worstProcessorSeconds, processor);
}

Allocator::ReturnCost Allocator::ReturnsSoFar() {
    std::lock_guard lock(g_costLock);
    return g_cost;
}

}  // namespace Cubrix
