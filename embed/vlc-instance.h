// An engine instance object: one libvlc instance, counted as one user of
// the loaded engine file while it holds the instance.
#pragma once

#include "embed/vlc-owned.h"

namespace vorn::vlc {

class EngineInstance {
public:
  EngineInstance() = default;
  ~EngineInstance();
  EngineInstance(const EngineInstance &) = delete;
  EngineInstance &operator=(const EngineInstance &) = delete;

  // Loads the engine (or counts one more user) and makes the instance.
  // False when the file cannot be loaded or the engine makes no instance;
  // the object then stays uninitialised and may be initialised again.
  bool Initialize();
  bool Initialized() const { return Instance_ != nullptr; }
  libvlc_instance_t *Instance() const { return Instance_.get(); }

private:
  InstancePtr Instance_;
};

} // namespace vorn::vlc
