/*
 * Drives real drags through the X server and records what the library's windows are told about
 * them. A window passes itself as callback data, so its paint and drag callbacks write straight
 * into its counters and report list. The pointer sends fake input over its own X connection and
 * pumps this process's loop after each event, so that reports can come in. The drag source is a
 * child process whose output is read from a pipe without blocking.
 */
#include "dnd/dnd-fixture.h"

#include <X11/extensions/XTest.h>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/harness.h"

using namespace vorn_test;

namespace dnd_test {
namespace {

void CountPaint(void *data, TVornContext, const TRectF *, int32_t) { static_cast<RecordingWindow *>(data)->Paints++; }

void RecordDrag(void *data, const TVornChar *const *files, TVornBool internal, float x, float y,
                TVornDragAction action, TVornDragOperation *operation) {
  auto *w = static_cast<RecordingWindow *>(data);
  static int serial = 0;
  // Reads the preset operation before it is overwritten below. The serial is shared by all
  // windows, so reports of two windows can be put in order.
  DragReport r{action, internal != 0, x, y, std::nullopt, *operation, ++serial};
  if (files) {
    std::vector<std::string> list;
    for (const TVornChar *const *f = files; *f; ++f) list.push_back(U8(*f));
    r.Files = list;
  }
  w->Reports.push_back(r);
  if (action == TVornDragAction_Over) *operation = w->OverAnswer;
  if (action == TVornDragAction_Drop) *operation = w->DropAnswer;
  if (action == TVornDragAction_Cancel) *operation = TVornDragOperation_Copy; // must be ignored
}

} // namespace

RecordingWindow::RecordingWindow(int left, int top, int width, int height) {
  EnsureVornInit();
  TVornCreateStruct cs = vorn_test::QuietCreateStruct(float(left), float(top), float(width), float(height));
  // The callbacks keep using this address, so the object must not be copied or moved while its
  // window exists.
  cs.Data = this;
  cs.PaintCallback = CountPaint;
  cs.Drag = RecordDrag;
  Window = VornCreateWindow(&cs);
  VornShowWindow(Window, 1);
  PumpUntil([&] { return Paints > 0; }, 3000);
  PumpFor(100);
}

RecordingWindow::~RecordingWindow() {
  VornDestroyWindow(Window);
  PumpFor(50);
}

size_t RecordingWindow::Count(TVornDragAction action) const {
  return std::count_if(Reports.begin(), Reports.end(), [&](const DragReport &r) { return r.Action == action; });
}

const DragReport *RecordingWindow::Last(TVornDragAction action) const {
  // The result points into Reports, so a later report may invalidate it.
  for (auto it = Reports.rbegin(); it != Reports.rend(); ++it)
    if (it->Action == action) return &*it;
  return nullptr;
}

Pointer::Pointer() { Dpy = XOpenDisplay(nullptr); }
Pointer::~Pointer() {
  if (Dpy) XCloseDisplay(Dpy);
}

void Pointer::MoveTo(int x, int y) {
  XTestFakeMotionEvent(Dpy, DefaultScreen(Dpy), x, y, CurrentTime);
  XSync(Dpy, False);
  PumpFor(15);
}

void Pointer::Glide(int x0, int y0, int x1, int y1) {
  // About 12 pixels a step, and at least 4 steps: 300 pixels take 25. The last step lands exactly
  // on the end point.
  const int steps = std::max(4, static_cast<int>(std::hypot(x1 - x0, y1 - y0) / 12));
  for (int i = 1; i <= steps; ++i) MoveTo(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
  PumpFor(100);
}

void Pointer::Press() {
  XTestFakeButtonEvent(Dpy, 1, True, CurrentTime);
  XSync(Dpy, False);
  PumpFor(50);
}

void Pointer::Release() {
  XTestFakeButtonEvent(Dpy, 1, False, CurrentTime);
  XSync(Dpy, False);
  PumpFor(50);
}

DragSource::DragSource(int x, int y, const std::string &targets, const std::vector<std::string> &uris) {
  std::vector<std::string> args = {VORN_DRAG_SOURCE, std::to_string(x), std::to_string(y), targets};
  args.insert(args.end(), uris.begin(), uris.end());
  std::vector<gchar *> argv;
  // argv points into the strings of args, so args must not change from here until the spawn.
  for (std::string &a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  GError *error = nullptr;
  if (!g_spawn_async_with_pipes(nullptr, argv.data(), nullptr, G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr, &Pid,
                                nullptr, &Out, nullptr, &error)) {
    g_error_free(error);
    // Zero tells the destructor that there is no child to end.
    Pid = 0;
    return;
  }
  // Without this, Lines() would block in read() while the source is silent, and the loop would
  // stop being pumped.
  fcntl(Out, F_SETFL, fcntl(Out, F_GETFL) | O_NONBLOCK);
}

DragSource::~DragSource() {
  if (Pid) {
    kill(Pid, SIGTERM);
    waitpid(Pid, nullptr, 0);
    g_spawn_close_pid(Pid);
  }
  if (Out >= 0) close(Out);
}

std::vector<std::string> DragSource::Lines() {
  char buf[512];
  ssize_t n;
  while (Out >= 0 && (n = read(Out, buf, sizeof buf)) > 0) Pending.append(buf, static_cast<size_t>(n));
  size_t nl;
  // An unfinished line stays in Pending: "rea" is held until "dy" and its newline arrive, then
  // "ready" moves to Heard.
  while ((nl = Pending.find('\n')) != std::string::npos) {
    Heard.push_back(Pending.substr(0, nl));
    Pending.erase(0, nl + 1);
  }
  // Returns all lines since the start, so a wait also succeeds for a line that came earlier.
  return Heard;
}

bool DragSource::Said(const std::string &line) {
  const auto lines = Lines();
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool DragSource::WaitFor(const std::string &line, int timeout_ms) {
  return PumpUntil([&] { return Said(line); }, timeout_ms);
}

void DragFromSource(Pointer &pointer, int sx, int sy, int tx, int ty) {
  pointer.MoveTo(sx, sy);
  pointer.Press();
  pointer.Glide(sx, sy, tx, ty);
  pointer.Release();
}

} // namespace dnd_test
