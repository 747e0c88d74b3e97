// Small owners for GLib, GObject, cairo and Pango references, so that every
// reference the library takes is dropped exactly once.
#pragma once

#include <cairo.h>
#include <glib-object.h>
#include <glib.h>
#include <memory>
#include <pango/pango.h>

namespace vorn {

// The null test matters only for direct calls, since unique_ptr does not run its deleter on null.
struct GObjectUnref {
  void operator()(gpointer p) const {
    if (p) g_object_unref(p);
  }
};
// Takes over the one reference it is given and adds none, so a borrowed pointer needs its own
// g_object_ref before it is wrapped.
template <typename T> using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

struct GFree {
  void operator()(gpointer p) const { g_free(p); }
};
// For memory from GLib's allocator, such as g_malloc or g_strdup results; GObject instances need
// GObjectPtr.
template <typename T> using GMallocPtr = std::unique_ptr<T, GFree>;
using GCharPtr = GMallocPtr<gchar>;

struct GErrorFree {
  void operator()(GError *e) const {
    if (e) g_error_free(e);
  }
};
using GErrorPtr = std::unique_ptr<GError, GErrorFree>;

struct CairoDestroy {
  void operator()(cairo_t *c) const { cairo_destroy(c); }
};
using CairoPtr = std::unique_ptr<cairo_t, CairoDestroy>;

// Pixels that cairo allocated for an image surface stay valid only while a reference to the
// surface remains, so an owner must outlive their use.
struct CairoSurfaceDestroy {
  void operator()(cairo_surface_t *s) const { cairo_surface_destroy(s); }
};
using CairoSurfacePtr = std::unique_ptr<cairo_surface_t, CairoSurfaceDestroy>;

struct CairoPatternDestroy {
  void operator()(cairo_pattern_t *p) const { cairo_pattern_destroy(p); }
};
using CairoPatternPtr = std::unique_ptr<cairo_pattern_t, CairoPatternDestroy>;

struct CairoPathDestroy {
  void operator()(cairo_path_t *p) const { cairo_path_destroy(p); }
};
using CairoPathPtr = std::unique_ptr<cairo_path_t, CairoPathDestroy>;

// Fits lists from cairo_copy_clip_rectangle_list, which the caller must destroy even when their
// status reports an error.
struct CairoRectangleListDestroy {
  void operator()(cairo_rectangle_list_t *l) const { cairo_rectangle_list_destroy(l); }
};
using CairoRectangleListPtr = std::unique_ptr<cairo_rectangle_list_t, CairoRectangleListDestroy>;

struct PangoFontDescriptionFree {
  void operator()(PangoFontDescription *d) const { pango_font_description_free(d); }
};
using PangoFontDescriptionPtr = std::unique_ptr<PangoFontDescription, PangoFontDescriptionFree>;

struct PangoLayoutIterFree {
  void operator()(PangoLayoutIter *i) const { pango_layout_iter_free(i); }
};
using PangoLayoutIterPtr = std::unique_ptr<PangoLayoutIter, PangoLayoutIterFree>;

// An attribute list is reference counted, so a layout that holds it keeps it alive.
struct PangoAttrListUnref {
  void operator()(PangoAttrList *l) const { pango_attr_list_unref(l); }
};
using PangoAttrListPtr = std::unique_ptr<PangoAttrList, PangoAttrListUnref>;

} // namespace vorn
