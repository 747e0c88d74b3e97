// A host window for the input tests: a real library window whose callbacks
// record what the host receives, and XTest input through the X server.
#pragma once

#include <X11/Xlib.h>
#include <functional>
#include <gtk/gtk.h>
#include <string>
#include <vector>

#include "vorn.h"

namespace input_test {

struct MotionCall {
  TVornMotionKind Kind;
  float X, Y;
  int32_t State;
};

struct KeyCall {
  TVornKeyKind Kind;
  uint16_t Key;
  char16_t KeyChar;
  int32_t State;
  bool operator==(const KeyCall &o) const {
    return Kind == o.Kind && Key == o.Key && KeyChar == o.KeyChar && State == o.State;
  }
};

// What one window's callbacks received, in order.
struct HostWindow {
  struct Options {
    float Left = 100, Top = 100, Width = 200, Height = 150;
    bool Transparency = false;
    TVornBorderStyle Border = TVornBorderStyle_Sizeable;
    // Paints the left half of the client area with Color and leaves the
    // right half transparent (used with Transparency).
    bool PaintHalf = false;
    TAlphaColor Color = 0xFF3080C0;
  };

  HostWindow();
  explicit HostWindow(const Options &options);
  ~HostWindow();
  HostWindow(const HostWindow &) = delete;
  HostWindow &operator=(const HostWindow &) = delete;

  // Shows the window and waits until it is mapped with its client area
  // drawn and, when focus is asked for, until it has the keyboard focus.
  bool ShowAndWait(bool focus = true);
  void Destroy(); // VornDestroyWindow, once

  GtkWindow *Native() const; // the toolkit window behind the handle
  GtkWidget *Client() const; // its client widget
  Window Xid() const;        // the toolkit window's X window
  // The first button press the host received, or null.
  const MotionCall *FirstDown() const;
  // Screen point of the client point (x, y), in the toolkit's root units.
  void ClientToRoot(int x, int y, int &rx, int &ry) const;

  TVornWindow *Handle = nullptr;
  Options Opt;
  std::vector<MotionCall> Motions;
  std::vector<KeyCall> Keys;
  std::vector<TVornWindowState> States;
  std::vector<bool> Activations;
  std::function<void(TVornWindowState)> StateHook; // runs inside StateChanged
  int Closes = 0;
  int Paints = 0;
  size_t BoundsChanges = 0;
};

// The library's own toolkit window of a handle, found through its "vorn" data.
GtkWindow *NativeOf(TVornWindow *handle);

// XTest input on a connection of the test's own.
struct FakeInput {
  FakeInput();
  ~FakeInput();
  void MoveTo(int x, int y);
  void Button(unsigned button, bool press);
  void Click(unsigned button);
  void Key(KeySym sym, bool press);
  void Tap(KeySym sym);
  Display *Dpy = nullptr;
};

} // namespace input_test
