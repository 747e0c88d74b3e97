// Host timers: main-loop timeouts that call host procedures.
#pragma once

#include <cstdint>
#include <glib.h>

#include "api/vorn.h"

struct TVornTimer {
  uint32_t Id;              // the timeout source; 0 after destruction
  TVornTimerProc TimerProc; // null after destruction
  void *Data;
  void *Proc;
  int32_t Interval; // milliseconds, at least 1
  double MinGap;    // half the interval, seconds
  double LastFire;  // monotonic seconds of the last call (or creation)
};

namespace vorn {

// Monotonic clock in seconds, read in whole milliseconds.
double NowSeconds();

// The timeout callback of every timer: calls the host unless the last call
// was at most half an interval ago; answers whether the timer lives on.
gboolean TimerTick(gpointer timer);

void InitCoreUnit();
void FinalizeCoreUnit();

} // namespace vorn
