#pragma once

// Which sanitizer the test program is built with. A few checks measure what a sanitizer changes
// (the resident size it adds, the leaks of libraries it cannot name) and allow for it.

#if defined(__has_feature)
#define KITE_TEST_HAS_FEATURE(feature) __has_feature(feature)
#else
#define KITE_TEST_HAS_FEATURE(feature) 0
#endif

namespace kite::test {

#if defined(__SANITIZE_ADDRESS__) || KITE_TEST_HAS_FEATURE(address_sanitizer)
inline constexpr bool kAddressSanitized = true;
#else
inline constexpr bool kAddressSanitized = false;
#endif

#if defined(__SANITIZE_THREAD__) || KITE_TEST_HAS_FEATURE(thread_sanitizer)
inline constexpr bool kThreadSanitized = true;
#else
inline constexpr bool kThreadSanitized = false;
#endif

} // namespace kite::test
