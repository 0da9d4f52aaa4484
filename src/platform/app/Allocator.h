#pragma once
// The memory allocator's settings for a long run. glibc gives every thread that allocates its own
// heap arena; the mesh workers then leave freed memory spread over many arenas that are seldom
// given back, and a flying player's resident memory creeps up for as long as chunks stream. Two
// arenas keep it near flat at no measurable cost to the frame.

namespace Cubrix {

class Allocator {
public:
    static constexpr int Arenas = 2;

    // Call once at start, before the worker threads allocate.
    static void KeepArenasFew();
};

}  // namespace Cubrix
