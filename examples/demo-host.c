/*
 * The demo host: a small program in C that loads libvorn the way the
 * framework's run-time does (dlopen by path, every export through dlsym),
 * opens a main window and paints a picture in it with brushes, paths, a
 * bitmap and text, repaints when the window is resized, and ends when the
 * window is closed. A worker thread asks the main loop three times to run a
 * procedure (VornWakeMainThread), the 300 ms idle tick is counted, and log
 * texts are printed.
 *
 *   vorn-demo [--seconds=N] [--screenshot=FILE.png] [library path]
 *
 * --seconds=N ends the demo by itself after N seconds (for scripted runs);
 * --screenshot=FILE.png then saves the window's client area, taken from the
 * screen, to that file.
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <pthread.h>
#include <stdatomic.h>
#include <unistd.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "vorn.h"

#ifndef VORN_LIBRARY_PATH
#define VORN_LIBRARY_PATH "libvorn.so"
#endif

static struct {
#define VORN_EXPORT(ret, name, params) ret(*name) params;
#include "vorn-exports.def"
#undef VORN_EXPORT
} V;

static void load(const char *path) {
  void *lib = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    fprintf(stderr, "demo: cannot load %s: %s\n", path, dlerror());
    exit(1);
  }
#define VORN_EXPORT(ret, name, params) *(void **)&V.name = dlsym(lib, #name);
#include "vorn-exports.def"
#undef VORN_EXPORT
}

/* ASCII text to UTF-16, into a static buffer per call site. */
static const TVornChar *u16(const char *s, TVornChar *buf, size_t cap) {
  size_t i = 0;
  for (; s[i] && i + 1 < cap; i++) buf[i] = (TVornChar)(unsigned char)s[i];
  buf[i] = 0;
  return buf;
}

static TVornWindow *window;
static TVornBitmap checker;
static uint32_t checker_bits[32 * 32];
static int paints;

static TPointF pt(float x, float y) {
  TPointF p = {x, y};
  return p;
}
static TRectF rect(float l, float t, float r, float b) {
  TRectF q = {l, t, r, b};
  return q;
}

static void on_log(const TVornChar *s) {
  printf("log: ");
  for (; *s; s++) putchar(*s < 128 ? (char)*s : '?');
  putchar('\n');
}

static void draw_text(TVornContext ctx, const char *text, float size, TVornFontWeight weight, float x, float y,
                      float width, TAlphaColor color) {
  TVornChar buf[128], family[32];
  TVornFont font = {u16("DejaVu Sans", family, 32), size, weight, TVornFontSlant_Regular, 0, 0};
  TVornTextLayout layout =
      V.VornCreateTextLayout(u16(text, buf, 128), &font, width, 200, taLeading, TVornTextTrimming_None, 1);
  V.VornCanvasSetFillColor(ctx, color);
  V.VornDrawTextLayout(ctx, layout, x, y);
  V.VornDestroyTextLayout(layout);
}

