/*
 * Runs host timers as GLib timeouts. VornCreateTimer registers a record in TimerList, TimerTick
 * calls the host procedure from the main loop, and VornDestroyTimer removes source, list entry and
 * record together. Membership in the list is the test for a live handle, so InitCoreUnit must run
 * before the first timer is created.
 */
#include "core/timer-private.h"

#include <algorithm>
#include <ctime>
#include <vector>

namespace vorn {
namespace {

std::vector<TVornTimer *> *TimerList = nullptr;

bool IsRegistered(const TVornTimer *t) {
  return TimerList && std::find(TimerList->begin(), TimerList->end(), t) != TimerList->end();
}

} // namespace

gboolean TimerTick(gpointer data) {
  auto *t = static_cast<TVornTimer *>(data);
  if (!IsRegistered(t)) return G_SOURCE_REMOVE;
  if (!t->TimerProc) return G_SOURCE_REMOVE;
  // An interval of 100 ms gives a gap of 0.05 s, so a tick that follows the last call within 50 ms
  // is skipped.
  if (NowSeconds() - t->LastFire > t->MinGap) {
    t->LastFire = NowSeconds();
    t->TimerProc(t->Data, t->Proc);
  }
  // The host may have destroyed the timer in its own callback; the lookup compares only the
  // address and does not read the freed record.
  return IsRegistered(t) ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
}

double NowSeconds() {
  timespec ts{};
  uint64_t ms;
  if (clock_gettime(CLOCK_MONOTONIC, &ts) == 0) {
    ms = uint64_t(ts.tv_sec) * 1000u + uint64_t(ts.tv_nsec) / 1000000u;
  } else {
    ms = uint64_t(g_get_real_time() / 1000);
  }
  return double(ms) / 1000.0;
}

void InitCoreUnit() { TimerList = new std::vector<TVornTimer *>(); }

void FinalizeCoreUnit() {
  // Only the list: records the host never destroyed live on with the process.
  delete TimerList;
  TimerList = nullptr;
}

} // namespace vorn

using namespace vorn;

extern "C" TVornTimerHandle VornCreateTimer(int32_t Interval, TVornTimerProc TimerProc, void *Data,
                                            void *Proc) {
  if (Interval < 1 || !TimerProc || !TimerList) return nullptr;
  auto *t = static_cast<TVornTimer *>(g_malloc0(sizeof(TVornTimer)));
  t->Id = g_timeout_add(static_cast<guint>(Interval), TimerTick, t);
  if (t->Id == 0) {
    g_free(t);
    return nullptr;
  }
  t->TimerProc = TimerProc;
  t->Data = Data;
  t->Proc = Proc;
  t->Interval = Interval;
  t->MinGap = Interval / 1000.0 * 0.5;
  t->LastFire = NowSeconds();
  TimerList->push_back(t);
  return t;
}

extern "C" TVornBool VornDestroyTimer(TVornTimerHandle Timer) {
  // Null or an unlisted handle stops here, before the record is read.
  if (!IsRegistered(Timer)) return 0;
  g_source_remove(Timer->Id);
  Timer->Id = 0;
  Timer->TimerProc = nullptr;
  TimerList->erase(std::find(TimerList->begin(), TimerList->end(), Timer));
  g_free(Timer);
  return 1;
}
