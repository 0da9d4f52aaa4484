#pragma once
// The memory allocator's settings for a long run. glibc gives every thread that allocates its own
// heap arena; the mesh workers then leave freed memory spread over many arenas that are seldom
// given back, and a flying player's resident memory creeps up for as long as chunks stream. Two
// arenas keep it near flat at no measurable cost to the frame.
//
// Within an arena glibc gives back only the free memory at the heap's top. Chunks streaming out
// free their voxels and meshes all through the heap, below blocks that stay live, so that memory
// stays resident; every peak (a world opening, chunks held back while a save runs) then leaves the
// resident size a little higher for the rest of the run. ReturnFreeMemory hands those free pages
// back to the system.

namespace Cubrix {

class Allocator {
public:
    static constexpr int Arenas = 2;

    // What the returns so far cost the thread that asked for them: the time it waited, and the
    // processor time it spent (less than the wait when the system ran other threads meanwhile).
    struct ReturnCost {
        int count = 0;
        double seconds = 0.0;
        double worstSeconds = 0.0;
        double worstProcessorSeconds = 0.0;
    };

    // Call once at start, before the worker threads allocate.
    static void KeepArenasFew();
    // Gives the whole free pages inside every arena back to the system; their addresses stay
    // reserved and read as zero when used again.
    static void ReturnFreeMemory();
    static ReturnCost ReturnsSoFar();
};

}  // namespace Cubrix
