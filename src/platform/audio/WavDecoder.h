#pragma once
// Reads RIFF/WAVE data holding 16-bit PCM, mono or stereo. Untrusted bytes: every size is checked.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/audio/PcmSound.h"

namespace Cubrix {

// The decoded sound, or nothing with the reason in `error`.
std::optional<PcmSound> DecodeWav(std::span<const uint8_t> bytes, std::string& error);

}  // namespace Cubrix
