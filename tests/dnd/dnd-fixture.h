// What the drag tests share: library windows that record their drag
// reports, the pointer driven through XTest, and the second application
// that drags from its own window (drag-source.c).
#pragma once

#include <X11/Xlib.h>
#include <glib.h>
#include <optional>
#include <string>
#include <vector>

#include "vorn.h"

namespace dnd_test {

struct DragReport {
  TVornDragAction Action;
  bool Internal;
  float X, Y;
  std::optional<std::vector<std::string>> Files; // empty optional: Files was null
  TVornDragOperation OperationOnEntry;            // what the library preset
  int Serial;                                     // order across all windows
};

// A shown, undecorated library window that records every drag report and
// answers with the operations set here.
struct RecordingWindow {
  RecordingWindow(int left, int top, int width, int height);
  ~RecordingWindow();
  size_t Count(TVornDragAction action) const;
  const DragReport *Last(TVornDragAction action) const;

  TVornWindow *Window = nullptr;
  std::vector<DragReport> Reports;
  TVornDragOperation OverAnswer = TVornDragOperation_Copy;
  TVornDragOperation DropAnswer = TVornDragOperation_Copy;
  int Paints = 0;
};

// Pointer moves and button 1 through the X server.
struct Pointer {
  Pointer();
  ~Pointer();
  void MoveTo(int x, int y);
  // Moves in small steps so that both ends see the drag go along.
  void Glide(int x0, int y0, int x1, int y1);
  void Press();
  void Release();
  Display *Dpy = nullptr;
};

// The other application: started with its window at (x, y), its offered
// targets and, for "text/uri-list", the URIs; ended by its pid.
struct DragSource {
  DragSource(int x, int y, const std::string &targets, const std::vector<std::string> &uris = {});
  ~DragSource();
  // Pumps this process's loop until the source has said `line`.
  bool WaitFor(const std::string &line, int timeout_ms = 5000);
  bool Said(const std::string &line);
  std::vector<std::string> Lines();

  GPid Pid = 0;
  int Out = -1;
  std::string Pending;
  std::vector<std::string> Heard;
};

// Drags from the source window at (sx, sy) to (tx, ty) and releases.
void DragFromSource(Pointer &pointer, int sx, int sy, int tx, int ty);

} // namespace dnd_test
