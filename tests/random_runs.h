#pragma once
// How long the tests' seeded random runs are in this build. Under the
// sanitizers every step costs several times as much, so those builds play the
// first quarter of each run: the same seeds, the same first steps.
#include <algorithm>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define RD_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define RD_TEST_SANITIZED 1
#endif
#endif

namespace rd_test {

#ifdef RD_TEST_SANITIZED
inline constexpr int kRandomRunShare = 4;
#else
inline constexpr int kRandomRunShare = 1;
#endif

// `full` steps in the default build, a quarter of them (at least one) under
// the sanitizers.
constexpr int RandomRunLength(int full) { return std::max(1, full / kRandomRunShare); }

}  // namespace rd_test
