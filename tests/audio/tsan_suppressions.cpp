// OpenAL Soft hands source changes to its mixer thread through atomics inside the library, which
// ThreadSanitizer cannot see because the library is not instrumented. Our calls are all on the main thread.
extern "C" const char* __tsan_default_suppressions() { return "race:libopenal.so\n"; }
