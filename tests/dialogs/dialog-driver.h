// Drives a dialog that an export runs in its own nested loop: a host timer,
// started before the call, finds the dialog and works through a list of
// steps with real input through the X server. Every run is bounded: a
// dialog still open after the guard time fails the test and is answered
// with GuardResponse, which ends the export's loop.
#pragma once

#include <X11/keysym.h>
#include <functional>
#include <gtk/gtk.h>
#include <string>
#include <vector>

#include "input/host-window.h"
#include "vorn.h"

namespace dialog_test {

constexpr int GuardResponse = 1000;

// One step: runs on every tick until it answers true.
using Step = std::function<bool(GtkWidget *dialog)>;

class Driver {
public:
  // Drives the first shown toplevel dialog of the given type.
  Driver(GType type, std::vector<Step> steps, int guard_ms = 20000);
  ~Driver();
  Driver(const Driver &) = delete;
  Driver &operator=(const Driver &) = delete;

  // Every step has run at least once (the last may still be waiting).
  bool Done() const { return Next == Steps.size() || (Entered && Next + 1 == Steps.size()); }
  bool Seen() const { return Dialog != nullptr; }

private:
  static void Tick(void *self, void *);
  GType Type;
  std::vector<Step> Steps;
  size_t Next = 0;
  bool Entered = false; // the step at Next has run
  int GuardMs;
  double Start;
  GtkWidget *Dialog = nullptr;
  TVornTimerHandle Timer = nullptr;
};

// The shown toplevel dialog of a type, or null.
GtkWidget *ShownDialog(GType type);
// The dialog's buttons from left to right, as the user sees them.
std::vector<GtkWidget *> ButtonsLeftToRight(GtkWidget *dialog);
std::string Caption(GtkWidget *button);
// The first descendant of a type, or null.
GtkWidget *FindDescendant(GtkWidget *root, GType type);

// The test's own XTest connection.
input_test::FakeInput &Input();

// Steps.
Step WaitActive();                         // the dialog is mapped and has the focus
Step WaitFor(std::function<bool(GtkWidget *)> cond);
Step Pause(int ms);
// Runs action, and again every every_ms until the dialog closes (for a key
// that a busy widget may swallow).
Step Repeat(Step action, int every_ms);
Step Do(std::function<void(GtkWidget *)> action);
Step PointAt(std::function<GtkWidget *(GtkWidget *)> widget); // moves the pointer to its centre
Step ClickHere();                           // clicks the left button where the pointer is
Step Key(KeySym sym, unsigned modifiers = 0); // modifiers: ShiftMask, ControlMask
Step Type(const std::string &text);         // ASCII text, one key a character
Step RequestClose();                        // the window manager's close, as its close button

// Points at and clicks the button of a response.
std::vector<Step> ClickResponse(int response);

} // namespace dialog_test
