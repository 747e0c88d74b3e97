// The engine instances: the probe answers whether the engine can be used,
// the shared instance serves every media object. Both live until the
// library is unloaded.
#include <memory>

#include "core/startup.h"
#include "embed/media-library-private.h"

namespace vorn {

namespace {

std::unique_ptr<vlc::EngineInstance> MediaLibraryProbe;
std::unique_ptr<vlc::EngineInstance> SharedMediaLibrary;

__attribute__((destructor)) void ReleaseMediaLibraries() {
  // The probe goes first; the engine file is unloaded with the last user.
  MediaLibraryProbe.reset();
  SharedMediaLibrary.reset();
}

} // namespace

bool MediaEngineInstalled() {
  if (MediaLibraryProbe) return MediaLibraryProbe->Initialized();
  // The engine's code raises floating-point exceptions freely; keep them
  // from trapping on this thread from now on.
  MaskFloatingPointExceptions();
  MediaLibraryProbe = std::make_unique<vlc::EngineInstance>();
  try {
    MediaLibraryProbe->Initialize();
  } catch (...) {
    // Any failure is the answer false, kept for the process.
  }
  return MediaLibraryProbe->Initialized();
}

vlc::EngineInstance *SharedMediaEngine() {
  if (!SharedMediaLibrary) SharedMediaLibrary = std::make_unique<vlc::EngineInstance>();
  if (!SharedMediaLibrary->Initialized() && !SharedMediaLibrary->Initialize()) return nullptr;
  return SharedMediaLibrary.get();
}

} // namespace vorn
