// The host's text control entering and leaving composition, and the caret
// position handed to the input method.
#include <gtk/gtk.h>

#include "api/vorn.h"
#include "window/ime-private.h"
#include "window/window-private.h"

using namespace vorn;

extern "C" void VornImeEnterControl(TVornWindow *Window, TVornImeCommitProc StartProc,
                                    TVornImeCommitProc PreeditProc, TVornImeCommitProc CommitProc,
                                    TRect Rect, void *Data) {
  Ime.OnCommit = CommitProc;
  Ime.OnStart = StartProc;
  Ime.OnPreedit = PreeditProc;
  Ime.Data = Data;
  Ime.ControlRect = Rect;
  if (!Window || !Window->GtkWindow || !Ime.Context) return;
  gtk_im_context_set_client_window(Ime.Context, gtk_widget_get_window(Window->GtkWindow));
  gtk_im_context_set_use_preedit(Ime.Context, TRUE);
  gtk_im_context_focus_in(Ime.Context);
}

extern "C" void VornImeExitControl(TVornWindow *Window) {
  Ime.Data = nullptr;
  Ime.OnCommit = nullptr;
  Ime.OnStart = nullptr;
  Ime.OnPreedit = nullptr;
  if (Ime.Context) gtk_im_context_focus_out(Ime.Context);
}

extern "C" void VornImeSetCaretPos(TPoint Pos) {
  // The caret is a one-pixel-wide bar as tall as the control, at Pos inside
  // it, in pixels of the client window.
  const TRect &control = Ime.ControlRect;
  GdkRectangle location{control.Left + Pos.X, control.Top + Pos.Y, 1, control.Bottom - control.Top};
  if (Ime.Context) gtk_im_context_set_cursor_location(Ime.Context, &location);
}
