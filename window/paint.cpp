// Paint dispatch: the "draw" handler, the paint state around the host's
// paint callback, the presentation of a handed-over OpenGL texture, and
// invalidation.
#include "window/paint-private.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/geometry.h"
#include "core/gl-loader.h"
#include "core/owned.h"
#include "draw/bitmap-private.h"
#include "window/geometry-private.h"
#include "window/paint-state-private.h"

namespace vorn {

namespace {

// Publishes the paint state for the lifetime of the scope and puts the
// after-paint values back when it ends, however it ends.
class PublishedPaintState {
public:
  PublishedPaintState(TVornWindow *window, cairo_t *ctx) {
    int32_t h = MenuBarHeight(window);
    if (h > 0) {
      PaintState.PaintContext = ctx;
      PaintState.PaintOffsetY = h;
    }
    if (!IsUnitScale(window->ResolutionScale)) {
      PaintState.ScaleContext = ctx;
      PaintState.PaintScale = window->ResolutionScale;
    }
  }
  ~PublishedPaintState() {
    PaintState.PaintContext = nullptr;
    PaintState.PaintOffsetY = 0;
    PaintState.ScaleContext = nullptr;
    PaintState.PaintScale = 1.0f;
  }
  PublishedPaintState(const PublishedPaintState &) = delete;
  PublishedPaintState &operator=(const PublishedPaintState &) = delete;
};

int32_t TruncToInt(float v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483648.0f) return INT32_MAX;
  if (v <= -2147483648.0f) return INT32_MIN;
  return static_cast<int32_t>(v);
}

// The window's upload surface for a w x h read-back, made when first needed
// and again when the texture's size or the window's scale changes. The
// toolkit's similar surface takes its size in window units and multiplies
// it by the window's scale; its device scale is then put back to 1, so that
// one unit of it is one texture pixel and one device pixel.
cairo_surface_t *UploadSurface(TVornWindow *window, int32_t w, int32_t h) {
  GdkWindow *target = gtk_widget_get_window(window->DrawingArea);
  if (!target) return nullptr;
  const int32_t scale = std::max(1, gdk_window_get_scale_factor(target));
  if (window->Upload && window->UploadWidth == w && window->UploadHeight == h && window->UploadScale == scale)
    return window->Upload.get();
  window->Upload.reset();
  CairoSurfacePtr surface(gdk_window_create_similar_surface(target, CAIRO_CONTENT_COLOR_ALPHA, (w + scale - 1) / scale,
                                                            (h + scale - 1) / scale));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  cairo_surface_set_device_scale(surface.get(), 1, 1);
  window->Upload = std::move(surface);
  window->UploadWidth = w;
  window->UploadHeight = h;
  window->UploadScale = scale;
  return window->Upload.get();
}

// Reads the handed-over texture back and draws it over what the host
// painted, mirrored (OpenGL's first row is the image's bottom row) and
// reduced by the toolkit scale factor, so that one texture pixel covers one
// device pixel. Needs an OpenGL context current on this thread; without
// one nothing is read or drawn.
void PresentTexture(TVornWindow *window, cairo_t *ctx) {
  if (!Gl.glBindTexture || !Gl.glGetTexLevelParameteriv || !Gl.glGetTexImage) return;
  if (!Gl.glXGetCurrentContext || !Gl.glXGetCurrentContext()) return;

  Gl.glBindTexture(GL_TEXTURE_2D, window->TextureName);
  GLint w = 0, h = 0;
  Gl.glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
  Gl.glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
  if (w <= 0 || h <= 0 || w > INT32_MAX / 4 / h) {
    // An image without pixels (a name never given one): nothing to show.
    Gl.glBindTexture(GL_TEXTURE_2D, 0);
    return;
  }
  if (window->ReadBackWidth != w || window->ReadBackHeight != h || !window->ReadBack) {
    g_free(window->ReadBack);
    window->ReadBackWidth = w;
    window->ReadBackHeight = h;
    window->ReadBack = g_malloc(static_cast<gsize>(w) * static_cast<gsize>(h) * 4);
  }
  Gl.glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, window->ReadBack);
  Gl.glBindTexture(GL_TEXTURE_2D, 0);

