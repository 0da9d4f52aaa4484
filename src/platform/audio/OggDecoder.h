#pragma once
// Decodes Ogg Vorbis data to 16-bit samples (stb_vorbis). Untrusted bytes are rejected, not trusted.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/audio/PcmSound.h"

namespace Cubrix {

std::optional<PcmSound> DecodeOgg(std::span<const uint8_t> bytes, std::string& error);

}  // namespace Cubrix
