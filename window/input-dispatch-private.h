// Delivery of one pointer or key event to the host's input callbacks.
#pragma once

#include <gdk/gdk.h>

#include "window/window-private.h"

namespace vorn {

// Calls the window's Motion with (kind, x, y, state) unless the window is
// transparent at the screen point (root_x, root_y); true when the call was
// made. Pointer events pass their own position for both; wheel events pass
// their amounts as (x, y) and the pointer position as the test point.
bool DispatchPointerEvent(TVornWindow *w, TVornMotionKind kind, float x, float y, int32_t state,
                          double root_x, double root_y);

// Turns one key event into zero, one or several Key calls.
void DispatchKeyEvent(const GdkEventKey *event, TVornWindow *w, TVornKeyKind kind);

// Calls the window's Key with its Data and the four values.
void NotifyKey(TVornWindow *w, TVornKeyKind kind, uint16_t key, char16_t key_char, int32_t state);

} // namespace vorn
