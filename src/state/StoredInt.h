#pragma once
// A whole number the game keeps in the obscured store within [low, high], such as the coin balance
// or the daily-reward day. A stored value outside the range is pulled into it and one of another
// type reads as the fallback; either is logged and stored mended, so a damaged value costs only
// itself and is reported once.

namespace Cubrix {

struct StoredInt {
    const char* key;
    int fallback;
    int low;
    int high;

    // Nothing stored gives the fallback, quietly.
    int Read() const;
};

}  // namespace Cubrix
