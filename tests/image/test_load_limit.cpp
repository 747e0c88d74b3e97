// An announced image size that cannot be allocated: the load gives null and
// does not read. Runs alone, since it caps the process's address space (or,
// under AddressSanitizer, relies on its allocation cap).
#include <climits>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include "image/image-fixtures.h"
#include "support/harness.h"

#if defined(__SANITIZE_ADDRESS__)
#define VORN_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORN_TEST_ASAN 1
#endif
#endif

using namespace image_test;

TEST(BitmapLoadLimit, UnallocatableSizeGivesNullWithoutReading) {
#ifndef VORN_TEST_ASAN
  // Leave room for what the process has, but not for 2 GiB more.
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_AS, &limit), 0);
  limit.rlim_cur = 1024ull * 1024 * 1024;
  ASSERT_EQ(setrlimit(RLIMIT_AS, &limit), 0);
#endif
  vorn_test::LogCollector log;
  ReadSource src;
  src.UseAnnounce = true;
  src.Announce = INT_MAX;
  src.Data = {'x'};
  int32_t w = -1, h = -1;
  void *bits = &w;
  EXPECT_EQ(VornBitmapLoad(ReadSource::Read, &src, &w, &h, &bits), nullptr);
  EXPECT_EQ(src.Calls, 1);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(bits, nullptr);
  EXPECT_TRUE(log.Lines().empty());
}
