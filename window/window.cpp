// The window object: its creation, widget tree and destruction, the close
// request, the transparency visual and the optional toolkit functions.
#include <algorithm>
#include <dlfcn.h>

#include "api/utf.h"
#include "core/owned.h"
#include "draw/pixbuf-private.h"
#include "window/activation-private.h"
#include "window/dnd-private.h"
#include "window/geometry-private.h"
#include "window/input-private.h"
#include "window/paint-private.h"
#include "window/placement-private.h"
#include "window/window-ops-private.h"
#include "window/window-private.h"

namespace vorn {

GetScaleFactorFunc GetScaleFactorProc = nullptr;

namespace {

void *GtkLibHandle = nullptr;

// The pointer, button, wheel and key masks the client widget and the
// native window listen to.
constexpr gint InputEventMask = GDK_BUTTON_PRESS_MASK | GDK_POINTER_MOTION_MASK | GDK_BUTTON_RELEASE_MASK |
                                GDK_SCROLL_MASK | GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK;

// G_CALLBACK casts the handler's type away, so the compiler can't check its parameters against the
// signal's. TearDownWindow later finds these connections by their data pointer, so w must stay the
// user data.
template <typename Handler> void Connect(gpointer instance, const char *signal, Handler handler, TVornWindow *w) {
  g_signal_connect_data(instance, signal, G_CALLBACK(handler), w, nullptr, GConnectFlags(0));
}

void NotifyClose(TVornWindow *window) { window->CreateStruct.Close(window->CreateStruct.Data); }

// No HostCallbackScope is held here: if the host destroys the window inside Close and no outer
// handler holds a scope, the object is freed at once. Nothing may read window after NotifyClose.
// Returning TRUE keeps GTK from destroying the window itself.
gboolean WindowDeleteEvent(GtkWidget *, GdkEvent *, TVornWindow *window) {
  NotifyClose(window);
  return TRUE; // the host decides whether the window goes
}

void WindowDestroyEvent(GtkWidget *, TVornWindow *) {}

void WindowScreenChanged(GtkWidget *, GdkScreen *, TVornWindow *window) { ApplyRgbaVisual(window); }

} // namespace

bool IsTopMost(const TVornWindow *window) { return window->CreateStruct.TopMost != 0; }

TVornBorderStyle WindowBorderStyle(const TVornWindow *window) { return window->CreateStruct.BorderStyle; }

bool IsSizeableStyle(TVornBorderStyle style) {
  return style == TVornBorderStyle_Sizeable || style == TVornBorderStyle_SizeToolWin;
}

// A screen without an RGBA visual leaves the window's visual as it was. GTK uses a widget's visual
// when it realizes it, so BuildWindow calls this before the window is shown.
void ApplyRgbaVisual(TVornWindow *window) {
  GdkScreen *screen = gtk_window_get_screen(GTK_WINDOW(window->GtkWindow));
  if (!screen) return;
  if (GdkVisual *visual = gdk_screen_get_rgba_visual(screen)) gtk_widget_set_visual(window->GtkWindow, visual);
}

// A failed open is tried again on the next call; a successful one keeps the handle. True means
// only that the library is open: GetScaleFactorProc is still null if the symbol was not found, so
// test the pointer before calling it.
bool LoadToolkitExtras() {
  if (!GtkLibHandle) {
    GtkLibHandle = dlopen("libgtk-3.so.0", RTLD_LAZY);
    if (GtkLibHandle)
      GetScaleFactorProc = reinterpret_cast<GetScaleFactorFunc>(dlsym(GtkLibHandle, "gtk_widget_get_scale_factor"));
  }
  return GtkLibHandle != nullptr;
}

} // namespace vorn

