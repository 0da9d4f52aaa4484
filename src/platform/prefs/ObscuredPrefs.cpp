/*
 * Builds the obscured store on the first call and returns that object afterwards.
 */
#include "platform/prefs/ObscuredPrefs.h"

namespace Cubrix {

PreferenceStore& ObscuredPreferenceFile::Instance() {
    static PreferenceStore store("secure.prefs", PreferenceStore::Format::Obscured, "secure.key");
    return store;
}

}  // namespace Cubrix
