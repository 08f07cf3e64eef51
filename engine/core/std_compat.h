#pragma once
// The few C++20 library pieces the web build's standard library (libc++ 13) lacks:
// coroutines live in <experimental/coroutine> there, std::bit_cast is missing, and a
// page without threads cannot start a std::thread (it would throw). Code that needs
// one of these uses the names below, which mean the standard ones where they exist.
#include <cstring>
#include <type_traits>

#if __has_include(<coroutine>)
#include <coroutine>
#define VELLMORA_CORO_NS std
#else
#include <experimental/coroutine>
#define VELLMORA_CORO_NS std::experimental
#endif

#if __has_include(<bit>)
#include <bit>
#endif

namespace engine::compat {

template <class Promise = void>
using coroutine_handle = VELLMORA_CORO_NS::coroutine_handle<Promise>;
using suspend_always = VELLMORA_CORO_NS::suspend_always;
using suspend_never = VELLMORA_CORO_NS::suspend_never;

/// std::bit_cast: the same bytes read as another trivially copyable type of equal size.
template <class To, class From>
requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
         std::is_trivially_copyable_v<From>) To bit_cast(const From& from)
noexcept {
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    To to;
    std::memcpy(&to, &from, sizeof(To));
    return to;
#endif
}

/// Whether std::thread can run work beside the main thread. A page built without
/// threads has only the main thread: work that would use one runs in line instead.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreads = false;
#else
inline constexpr bool kThreads = true;
#endif

} // namespace engine::compat

#undef VELLMORA_CORO_NS