namespace vorn {
namespace {

// Builds the widget tree from CreateStruct and adds the window to WindowList, which InitWindowUnit
// must have created. The inner widgets are shown here but the top-level is not, so the window
// stays off screen until it is shown elsewhere.
void BuildWindow(TVornWindow *w) {
  const TVornCreateStruct &cs = w->CreateStruct;

  // Without a main window the new one takes that role and Popup is ignored. TearDownWindow clears
  // MainWindow, so the next window created after the main one goes becomes the main window.
  if (!MainWindow) {
    w->GtkWindow = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GObjectPtr<GdkPixbuf> icon(LoadResourcePixbuf(u"app_icon"));
    // A borrowed pointer: the smart pointer drops its reference at the end of this block, and the
    // GTK window's own reference keeps the icon alive.
    w->Icon = icon.get();
    gtk_window_set_icon(GTK_WINDOW(w->GtkWindow), w->Icon);
    MainWindow = w;
  } else {
    w->GtkWindow = gtk_window_new(cs.Popup ? GTK_WINDOW_POPUP : GTK_WINDOW_TOPLEVEL);
    gtk_window_set_transient_for(GTK_WINDOW(w->GtkWindow), GTK_WINDOW(MainWindow->GtkWindow));
  }
  ::GtkWindow *win = GTK_WINDOW(w->GtkWindow);

  w->ScaleFactor = WidgetScaleFactor(w->GtkWindow);
  w->ResolutionScale = ResolutionScale(w->GtkWindow);
  const int32_t dw = DeviceWidth(w), dh = DeviceHeight(w);

  g_object_set_data(G_OBJECT(w->GtkWindow), "vorn", w);
  gtk_window_set_title(win, Utf16ToUtf8(cs.Title).c_str());
  // With static gravity, positions passed to gtk_window_move refer to the window's own corner, not
  // to that of the window manager's frame.
  gtk_window_set_gravity(win, GDK_GRAVITY_STATIC);

  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  if (IsSizeableStyle(cs.BorderStyle)) {
    gtk_widget_set_size_request(w->GtkWindow, 100, 50);
    gtk_window_set_resizable(win, TRUE);
    gtk_window_resize(win, dw, dh);
    gtk_window_set_has_resize_grip(win, FALSE);
  } else {
    // GTK sizes a non-resizable window from its size request, so the full size is requested here,
    // while the sizeable branch requests just a 100 by 50 minimum.
    gtk_widget_set_size_request(w->GtkWindow, dw, dh);
    gtk_window_resize(win, dw, dh);
    gtk_window_set_resizable(win, FALSE);
    gtk_window_set_has_resize_grip(win, FALSE);
  }
  G_GNUC_END_IGNORE_DEPRECATIONS

  w->Decorated = true;
  if (cs.BorderStyle == TVornBorderStyle_None || cs.Transparency) {
    // Replaces the sizeable branch's minimum too: a transparent sizeable window with dw 800 and dh
    // 600 goes from a 100 by 50 request to 800 by 600.
    gtk_widget_set_size_request(w->GtkWindow, dw, dh);
    if (cs.Transparency) {
      ApplyRgbaVisual(w);
      gtk_widget_set_app_paintable(w->GtkWindow, TRUE);
    }
    Connect(w->GtkWindow, "screen-changed", WindowScreenChanged, w);
    gtk_window_set_decorated(win, FALSE);
    w->Decorated = false;
    WatchServerPlacement(w);
  }

  gtk_window_move(win, static_cast<gint>(cs.Left), static_cast<gint>(cs.Top));

  Connect(w->GtkWindow, "configure-event", WindowConfigureEvent, w);
  Connect(w->GtkWindow, "delete-event", WindowDeleteEvent, w);
  Connect(w->GtkWindow, "destroy", WindowDestroyEvent, w);
  ConnectStateHandler(w);
  ConnectActivationHandler(w);

  w->Box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_container_add(GTK_CONTAINER(w->GtkWindow), w->Box);

  w->Scroller = gtk_scrolled_window_new(nullptr, nullptr);
  GtkScrolledWindow *scroller = GTK_SCROLLED_WINDOW(w->Scroller);
  for (GtkWidget *bar : {gtk_scrolled_window_get_vscrollbar(scroller), gtk_scrolled_window_get_hscrollbar(scroller)}) {
    gtk_widget_set_can_focus(bar, FALSE);
    gtk_widget_set_opacity(bar, 0.0);
  }
  gtk_widget_show(w->Scroller);

  w->Fixed = gtk_fixed_new();
  gtk_widget_show(w->Fixed);
  gtk_container_add(GTK_CONTAINER(w->Scroller), w->Fixed);
  // Packed from the end, the scroller takes the space left below anything packed from the start,
  // such as a menu bar.
  gtk_box_pack_end(GTK_BOX(w->Box), w->Scroller, TRUE, TRUE, 0);
  gtk_widget_show(w->Box);

  w->DrawingArea = gtk_drawing_area_new();
  g_object_set_data(G_OBJECT(w->DrawingArea), "vorn", w);
  gtk_widget_set_size_request(w->DrawingArea, dw, dh);
  gtk_widget_show(w->DrawingArea);

  Connect(w->DrawingArea, "draw", WindowDrawEvent, w);
  ConnectInputHandlers(w);

  gtk_widget_set_can_focus(w->DrawingArea, TRUE);
  gtk_widget_set_events(w->DrawingArea, gtk_widget_get_events(w->GtkWindow) | InputEventMask);
  gtk_fixed_put(GTK_FIXED(w->Fixed), w->DrawingArea, 0, 0);

  gtk_widget_set_can_focus(w->GtkWindow, TRUE);
  gtk_widget_set_events(w->GtkWindow, gtk_widget_get_events(w->GtkWindow) | InputEventMask);

  w->AccelGroup = gtk_accel_group_new();
  gtk_window_add_accel_group(win, w->AccelGroup);

  WindowList->push_back(w);
}

// Receives the widget rather than the TVornWindow, which may already be freed when the idle runs.
// The unref gives back the reference taken when the idle was queued.
gboolean DestroyNativeWindowLater(gpointer native) {
  gtk_widget_destroy(GTK_WIDGET(native));
  g_object_unref(native);
  return G_SOURCE_REMOVE;
}

// Detaches the window from the shared state and destroys its widgets, but doesn't free the object.
// Destroyed is set first, so open scopes see the window as gone and its destructor doesn't tear it
// down twice.
void TearDownWindow(TVornWindow *w) {
  w->Destroyed = true;
  StopWatchingServerPlacement(w);
  auto it = std::find(WindowList->begin(), WindowList->end(), w);
  if (it != WindowList->end()) WindowList->erase(it);
  g_free(w->ReadBack);
  w->ReadBack = nullptr;
  w->Upload.reset();
  // Clearing both globals keeps them from pointing at an object about to be freed.
  if (MouseWindow == w) MouseWindow = nullptr;
  if (MainWindow == w) MainWindow = nullptr;
  if (w->CallbackDepth > 0) {
    // Destroyed from inside one of its own handlers: the toolkit is still
    // working on these widgets (a draw goes on through the children after
    // the handler), so they go away on the next idle. Until then the window
    // is hidden and no handler of ours hears from them.
    g_signal_handlers_disconnect_matched(w->GtkWindow, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, w);
    g_signal_handlers_disconnect_matched(w->DrawingArea, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, w);
    gtk_widget_hide(w->GtkWindow);
    g_idle_add_full(G_PRIORITY_HIGH_IDLE, DestroyNativeWindowLater, g_object_ref(w->GtkWindow), nullptr);
  } else {
    gtk_widget_destroy(w->GtkWindow);
  }
  // The native window held its own reference to the accelerator group.
  g_object_unref(w->AccelGroup);
}

} // namespace
} // namespace vorn

