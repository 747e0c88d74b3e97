/*
 * Forwards UTF-16 text to the installed host procedure; installing null turns logging off.
 */
#include "core/log.h"

#include "api/vorn.h"

namespace vorn {

namespace {
TVornLog LogProc = nullptr;
} // namespace

void Log(const std::u16string &text) {
  if (!LogProc) return;
  LogProc(text.c_str());
}

} // namespace vorn

extern "C" void VornSetLog(TVornLog Log) { vorn::LogProc = Log; }
