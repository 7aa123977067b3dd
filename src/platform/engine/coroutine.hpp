// The one place that includes the coroutine header (the web toolchain only has the experimental
// one).
#pragma once

#if defined(__EMSCRIPTEN__) && !__has_include(<coroutine>)
#include <experimental/coroutine>
namespace br::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace br::coro
#else
#include <coroutine>
namespace br::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace br::coro
#endif
