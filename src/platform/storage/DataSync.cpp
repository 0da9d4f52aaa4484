#include "platform/storage/DataSync.h"

namespace Cubrix {

// Storage::WriteAllAtomic has flushed every file to the disk before it returns.
void DataSync::AfterSave() {}

}  // namespace Cubrix
