// The media exports: each passes the host's call to its media object.
#include "api/utf.h"
#include "embed/media-library-private.h"
#include "embed/media-private.h"

using namespace vorn;

extern "C" {

TVornBool VornMediaInstalled(void) { return MediaEngineInstalled() ? 1 : 0; }

// The host owns the returned handle and gives it back through VornDestroyMedia; null means that no
// media could be made.
TVornMedia VornCreateMedia(const TVornChar *FileName) { return TMedia::Create(Utf16ToUtf8(FileName)); }

// A null handle is harmless here, since delete ignores it. The other calls that take a handle
// dereference it and need a live one.
void VornDestroyMedia(TVornMedia Media) { delete Media; }

void VornMediaPlay(TVornMedia Media) { Media->Play(); }

// Ends in the player's Pause, see TMedia::Stop.
void VornMediaStop(TVornMedia Media) { Media->Stop(); }

int64_t VornMediaGetDuration(TVornMedia Media) { return Media->GetDuration(); }

int64_t VornMediaGetCurrent(TVornMedia Media) { return Media->GetCurrent(); }

void VornMediaSetCurrent(TVornMedia Media, int64_t Time) { Media->SetCurrent(Time); }

int32_t VornMediaGetState(TVornMedia Media) { return Media->GetState(); }

TPoint VornMediaGetVideoSize(TVornMedia Media) { return Media->GetVideoSize(); }

// Any nonzero value shows the area.
void VornMediaSetVisible(TVornMedia Media, TVornBool Visible) { Media->SetVisible(Visible != 0); }

void VornMediaSetBounds(TVornMedia Media, TVornWindow *Window, TRectF Bounds) { Media->SetBounds(Window, Bounds); }

} // extern "C"
