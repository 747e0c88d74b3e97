// Making and releasing an engine instance.
#include "embed/vlc-instance.h"

namespace vorn::vlc {

bool EngineInstance::Initialize() {
  if (Initialized()) return true;
  if (!LoadEngine()) return false;
  // The first argument stands for the program name, as the engine expects.
  const char *const args[] = {EngineFileName, "--no-video-title-show", nullptr};
  Instance_.reset(Call(Engine.libvlc_new, nullptr, 2, args));
  if (!Instance_) {
    // Only an instance holds a user of the file.
    UnloadEngine();
    return false;
  }
  return true;
}

EngineInstance::~EngineInstance() {
  if (!Instance_) return;
  Instance_.reset();
  UnloadEngine();
}

} // namespace vorn::vlc
