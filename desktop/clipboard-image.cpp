// Clipboard images: host pixels (B, G, R, A, rows of 4 x width bytes) in and
// out, pixbufs towards the toolkit. Every call waits in a nested main loop
// until the clipboard owner answers.
#include <cstring>
#include <gtk/gtk.h>
#include <limits>

#include "api/vorn.h"
#include "core/owned.h"
#include "desktop/clipboard-private.h"
#include "draw/pixbuf-private.h"

namespace {

// The size the last VornClipboardGetImage reported: the host sizes the buffer
// of its fill call from it, so a fill call copies pixels only when the image
// it finds still has exactly this size.
int32_t ReportedWidth = 0;
int32_t ReportedHeight = 0;

// Destroy function of the pixbufs made by VornClipboardSetImage: frees the
// library's pixel copy once the toolkit lets go of the image.
void FreePixelBuffer(guchar *pixels, gpointer /*data*/) { g_free(pixels); }

void Report(int32_t *Width, int32_t *Height, int32_t width, int32_t height) {
  ReportedWidth = width;
  ReportedHeight = height;
  if (Width) *Width = width;
  if (Height) *Height = height;
}

// Copies the bitmap's rows into host rows of exactly 4 x width bytes.
void CopyRows(cairo_surface_t *surface, void *bits, int32_t width, int32_t height) {
  const unsigned char *src = cairo_image_surface_get_data(surface);
  const ptrdiff_t src_stride = cairo_image_surface_get_stride(surface);
  const size_t row = static_cast<size_t>(width) * 4;
  auto *dst = static_cast<unsigned char *>(bits);
  for (int32_t y = 0; y < height; ++y)
    std::memcpy(dst + static_cast<size_t>(y) * row, src + y * src_stride, row);
}

} // namespace

extern "C" TVornBool VornClipboardHasImage(void) {
  return gtk_clipboard_wait_is_image_available(vorn::SystemClipboard()) ? 1 : 0;
}

extern "C" void VornClipboardGetImage(void *Bits, int32_t *Width, int32_t *Height) {
  // The fill call's buffer was allocated for the size reported before this
  // call; taken now, since host code run by the wait may query again.
  const int32_t capacity_width = ReportedWidth, capacity_height = ReportedHeight;
  Report(Width, Height, 0, 0);
  vorn::GObjectPtr<GdkPixbuf> pixbuf(gtk_clipboard_wait_for_image(vorn::SystemClipboard()));
  if (!pixbuf) return;
  const int32_t width = gdk_pixbuf_get_width(pixbuf.get());
  const int32_t height = gdk_pixbuf_get_height(pixbuf.get());
  if (!Bits) {
    Report(Width, Height, width, height);
    return;
  }
  // The image changed size since the host's size query: its buffer does not
  // fit, so nothing is written and the outputs stay 0; the host asks again.
  if (width != capacity_width || height != capacity_height) return;
  vorn::CairoSurfacePtr surface(vorn::PixbufToSurface(pixbuf.get()));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS ||
      !cairo_image_surface_get_data(surface.get()))
    return;
  cairo_surface_flush(surface.get());
  CopyRows(surface.get(), Bits, width, height);
  Report(Width, Height, width, height);
}

extern "C" void VornClipboardSetImage(const void *Bits, int32_t Width, int32_t Height) {
  // No pixbuf can wrap an empty image, nor one whose row of 4 x Width bytes
  // exceeds the toolkit's stride: the clipboard is then left as it was.
  if (!Bits || Width <= 0 || Height <= 0 || Width > std::numeric_limits<int>::max() / 4) return;
  const size_t size = static_cast<size_t>(Width) * static_cast<size_t>(Height) * 4;
  vorn::GMallocPtr<guchar> copy(static_cast<guchar *>(g_try_malloc(size)));
  if (!copy) return;
  // Other applications read straight colour: partly transparent pixels are
  // un-premultiplied on the way, so they are not handed over darker.
  vorn::StoredToStraightRgba(static_cast<const uint8_t *>(Bits), copy.get(),
                             static_cast<size_t>(Width) * static_cast<size_t>(Height));
  vorn::GObjectPtr<GdkPixbuf> pixbuf(gdk_pixbuf_new_from_data(
      copy.get(), GDK_COLORSPACE_RGB, TRUE, 8, Width, Height, Width * 4, FreePixelBuffer, nullptr));
  if (!pixbuf) return;
  // The pixbuf owns the copy from here on.
  copy.release();
  gtk_clipboard_set_image(vorn::SystemClipboard(), pixbuf.get());
}
