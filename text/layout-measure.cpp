// The boxes that cover a range of a layout's text, in UTF-16 units.
#include <algorithm>
#include <vector>

#include "api/utf.h"
#include "core/geometry.h"
#include "core/owned.h"
#include "text/textlayout-private.h"

using namespace vorn;

namespace {

TRectF CharBox(PangoLayoutIter *iter) {
  PangoRectangle e;
  pango_layout_iter_get_char_extents(iter, &e);
  const int64_t right = static_cast<int64_t>(e.x) + e.width;
  const int64_t bottom = static_cast<int64_t>(e.y) + e.height;
  return RectF(static_cast<float>(e.x / 1024.0), static_cast<float>(e.y / 1024.0),
               static_cast<float>(right / 1024.0), static_cast<float>(bottom / 1024.0));
}

// The character boxes from Start on, at most limit of them; both units of a
// surrogate pair get the box of their one character.
std::vector<TRectF> CollectBoxes(PangoLayout *layout, int32_t start, size_t limit) {
  const std::u16string text = Utf8ToUtf16(pango_layout_get_text(layout));
  std::vector<TRectF> boxes;
  boxes.reserve(std::min(limit, text.size()));
  PangoLayoutIterPtr iter(pango_layout_get_iter(layout));
  for (size_t p = 0; p < text.size(); ++p) {
    if (static_cast<int64_t>(p) >= start) {
      boxes.push_back(CharBox(iter.get()));
      if (boxes.size() == limit) break;
    }
    if (!IsHighSurrogate(text[p])) pango_layout_iter_next_char(iter.get());
  }
  return boxes;
}

// Each box joins the last merged box when the two overlap (an edge shared
// on one line counts), otherwise it starts a new one.
std::vector<TRectF> MergeBoxes(const std::vector<TRectF> &boxes) {
  std::vector<TRectF> merged;
  for (const TRectF &box : boxes) {
    TRectF scratch;
    if (!merged.empty() && IntersectRectF(scratch, merged.back(), box)) {
      TRectF joined;
      UnionRectF(joined, merged.back(), box);
      merged.back() = joined;
    } else {
      merged.push_back(box);
    }
  }
  return merged;
}

} // namespace

extern "C" int32_t VornLayoutMeasureRange(TVornTextLayout Layout, int32_t Start, int32_t Length, TRectF *Rects) {
  // A range of no units covers nothing; the host's array is left alone.
  if (Length < 1) return 0;
  if (pango_layout_get_character_count(Layout) <= 0) return 0;
  const std::vector<TRectF> boxes = CollectBoxes(Layout, Start, static_cast<size_t>(Length));
  const std::vector<TRectF> out = boxes.size() <= 1 ? boxes : MergeBoxes(boxes);
  std::copy(out.begin(), out.end(), Rects);
  return static_cast<int32_t>(out.size());
}
