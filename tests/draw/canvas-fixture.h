// A bitmap over test-owned pixel memory with a drawing context on it, made
// and read the way a host does: through the exports and the memory itself.
#pragma once

#include <cairo.h>
#include <cstdint>
#include <vector>

#include "vorn.h"

namespace vorn_test {

struct Canvas {
  int Width, Height;
  std::vector<uint32_t> Pixels; // premultiplied ARGB, native byte order
  TVornBitmap Bitmap;
  TVornContext Ctx;

  explicit Canvas(int w = 40, int h = 40) : Width(w), Height(h), Pixels(size_t(w) * h, 0) {
    Bitmap = VornBitmapCreate(w, h, Pixels.data());
    Ctx = VornCreateContext(Bitmap);
  }
  ~Canvas() {
    VornDestroyContext(Ctx);
    VornBitmapDestroy(Bitmap);
  }
  Canvas(const Canvas &) = delete;
  Canvas &operator=(const Canvas &) = delete;

  uint32_t At(int x, int y) const { return Pixels[size_t(y) * Width + x]; }
  unsigned Alpha(int x, int y) const { return At(x, y) >> 24; }
  bool Inked(int x, int y) const { return At(x, y) != 0; }
  // Pixels with any ink inside the box [x0, x1) x [y0, y1).
  int InkedIn(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += Inked(x, y);
    return n;
  }
  int InkedTotal() const { return InkedIn(0, 0, Width, Height); }
  // The bounding box of inked pixels as {left, top, right, bottom}, or all -1.
  TRect InkBox() const {
    TRect r{Width, Height, -1, -1};
    for (int y = 0; y < Height; ++y)
      for (int x = 0; x < Width; ++x)
        if (Inked(x, y)) {
          if (x < r.Left) r.Left = x;
          if (y < r.Top) r.Top = y;
          if (x + 1 > r.Right) r.Right = x + 1;
          if (y + 1 > r.Bottom) r.Bottom = y + 1;
        }
    if (r.Right < 0) return TRect{-1, -1, -1, -1};
    return r;
  }
  void FillAll(TAlphaColor c) {
    VornCanvasSetFillColor(Ctx, c);
    VornCanvasRect(Ctx, TRectF{-1000, -1000, 1000, 1000});
    VornCanvasFill(Ctx, 1.0f);
  }
  // Number of path data entries pending on the context.
  int PathLength() const {
    cairo_path_t *p = cairo_copy_path(Ctx);
    const int n = p->num_data;
    cairo_path_destroy(p);
    return n;
  }
};

inline TRectF R(float l, float t, float r, float b) { return TRectF{l, t, r, b}; }
inline TPointF P(float x, float y) { return TPointF{x, y}; }

} // namespace vorn_test
