#pragma once
// The file formats of the preference stores. Plain: a JSON object of key -> int, float or string.
// Obscured: the same JSON sealed with a secret key (encrypted and authenticated), after a magic
// tag and a random nonce.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Cubrix {

using PreferenceValue = std::variant<int, float, std::string>;
using PreferenceEntries = std::map<std::string, PreferenceValue, std::less<>>;
using PreferenceKey = std::array<unsigned char, 32>;

class PreferenceCodec {
public:
    static std::string EncodePlain(const PreferenceEntries& entries);
    // Empty, with the reason in `error`, when the bytes are not a store at all. A value that is not
    // an int, a float or a string that fits is left out, its key added to `rejected`: one bad value
    // costs that value only.
    static std::optional<PreferenceEntries> DecodePlain(std::string_view bytes, std::string& error,
                                                        std::vector<std::string>* rejected = nullptr);

    static std::string EncodeObscured(const PreferenceEntries& entries, const PreferenceKey& key);
    static std::optional<PreferenceEntries> DecodeObscured(std::string_view bytes, const PreferenceKey& key,
                                                           std::string& error,
                                                           std::vector<std::string>* rejected = nullptr);

    static PreferenceKey NewKey();
};

}  // namespace Cubrix
