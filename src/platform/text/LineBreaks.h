#pragma once
// Where a line of text may break: entry i is true when a line may start at character i (the start
// and the end always may). Native builds follow ICU's Unicode line-breaking rules (LineBreaks.cpp);
// the browser build, which has no ICU, keeps the rules that matter for the game's texts
// (LineBreaksWeb.cpp): after blanks and hyphens, around ideographs and kana, never before closing
// punctuation or after opening punctuation and quotes.

#include <string>
#include <vector>

namespace Cubrix {

class LineBreaks {
public:
    static std::vector<bool> Opportunities(const std::u32string& characters);
};

}  // namespace Cubrix
