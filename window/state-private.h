// Reports of a window's state to the host.
#pragma once

#include "window/window-private.h"

namespace vorn {

// Calls the window's StateChanged, then records the state as LastState.
void NotifyStateChanged(TVornWindow *w, TVornWindowState state);

} // namespace vorn
