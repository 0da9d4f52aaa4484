#pragma once
// Decodes Ogg Vorbis data to 16-bit samples with libvorbisfile, the reference decoder. A stream is
// refused rather than decoded past a sane length, so a crafted file cannot ask for gigabytes.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/audio/PcmSound.h"

namespace Cubrix {

// Longest clip decoded, in samples over all channels: ten minutes of 48 kHz stereo.
inline constexpr size_t MaxOggSamples = size_t{10} * 60 * 48000 * 2;

std::optional<PcmSound> DecodeOgg(std::span<const uint8_t> bytes, std::string& error);

}  // namespace Cubrix
