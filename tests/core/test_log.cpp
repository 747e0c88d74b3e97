/*
 * Checks that log texts reach the installed procedure in order, and that nothing is delivered or
 * stored while none is installed.
 */
#include <gtest/gtest.h>

#include "core/log.h"
#include "support/harness.h"

using vorn_test::LogCollector;

TEST(Log, DeliversTextsInOrderAndEmptyAsEmptyString) {
  LogCollector log;
  vorn::Log(u"first \u00E9");
  vorn::Log(u"");
  vorn::Log(u"\U0001F600");
  const auto lines = log.Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "first \xC3\xA9");
  EXPECT_EQ(lines[1], ""); // a pointer to an empty string, not null
  EXPECT_EQ(lines[2], "\xF0\x9F\x98\x80");
}

TEST(Log, NullProcedureStopsLogging) {
  // Static because the procedure is a plain function pointer, so the lambda cannot capture a
  // local.
  static int calls = 0;
  VornSetLog([](const TVornChar *) { ++calls; });
  vorn::Log(u"one");
  VornSetLog(nullptr);
  vorn::Log(u"two");
  // Only "one" was counted; "two" came after the removal.
  EXPECT_EQ(calls, 1);
}

TEST(Log, WithoutProcedureNothingHappens) {
  VornSetLog(nullptr);
  vorn::Log(u"dropped"); // must not crash
  LogCollector log;      // installing later replays nothing
  EXPECT_TRUE(log.Lines().empty());
}
