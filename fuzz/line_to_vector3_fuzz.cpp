// "x,y,z" lines are read from the per-world player, creature and checkpoint files.
#include <cstdint>
#include <string_view>

#include "state/Global.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const glm::vec3 vector = Cubrix::Global::LineToVector3(text);
    (void)vector;
    return 0;
}
