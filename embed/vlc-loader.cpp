// Loading the media engine by file name and resolving its entry points.
#include <dlfcn.h>

#include "embed/vlc-api.h"

namespace vorn::vlc {

EngineApi Engine{};

namespace {

void *Handle = nullptr;
int Users = 0;

// dlsym answers null for a name the file lacks, so that slot becomes null while the load still
// succeeds.
template <typename F> void Resolve(F &slot, const char *name) {
  slot = reinterpret_cast<F>(dlsym(Handle, name));
}

void ResolveAll() {
#define VORN_VLC_RESOLVE(name) Resolve(Engine.name, #name)
  VORN_VLC_RESOLVE(libvlc_new);
  VORN_VLC_RESOLVE(libvlc_release);
  VORN_VLC_RESOLVE(libvlc_media_new_path);
  VORN_VLC_RESOLVE(libvlc_media_parse);
  VORN_VLC_RESOLVE(libvlc_media_get_duration);
  VORN_VLC_RESOLVE(libvlc_media_release);
  VORN_VLC_RESOLVE(libvlc_media_player_new);
  VORN_VLC_RESOLVE(libvlc_media_player_release);
  VORN_VLC_RESOLVE(libvlc_media_player_set_media);
  VORN_VLC_RESOLVE(libvlc_media_player_play);
  VORN_VLC_RESOLVE(libvlc_media_player_pause);
  VORN_VLC_RESOLVE(libvlc_media_player_get_time);
  VORN_VLC_RESOLVE(libvlc_media_player_set_time);
  VORN_VLC_RESOLVE(libvlc_media_player_get_state);
  VORN_VLC_RESOLVE(libvlc_media_player_set_xwindow);
  VORN_VLC_RESOLVE(libvlc_video_set_mouse_input);
  VORN_VLC_RESOLVE(libvlc_video_set_key_input);
  VORN_VLC_RESOLVE(libvlc_video_get_width);
  VORN_VLC_RESOLVE(libvlc_video_get_height);
#undef VORN_VLC_RESOLVE
}

} // namespace

bool LoadEngine() {
  if (Handle) {
    Users++;
    return true;
  }
  // RTLD_NOW binds the file's own undefined functions here, so a missing one fails the load
  // instead of a later call.
  Handle = dlopen(EngineFileName, RTLD_NOW | RTLD_LOCAL);
  if (!Handle) return false;
  ResolveAll();
  Users = 1;
  return true;
}

void UnloadEngine() {
  // With two users, the first call drops 2 to 1 and returns; the second reaches 0 and closes the
  // file. Without a handle the count is left alone.
  if (!Handle || --Users > 0) return;
  dlclose(Handle);
  Handle = nullptr;
  Users = 0;
  // The old pointers lead into the closed file, so they must not outlive it.
  Engine = EngineApi{};
}

int EngineUsers() { return Users; }

} // namespace vorn::vlc
