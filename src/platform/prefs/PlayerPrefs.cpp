#include "platform/prefs/PlayerPrefs.h"

namespace Cubrix {

PreferenceStore& PlayerPrefs::Store() {
    static PreferenceStore store("prefs.json", PreferenceStore::Format::Plain);
    return store;
}

}  // namespace Cubrix
