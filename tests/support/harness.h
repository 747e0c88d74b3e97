// Shared helpers of the test programs: UTF-16 text, bounded waits on the
// main loop, and a log collector. Every wait is bounded, so no test hangs.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "vorn.h"

namespace vorn_test {

// UTF-8 (as written in the test source) to UTF-16 and back.
std::u16string U16(const char *utf8);
std::string U8(const char16_t *utf16);

// Runs main-loop iterations through VornHandleMessage until cond() holds or
// timeout_ms pass; answers cond() at the end.
bool PumpUntil(const std::function<bool()> &cond, int timeout_ms = 5000);
// Runs main-loop iterations for about ms milliseconds.
void PumpFor(int ms);

// Collects the texts the library sends to its log channel.
struct LogCollector {
  LogCollector();  // installs itself with VornSetLog
  ~LogCollector(); // VornSetLog(nullptr)
  std::vector<std::string> Lines() const;
  void Clear();
};

// Seconds on a monotonic clock.
double Now();

} // namespace vorn_test

namespace vorn_test {
// Calls VornInit once for the process (tests that need the toolkit).
void EnsureVornInit();
} // namespace vorn_test

namespace vorn_test {
// A creation record at the given place and size whose eight callbacks all
// do nothing; a test sets the callbacks and fields it cares about.
TVornCreateStruct QuietCreateStruct(float left, float top, float width, float height,
                                    TVornBorderStyle border = TVornBorderStyle_None);
} // namespace vorn_test
