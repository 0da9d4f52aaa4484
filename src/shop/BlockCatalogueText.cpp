/*
 * Turns lines of comma-separated integers into catalogue rows. Parse puts each line into `rows` or
 * `invalidRows`, and drops blank ones. It checks only the shape of a line, not whether the block,
 * price or tab makes sense. LoadShipped runs the packaged file through the same Parse.
 */
#include "shop/BlockCatalogueText.h"

#include <cctype>
#include <charconv>
#include <optional>

#include "platform/storage/AssetFolder.h"

namespace Cubrix {
namespace {

// Also strips a carriage return, so text with Windows line ends parses as well.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// std::from_chars takes no leading plus, so one is removed first. The whole field must be used up:
// "12x", an empty field and a number too large for int all give no value.
std::optional<int> Integer(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

BlockCatalogueText BlockCatalogueText::Parse(std::string_view text) {
    BlockCatalogueText catalogue;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        std::optional<int> fields[3];
        size_t count = 0, fieldStart = 0;
        bool tooMany = false;
        while (true) {
            const size_t comma = line.find(',', fieldStart);
            const std::string_view field = line.substr(fieldStart, comma == std::string_view::npos ? std::string_view::npos : comma - fieldStart);
            // Fields past the third are only noted, never stored, so "1,2,3,4" cannot write beyond
            // the array and ends up among the invalid rows.
            if (count < 3) fields[count] = Integer(field);
            else tooMany = true;
            ++count;
            if (comma == std::string_view::npos) break;
            fieldStart = comma + 1;
        }
        if (count == 3 && !tooMany && fields[0] && fields[1] && fields[2]) catalogue.rows.push_back({*fields[0], *fields[1], *fields[2]});
        else if (!Trim(line).empty()) catalogue.invalidRows.emplace_back(line);
        if (end == text.size()) break;
    }
    return catalogue;
}

BlockCatalogueText BlockCatalogueText::LoadShipped() {
    return Parse(AssetFolder::Read("BlockCatalogue.txt").value_or(""));
}

}  // namespace Cubrix
