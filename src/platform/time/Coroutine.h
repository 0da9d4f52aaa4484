#pragma once
// The C++20 coroutine names. The browser build's libc++ still keeps them in std::experimental only;
// there they are brought into std, where clang looks for them.
#ifndef __EMSCRIPTEN__
#include <coroutine>
#else
#include <experimental/coroutine>

namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
