#pragma once
// UTF-8 <-> UTF-16 for the game's text files. Game code keeps 16-bit unit strings (std::u16string)
// because its stored texts use every unit value, 0 included. Native builds convert with ICU
// (Utf8.cpp); the browser build has no ICU and walks the bytes itself (Utf8Web.cpp), to the same
// results.

#include <cstddef>
#include <string>
#include <string_view>

namespace Cubrix {

class Utf8 {
public:
    // Invalid bytes, truncated sequences and encoded surrogates each become U+FFFD; never fails.
    static std::u16string ToUtf16(std::string_view bytes);
    // A lone surrogate becomes U+FFFD (it has no UTF-8 form); everything else is kept, 0 and FFFF included.
    static std::string FromUtf16(std::u16string_view units);
    // The code points, each invalid or cut-short sequence one U+FFFD, as ToUtf16 counts them.
    static std::u32string ToCodePoints(std::string_view bytes);
    // How many bytes the first `count` code points take; the whole text when it has fewer.
    static size_t PrefixBytes(std::string_view bytes, size_t count);
    // The text with case differences removed (Unicode full case folding), for comparing names the
    // way a case-insensitive file system does.
    static std::string FoldCase(std::string_view bytes);
};

}  // namespace Cubrix
