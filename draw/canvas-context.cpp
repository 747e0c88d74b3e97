// Drawing contexts are plain cairo contexts; their whole state lives in cairo.
#include <cairo.h>

#include "api/vorn.h"

extern "C" {

TVornContext VornCreateContext(TVornBitmap Bitmap) { return cairo_create(Bitmap); }

void VornDestroyContext(TVornContext Ctx) { cairo_destroy(Ctx); }

void VornSave(TVornContext Ctx) { cairo_save(Ctx); }

void VornRestore(TVornContext Ctx) { cairo_restore(Ctx); }

} // extern "C"
