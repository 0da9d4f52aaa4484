#pragma once
// Decodes Ogg Vorbis data to 16-bit samples (stb_vorbis). For the game's own clips only: stb_vorbis
// is not hardened against crafted files (it can ask for absurd allocations).

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/audio/PcmSound.h"

namespace Cubrix {

std::optional<PcmSound> DecodeOgg(std::span<const uint8_t> bytes, std::string& error);

}  // namespace Cubrix
