// The media engine's entry points that the library uses, resolved by name
// from "libvlc.so.5" at run time. The engine's objects stay opaque; only
// the calls below cross into it.
#pragma once

#include <cstdint>
#include <type_traits>

struct libvlc_instance_t;
struct libvlc_media_t;
struct libvlc_media_player_t;

namespace vorn::vlc {

// The engine's player states, as libvlc_media_player_get_state reports them.
enum EngineState : int {
  NothingSpecial = 0,
  Opening = 1,
  Buffering = 2,
  Playing = 3,
  Paused = 4,
  Stopped = 5,
  Ended = 6,
  Error = 7,
};

// One slot per entry point; a slot stays null while the engine is not loaded
// or when the loaded engine lacks that name.
struct EngineApi {
  libvlc_instance_t *(*libvlc_new)(int argc, const char *const *argv);
  void (*libvlc_release)(libvlc_instance_t *instance);

  libvlc_media_t *(*libvlc_media_new_path)(libvlc_instance_t *instance, const char *path);
  void (*libvlc_media_parse)(libvlc_media_t *media);
  int64_t (*libvlc_media_get_duration)(libvlc_media_t *media);
  void (*libvlc_media_release)(libvlc_media_t *media);

  libvlc_media_player_t *(*libvlc_media_player_new)(libvlc_instance_t *instance);
  void (*libvlc_media_player_release)(libvlc_media_player_t *player);
  void (*libvlc_media_player_set_media)(libvlc_media_player_t *player, libvlc_media_t *media);
  int (*libvlc_media_player_play)(libvlc_media_player_t *player);
  void (*libvlc_media_player_pause)(libvlc_media_player_t *player);
  int64_t (*libvlc_media_player_get_time)(libvlc_media_player_t *player);
  void (*libvlc_media_player_set_time)(libvlc_media_player_t *player, int64_t time);
  int (*libvlc_media_player_get_state)(libvlc_media_player_t *player);
  void (*libvlc_media_player_set_xwindow)(libvlc_media_player_t *player, uint32_t drawable);

  void (*libvlc_video_set_mouse_input)(libvlc_media_player_t *player, unsigned on);
  void (*libvlc_video_set_key_input)(libvlc_media_player_t *player, unsigned on);
  int (*libvlc_video_get_width)(libvlc_media_player_t *player);
  int (*libvlc_video_get_height)(libvlc_media_player_t *player);
};

// The entry points of the loaded engine.
extern EngineApi Engine;

// The engine's file name, opened through the dynamic loader's search.
inline constexpr const char *EngineFileName = "libvlc.so.5";

// Loads the engine file and resolves its entry points on the first call;
// each later call counts one more user. False when the file cannot be
// loaded (no user is counted then).
bool LoadEngine();
// One user less; the last one unloads the file and clears every slot.
void UnloadEngine();
// Users counted now (for the tests of the loader).
int EngineUsers();

// Calls an entry point when the engine has it; answers `fallback` (or does
// nothing) when the slot is empty.
template <typename R, typename... P, typename... A>
R Call(R (*fn)(P...), std::type_identity_t<R> fallback, A... args) {
  return fn ? fn(args...) : fallback;
}
template <typename... P, typename... A> void Call(void (*fn)(P...), A... args) {
  if (fn) fn(args...);
}

} // namespace vorn::vlc