static void on_paint(void *data, TVornContext ctx, const TRectF *rects, int32_t count) {
  (void)data, (void)rects, (void)count;
  paints++;
  TPointF size;
  V.VornGetClientSize(window, &size);
  float w = size.X, h = size.Y;
  V.VornCanvasSetMatrix(ctx, 1, 0, 0, 1, 0, 0);

  /* Background: a vertical gradient over the whole client area. */
  TVornGradient sky[] = {{0.0f, 0xFF1E3A5F}, {1.0f, 0xFF6FA8DC}};
  V.VornCanvasSetFillGradient(ctx, pt(0, 0), pt(0, h), sky, 2);
  V.VornCanvasRect(ctx, rect(0, 0, w, h));
  V.VornCanvasFill(ctx, 1.0f);

  /* A sun with a radial gradient. */
  TVornGradient sun[] = {{0.0f, 0xFFFFF4B0}, {1.0f, 0xFFFFA500}};
  float cx = w * 0.78f, cy = h * 0.28f, r = (w < h ? w : h) * 0.13f;
  V.VornCanvasSetFillRadialGradient(ctx, pt(cx, cy), pt(cx - r, cy - r), pt(cx + r, cy + r), sun, 2);
  V.VornCanvasEllipse(ctx, rect(cx - r, cy - r, cx + r, cy + r));
  V.VornCanvasFill(ctx, 1.0f);

  /* Hills: a closed path of curves, filled, then outlined. */
  TVornPathPoint hills[] = {
      {TVornPathPointKind_MoveTo, {0, h * 0.75f}},
      {TVornPathPointKind_CurveTo, {w * 0.2f, h * 0.55f}},
      {TVornPathPointKind_CurveTo, {w * 0.35f, h * 0.60f}},
      {TVornPathPointKind_CurveTo, {w * 0.5f, h * 0.72f}},
      {TVornPathPointKind_CurveTo, {w * 0.65f, h * 0.84f}},
      {TVornPathPointKind_CurveTo, {w * 0.8f, h * 0.58f}},
      {TVornPathPointKind_CurveTo, {w, h * 0.66f}},
      {TVornPathPointKind_LineTo, {w, h}},
      {TVornPathPointKind_LineTo, {0, h}},
      {TVornPathPointKind_Close, {0, 0}},
  };
  V.VornCanvasSetFillColor(ctx, 0xFF3C8D40);
  V.VornCanvasPath(ctx, hills, 10);
  V.VornCanvasFill(ctx, 1.0f);
  V.VornCanvasSetFillColor(ctx, 0xFF1F5A24);
  V.VornCanvasSetStrokeWidth(ctx, 3);
  V.VornCanvasSetStrokeJoin(ctx, TVornStrokeJoin_Round);
  V.VornCanvasPath(ctx, hills, 7);
  V.VornCanvasStroke(ctx, 1.0f);

  /* A dashed frame inside the border. */
  float dashes[] = {8, 4};
  V.VornCanvasSetFillColor(ctx, 0xC0FFFFFF);
  V.VornCanvasSetStrokeWidth(ctx, 2);
  V.VornCanvasSetStrokeDash(ctx, 0, dashes, 2);
  V.VornCanvasRect(ctx, rect(8, 8, w - 8, h - 8));
  V.VornCanvasStroke(ctx, 1.0f);
  V.VornCanvasSetStrokeDash(ctx, 0, NULL, 0);

  /* The bitmap: a checker pattern made in the host's own memory. */
  V.VornCanvasDrawBitmap(ctx, checker, rect(0, 0, 32, 32), rect(24, h - 120, 120, h - 24), 0.9f);

  /* Text. */
  draw_text(ctx, "libvorn", 40, TVornFontWeight_Bold, 24, 20, w - 48, 0xFFFFFFFF);
  char line[96];
  snprintf(line, sizeof line, "GTK 3 window, cairo drawing, Pango text - %.0f x %.0f, paint %d", w, h, paints);
  draw_text(ctx, line, 15, TVornFontWeight_Regular, 26, 72, w - 52, 0xE0FFFFFF);
}

static void on_bounds(void *data, TRectF b) {
  (void)data;
  printf("bounds: (%.0f, %.0f) %.0f x %.0f\n", b.Left, b.Top, b.Right - b.Left, b.Bottom - b.Top);
  /* Follow resizes: the picture depends on the client size. */
  TPointF size;
  V.VornGetClientSize(window, &size);
  V.VornInvalidateRect(window, rect(0, 0, size.X, size.Y));
}

static void on_close(void *data) {
  (void)data;
  printf("demo: window closed\n");
  V.VornTerminate();
}

static const char *screenshot_path;

static int32_t write_file(void *param, void *bits, uint32_t length) {
  return (int32_t)fwrite(bits, 1, length, (FILE *)param);
}

/* The client area as it is on the screen, saved as PNG. */
static void save_screenshot(const char *file) {
  TVornBitmap shot = V.VornTakeScreenshot();
  if (!shot) {
    fprintf(stderr, "demo: no screenshot\n");
    return;
  }
  TPointF size, origin = V.VornClientToScreen(window, pt(0, 0));
  V.VornGetClientSize(window, &size);
  float scale = V.VornGetWindowScale(window);
  int32_t w = (int32_t)ceilf(size.X * scale), h = (int32_t)ceilf(size.Y * scale);
  int32_t sw = 0, sh = 0;
  void *sbits = NULL;
  V.VornGetBitmapInfo(shot, &sw, &sh, &sbits);
  uint32_t *bits = calloc((size_t)w * (size_t)h, 4);
  TVornBitmap crop = V.VornBitmapCreate(w, h, bits);
  TVornContext ctx = V.VornCreateContext(crop);
  V.VornCanvasDrawBitmap(ctx, shot, rect(origin.X, origin.Y, origin.X + w, origin.Y + h), rect(0, 0, w, h), 1.0f);
  V.VornDestroyContext(ctx);
  FILE *f = fopen(file, "wb");
  TVornChar ext[8];
  if (f && V.VornBitmapSave(write_file, f, w, h, bits, u16(".png", ext, 8)))
    printf("demo: saved %d x %d screenshot to %s\n", w, h, file);
  else
    fprintf(stderr, "demo: could not save %s\n", file);
  if (f) fclose(f);
  V.VornBitmapDestroy(crop);
  V.VornBitmapDestroy(shot);
  free(bits);
}

