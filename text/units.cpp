// Pixel values to Pango units and the layout rectangle.
#include <cmath>
#include <limits>

#include "text/textlayout-private.h"

namespace vorn {

int32_t PangoUnits(float v) {
  const float product = v * 1024.0f;
  if (std::isnan(product)) return 0;
  // 2^31 is exactly representable as a float; anything at or past it does
  // not fit a signed 32-bit value.
  if (product >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (product < -2147483648.0f) return std::numeric_limits<int32_t>::min();
  // nearbyint rounds in the current mode, which is to-nearest-even unless a
  // host changed it; rounding explicitly keeps the rule whatever the mode.
  float r = std::floor(product);
  const float diff = product - r;
  if (diff > 0.5f || (diff == 0.5f && std::fmod(r, 2.0f) != 0.0f)) r += 1.0f;
  if (r >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(r);
}

TRectF TextLayoutRect(PangoLayout *layout) {
  PangoRectangle ink, logical;
  pango_layout_get_pixel_extents(layout, &ink, &logical);
  TRectF r;
  r.Left = static_cast<float>(logical.x);
  r.Top = static_cast<float>(logical.y);
  r.Right = static_cast<float>(logical.x + logical.width);
  r.Bottom = static_cast<float>(logical.y + logical.height);
  return r;
}

} // namespace vorn
