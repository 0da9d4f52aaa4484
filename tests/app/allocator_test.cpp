// Memory freed between live blocks stays resident until the allocator is asked to give it back.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/app/Allocator.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define CUBRIX_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define CUBRIX_OWN_ALLOCATOR 1
#endif
#endif

namespace Cubrix {
namespace {

// Blocks of this size come from the heap itself, not a mapping of their own.
constexpr size_t kBlock = 64 * 1024;
constexpr int kBlocks = 64;

// Resident pages among the whole pages inside a freed block, past the allocator's own header.
size_t ResidentInside(uintptr_t block, size_t& pages) {
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t first = (block + 2 * page) & ~(page - 1);
    const uintptr_t end = (block + kBlock - page) & ~(page - 1);
    std::vector<unsigned char> residency((end - first) / page);
    if (mincore(reinterpret_cast<void*>(first), end - first, residency.data()) != 0) return 0;
    pages += residency.size();
    size_t resident = 0;
    for (unsigned char state : residency) resident += state & 1;
    return resident;
}

size_t ResidentInside(const std::vector<uintptr_t>& blocks, size_t& pages) {
    size_t resident = 0;
    for (uintptr_t block : blocks) resident += ResidentInside(block, pages);
    return resident;
}

TEST(Allocator, FreeMemoryBetweenLiveBlocksGoesBackToTheSystem) {
#ifdef CUBRIX_OWN_ALLOCATOR
    GTEST_SKIP() << "the sanitizers bring their own allocator";
#endif
    std::vector<char*> blocks;
    std::vector<uintptr_t> freed;
    blocks.reserve(kBlocks);
    freed.reserve(kBlocks);
    for (int i = 0; i < kBlocks; ++i) {
        blocks.push_back(static_cast<char*>(std::malloc(kBlock)));
        std::memset(blocks.back(), 1, kBlock);
    }
    // Every other block: each hole has a live block on both sides, so no heap top can shrink.
    for (int i = 0; i < kBlocks; i += 2) {
        freed.push_back(reinterpret_cast<uintptr_t>(blocks[static_cast<size_t>(i)]));
        std::free(blocks[static_cast<size_t>(i)]);
    }
    size_t pages = 0;
    const size_t before = ResidentInside(freed, pages);
    EXPECT_GT(before, pages * 9 / 10) << "freeing alone gives the pages back";

    Allocator::ReturnFreeMemory();
    pages = 0;
    const size_t after = ResidentInside(freed, pages);
    EXPECT_LT(after, pages / 10);
    for (int i = 1; i < kBlocks; i += 2) std::free(blocks[static_cast<size_t>(i)]);
}

}  // namespace
}  // namespace Cubrix
