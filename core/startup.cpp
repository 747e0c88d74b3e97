// Load-time start-up and unload of the library.
//
// The dynamic loader runs this before any export can be called and hands
// shared-library initialisers the process's argument count, vector and
// environment; the count and vector are kept for VornInit.
#include "core/startup.h"

#include <cfenv>
#include <xmmintrin.h>

#include "core/gl-loader.h"
#include "core/timer-private.h"
#include "window/window-unit.h"

namespace vorn {

int ProcessArgc = 0;
char **ProcessArgv = nullptr;

void MaskFloatingPointExceptions() {
  // Invalid operation, denormal, division by zero, overflow, underflow and
  // precision: faults give infinities and NaN instead of traps.
  fedisableexcept(FE_ALL_EXCEPT);
  _mm_setcsr(_mm_getcsr() | 0x1F80);
  unsigned short cw;
  __asm__ volatile("fnstcw %0" : "=m"(cw));
  cw |= 0x3F;
  __asm__ volatile("fldcw %0" : : "m"(cw));
}

} // namespace vorn

namespace {

__attribute__((constructor)) void LibraryStart(int argc, char **argv, char **) {
  vorn::ProcessArgc = argc;
  vorn::ProcessArgv = argv;
  vorn::MaskFloatingPointExceptions();
  vorn::LoadOpenGL();
  vorn::InitWindowUnit();
  vorn::InitCoreUnit();
}

__attribute__((destructor)) void LibraryEnd() {
  vorn::FinalizeCoreUnit();
  vorn::FinalizeWindowUnit();
}

} // namespace
