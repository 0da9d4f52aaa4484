#pragma once
// Decodes Ogg Vorbis data to 16-bit samples (stb_vorbis). stb_vorbis works inside a fixed arena, so
// a crafted file can neither ask for absurd allocations nor leak what its error paths forget.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/audio/PcmSound.h"

namespace Cubrix {

std::optional<PcmSound> DecodeOgg(std::span<const uint8_t> bytes, std::string& error);

}  // namespace Cubrix
