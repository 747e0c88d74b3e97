// The media object behind every TVornMedia handle: one engine player, one
// media made from a file path, and the drawing area that shows the video.
#pragma once

#include <string>

#include "api/vorn.h"
#include "embed/media-owned.h"
#include "embed/vlc-media.h"

struct TMedia;

namespace vorn {

// The engine player of a media object; its video window is the media's
// drawing area whenever that area has a native window.
class TOpenVLCMediaPlayer : public vlc::Player {
public:
  TOpenVLCMediaPlayer(vlc::EngineInstance &engine, TMedia *media) : vlc::Player(engine), Media(media) {}
  // Hands the area's X11 window to the engine, when the area has one.
  void SetVideoWindowOf(GtkWidget *area);

  TMedia *Media; // the owning media object

protected:
  void AttachVideoWindow() override;
};

} // namespace vorn

struct TMedia {
  // Null when the engine cannot be used or makes no media from the path.
  static TMedia *Create(const std::string &fileName);
  virtual ~TMedia();

  TMedia(const TMedia &) = delete;
  TMedia &operator=(const TMedia &) = delete;

  void Play();
  void Stop();
  int64_t GetDuration() const;
  int64_t GetCurrent();
  void SetCurrent(int64_t time);
  int32_t GetState();
  TPoint GetVideoSize();
  void SetVisible(bool visible);
  void SetBounds(TVornWindow *window, const TRectF &bounds);

  // Declared in this order: the player is released before the media it
  // plays, and both before the area the video is drawn into.
  vorn::OwnedWidgetPtr VideoWidget;
  vorn::vlc::TOpenVLCMediaItem Item;
  vorn::TOpenVLCMediaPlayer Player;

private:
  explicit TMedia(vorn::vlc::EngineInstance &engine);
};
