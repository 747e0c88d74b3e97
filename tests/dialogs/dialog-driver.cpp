/*
 * Works a GTK dialog from inside the nested loop that shows it. A Driver starts a 30 ms timer; a
 * tick looks up the mapped dialog of its type and runs the step at Next, moving on when the step
 * answers true. The step functions return closures that wait for a state or send input through one
 * shared FakeInput. Closures that keep time hold it behind a shared pointer, so copies of one such
 * step share their timing. Since a step runs inside the dialog's own loop, it must wait by
 * answering false, not by blocking.
 */
#include <gtest/gtest.h>

#include "dialogs/dialog-driver.h"

#include <X11/Xlib.h>
#include <algorithm>
#include <memory>
#include <gdk/gdkx.h>

#include "support/harness.h"

namespace dialog_test {

using input_test::FakeInput;

namespace {
// A toolkit call the library makes out of turn (a name proposed in a mode
// that has none, a wrong widget type) ends the test program at once.
struct FatalCriticals {
  // Runs during static initialisation, so the setting is in place before the first test.
  FatalCriticals() { g_log_set_always_fatal(static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_FATAL_MASK)); }
} MakeCriticalsFatal;
} // namespace

FakeInput &Input() {
  static FakeInput input;
  return input;
}

GtkWidget *ShownDialog(GType type) {
  GList *all = gtk_window_list_toplevels();
  GtkWidget *found = nullptr;
  for (GList *l = all; l && !found; l = l->next) {
    GtkWidget *w = GTK_WIDGET(l->data);
    // A dialog that exists but isn't mapped yet doesn't count, so the driver keeps waiting for it.
    if (G_TYPE_CHECK_INSTANCE_TYPE(w, type) && gtk_widget_get_mapped(w)) found = w;
  }
  g_list_free(all);
  return found;
}

namespace {

void CollectButtons(GtkWidget *w, std::vector<GtkWidget *> &out) {
  if (GTK_IS_BUTTON(w) && gtk_widget_get_visible(w)) {
    out.push_back(w);
    return;
  }
  if (!GTK_IS_CONTAINER(w)) return;
  GList *children = gtk_container_get_children(GTK_CONTAINER(w));
  for (GList *l = children; l; l = l->next) CollectButtons(GTK_WIDGET(l->data), out);
  g_list_free(children);
}

int LeftOf(GtkWidget *w) {
  int x = 0, y = 0;
  // Measured from the toplevel, so buttons in different containers compare on one scale.
  gtk_widget_translate_coordinates(w, gtk_widget_get_toplevel(w), 0, 0, &x, &y);
  return x;
}

void CenterOnScreen(GtkWidget *w, int &rx, int &ry) {
  GtkWidget *top = gtk_widget_get_toplevel(w);
  GtkAllocation a;
  gtk_widget_get_allocation(w, &a);
  int x = 0, y = 0;
  gtk_widget_translate_coordinates(w, top, a.width / 2, a.height / 2, &x, &y);
  int ox = 0, oy = 0;
  // XTest needs root window coordinates, so the window's origin is added: an origin of 100 and a
  // centre at 30 give 130.
  gdk_window_get_origin(gtk_widget_get_window(top), &ox, &oy);
  rx = ox + x;
  ry = oy + y;
}

KeySym SymOf(char c) {
  switch (c) {
  case '/': return XK_slash;
  case '.': return XK_period;
  case '-': return XK_minus;
  case '_': return XK_underscore;
  case ' ': return XK_space;
  default: {
    const char name[2] = {c, 0};
    // The keysym names of ASCII letters and digits are the characters themselves; punctuation
    // needs a case above.
    return XStringToKeysym(name);
  }
  }
}

void Press(KeySym sym, unsigned modifiers) {
  FakeInput &in = Input();
  // Modifiers are held around the tap and released in reverse order, so none stays down for the
  // next step.
  if (modifiers & ControlMask) in.Key(XK_Control_L, true);
  if (modifiers & ShiftMask) in.Key(XK_Shift_L, true);
  in.Tap(sym);
  if (modifiers & ShiftMask) in.Key(XK_Shift_L, false);
  if (modifiers & ControlMask) in.Key(XK_Control_L, false);
}

} // namespace

std::vector<GtkWidget *> ButtonsLeftToRight(GtkWidget *dialog) {
  std::vector<GtkWidget *> buttons;
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  CollectButtons(gtk_dialog_get_action_area(GTK_DIALOG(dialog)), buttons);
  G_GNUC_END_IGNORE_DEPRECATIONS
  std::stable_sort(buttons.begin(), buttons.end(),
                   [](GtkWidget *a, GtkWidget *b) { return LeftOf(a) < LeftOf(b); });
  return buttons;
}

std::string Caption(GtkWidget *button) {
  const char *label = gtk_button_get_label(GTK_BUTTON(button));
  return label ? label : "";
}

