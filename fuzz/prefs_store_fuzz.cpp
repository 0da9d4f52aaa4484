// Arbitrary bytes as a plain or an obscured preference store file: decoding must never crash,
// and whatever decodes must survive an encode and decode unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/prefs/PreferenceCodec.h"

using namespace Cubrix;

namespace {

const PreferenceKey& FixedKey() {
    static const PreferenceKey key = [] {
        PreferenceKey k{};
        for (size_t i = 0; i < k.size(); ++i) k[i] = static_cast<unsigned char>(i * 7 + 1);
        return k;
    }();
    return key;
}

void CheckRoundTrip(const PreferenceEntries& entries) {
    std::string error;
    if (PreferenceCodec::DecodePlain(PreferenceCodec::EncodePlain(entries), error) != entries) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (auto entries = PreferenceCodec::DecodePlain(bytes, error)) CheckRoundTrip(*entries);

    error.clear();
    if (auto entries = PreferenceCodec::DecodeObscured(bytes, FixedKey(), error)) CheckRoundTrip(*entries);

    // The same bytes sealed properly reach the JSON decoder behind the authentication.
    if (auto plain = PreferenceCodec::DecodePlain(bytes, error)) {
        const std::string sealed = PreferenceCodec::EncodeObscured(*plain, FixedKey());
        if (PreferenceCodec::DecodeObscured(sealed, FixedKey(), error) != plain) std::abort();
    }
    return 0;
}
