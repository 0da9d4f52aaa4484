#pragma once
// The obscured preference store: "<data>/secure.prefs", sealed with the key in "<data>/secure.key".

#include "platform/prefs/StaticPreferences.h"

namespace Cubrix {

struct ObscuredPreferenceFile {
    static PreferenceStore& Instance();
};

using ObscuredPrefs = StaticPreferences<ObscuredPreferenceFile>;

}  // namespace Cubrix
