#pragma once
// Colour markup inside a text: <color=NAME> or <color=#RRGGBB> / <color=#RRGGBBAA> ... </color>, nestable.
// Only tags that open and close in pairs count; anything else stays in the text as typed.

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace Cubrix {

struct RichText {
    std::u32string characters;        // the text with its tags taken out
    std::vector<glm::vec4> colors;    // one per character; white where no tag applies

    static RichText Parse(const std::u32string& marked);
    // Every character white, nothing read as a tag.
    static RichText Plain(const std::u32string& characters);
};

}  // namespace Cubrix
