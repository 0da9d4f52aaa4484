#include "platform/app/Allocator.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Cubrix {

void Allocator::KeepArenasFew() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, Arenas);
#endif
}

}  // namespace Cubrix
