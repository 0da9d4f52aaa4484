/*
 * Turns marked text into plain characters with one colour each, in three passes: FindTags collects
 * the tags it can read, PairTags matches openings to closings, and Parse copies the text around
 * the paired ones. Parse keeps a stack of colours, so an inner tag overrides the outer one until
 * it closes. A tag without a partner is passed over there and gets copied like other text.
 */
#include "platform/render/RichText.h"

#include <array>
#include <optional>
#include <string_view>

namespace Cubrix {

namespace {

constexpr glm::vec4 kWhite{1.0f};
constexpr std::u32string_view kOpening = U"<color=";
constexpr std::u32string_view kClosing = U"</color>";

struct NamedColor {
    std::u32string_view name;
    glm::vec4 color;
};

constexpr std::array kNamedColors{
    NamedColor{U"white", {1.0f, 1.0f, 1.0f, 1.0f}},   NamedColor{U"black", {0.0f, 0.0f, 0.0f, 1.0f}},
    NamedColor{U"red", {1.0f, 0.0f, 0.0f, 1.0f}},     NamedColor{U"green", {0.0f, 0.5f, 0.0f, 1.0f}},
    NamedColor{U"lime", {0.0f, 1.0f, 0.0f, 1.0f}},    NamedColor{U"blue", {0.0f, 0.0f, 1.0f, 1.0f}},
    NamedColor{U"yellow", {1.0f, 1.0f, 0.0f, 1.0f}},  NamedColor{U"orange", {1.0f, 0.65f, 0.0f, 1.0f}},
    NamedColor{U"cyan", {0.0f, 1.0f, 1.0f, 1.0f}},    NamedColor{U"magenta", {1.0f, 0.0f, 1.0f, 1.0f}},
    NamedColor{U"grey", {0.5f, 0.5f, 0.5f, 1.0f}},    NamedColor{U"gray", {0.5f, 0.5f, 0.5f, 1.0f}},
};

// Folds ASCII letters only; other code points come back unchanged.
char32_t Lower(char32_t c) { return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c; }

int HexDigit(char32_t c) {
    if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
    c = Lower(c);
    if (c >= U'a' && c <= U'f') return static_cast<int>(c - U'a') + 10;
    return -1;
}

// Reads what stands between '=' and '>'. #FF8000 gives 1, 128/255 and 0 with alpha left at 1;
// names match in either ASCII case. An unknown name, a wrong length or a bad digit gives no
// colour, and FindTags then ignores the tag.
std::optional<glm::vec4> ColorValue(std::u32string_view value) {
    if (!value.empty() && value.front() == U'#') {
        if (value.size() != 7 && value.size() != 9) return std::nullopt;
        glm::vec4 color{1.0f};
        // Channel n reads characters 2n+1 and 2n+2, so a value of 7 characters fills channels 0 to
        // 2 and one of 9 also fills alpha.
        for (size_t channel = 0; channel * 2 + 1 < value.size(); ++channel) {
            const int high = HexDigit(value[channel * 2 + 1]), low = HexDigit(value[channel * 2 + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            color[static_cast<int>(channel)] = static_cast<float>(high * 16 + low) / 255.0f;
        }
        return color;
    }
    for (const NamedColor& named : kNamedColors) {
        if (named.name.size() != value.size()) continue;
        bool same = true;
        for (size_t i = 0; i < value.size() && same; ++i) same = Lower(value[i]) == named.name[i];
        if (same) return named.color;
    }
    return std::nullopt;
}

struct Tag {
    size_t begin = 0, end = 0;  // [begin, end) in the marked text
    std::optional<glm::vec4> opens;  // none: a closing tag
    bool paired = false;
};

// Every well-formed tag in reading order.
std::vector<Tag> FindTags(std::u32string_view marked) {
    std::vector<Tag> tags;
    // The search resumes one character after each '<', so a malformed tag does not hide a good one
    // that starts inside it.
    for (size_t at = marked.find(U'<'); at != std::u32string_view::npos; at = marked.find(U'<', at + 1)) {
        const std::u32string_view rest = marked.substr(at);
        if (rest.starts_with(kClosing)) {
            tags.push_back({at, at + kClosing.size(), std::nullopt});
            continue;
        }
        if (!rest.starts_with(kOpening)) continue;
        const size_t close = rest.find(U'>');
        if (close == std::u32string_view::npos) continue;
        const std::u32string_view value = rest.substr(kOpening.size(), close - kOpening.size());
        if (const std::optional<glm::vec4> color = ColorValue(value)) tags.push_back({at, at + close + 1, color});
    }
    return tags;
}

// A closing tag takes the nearest opening still free, which is what makes nesting work. After a
// red opening, a blue opening and a single closing, blue is paired and red stays unpaired.
void PairTags(std::vector<Tag>& tags) {
    std::vector<size_t> open;
    for (size_t i = 0; i < tags.size(); ++i) {
        if (tags[i].opens) {
            open.push_back(i);
        } else if (!open.empty()) {
            tags[open.back()].paired = tags[i].paired = true;
            open.pop_back();
        }
    }
}

}  // namespace

RichText RichText::Plain(const std::u32string& characters) {
    return {characters, std::vector<glm::vec4>(characters.size(), kWhite)};
}

RichText RichText::Parse(const std::u32string& marked) {
    std::vector<Tag> tags = FindTags(marked);
    PairTags(tags);
    RichText result;
    result.characters.reserve(marked.size());
    result.colors.reserve(marked.size());
    // The white at the bottom is never popped, because each paired closing comes after its own
    // opening; back() is therefore valid throughout.
    std::vector<glm::vec4> colors{kWhite};
    size_t next = 0;
    for (const Tag& tag : tags) {
        if (!tag.paired) continue;
        for (; next < tag.begin; ++next) {
            result.characters.push_back(marked[next]);
            result.colors.push_back(colors.back());
        }
        if (tag.opens) colors.push_back(*tag.opens);
        else colors.pop_back();
        next = tag.end;
    }
    for (; next < marked.size(); ++next) {
        result.characters.push_back(marked[next]);
        result.colors.push_back(colors.back());
    }
    return result;
}

}  // namespace Cubrix
