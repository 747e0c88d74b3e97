// A host's side of a web view for the tests: callbacks that record what the
// library reports, with this object as Data, and the tests' engine's own
// read-backs found in the engine file the library opened.
#pragma once

#include <gtk/gtk.h>
#include <string>
#include <vector>

#include "vorn.h"

namespace vorn_test {

struct HostWeb {
  HostWeb() = default;
  ~HostWeb();
  HostWeb(const HostWeb &) = delete;
  HostWeb &operator=(const HostWeb &) = delete;

  TVornWebViewCallbacks Callbacks() const;
  TVornWebView Create(); // VornCreateWebView with this object as Data

  TVornWebView View = nullptr;
  // "started", "finished" and "error", in the order the library called them.
  std::vector<std::string> Events;

  GtkWidget *Widget() const { return reinterpret_cast<GtkWidget *>(View); }
  GtkWidget *Wrapper() const;
  // Pumps until an event of that kind arrives after the first `seen` events.
  bool WaitFor(const std::string &event, size_t seen, int ms = 3000);
};

// Callbacks that arrived with a Data that is no live HostWeb.
int StrayCallbacks();

// The read-backs of the tests' engine, looked up in the engine file once the
// library has opened it; all null when no engine of ours is loaded.
struct EngineProbe {
  const char *(*Calls)() = nullptr;
  void (*ClearCalls)() = nullptr;
  int (*ViewsAlive)() = nullptr;
  int (*IsView)(GtkWidget *) = nullptr;
  int (*ShowingErrorPage)(GtkWidget *) = nullptr;
  int (*Loading)(GtkWidget *) = nullptr;
  const char *(*CurrentUri)(GtkWidget *) = nullptr;
  GtkWidget *(*New)() = nullptr; // the engine's own constructor
  void (*LoadUri)(GtkWidget *, const char *) = nullptr;
};
const EngineProbe &Engine();

// The engine's recorded calls, one a line.
std::vector<std::string> EngineCalls();

} // namespace vorn_test