static void on_timeout(void *data, void *proc) {
  (void)data, (void)proc;
  printf("demo: time is up\n");
  if (screenshot_path) save_screenshot(screenshot_path);
  V.VornTerminate();
}

static void on_state(void *d, TVornWindowState s) { (void)d, (void)s; }
static void on_motion(void *d, TVornMotionKind k, float x, float y, int32_t s) { (void)d, (void)k, (void)x, (void)y, (void)s; }
static void on_key(void *d, TVornKeyKind k, uint16_t key, TVornChar c, int32_t s) { (void)d, (void)k, (void)key, (void)c, (void)s; }
static void on_activate(void *d, TVornBool a) { (void)d, (void)a; }
static void on_drag(void *d, const TVornChar *const *f, TVornBool i, float x, float y, TVornDragAction a,
                    TVornDragOperation *o) {
  (void)d, (void)f, (void)i, (void)x, (void)y, (void)a, (void)o;
}
static int idle_ticks, wakes;
static atomic_int running = 1;

/* Every 300 ms while the loop runs. */
static void on_idle(void) { idle_ticks++; }

/* A wake-up request from the worker thread, run on the main loop. */
static void on_wake(void) {
  wakes++;
  TPointF p = V.VornGetMousePos();
  printf("demo: wake-up %d on the main loop (idle ticks so far %d, pointer at %.0f, %.0f)\n", wakes, idle_ticks,
         p.X, p.Y);
}

static void *worker(void *arg) {
  (void)arg;
  for (int i = 0; i < 3 && running; i++) {
    usleep(400000);
    V.VornWakeMainThread(on_wake);
  }
  return NULL;
}

int main(int argc, char **argv) {
  const char *path = VORN_LIBRARY_PATH;
  double seconds = 0;
  for (int i = 1; i < argc; i++) {
    if (strncmp(argv[i], "--seconds=", 10) == 0)
      seconds = atof(argv[i] + 10);
    else if (strncmp(argv[i], "--screenshot=", 13) == 0)
      screenshot_path = argv[i] + 13;
    else
      path = argv[i];
  }
  load(path);
  printf("demo: loaded %s\n", path);
  V.VornSetLog(on_log);
  V.VornInit();

  for (int y = 0; y < 32; y++)
    for (int x = 0; x < 32; x++) checker_bits[y * 32 + x] = ((x / 8 + y / 8) % 2) ? 0xFFFFFFFF : 0xFFD03030;
  checker = V.VornBitmapCreate(32, 32, checker_bits);

  TVornChar title[64];
  TVornCreateStruct cs;
  memset(&cs, 0, sizeof cs);
  cs.Left = 80;
  cs.Top = 60;
  cs.Width = 640;
  cs.Height = 400;
  cs.BorderStyle = TVornBorderStyle_Sizeable;
  cs.Title = u16("libvorn demo", title, 64);
  cs.PaintCallback = on_paint;
  cs.BoundsChanged = on_bounds;
  cs.StateChanged = on_state;
  cs.Close = on_close;
  cs.Motion = on_motion;
  cs.Key = on_key;
  cs.WindowActivate = on_activate;
  cs.Drag = on_drag;
  window = V.VornCreateWindow(&cs);
  printf("demo: window scale %.2f\n", V.VornGetWindowScale(window));
  V.VornShowWindow(window, 1);

  TVornTimerHandle timer = NULL;
  if (screenshot_path && seconds <= 0) seconds = 2;
  if (seconds > 0) timer = V.VornCreateTimer((int32_t)(seconds * 1000), on_timeout, NULL, NULL);
  pthread_t thread;
  pthread_create(&thread, NULL, worker, NULL);
  V.VornRun(on_idle);
  running = 0;
  pthread_join(thread, NULL);
  if (timer) V.VornDestroyTimer(timer);
  V.VornDestroyWindow(window);
  V.VornBitmapDestroy(checker);
  printf("demo: %d paints, %d idle ticks, %d wake-ups; done\n", paints, idle_ticks, wakes);
  return 0;
}
