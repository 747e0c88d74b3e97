// Clipping to the pending path. cairo keeps a clip to a path of horizontal
// and vertical edges as boxes alone, without the path. Where such boxes meet
// one another along a line off the pixel grid (a hole punched at half-pixel
// edges, two rectangles touching at y 15.3), its image compositor breaks: a
// fill or stroke whose own boxes lie on the grid and clear of that line asks
// for the clip's path to mask with, finds none and aborts the process. A
// single box off the grid only bounds the clip from outside, along lines no
// drawing's boxes can reach past without taking them on, which cairo handles.
// So a clip to several rectangles with a corner off the grid is handed over
// with a subpath of no area and a slanted edge added, which makes cairo keep
// the path and mask through it.
#include <cstdint>

#include "core/owned.h"
#include "draw/canvas-private.h"

namespace vorn {

namespace {

struct Shape {
  bool empty = true;       // no segment at all
  bool rectilinear = true; // every edge horizontal or vertical on the target
  bool offGrid = false;    // some point off the target's pixel grid
  bool box = false;        // a single axis-aligned rectangle
};

Shape FromNoted(const ClipShape &noted) {
  Shape shape;
  shape.empty = noted.quads == 0;
  shape.rectilinear = noted.rectilinear;
  shape.offGrid = noted.offGrid;
  shape.box = noted.quads == 1 && noted.rectilinear;
  return shape;
}

// The pending path as cairo holds it, read back in device space.
Shape ShapeOf(cairo_t *cr, const DeviceFrame &frame) {
  Shape shape;
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  CairoPathPtr path(cairo_copy_path(cr));
  if (!path || path->status != CAIRO_STATUS_SUCCESS) return shape;
  // Where cairo puts each point on the target.
  const auto fixed = [&](double x, double y, int64_t *fx, int64_t *fy) {
    cairo_matrix_transform_point(&m, &x, &y);
    *fx = FixedOf(x * frame.sx + frame.ox);
    *fy = FixedOf(y * frame.sy + frame.oy);
  };
  int subpaths = 0, corners = 0;
  int64_t cornerX[5], cornerY[5];
  const auto corner = [&](int64_t fx, int64_t fy) {
    if (corners < 5) cornerX[corners] = fx, cornerY[corners] = fy;
    ++corners;
  };
  int64_t lastX = 0, lastY = 0, startX = 0, startY = 0;
  bool started = false; // a segment follows the subpath's move
  for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
    const cairo_path_data_t *d = &path->data[i];
    int64_t fx = 0, fy = 0;
    switch (d->header.type) {
    case CAIRO_PATH_MOVE_TO:
      fixed(d[1].point.x, d[1].point.y, &fx, &fy);
      startX = lastX = fx, startY = lastY = fy;
      started = false;
      break;
    case CAIRO_PATH_LINE_TO:
    case CAIRO_PATH_CURVE_TO:
      if (!started) {
        started = true;
        ++subpaths;
        corner(startX, startY);
      }
      shape.empty = false;
      if (d->header.type == CAIRO_PATH_CURVE_TO) {
        shape.rectilinear = false;
        break;
      }
      fixed(d[1].point.x, d[1].point.y, &fx, &fy);
      if (fx != lastX && fy != lastY) shape.rectilinear = false;
      lastX = fx, lastY = fy;
      if (fx != startX || fy != startY) corner(fx, fy);
      break;
    case CAIRO_PATH_CLOSE_PATH:
      if (lastX != startX && lastY != startY) shape.rectilinear = false;
      break;
    }
    if (!OnWholePixel(fx) || !OnWholePixel(fy)) shape.offGrid = true;
  }
  if (subpaths == 1 && corners == 4 && shape.rectilinear) {
    // Four corners in turn, each edge along one axis: a rectangle.
    shape.box = true;
    for (int k = 0; k < 4; ++k) {
      const int n = (k + 1) % 4;
      if ((cornerX[k] != cornerX[n]) == (cornerY[k] != cornerY[n])) shape.box = false;
    }
  }
  return shape;
}

// Whether cairo would keep the clip to the pending path as boxes that meet
// off the pixel grid.
bool MayLeaveLooseBoxes(cairo_t *cr, const ClipShape *noted) {
  const Shape shape = noted ? FromNoted(*noted) : ShapeOf(cr, FrameOf(cairo_get_group_target(cr)));
  return !shape.empty && shape.rectilinear && shape.offGrid && !shape.box;
}

} // namespace

void ClipToPendingPath(cairo_t *cr, const ClipShape *shape) {
  // A path that was cut, or holds more than rectangles and bands, is read
  // back from cairo.
  if (CutPendingPath(cr) || (shape && !shape->known)) shape = nullptr;
  if (MayLeaveLooseBoxes(cr, shape)) {
    // There and back along a slanted line, outside the surface: no area.
    const DeviceBox away = ReachOf(cr).Cut();
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_move_to(cr, away.x0, away.y0);
    cairo_line_to(cr, away.x0 + 1, away.y0 + 1);
    cairo_close_path(cr);
    cairo_restore(cr);
  }
  cairo_clip(cr);
}

} // namespace vorn
