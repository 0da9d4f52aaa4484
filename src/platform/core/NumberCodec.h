#pragma once
// Floating-point numbers as the text the game's files hold: the shortest text that reads back as
// the same number ("0.1", "-12.5", "1e+20"), and the reader of exactly such text. The forms are
// those of std::to_chars and std::from_chars, which the browser build's standard library lacks
// for floating point; both builds use this one codec so their files stay byte for byte the same.

#include <string>
#include <string_view>

namespace Cubrix::NumberCodec {

std::string Format(float value);
std::string Format(double value);

// The whole text as one number, as std::from_chars reads it: no white space, no '+', no hex. Fails
// on anything else and on a value out of the type's range.
bool Parse(std::string_view text, float& value);
bool Parse(std::string_view text, double& value);

}  // namespace Cubrix::NumberCodec
