#include "platform/prefs/ObscuredPrefs.h"

namespace Cubrix {

PreferenceStore& ObscuredPrefs::Store() {
    static PreferenceStore store("secure.prefs", PreferenceStore::Format::Obscured, "secure.key");
    return store;
}

}  // namespace Cubrix
