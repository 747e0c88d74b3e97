// The process-wide input-method context.
#pragma once

#include <gtk/gtk.h>

#include "api/vorn.h"

namespace vorn {

struct ImeState {
  GtkIMContext *Context = nullptr;
  gulong SignalIds[4] = {0, 0, 0, 0}; // commit, preedit-start/-changed/-end
  TVornImeCommitProc OnStart = nullptr;
  TVornImeCommitProc OnPreedit = nullptr;
  TVornImeCommitProc OnCommit = nullptr; // non-null while a control is active
  void *Data = nullptr;
  TRect ControlRect{};
};

extern ImeState Ime;

// Creates the context and connects its four signals (VornInit).
void ImeInitialize();
// Disconnects the signals and releases the context (end of VornRun).
void ImeFinalize();

} // namespace vorn
