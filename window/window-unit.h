#pragma once

namespace vorn {

// Start and end of the window module, run at library load and unload.
void InitWindowUnit();
void FinalizeWindowUnit();

} // namespace vorn
