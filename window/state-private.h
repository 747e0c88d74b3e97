// Reports of a window's state and activation to the host.
#pragma once

#include "window/window-private.h"

namespace vorn {

// Calls the window's StateChanged, then records the state as LastState.
void NotifyStateChanged(TVornWindow *w, TVornWindowState state);
// Call the window's WindowActivate with true and with false.
void NotifyActivate(TVornWindow *w);
void NotifyDeactivate(TVornWindow *w);

} // namespace vorn
