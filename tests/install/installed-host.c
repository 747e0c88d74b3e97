/*
 * A host built against an installed copy of libvorn with nothing but
 * `pkg-config --cflags --libs vorn`: the installed header and export list
 * declare every export, each is linked by name, and a few are called.
 */
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <vorn.h>

#define CHECK(cond)                                                                                \
  do {                                                                                             \
    if (!(cond)) {                                                                                 \
      fprintf(stderr, "FAILED: %s (line %d)\n", #cond, __LINE__);                                  \
      return 1;                                                                                    \
    }                                                                                              \
  } while (0)

typedef void (*AnyFunction)(void);

/* The address of every export of the installed list, resolved by the
 * linker against the installed library. */
#define VORN_EXPORT(ret, name, params) (AnyFunction)name,
static const AnyFunction Exports[] = {
#include <vorn-exports.def>
};
#undef VORN_EXPORT

int main(void) {
  const size_t count = sizeof Exports / sizeof Exports[0];
  for (size_t i = 0; i < count; i++) CHECK(Exports[i] != NULL);
  CHECK(count == 135);

  /* A drawing on host memory: a bitmap over the host's pixels, a filled
   * rectangle on its context, the pixels read back. */
  uint32_t pixels[8 * 8];
  memset(pixels, 0, sizeof pixels);
  TVornBitmap bitmap = VornBitmapCreate(8, 8, pixels);
  CHECK(bitmap != NULL);
  TVornContext ctx = VornCreateContext(bitmap);
  CHECK(ctx != NULL);
  VornCanvasSetFillColor(ctx, 0xFF2060A0);
  TRectF rect = {2, 2, 6, 6};
  VornCanvasRect(ctx, rect);
  VornCanvasFill(ctx, 1.0f);
  VornDestroyContext(ctx);
  CHECK(pixels[3 * 8 + 3] == 0xFF2060A0u);
  CHECK(pixels[0] == 0);
  CHECK(pixels[7 * 8 + 7] == 0);
  int32_t width = 0, height = 0;
  void *bits = NULL;
  VornGetBitmapInfo(bitmap, &width, &height, &bits);
  CHECK(width == 8 && height == 8 && bits == pixels);
  VornBitmapDestroy(bitmap);

  printf("installed-host: %zu exports linked, drawing on host memory read back\n", count);
  return 0;
}
