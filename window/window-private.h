// The window object behind every TVornWindow handle, and the process-wide
// window state shared by the window module's files.
#pragma once

#include <gtk/gtk.h>
#include <vector>

#include "api/vorn.h"
#include "core/owned.h"

struct TVornWindow {
  explicit TVornWindow(const TVornCreateStruct &create);
  virtual ~TVornWindow();

  TVornWindow(const TVornWindow &) = delete;
  TVornWindow &operator=(const TVornWindow &) = delete;

  TVornCreateStruct CreateStruct{}; // the window's Data and callbacks
  bool Enabled = true;              // accepts pointer input and focus
  uint32_t TextureName = 0;         // OpenGL texture handed over to present
  GtkWidget *GtkWindow = nullptr;   // the native top-level or popup window
  void *ReadBack = nullptr;         // read-back pixels (B, G, R, A)
  int32_t ReadBackWidth = 0;
  int32_t ReadBackHeight = 0;
  // Where the read-back is uploaded for the screen: a surface similar to the
  // window's own, one pixel per texture pixel, kept from paint to paint.
  vorn::CairoSurfacePtr Upload;
  int32_t UploadWidth = 0;
  int32_t UploadHeight = 0;
  int32_t UploadScale = 0;          // the window's scale it was made at
  GdkPixbuf *Icon = nullptr;        // last icon given; no reference held
  GtkWidget *Box = nullptr;         // vertical box: menu bar, then Scroller
  GtkWidget *Scroller = nullptr;    // scrolled window around Fixed
  GtkWidget *Fixed = nullptr;       // DrawingArea, web and video children
  GtkWidget *DrawingArea = nullptr; // the client widget
  bool Decorated = true;
  int32_t ClientOffsetX = 0;
  int32_t ClientOffsetY = 0;
  int32_t MenuBarHeight = 0;
  GtkWidget *MenuBar = nullptr;
  TRectF Bounds{};                  // position device pixels, size logical
  bool BoundsPending = false;
  GtkAccelGroup *AccelGroup = nullptr;
  float ScaleFactor = 1.0f;         // toolkit integer scale factor
  float ResolutionScale = 1.0f;     // dots per inch / 96
  int32_t SnapFactor = 0;
  TVornWindowState LastState = TVornWindowState_Normal;
  bool ReportedActive = false;      // last activation passed to WindowActivate
  // Where the X server last put an undecorated window (window/placement.cpp).
  struct ServerPlacement {
    GdkWindow *Watched = nullptr; // the native window whose X events are read
    bool ParentIsRoot = true;     // not in a window manager's frame
    bool Known = false;           // X, Y hold the place the last event gave
    int X = 0, Y = 0;             // in the toolkit's units
  } Placement;

  // Handlers calling the host right now (see HostCallbackScope), and whether
  // the host destroyed the window from inside one of those calls.
  int32_t CallbackDepth = 0;
  bool Destroyed = false;
};

namespace vorn {

// Live windows in creation order.
extern std::vector<TVornWindow *> *WindowList;
// The window created while no main window existed, or null.
extern TVornWindow *MainWindow;
// The enabled window that last received pointer motion, or null.
extern TVornWindow *MouseWindow;
// The in-application drag target "tav-target" (same application, info 10).
extern GtkTargetEntry *DragTargetEntry;

// The GtkWindow of MainWindow, or null.
GtkWidget *MainGtkWindow();

// Held by a handler around its calls of a window's host callbacks. A host
// may destroy the window from inside such a call (closing a window when a
// key is pressed, say): the window is then taken down at once, but the
// object is freed only when the outermost scope ends, so the handler can
// see that it is gone instead of reading freed memory.
class HostCallbackScope {
public:
  explicit HostCallbackScope(TVornWindow *window) : window_(window) { ++window_->CallbackDepth; }
  ~HostCallbackScope();
  HostCallbackScope(const HostCallbackScope &) = delete;
  HostCallbackScope &operator=(const HostCallbackScope &) = delete;

  // The host destroyed the window during the scope.
  bool WindowGone() const { return window_->Destroyed; }

private:
  TVornWindow *window_;
};

} // namespace vorn
