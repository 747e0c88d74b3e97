#pragma once

namespace vorn {

// The process's command line as the loader handed it to the library.
extern int ProcessArgc;
extern char **ProcessArgv;

void MaskFloatingPointExceptions();

} // namespace vorn
