// Rectangle construction and the float rectangle operations whose edge rules
// text range measurement depends on.
#pragma once

#include "api/vorn.h"

namespace vorn {

TRectF RectF(float left, float top, float right, float bottom);
TRectI RectI(int32_t left, int32_t top, int32_t right, int32_t bottom);
TPointF PointF(float x, float y);

// True when Right <= Left or Bottom <= Top (plain float comparisons).
bool IsRectEmpty(const TRectF &r);

// The first rectangle always contributes its edges; the second only when it
// is not empty. An empty result is stored as all zeros and answers false.
bool UnionRectF(TRectF &result, const TRectF &a, const TRectF &b);

// Nearly equal edges (within max(1e-4, 1e-4 * min(|a|, |b|))) go to the
// second rectangle. Non-empty when either extent is positive; otherwise the
// result is all zeros and the answer false.
bool IntersectRectF(TRectF &result, const TRectF &a, const TRectF &b);

} // namespace vorn
