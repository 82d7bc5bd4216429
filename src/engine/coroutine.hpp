// The coroutine library under one name for the engine: the standard <coroutine> where the
// library has it, the experimental header of older libc++ releases (clang 14's, which the
// browser build uses) otherwise. Code includes this file instead of <coroutine>.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace gloam::engine::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace gloam::engine::coro
#else
#include <experimental/coroutine>
namespace gloam::engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace gloam::engine::coro
#endif
