// Input and window-state handlers of a window, and its enabled flag.
#pragma once

#include "window/window-private.h"

// Connects the pointer, button, wheel and key signals of the window's
// DrawingArea to their handlers, with the window object as user data.
void ConnectInputHandlers(TVornWindow *w);

// Connects "window-state-event" of the window's GtkWindow to its handler.
void ConnectStateHandler(TVornWindow *w);

// Stores the flag and tells the toolkit whether the native window may take
// the keyboard focus; does nothing when the flag already has that value.
void SetWindowEnabled(TVornWindow *w, bool enabled);
