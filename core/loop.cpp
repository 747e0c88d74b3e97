// The main loop, its idle tick, single iterations and wake requests.
#include <gtk/gtk.h>

#include "api/vorn.h"
#include "core/startup.h"
#include "window/ime-private.h"

namespace vorn {
namespace {

bool Running = false;
constexpr guint kIdleTickMs = 300;

gboolean RunTick(gpointer data) {
  reinterpret_cast<TVornIdleProc>(data)();
  return Running ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
}

gboolean WakeDispatch(gpointer data) {
  reinterpret_cast<TVornWakeMainThreadProc>(data)();
  return G_SOURCE_REMOVE;
}

struct RunningScope {
  RunningScope() { Running = true; }
  ~RunningScope() { Running = false; }
};

} // namespace
} // namespace vorn

using namespace vorn;

extern "C" void VornInit(void) {
  // The vector is the process's own: the host may have taken arguments out
  // of it since load (shortening it with a terminating null), so the count
  // goes only as far as the entries still there.
  int argc = 0;
  while (ProcessArgv && argc < ProcessArgc && ProcessArgv[argc]) ++argc;
  ProcessArgc = argc;
  // Window geometry, screen positions, the OpenGL context's connection and
  // the video window id all rest on the X11 back end, so it is tried first:
  // on a Wayland desktop the library runs through XWayland. Where no X
  // display can be opened the toolkit picks its own back end, and a
  // GDK_BACKEND the user set still chooses among all of them.
  gdk_set_allowed_backends("x11,*");
  gtk_init(&ProcessArgc, &ProcessArgv);
  ImeInitialize();
}

extern "C" void VornRun(TVornIdleProc Idle) {
  {
    RunningScope scope;
    g_timeout_add(kIdleTickMs, RunTick, reinterpret_cast<gpointer>(Idle));
    gtk_main();
  }
  ImeFinalize();
}

extern "C" void VornTerminate(void) {
  // Outside a running loop there is nothing to end.
  if (gtk_main_level() > 0) gtk_main_quit();
}

extern "C" TVornBool VornHandleMessage(void) {
  if (!gtk_events_pending()) return 1;
  gtk_main_iteration_do(FALSE);
  return 0;
}

extern "C" void VornWakeMainThread(TVornWakeMainThreadProc Proc) {
  g_idle_add(WakeDispatch, reinterpret_cast<gpointer>(Proc));
  g_main_context_wakeup(nullptr);
}
