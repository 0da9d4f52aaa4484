#pragma once
// Where the content server lives: the --content-server flag for this run, else the plain preference
// "ContentServer", else nowhere. With none set every address is empty, and the HTTP client fails
// requests to it at once and quietly.
//
//   Services::Http().Get({ContentServer::Url("/Tarnwell/Quenby_Blocks")}, onDone, this);

#include <string>
#include <string_view>

namespace Cubrix {

class ContentServer {
public:
    static constexpr const char* kPreferenceKey = "ContentServer";

    // An http:// or https:// base address ("http://127.0.0.1:8765"); anything else is ignored with
    // a warning. Empty goes back to the stored preference.
    static void SetForThisRun(std::string baseUrl);
    // The base address without a trailing "/", or empty when none is set.
    static std::string BaseUrl();
    // The base address followed by `path` (which starts with "/"), or empty when none is set.
    static std::string Url(std::string_view path);
    static bool IsUsableBase(std::string_view baseUrl);
};

}  // namespace Cubrix