using namespace vorn;

TVornWindow::TVornWindow(const TVornCreateStruct &create) {
  Enabled = true;
  CreateStruct = create;
  // BuildWindow reads CreateStruct through the object, so the copy comes first; the drop target is
  // registered once the widgets exist.
  BuildWindow(this);
  RegisterDropTarget(this);
}

TVornWindow::~TVornWindow() {
  if (!Destroyed) TearDownWindow(this);
}

// Scopes nest: WindowStateEvent holds one and NotifyStateChanged a second, so the depth is 2
// during StateChanged. If the host destroys the window there, the inner scope ends at 1 and frees
// nothing, WindowStateEvent can still ask WindowGone, and its own scope reaches 0 and deletes the
// object.
vorn::HostCallbackScope::~HostCallbackScope() {
  if (--window_->CallbackDepth == 0 && window_->Destroyed) delete window_;
}


extern "C" {

TVornWindow *VornCreateWindow(const TVornCreateStruct *Create) { return new TVornWindow(*Create); }

// Null is ignored, and so is a repeated call from within the same callback. Once the object has
// been freed, the handle must not be passed again.
void VornDestroyWindow(TVornWindow *Window) {
  if (!Window || Window->Destroyed) return;
  if (Window->CallbackDepth > 0)
    TearDownWindow(Window); // freed when the handler calling the host is done
  else
    delete Window;
}

} // extern "C"
