/*
 * Builds the plain store on the first call; later calls share it.
 */
#include "platform/prefs/PlayerPrefs.h"

namespace Cubrix {

PreferenceStore& PlainPreferenceFile::Instance() {
    static PreferenceStore store("prefs.json", PreferenceStore::Format::Plain);
    return store;
}

}  // namespace Cubrix
