/*
 * Routes the library's load callbacks to the HostWeb they belong to and finds the test engine's
 * functions at run time. Create lists the object in a global list before it makes the view; the
 * three callbacks look up their Data there, so an event lands in that host's Events or raises the
 * stray count. WaitFor pumps the main loop while it reads Events, and Engine fills one shared
 * table of function pointers by symbol name.
 */
#include "webview/host-web.h"

#include <algorithm>
#include <dlfcn.h>
#include <sstream>

#include "support/harness.h"

namespace vorn_test {

namespace {

// Every HostWeb registers itself, so a Data that is no live host's is
// counted instead of being written through.
std::vector<HostWeb *> LiveHosts;
int Strays = 0;

void Record(void *data, const char *what) {
  for (HostWeb *h : LiveHosts)
    if (h == data) {
      h->Events.push_back(what);
      return;
    }
  Strays++;
}

void OnError(void *data) { Record(data, "error"); }
void OnStarted(void *data) { Record(data, "started"); }
void OnFinished(void *data) { Record(data, "finished"); }

template <typename Fn> void Find(void *lib, const char *name, Fn &slot) { slot = reinterpret_cast<Fn>(dlsym(lib, name)); }

} // namespace

int StrayCallbacks() { return Strays; }

HostWeb::~HostWeb() { LiveHosts.erase(std::remove(LiveHosts.begin(), LiveHosts.end(), this), LiveHosts.end()); }

TVornWebViewCallbacks HostWeb::Callbacks() const {
  TVornWebViewCallbacks cb{};
  cb.OnLoadError = OnError;
  cb.OnLoadStarted = OnStarted;
  cb.OnLoadFinished = OnFinished;
  return cb;
}

TVornWebView HostWeb::Create() {
  EnsureVornInit();
  // Listed before the view exists, so a callback during creation already finds its host; the
  // search keeps a second Create from listing it twice.
  if (std::find(LiveHosts.begin(), LiveHosts.end(), this) == LiveHosts.end()) LiveHosts.push_back(this);
  const TVornWebViewCallbacks cb = Callbacks();
  View = VornCreateWebView(this, &cb);
  return View;
}

GtkWidget *HostWeb::Wrapper() const {
  return View ? GTK_WIDGET(g_object_get_data(G_OBJECT(View), "vorn_scroll")) : nullptr;
}

bool HostWeb::WaitFor(const std::string &event, size_t seen, int ms) {
  return PumpUntil(
      [&] {
        // With seen 2 and the events started, finished, started, just index 2 is looked at, so an
        // older event of the same kind does not count.
        for (size_t i = seen; i < Events.size(); i++)
          if (Events[i] == event) return true;
        return false;
      },
      ms);
}

const EngineProbe &Engine() {
  static EngineProbe probe;
  static bool found = false;
  if (found) return probe;
  // RTLD_NOLOAD gives a handle only for a file already loaded. A miss is not remembered, so a
  // later call can still succeed.
  void *lib = dlopen("libwebkitgtk-3.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
  if (!lib || !dlsym(lib, "test_engine_calls")) return probe;
  found = true;
  Find(lib, "test_engine_calls", probe.Calls);
  Find(lib, "test_engine_clear_calls", probe.ClearCalls);
  Find(lib, "test_engine_views_alive", probe.ViewsAlive);
  Find(lib, "test_engine_is_view", probe.IsView);
  Find(lib, "test_engine_showing_error_page", probe.ShowingErrorPage);
  Find(lib, "test_engine_loading", probe.Loading);
  Find(lib, "test_engine_current_uri", probe.CurrentUri);
  Find(lib, "webkit_web_view_new", probe.New);
  Find(lib, "webkit_web_view_load_uri", probe.LoadUri);
  return probe;
}

std::vector<std::string> EngineCalls() {
  std::vector<std::string> out;
  if (!Engine().Calls) return out;
  std::istringstream in(Engine().Calls());
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

} // namespace vorn_test
