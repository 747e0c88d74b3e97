/*
 * Converts text between UTF-8 and UTF-16, runs the main loop under a time limit, captures log
 * lines and fills creation records with empty callbacks. The captured lines are shared by the
 * whole process, so only one LogCollector should live at a time: making a second clears the lines,
 * and destroying either removes the handler.
 */
#include "support/harness.h"

#include <glib.h>
#include <mutex>

namespace vorn_test {

// Expects valid UTF-8. The length n counts UTF-16 units, so a character beyond U+FFFF adds 2.
std::u16string U16(const char *utf8) {
  glong n = 0;
  gunichar2 *w = g_utf8_to_utf16(utf8, -1, nullptr, &n, nullptr);
  std::u16string s(reinterpret_cast<const char16_t *>(w), static_cast<size_t>(n));
  g_free(w);
  return s;
}

// Null and text that cannot be converted both give an empty string.
std::string U8(const char16_t *utf16) {
  if (!utf16) return std::string();
  gchar *s = g_utf16_to_utf8(reinterpret_cast<const gunichar2 *>(utf16), -1, nullptr, nullptr, nullptr);
  std::string r = s ? s : "";
  g_free(s);
  return r;
}

double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The condition is tested before any pumping, so one that already holds returns at once.
bool PumpUntil(const std::function<bool()> &cond, int timeout_ms) {
  const double end = Now() + timeout_ms / 1000.0;
  while (!cond()) {
    if (Now() > end) return cond();
    // A nonzero result is followed by a 1 ms sleep, zero by another round at once.
    if (VornHandleMessage()) g_usleep(1000);
  }
  return true;
}

void PumpFor(int ms) {
  const double end = Now() + ms / 1000.0;
  while (Now() < end)
    if (VornHandleMessage()) g_usleep(1000);
}

namespace {
std::mutex LogMutex;
std::vector<std::string> LogLines;
void CollectLog(const TVornChar *s) {
  std::lock_guard<std::mutex> lock(LogMutex);
  LogLines.push_back(s ? U8(s) : std::string("<null>"));
}
} // namespace

LogCollector::LogCollector() {
  // Drops lines left by an earlier collector before new ones can arrive.
  Clear();
  VornSetLog(CollectLog);
}
LogCollector::~LogCollector() { VornSetLog(nullptr); }
std::vector<std::string> LogCollector::Lines() const {
  std::lock_guard<std::mutex> lock(LogMutex);
  return LogLines;
}
void LogCollector::Clear() {
  std::lock_guard<std::mutex> lock(LogMutex);
  LogLines.clear();
}

} // namespace vorn_test

namespace vorn_test {
void EnsureVornInit() {
  static bool done = false;
  if (!done) {
    VornInit();
    done = true;
  }
}
} // namespace vorn_test

namespace vorn_test {
namespace {
void QuietPaint(void *, TVornContext, const TRectF *, int32_t) {}
void QuietBounds(void *, TRectF) {}
void QuietState(void *, TVornWindowState) {}
void QuietClose(void *) {}
void QuietMotion(void *, TVornMotionKind, float, float, int32_t) {}
void QuietKey(void *, TVornKeyKind, uint16_t, TVornChar, int32_t) {}
void QuietActivate(void *, TVornBool) {}
void QuietDrag(void *, const TVornChar *const *, TVornBool, float, float, TVornDragAction,
               TVornDragOperation *) {}
} // namespace

TVornCreateStruct QuietCreateStruct(float left, float top, float width, float height,
                                    TVornBorderStyle border) {
  // Zeroes the fields that are not set below.
  TVornCreateStruct cs{};
  cs.Left = left;
  cs.Top = top;
  cs.Width = width;
  cs.Height = height;
  cs.BorderStyle = border;
  cs.PaintCallback = QuietPaint;
  cs.BoundsChanged = QuietBounds;
  cs.StateChanged = QuietState;
  cs.Close = QuietClose;
  cs.Motion = QuietMotion;
  cs.Key = QuietKey;
  cs.WindowActivate = QuietActivate;
  cs.Drag = QuietDrag;
  return cs;
}
} // namespace vorn_test
