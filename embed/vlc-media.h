// The engine's media item and player objects, as the media player builds on
// them: an item holds one media made from a file path, a player holds one
// engine player made on first use and leaves the choice of the video window
// to its subclass.
#pragma once

#include <cstdint>
#include <string>

#include "embed/vlc-instance.h"

namespace vorn::vlc {

class TOpenVLCMediaItem {
public:
  // Makes the media from a UTF-8 path on the engine instance; false when
  // the engine makes none.
  bool SetPath(EngineInstance &engine, const std::string &path);
  // Reads the media's header and length before answering.
  void Parse();
  // Length in milliseconds, -1 while the engine does not know it.
  int64_t Duration() const;
  libvlc_media_t *Media() const { return Media_.get(); }

private:
  MediaPtr Media_;
};

class Player {
public:
  explicit Player(EngineInstance &engine) : Engine_(engine) {}
  virtual ~Player() = default;
  Player(const Player &) = delete;
  Player &operator=(const Player &) = delete;

  // Hands the item's media to the engine player, making the player first.
  void SetMedia(const TOpenVLCMediaItem &item);
  // Chooses the video window, then starts or resumes playback.
  void Play();
  // Toggles pause.
  void Pause();
  int64_t Time();
  void SetTime(int64_t ms);
  int State();
  int VideoWidth();
  int VideoHeight();
  // Draws the video into that X11 window.
  void SetXWindow(uint32_t xid);

protected:
  // Run at the start of every play.
  virtual void AttachVideoWindow() = 0;
  // The engine player, made on first use.
  libvlc_media_player_t *Handle();

private:
  EngineInstance &Engine_;
  PlayerPtr Player_;
};

} // namespace vorn::vlc
