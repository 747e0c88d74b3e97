// The log channel: one process-wide host procedure, called synchronously.
#pragma once

#include <string>

namespace vorn {

// Hands the text to the host's log procedure, if one is installed. An empty
// text arrives as a pointer to an empty string, never as null.
void Log(const std::u16string &text);

} // namespace vorn
