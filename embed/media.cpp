// The media object: playback through the engine, the video area in a
// window's fixed container.
#include <cmath>
#include <gdk/gdkx.h>

#include "embed/media-library-private.h"
#include "embed/media-private.h"
#include "window/window-private.h"

namespace vorn {

// A widget has a native window only once it is realized; before that the call changes nothing and
// must be repeated later.
void TOpenVLCMediaPlayer::SetVideoWindowOf(GtkWidget *area) {
  GdkWindow *native = gtk_widget_get_window(area);
  if (!native) return;
  SetXWindow(static_cast<uint32_t>(gdk_x11_window_get_xid(native)));
}

void TOpenVLCMediaPlayer::AttachVideoWindow() { SetVideoWindowOf(Media->VideoWidget.get()); }

} // namespace vorn

using namespace vorn;

namespace {

// The engine's state in the three codes the host knows.
int32_t StateCode(int engineState) {
  // Opening, buffering, an error and the idle state all give 0, so the host cannot tell them
  // apart.
  switch (engineState) {
  case vlc::Playing: return 1;
  case vlc::Paused:
  case vlc::Stopped:
  case vlc::Ended: return 2;
  default: return 0;
  }
}

} // namespace

// The player only stores this pointer here; the video area is still null until Create makes it.
TMedia::TMedia(vlc::EngineInstance &engine) : Player(engine, this) {}

TMedia::~TMedia() = default;

TMedia *TMedia::Create(const std::string &fileName) {
  if (fileName.empty()) return nullptr;
  vlc::EngineInstance *engine = SharedMediaEngine();
  if (!engine) return nullptr;
  // Held by a smart pointer until the end, so an early return frees the half-built object.
  auto media = std::unique_ptr<TMedia>(new TMedia(*engine));
  if (!media->Item.SetPath(*engine, fileName)) return nullptr;
  media->Item.Parse();
  media->Player.SetMedia(media->Item);
  media->VideoWidget = AdoptWidget(gtk_drawing_area_new());
  return media.release();
}

void TMedia::Play() { Player.Play(); }

// Pauses instead of stopping; StateCode gives 2 for both states, so the host sees no difference.
void TMedia::Stop() { Player.Pause(); }

int64_t TMedia::GetDuration() const { return Item.Duration(); }

int64_t TMedia::GetCurrent() { return Player.Time(); }

void TMedia::SetCurrent(int64_t time) { Player.SetTime(time); }

int32_t TMedia::GetState() { return StateCode(Player.State()); }

TPoint TMedia::GetVideoSize() {
  int32_t height = Player.VideoHeight();
  int32_t width = Player.VideoWidth();
  return TPoint{width, height};
}

void TMedia::SetVisible(bool visible) {
  if (visible)
    gtk_widget_show(VideoWidget.get());
  else
    gtk_widget_hide(VideoWidget.get());
}

void TMedia::SetBounds(TVornWindow *window, const TRectF &bounds) {
  GtkWidget *area = VideoWidget.get();
  // Size and position are truncated separately, towards zero: Left 10.6 and Right 30.4 give a
  // width of 19 (from 19.8) placed at 10.
  gtk_widget_set_size_request(area, static_cast<int>(std::trunc(bounds.Right - bounds.Left)),
                              static_cast<int>(std::trunc(bounds.Bottom - bounds.Top)));
  // The window is used only on the first placement; with a parent already set, later calls just
  // resize and move the area.
  if (!gtk_widget_get_parent(area)) gtk_fixed_put(GTK_FIXED(window->Fixed), area, 0, 0);
  // The area stays in the container it was first placed in.
  if (GtkWidget *parent = gtk_widget_get_parent(area))
    gtk_fixed_move(GTK_FIXED(parent), area, static_cast<int>(std::trunc(bounds.Left)),
                   static_cast<int>(std::trunc(bounds.Top)));
  // Comes after the placement, which may be what gives the area its native window. Repeating it on
  // each call passes on a window that appeared since.
  Player.SetVideoWindowOf(area);
}
