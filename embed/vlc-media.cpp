// Media items and players over the loaded engine.
#include "embed/vlc-media.h"

namespace vorn::vlc {

bool TOpenVLCMediaItem::SetPath(EngineInstance &engine, const std::string &path) {
  // The new media is made before reset releases the old one; when none is made, the item ends up
  // empty rather than keeping its previous media.
  Media_.reset(Call(Engine.libvlc_media_new_path, nullptr, engine.Instance(), path.c_str()));
  return Media_ != nullptr;
}

void TOpenVLCMediaItem::Parse() { Call(Engine.libvlc_media_parse, Media_.get()); }

int64_t TOpenVLCMediaItem::Duration() const { return Call(Engine.libvlc_media_get_duration, -1, Media_.get()); }

// The public calls below all go through here, so even a query such as Time may create the player.
// If creation fails, Player_ stays null and the next call tries again.
libvlc_media_player_t *Player::Handle() {
  if (!Player_) {
    Player_.reset(Call(Engine.libvlc_media_player_new, nullptr, Engine_.Instance()));
    Call(Engine.libvlc_video_set_mouse_input, Player_.get(), 1u);
    Call(Engine.libvlc_video_set_key_input, Player_.get(), 1u);
  }
  return Player_.get();
}

void Player::SetMedia(const TOpenVLCMediaItem &item) {
  Call(Engine.libvlc_media_player_set_media, Handle(), item.Media());
}

void Player::Play() {
  // The window has to be set before playback starts, because the engine picks its drawing target
  // when it opens the video output.
  AttachVideoWindow();
  Call(Engine.libvlc_media_player_play, 0, Handle());
}

void Player::Pause() { Call(Engine.libvlc_media_player_pause, Handle()); }

int64_t Player::Time() { return Call(Engine.libvlc_media_player_get_time, -1, Handle()); }

void Player::SetTime(int64_t ms) { Call(Engine.libvlc_media_player_set_time, Handle(), ms); }

int Player::State() { return Call(Engine.libvlc_media_player_get_state, static_cast<int>(NothingSpecial), Handle()); }

int Player::VideoWidth() { return Call(Engine.libvlc_video_get_width, 0, Handle()); }

int Player::VideoHeight() { return Call(Engine.libvlc_video_get_height, 0, Handle()); }

void Player::SetXWindow(uint32_t xid) { Call(Engine.libvlc_media_player_set_xwindow, Handle(), xid); }

} // namespace vorn::vlc