GtkWidget *FindDescendant(GtkWidget *root, GType type) {
  if (G_TYPE_CHECK_INSTANCE_TYPE(root, type)) return root;
  if (!GTK_IS_CONTAINER(root)) return nullptr;
  GList *children = gtk_container_get_children(GTK_CONTAINER(root));
  GtkWidget *found = nullptr;
  for (GList *l = children; l && !found; l = l->next) found = FindDescendant(GTK_WIDGET(l->data), type);
  g_list_free(children);
  return found;
}

Driver::Driver(GType type, std::vector<Step> steps, int guard_ms)
    : Type(type), Steps(std::move(steps)), GuardMs(guard_ms), Start(vorn_test::Now()) {
  Timer = VornCreateTimer(30, Tick, this, nullptr);
}

// Stops the timer, which holds a raw pointer to this Driver.
Driver::~Driver() { VornDestroyTimer(Timer); }

void Driver::Tick(void *data, void *) {
  Driver *d = static_cast<Driver *>(data);
  GtkWidget *dialog = ShownDialog(d->Type);
  if (!dialog) return;
  d->Dialog = dialog;
  // Counted from construction, and checked only while the dialog is shown; a dialog that never
  // appears is not reported here.
  if ((vorn_test::Now() - d->Start) * 1000 > d->GuardMs) {
    ADD_FAILURE() << "the dialog was still open at step " << d->Next << " of " << d->Steps.size();
    gtk_dialog_response(GTK_DIALOG(dialog), GuardResponse);
    return;
  }
  if (d->Next >= d->Steps.size()) return;
  // Set before the step runs, so Done also counts a last step that never answers true, such as
  // Repeat.
  d->Entered = true;
  if (d->Steps[d->Next](dialog)) {
    d->Next++;
    d->Entered = false;
  }
}

Step WaitActive() {
  // std::function copies its closure, so the start time sits behind a shared pointer. 0 means the
  // wait has not started, and losing the focus sets it back to 0.
  auto since = std::make_shared<double>(0);
  return [since](GtkWidget *dialog) {
    if (!gtk_widget_get_mapped(dialog) || !gtk_window_is_active(GTK_WINDOW(dialog))) {
      *since = 0;
      return false;
    }
    if (*since == 0) *since = vorn_test::Now();
    return vorn_test::Now() - *since > 0.2; // let the window manager settle
  };
}

Step WaitFor(std::function<bool(GtkWidget *)> cond) { return cond; }

Step Pause(int ms) {
  auto since = std::make_shared<double>(0);
  return [since, ms](GtkWidget *) {
    if (*since == 0) *since = vorn_test::Now();
    return (vorn_test::Now() - *since) * 1000 >= ms;
  };
}

Step Repeat(Step action, int every_ms) {
  auto last = std::make_shared<double>(0);
  return [last, action, every_ms](GtkWidget *dialog) {
    // The action's own answer is ignored and Repeat never answers true, so a step listed after it
    // would not run.
    if ((vorn_test::Now() - *last) * 1000 >= every_ms) {
      action(dialog);
      *last = vorn_test::Now();
    }
    return false;
  };
}

Step Do(std::function<void(GtkWidget *)> action) {
  return [action](GtkWidget *dialog) {
    action(dialog);
    return true;
  };
}

Step PointAt(std::function<GtkWidget *(GtkWidget *)> widget) {
  return [widget](GtkWidget *dialog) {
    GtkWidget *w = widget(dialog);
    if (!w || !gtk_widget_get_mapped(w)) return false;
    int x = 0, y = 0;
    CenterOnScreen(w, x, y);
    Input().MoveTo(x, y);
    return true;
  };
}

Step ClickHere() {
  return [](GtkWidget *) {
    Input().Click(1);
    return true;
  };
}

Step Key(KeySym sym, unsigned modifiers) {
  return [sym, modifiers](GtkWidget *) {
    Press(sym, modifiers);
    return true;
  };
}

Step Type(const std::string &text) {
  return [text](GtkWidget *) {
    // Shift goes with capitals and the underscore, which assumes a keyboard layout with the
    // underscore above the minus.
    for (char c : text) Press(SymOf(c), (c >= 'A' && c <= 'Z') || c == '_' ? ShiftMask : 0);
    return true;
  };
}

Step RequestClose() {
  return [](GtkWidget *dialog) {
    Display *dpy = Input().Dpy;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = GDK_WINDOW_XID(gtk_widget_get_window(dialog));
    e.xclient.message_type = XInternAtom(dpy, "_NET_CLOSE_WINDOW", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = CurrentTime;
    // In EWMH the source value 2 marks a direct user action; the message goes to the root window,
    // where the window manager picks it up.
    e.xclient.data.l[1] = 2;
    XSendEvent(dpy, DefaultRootWindow(dpy), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XSync(dpy, False);
    return true;
  };
}

std::vector<Step> ClickResponse(int response) {
  // The move and the click fall on separate ticks, which gives the dialog's loop a chance to
  // handle the motion first.
  return {PointAt([response](GtkWidget *dialog) {
            return gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), response);
          }),
          ClickHere()};
}

} // namespace dialog_test