  // The read-back is copied to the upload surface as it is, one box of
  // pixels sent straight to the server with no temporary surface in between;
  // without an upload surface it is drawn from the read-back itself.
  CairoSurfacePtr bitmap(cairo_image_surface_create_for_data(static_cast<unsigned char *>(window->ReadBack),
                                                             CAIRO_FORMAT_ARGB32, w, h, w * 4));
  cairo_surface_t *source = bitmap.get();
  if (cairo_surface_t *upload = UploadSurface(window, w, h)) {
    CairoPtr copy(cairo_create(upload));
    cairo_rectangle(copy.get(), 0, 0, w, h);
    cairo_clip(copy.get());
    cairo_set_operator(copy.get(), CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(copy.get(), bitmap.get(), 0, 0);
    cairo_paint(copy.get());
    if (cairo_status(copy.get()) == CAIRO_STATUS_SUCCESS) source = upload;
  }

  float sf = window->ScaleFactor;
  cairo_translate(ctx, 0, static_cast<double>(static_cast<float>(h) / sf));
  cairo_scale(ctx, static_cast<double>(1.0f / sf), static_cast<double>(-1.0f / sf));
  TRectF whole = RectF(0, 0, static_cast<float>(w), static_cast<float>(h));
  DrawBitmap(ctx, source, whole, whole, 1.0f);
}

} // namespace

bool IsUnitScale(float scale) { return std::fabs(scale - 1.0f) <= 0.0001f; }

TRectF ScaleRect(const TVornWindow *window, TRectF r) {
  float s = window->ResolutionScale;
  return RectF(r.Left * s, r.Top * s, r.Right * s, r.Bottom * s);
}

TRectF UnscaleRect(const TVornWindow *window, TRectF r) {
  float s = 1.0f / window->ResolutionScale;
  return RectF(r.Left * s, r.Top * s, r.Right * s, r.Bottom * s);
}

void InvalidateWindowRect(TVornWindow *window, TRectF rect) {
  TRectF s = ScaleRect(window, rect);
  int32_t x = TruncToInt(s.Left), y = TruncToInt(s.Top);
  int32_t w = TruncToInt(std::ceil(s.Right - s.Left)), h = TruncToInt(std::ceil(s.Bottom - s.Top));
  // An empty or inverted area queues nothing.
  if (w <= 0 || h <= 0) return;
  gtk_widget_queue_draw_area(window->DrawingArea, x, y, w, h);
}

void PaintWindow(TVornWindow *window, cairo_t *ctx, const TRectF *rects, int32_t count) {
  // The host gets a copy of its own that lives until the paint is over.
  std::unique_ptr<TRectF[]> copy(new TRectF[count > 0 ? count : 0]);
  for (int32_t i = 0; i < count; i++) copy[i] = rects[i];
  HostCallbackScope scope(window);
  {
    PublishedPaintState state(window, ctx);
    window->CreateStruct.PaintCallback(window->CreateStruct.Data, ctx, copy.get(), count);
  }
  if (scope.WindowGone()) return;
  if (window->TextureName != 0) PresentTexture(window, ctx);
}

gboolean WindowDrawEvent(GtkWidget *, cairo_t *ctx, TVornWindow *window) {
  CairoRectangleListPtr list(cairo_copy_clip_rectangle_list(ctx));
  int n = list && list->status == CAIRO_STATUS_SUCCESS ? list->num_rectangles : 0;
  std::unique_ptr<TRectF[]> rects(new TRectF[n > 0 ? n : 0]);
  for (int i = 0; i < n; i++) {
    const cairo_rectangle_t &c = list->rectangles[i];
    float left = static_cast<float>(c.x);
    float top = static_cast<float>(c.y);
    float right = static_cast<float>(static_cast<double>(left) + c.width);
    float bottom = static_cast<float>(static_cast<double>(top) + c.height);
    rects[i] = UnscaleRect(window, RectF(left, top, right, bottom));
  }
  PaintWindow(window, ctx, rects.get(), n);
  return TRUE;
}

} // namespace vorn

using namespace vorn;

extern "C" {

void VornInvalidateRect(TVornWindow *Window, TRectF Rect) { InvalidateWindowRect(Window, Rect); }

void VornFlushBuffer(TVornWindow *Window, uint32_t Texture) { Window->TextureName = Texture; }

} // extern "C"
