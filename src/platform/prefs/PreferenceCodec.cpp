/*
 * Turns preference entries into file bytes and back, either as readable JSON or as that same JSON
 * encrypted and authenticated with libsodium. The obscured form wraps the plain one: encoding
 * seals the output of the plain encoder, and decoding opens the seal before handing the text to
 * the plain decoder, so both share one set of value rules. Bytes that cannot be read give nullopt
 * and an error text, while a single unusable value costs just its own entry. No state is kept
 * between calls; the key comes from the caller.
 */
#include "platform/prefs/PreferenceCodec.h"

#include <sodium.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace Cubrix {

namespace {

using Json = nlohmann::json;

constexpr std::string_view kObscuredMagic = "CXS1";
// The key reaches libsodium as a bare pointer, so a size mismatch would otherwise go unnoticed and
// read past the array.
static_assert(sizeof(PreferenceKey) == crypto_secretbox_KEYBYTES);

void InitSodium() {
    // Safe to call from any thread and more than once.
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
}

// Accepts integers that fit int, finite numbers within float range, and strings; booleans, null,
// arrays and nested objects give nullopt.
std::optional<PreferenceValue> ValueFromJson(const Json& value) {
    if (value.is_number_integer()) {
        // Unsigned values are tested first because reading 18446744073709551615 as int64_t would
        // wrap to -1 and pass the range check below.
        if (value.is_number_unsigned()) {
            const auto number = value.get<uint64_t>();
            if (number > static_cast<uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
            return static_cast<int>(number);
        }
        const auto number = value.get<int64_t>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(number);
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // Checked as a double before narrowing: 1e39 is finite here but beyond float, so it is
        // refused.
        if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) return std::nullopt;
        return static_cast<float>(number);
    }
    if (value.is_string()) return value.get<std::string>();
    return std::nullopt;
}

}  // namespace

std::string PreferenceCodec::EncodePlain(const PreferenceEntries& entries) {
    Json document = Json::object();
    for (const auto& entry : entries) {
        // Floats are written with a decimal point or exponent so they read back as floats.
        std::visit([&](const auto& typed) { document[entry.first] = typed; }, entry.second);
    }
    // Invalid UTF-8 in a string is replaced instead of making dump throw. A NaN or infinite float
    // comes out as null, which decoding then rejects.
    return document.dump(1, '\t', false, Json::error_handler_t::replace) + "\n";
}

std::optional<PreferenceEntries> PreferenceCodec::DecodePlain(std::string_view bytes, std::string& error,
                                                             std::vector<std::string>* rejected) {
    const Json document = Json::parse(bytes, nullptr, false);
    if (document.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!document.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    PreferenceEntries entries;
    for (const auto& [key, value] : document.items()) {
        std::optional<PreferenceValue> typed = ValueFromJson(value);
        if (!typed) {
            if (rejected) rejected->push_back(key);
            continue;
        }
        entries.emplace(key, std::move(*typed));
    }
    return entries;
}

std::string PreferenceCodec::EncodeObscured(const PreferenceEntries& entries, const PreferenceKey& key) {
    InitSodium();
    const std::string plain = EncodePlain(entries);
    // Layout: magic (4 bytes), nonce (24), authentication tag (16), ciphertext. An empty store is
    // "{}" plus a newline, so it seals to 47 bytes.
    std::string sealed(kObscuredMagic.size() + crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(),
                       '\0');
    sealed.replace(0, kObscuredMagic.size(), kObscuredMagic);
    auto* nonce = reinterpret_cast<unsigned char*>(sealed.data() + kObscuredMagic.size());
    // A nonce must not repeat under one key, so each call draws a new one and equal entries seal
    // to different bytes.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(plain.data()),
                          plain.size(), nonce, key.data());
    return sealed;
}

std::optional<PreferenceEntries> PreferenceCodec::DecodeObscured(std::string_view bytes, const PreferenceKey& key,
                                                                 std::string& error, std::vector<std::string>* rejected) {
    InitSodium();
    const size_t header = kObscuredMagic.size() + crypto_secretbox_NONCEBYTES;
    // The length test also protects the subtraction below, which would wrap around for input under
    // 44 bytes.
    if (bytes.size() < header + crypto_secretbox_MACBYTES || bytes.substr(0, kObscuredMagic.size()) != kObscuredMagic) {
        error = "not an obscured store file";
        return std::nullopt;
    }
    const auto* nonce = reinterpret_cast<const unsigned char*>(bytes.data() + kObscuredMagic.size());
    const auto* cipher = nonce + crypto_secretbox_NONCEBYTES;
    const size_t cipherSize = bytes.size() - header;
    std::string plain(cipherSize - crypto_secretbox_MACBYTES, '\0');
    // The tag is verified as part of opening, so altered bytes never reach the JSON parser.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), cipher, cipherSize, nonce,
                                   key.data()) != 0) {
        error = "it fails authentication (tampered with, or sealed with another key)";
        return std::nullopt;
    }
    return DecodePlain(plain, error, rejected);
}

PreferenceKey PreferenceCodec::NewKey() {
    InitSodium();
    PreferenceKey key;
    crypto_secretbox_keygen(key.data());
    return key;
}

}  // namespace Cubrix
