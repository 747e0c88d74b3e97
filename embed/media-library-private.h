// The two engine instances of the process: the probe behind
// VornMediaInstalled and the instance shared by every media object.
#pragma once

#include "embed/vlc-instance.h"

namespace vorn {

// Whether the engine can be used; the first answer is kept for the process.
bool MediaEngineInstalled();

// The shared instance, made and initialised on first need (and initialised
// again after a failed attempt); null when the engine cannot be used.
vlc::EngineInstance *SharedMediaEngine();

} // namespace vorn
