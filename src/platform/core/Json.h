#pragma once
// JSON of an object's public fields. A type lists its fields once:
//   struct Settings { int quality = 2; std::string name; };
//   CUBRIX_JSON_FIELDS(Settings, quality, name)
// then ToJson(settings) gives text and FromJson<Settings>(text) reads it back; fields missing from
// the text keep their starting values.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Cubrix {

using Json = nlohmann::json;

#define CUBRIX_JSON_FIELDS(Type, ...) NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Type, __VA_ARGS__)

template <class T>
std::string ToJson(const T& object, bool pretty = false) {
    // Broken UTF-8 in a string becomes U+FFFD instead of throwing.
    return Json(object).dump(pretty ? 4 : -1, ' ', false, Json::error_handler_t::replace);
}

// Empty when the text is not JSON or a field has the wrong type.
template <class T>
std::optional<T> FromJson(std::string_view text) {
    Json parsed = Json::parse(text, nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    try {
        return parsed.get<T>();
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

}  // namespace Cubrix
