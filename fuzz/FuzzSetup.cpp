// Bad inputs make the decoders log a line each; printed, that is gigabytes per run.
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Cubrix::Log::SetPrinting(false);
    return 0;
}
