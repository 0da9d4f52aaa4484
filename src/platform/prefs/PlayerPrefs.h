#pragma once
// The plain preference store: "<data>/prefs.json", readable JSON.

#include "platform/prefs/StaticPreferences.h"

namespace Cubrix {

struct PlainPreferenceFile {
    static PreferenceStore& Instance();
};

using PlayerPrefs = StaticPreferences<PlainPreferenceFile>;

}  // namespace Cubrix
