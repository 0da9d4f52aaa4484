// Bad inputs make the decoders log a line each; printed, that is gigabytes per run.
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Cubrix::Log::SetPrinting(false);
    return 0;
}

// Debian's libvorbisfile 1.3.7 keeps a stream's 8-byte serial number list when it refuses a crafted
// stream; the decoder under test is ours, so that leak of the library's is not reported.
extern "C" const char* __lsan_default_suppressions() { return "leak:libvorbisfile\n"; }
