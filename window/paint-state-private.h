// The paint state: published by a window's paint for the duration of the
// host's paint callback, folded by VornCanvasSetMatrix into every matrix set
// while it is published.
#pragma once

#include <cairo.h>
#include <cstdint>

namespace vorn {

struct PaintStateVars {
  cairo_t *PaintContext = nullptr; // the paint's context when the window has a menu bar
  int32_t PaintOffsetY = 0;        // that menu bar's height
  cairo_t *ScaleContext = nullptr; // the paint's context when the display scale is not 1
  float PaintScale = 1.0f;         // that display scale; read only while ScaleContext is set
};

extern PaintStateVars PaintState;

} // namespace vorn
