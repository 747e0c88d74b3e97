// Owners for the media engine's reference-counted objects: each releases its
// object once, through the loaded engine's entry points.
#pragma once

#include <memory>

#include "embed/vlc-api.h"

namespace vorn::vlc {

struct InstanceRelease {
  void operator()(libvlc_instance_t *p) const { Call(Engine.libvlc_release, p); }
};
using InstancePtr = std::unique_ptr<libvlc_instance_t, InstanceRelease>;

struct MediaRelease {
  void operator()(libvlc_media_t *p) const { Call(Engine.libvlc_media_release, p); }
};
using MediaPtr = std::unique_ptr<libvlc_media_t, MediaRelease>;

struct PlayerRelease {
  void operator()(libvlc_media_player_t *p) const { Call(Engine.libvlc_media_player_release, p); }
};
using PlayerPtr = std::unique_ptr<libvlc_media_player_t, PlayerRelease>;

} // namespace vorn::vlc
