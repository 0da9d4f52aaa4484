#include "platform/storage/DataSync.h"

#include <emscripten.h>

namespace Cubrix {

namespace {
// DataFolder.web.js sets the sync up before main() runs; a page without it has nothing to sync.
EM_JS(void, SyncDataFolder, (), {
    if (Module["cubrixSyncData"]) Module["cubrixSyncData"]();
});
}  // namespace

void DataSync::AfterSave() { SyncDataFolder(); }

}  // namespace Cubrix
