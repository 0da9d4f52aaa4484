#include "platform/app/Allocator.h"

#include <algorithm>
#include <chrono>
#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Cubrix {

namespace {
std::mutex g_costLock;
Allocator::ReturnCost g_cost;
}  // namespace

void Allocator::KeepArenasFew() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, Arenas);
#endif
}

void Allocator::ReturnFreeMemory() {
    const auto started = std::chrono::steady_clock::now();
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::lock_guard lock(g_costLock);
    ++g_cost.count;
    g_cost.seconds += seconds;
    g_cost.worstSeconds = std::max(g_cost.worstSeconds, seconds);
}

Allocator::ReturnCost Allocator::ReturnsSoFar() {
    std::lock_guard lock(g_costLock);
    return g_cost;
}

}  // namespace Cubrix
