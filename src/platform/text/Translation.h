#pragma once
// The interface in the player's language. Texts are written in English in the code; a table per
// language, "<assets>/lang/<code>.tsv", gives each its translation (lines "English<TAB>Übersetzung",
// "\n" for a line break, '#' for a comment; each "{}" in a row stands for a number or name put in,
// in the same order in both, as in "Day {}<TAB>Tag {}"). A text without a row shows as written, so a missing
// table or row never hides anything. Labels translate when they are drawn (Text), so a change of
// language shows at once on every screen.

#include <string>
#include <string_view>
#include <vector>

namespace Cubrix {

class Translation {
public:
    static constexpr const char* Folder = "lang";
    static constexpr const char* English = "en";
    static constexpr const char* Placeholder = "{}";

    // The languages offered, English first.
    static const std::vector<std::string>& Offered();
    // "de" from LC_ALL, LC_MESSAGES or LANG ("de_AT.UTF-8"), when offered; else English.
    static std::string SystemLanguage();
    // Switches to `language` (English, or any with a table); false (and English) otherwise.
    static bool Use(const std::string& language);
    static const std::string& language();

    // The current language's text for `english`, or `english` itself.
    static const std::string& Of(const std::string& english);
    // Whether the current language has a row for `english` (English has them all).
    static bool Has(const std::string& english);
    // The rows of a table's text, for tests of the shipped tables.
    static std::vector<std::pair<std::string, std::string>> ParseTable(std::string_view text);
};

}  // namespace Cubrix
