// Activation reports to the host (window/activation.cpp).
#pragma once

#include "window/window-private.h"

namespace vorn {

// The window-state handler's part: the toolkit's focused bit of the window
// changed to `focused`.
void FocusedStateChanged(TVornWindow *w, bool focused);

} // namespace vorn

// Connects "notify::is-active" of the window's GtkWindow to its handler.
void ConnectActivationHandler(TVornWindow *w);
