/*
 * Picks the base address for content requests and builds full addresses from it. A value set for
 * this run wins over the stored preference; both pass the same check and lose trailing slashes
 * before use. The run value is one variable shared by the whole process, with no lock.
 */
#include "platform/net/ContentServer.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace Cubrix {

namespace {
std::string g_runBase;

std::string Trimmed(std::string base) {
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() > prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}
}  // namespace

bool ContentServer::IsUsableBase(std::string_view baseUrl) {
    if (!StartsWithNoCase(baseUrl, "http://") && !StartsWithNoCase(baseUrl, "https://")) return false;
    // A "?" or "#" in the base would swallow the path that Url appends.
    return std::none_of(baseUrl.begin(), baseUrl.end(), [](char c) {
        return std::iscntrl(static_cast<unsigned char>(c)) || c == ' ' || c == '?' || c == '#';
    });
}

void ContentServer::SetForThisRun(std::string baseUrl) {
    if (!baseUrl.empty() && !IsUsableBase(baseUrl)) {
        Log::Warning("The content server must be an http:// or https:// address; none is used");
        g_runBase.clear();
        return;
    }
    g_runBase = Trimmed(std::move(baseUrl));
}

std::string ContentServer::BaseUrl() {
    if (!g_runBase.empty()) return g_runBase;
    std::string stored = PlayerPrefs::GetString(kPreferenceKey);
    // An unusable stored value counts as none set.
    return IsUsableBase(stored) ? Trimmed(std::move(stored)) : std::string();
}

std::string ContentServer::Url(std::string_view path) {
    std::string base = BaseUrl();
    if (base.empty()) return {};
    return base + std::string(path);
}

}  // namespace Cubrix
