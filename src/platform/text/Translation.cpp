/*
 * Holds the current language's table in one global object and looks English texts up in it. Use()
 * replaces that object and sorts the parsed rows into exact texts and patterns with holes. Of()
 * tries the exact rows, then remembered pattern results, then the patterns, and returns its
 * argument if nothing fits. The table has no lock, so its callers must not run at the same time as
 * Use() or each other.
 */
#include "platform/text/Translation.h"

#include <cstdlib>
#include <optional>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/storage/AssetFolder.h"

namespace Cubrix {

namespace {
// A row with "{}" in its English matches any text made of its fixed parts, in order, with anything
// in the holes; the translation gets the holes' contents in the same order.
struct Pattern {
    std::vector<std::string> parts;  // one more than the holes
    std::string translated;
    // Serves both as the lower bound on a matching text's size and as the pattern's rank in
    // PatternFor.
    size_t fixedLength() const {
        size_t length = 0;
        for (const std::string& part : parts) length += part.size();
        return length;
    }
};

// A hole at either end leaves an empty part there, which Fill relies on: "Day {}" gives "Day " and
// "".
std::vector<std::string> SplitAtHoles(const std::string& english) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t hole = english.find(Translation::Placeholder); hole != std::string::npos;
         hole = english.find(Translation::Placeholder, start)) {
        parts.push_back(english.substr(start, hole - start));
        // The 2 is the length of Placeholder, here and in Of(), and must change with it.
        start = hole + 2;
    }
    parts.push_back(english.substr(start));
    return parts;
}

// The holes' contents when `text` fits the pattern, each at least one byte long.
std::optional<std::vector<std::string>> Fill(const Pattern& pattern, const std::string& text) {
    const std::vector<std::string>& parts = pattern.parts;
    // "Day {}" has 4 fixed bytes and one hole, so a text needs at least 5. This size check also
    // keeps the first and last parts from overlapping in the text.
    if (text.size() < pattern.fixedLength() + parts.size() - 1 || !text.starts_with(parts.front()) || !text.ends_with(parts.back()))
        return std::nullopt;
    std::vector<std::string> holes;
    size_t at = parts.front().size();
    const size_t end = text.size() - parts.back().size();
    for (size_t i = 1; i + 1 < parts.size(); ++i) {
        // Each inner part is taken at its first place that leaves the hole before it one byte. For
        // "{}/{}" and "3/10" the slash is found at 1, giving "3" and then "10". Between adjoining
        // holes the part is empty and matches after one byte.
        const size_t found = text.find(parts[i], at + 1);
        // An inner part may not reach into the text's closing part.
        if (found == std::string::npos || found + parts[i].size() > end) return std::nullopt;
        holes.push_back(text.substr(at, found - at));
        at = found + parts[i].size();
    }
    if (end <= at) return std::nullopt;
    holes.push_back(text.substr(at, end - at));
    return holes;
}

struct Current {
    std::string language = Translation::English;
    std::unordered_map<std::string, std::string> rows;
    std::vector<Pattern> patterns;
    std::unordered_map<std::string, std::string> filled;  // patterns' results, kept so Of can return a reference
};
Current g_current;

// Just the pair backslash and "n" is replaced; other backslashes stay as they are.
std::string Unescape(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}
}  // namespace

const std::vector<std::string>& Translation::Offered() {
    static const std::vector<std::string> languages{English, "de", "es"};
    return languages;
}

std::string Translation::SystemLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        // "de_AT.UTF-8" gives "de"; "C" matches no offered code and so ends in English.
        const std::string code = std::string(value).substr(0, 2);
        for (const std::string& offered : Offered())
            if (code == offered) return offered;
        return English;  // the first variable set decides, as the C library does
    }
    return English;
}

std::vector<std::pair<std::string, std::string>> Translation::ParseTable(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> rows;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const size_t tab = line.find('\t');
        // Both sides must hold text. The first tab divides the row, so later tabs stay in the
        // translation.
        if (line.empty() || line.front() == '#' || tab == std::string_view::npos || tab == 0 || tab + 1 == line.size()) continue;
        rows.emplace_back(Unescape(line.substr(0, tab)), Unescape(line.substr(tab + 1)));
    }
    return rows;
}

bool Translation::Use(const std::string& language) {
    // Resetting first means a failed switch leaves English, and no remembered result of the old
    // language survives. References handed out from the old tables end here.
    g_current = Current{};
    if (language == English) return true;
    const std::string path = AssetFolder::File(std::string(Folder) + "/" + language + ".tsv");
    const std::optional<std::string> table = AssetFolder::ReadFile(path);
    if (!table) {
        Log::Warning("No translation table at " + path + "; the interface stays in English");
        return false;
    }
    g_current.language = language;
    for (auto& [english, translated] : ParseTable(*table)) {
        // For a repeated exact text the later row replaces the earlier one; repeated patterns are
        // all kept, and PatternFor picks the first.
        if (english.find(Placeholder) == std::string::npos)
            g_current.rows[std::move(english)] = std::move(translated);
        else
            g_current.patterns.push_back({SplitAtHoles(english), std::move(translated)});
    }
    return true;
}

const std::string& Translation::language() { return g_current.language; }

namespace {
// The pattern with the most fixed text wins, so "Day {} Reward" beats "Day {}".
const Pattern* PatternFor(const std::string& text) {
    // For "Day 7 Reward" the fixed lengths are 11 and 4. On a tie the earlier row stays, since a
    // later one must be strictly longer.
    const Pattern* best = nullptr;
    for (const Pattern& pattern : g_current.patterns)
        if (Fill(pattern, text) && (!best || pattern.fixedLength() > best->fixedLength())) best = &pattern;
    return best;
}
}  // namespace

const std::string& Translation::Of(const std::string& english) {
    // The result here is the caller's own string, so it lives no longer than the argument does.
    if (g_current.language == English) return english;
    if (const auto found = g_current.rows.find(english); found != g_current.rows.end()) return found->second;
    if (const auto filled = g_current.filled.find(english); filled != g_current.filled.end()) return filled->second;
    const Pattern* pattern = PatternFor(english);
    if (!pattern) return english;
    std::string translated = pattern->translated;
    size_t at = 0;
    // PatternFor returns a pattern just when Fill succeeded on this same text, so the optional
    // holds a value.
    const std::vector<std::string> holes = *Fill(*pattern, english);
    for (const std::string& inserted : holes) {
        const size_t hole = translated.find(Placeholder, at);
        if (hole == std::string::npos) break;
        translated.replace(hole, 2, inserted);
        // Searching resumes after the inserted text, so a "{}" inside a player's name or other
        // content is not filled in turn. Surplus holes in the translation stay as "{}", and
        // surplus contents are dropped.
        at = hole + inserted.size();
    }
    // Labels redraw every frame; numbers change, so keep only a bounded number of results.
    if (g_current.filled.size() > 4096) g_current.filled.clear();
    // Map elements keep their address when others are added, so the reference holds until the map
    // is cleared or Use() runs. Clearing comes before the insertion so that the new entry outlasts
    // it.
    return g_current.filled.emplace(english, std::move(translated)).first->second;
}

bool Translation::Has(const std::string& english) {
    // The remembered results need no look, as each came from a pattern.
    return g_current.language == English || g_current.rows.count(english) > 0 || PatternFor(english) != nullptr;
}

}  // namespace Cubrix
