// A host's GPU frame loop: one OpenGL texture presented in a 1920 x 1080
// window every frame, through the exports (VornFlushBuffer, VornInvalidateRect
// and the paint's read-back) and through the minimal path a GTK program would
// write by hand (glGetTexImage, an upright copy, a plain paint of an image
// surface in a draw handler). Both run in one process on one X server,
// alternating several runs of each, at toolkit scale 1 and 2 (one child
// process each, GDK_SCALE=1 and GDK_SCALE=2; the texture has one pixel per
// device pixel). A frame is timed from the frame clock's before-paint to an
// XSync after its after-paint, so the X server's work is part of it. After
// every run the window's pixels are read back from the screen and compared
// with the texture.
//
// The program starts its own Xvfb (ended by its process id) with the
// server's allocator held steady: glibc's trim and mmap thresholds are
// raised for the server, so that freeing a large pixmap does not hand the
// memory back to the system and the next frame does not fault it in again.
//
//   build/bench/bench_present [runs] [frames]
#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <cairo.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "vorn.h"

namespace {

constexpr int kLogicalWidth = 1920, kLogicalHeight = 1080;
constexpr int kWarmUpFrames = 3;
constexpr const char *kTunables = "glibc.malloc.trim_threshold=4294967296:glibc.malloc.mmap_threshold=33554432";

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// --- The child: one toolkit scale --------------------------------------------

// The texture's pixel at OpenGL's (x, y), y counted from the bottom row, as
// 0xAARRGGBB: every pixel of a 3840 x 2160 image differs from every other,
// so a shift, a mirror or a stale image shows.
uint32_t TexturePixel(int x, int y) {
  return 0xFF000000u | uint32_t(((x >> 8) | ((y >> 8) << 4)) & 0xFF) << 16 | uint32_t(y & 0xFF) << 8 |
         uint32_t(x & 0xFF);
}

struct Scene {
  int Scale = 1;
  int Width = 0, Height = 0; // the texture, in device pixels
  GLuint Texture = 0;
  Display *Dpy = nullptr; // the toolkit's connection
};

// One timed run of one path.
struct Run {
  const Scene *S = nullptr;
  bool Exports = false;
  int Frames = 0; // frames to time after the warm-up
  int Seen = 0;
  double Start = -1;
  bool Drawn = false;
  std::vector<double> *Times = nullptr;
  // The exports path.
  TVornWindow *Window = nullptr;
  // The minimal path.
  GtkWidget *Area = nullptr;
  std::vector<uint32_t> ReadBack;
  cairo_surface_t *Image = nullptr;
};

void QueueFrame(Run *r) {
  if (r->Exports) {
    VornFlushBuffer(r->Window, r->S->Texture);
    VornInvalidateRect(r->Window, TRectF{0, 0, float(kLogicalWidth), float(kLogicalHeight)});
  } else {
    gtk_widget_queue_draw(r->Area);
  }
}

void BeforePaint(GdkFrameClock *, Run *r) {
  r->Start = Now();
  r->Drawn = false;
}

void AfterPaint(GdkFrameClock *, Run *r) {
  if (r->Start < 0 || !r->Drawn) return;
  XSync(r->S->Dpy, False);
  const double t = Now() - r->Start;
  r->Start = -1;
  if (r->Seen >= kWarmUpFrames && r->Seen < kWarmUpFrames + r->Frames) r->Times->push_back(t);
  if (++r->Seen < kWarmUpFrames + r->Frames) QueueFrame(r);
}

// The exports host draws nothing of its own: the texture is the frame.
void HostPaint(void *data, TVornContext, const TRectF *, int32_t) { static_cast<Run *>(data)->Drawn = true; }
void HostBounds(void *, TRectF) {}
void HostState(void *, TVornWindowState) {}
void HostClose(void *) {}
void HostMotion(void *, TVornMotionKind, float, float, int32_t) {}
void HostKey(void *, TVornKeyKind, uint16_t, TVornChar, int32_t) {}
void HostActivate(void *, TVornBool) {}
void HostDrag(void *, const TVornChar *const *, TVornBool, float, float, TVornDragAction, TVornDragOperation *) {}

// The minimal path's draw handler: read back, copy upright, paint.
gboolean MinimalDraw(GtkWidget *, cairo_t *cr, Run *r) {
  const int w = r->S->Width, h = r->S->Height;
  glBindTexture(GL_TEXTURE_2D, r->S->Texture);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, r->ReadBack.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  cairo_surface_flush(r->Image);
  unsigned char *dst = cairo_image_surface_get_data(r->Image);
  const int stride = cairo_image_surface_get_stride(r->Image);
  for (int y = 0; y < h; ++y) memcpy(dst + size_t(y) * stride, &r->ReadBack[size_t(h - 1 - y) * w], size_t(w) * 4);
  cairo_surface_mark_dirty(r->Image);
  cairo_set_source_surface(cr, r->Image, 0, 0);
  cairo_paint(cr);
  r->Drawn = true;
  return TRUE;
}

GtkWidget *NativeOf(TVornWindow *w) {
  GList *all = gtk_window_list_toplevels();
  GtkWidget *found = nullptr;
  for (GList *l = all; l; l = l->next)
    if (g_object_get_data(G_OBJECT(l->data), "vorn") == w) found = GTK_WIDGET(l->data);
  g_list_free(all);
  return found;
}

void Pump(int ms) {
  const double end = Now() + ms / 1e3;
  while (Now() < end)
    if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(500);
}

bool PumpUntil(const std::function<bool()> &done, int ms) {
  const double end = Now() + ms / 1e3;
  while (!done() && Now() < end)
    if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(500);
  return done();
}

// Compares the window's pixels on the screen with the texture, upright.
bool ScreenMatches(const Scene &s, GtkWidget *native, std::string *why) {
  int ox = 0, oy = 0;
  gdk_window_get_origin(gtk_widget_get_window(native), &ox, &oy);
  ox *= s.Scale;
  oy *= s.Scale;
  XSync(s.Dpy, False);
  XImage *img = XGetImage(s.Dpy, DefaultRootWindow(s.Dpy), ox, oy, s.Width, s.Height, AllPlanes, ZPixmap);
  if (!img) {
    *why = "the screen could not be read";
    return false;
  }
  long wrong = 0;
  char first[160] = "";
  for (int y = 0; y < s.Height; ++y)
    for (int x = 0; x < s.Width; ++x) {
      const uint32_t want = TexturePixel(x, s.Height - 1 - y) & 0xFFFFFF;
      const uint32_t got = uint32_t(XGetPixel(img, x, y)) & 0xFFFFFF;
      if (got != want && wrong++ == 0)
        snprintf(first, sizeof first, "first at (%d, %d): %06x instead of %06x", x, y, got, want);
    }
  XDestroyImage(img);
  if (wrong) *why = std::to_string(wrong) + " pixels differ, " + first;
  return wrong == 0;
}

// One run: a new window of the path, shown and settled, then its frames.
bool TimeRun(const Scene &s, bool exports, int frames, std::vector<double> *times, std::string *why) {
  Run r;
  r.S = &s;
  r.Exports = exports;
  r.Frames = frames;
  r.Times = times;
  GtkWidget *native = nullptr;
  if (exports) {
    TVornCreateStruct cs{};
    cs.Width = kLogicalWidth;
    cs.Height = kLogicalHeight;
    cs.BorderStyle = TVornBorderStyle_None;
    cs.Data = &r;
    cs.PaintCallback = HostPaint;
    cs.BoundsChanged = HostBounds;
    cs.StateChanged = HostState;
    cs.Close = HostClose;
    cs.Motion = HostMotion;
    cs.Key = HostKey;
    cs.WindowActivate = HostActivate;
    cs.Drag = HostDrag;
    r.Window = VornCreateWindow(&cs);
    native = NativeOf(r.Window);
    VornFlushBuffer(r.Window, s.Texture);
    VornShowWindow(r.Window, 1);
  } else {
    r.ReadBack.resize(size_t(s.Width) * s.Height);
    r.Image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, s.Width, s.Height);
    cairo_surface_set_device_scale(r.Image, s.Scale, s.Scale);
    native = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_decorated(GTK_WINDOW(native), FALSE);
    gtk_window_move(GTK_WINDOW(native), 0, 0);
    r.Area = gtk_drawing_area_new();
    gtk_widget_set_size_request(r.Area, kLogicalWidth, kLogicalHeight);
    g_signal_connect(r.Area, "draw", G_CALLBACK(MinimalDraw), &r);
    gtk_container_add(GTK_CONTAINER(native), r.Area);
    gtk_widget_show_all(native);
  }
  bool ok = PumpUntil([&] { return r.Drawn; }, 10000);
  Pump(300);
  if (!ok) {
    *why = "the window was never painted";
  } else {
    GdkFrameClock *clock = gtk_widget_get_frame_clock(native);
    gulong before = g_signal_connect(clock, "before-paint", G_CALLBACK(BeforePaint), &r);
    gulong after = g_signal_connect(clock, "after-paint", G_CALLBACK(AfterPaint), &r);
    QueueFrame(&r);
    ok = PumpUntil([&] { return r.Seen >= kWarmUpFrames + frames; }, 120000);
    g_signal_handler_disconnect(clock, before);
    g_signal_handler_disconnect(clock, after);
    if (!ok) *why = "the frames stopped coming";
    Pump(50);
    if (ok) ok = ScreenMatches(s, native, why);
  }
  if (exports) {
    VornDestroyWindow(r.Window);
  } else {
    gtk_widget_destroy(native);
    cairo_surface_destroy(r.Image);
  }
  Pump(100);
  return ok;
}

struct Stats {
  double Min, Median, Max;
};

Stats Summary(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  return {v.front() * 1e3, median * 1e3, v.back() * 1e3};
}

double MedianMs(std::vector<double> v) { return Summary(std::move(v)).Median; }

GLuint MakeTexture(int w, int h) {
  std::vector<uint32_t> pixels(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pixels[size_t(y) * w + x] = TexturePixel(x, y);
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  glFinish();
  return tex;
}

int Child(int runs, int frames, int resultFd) {
  VornInit();
  Scene s;
  s.Dpy = gdk_x11_display_get_xdisplay(gdk_display_get_default());
  s.Scale = gdk_window_get_scale_factor(gdk_get_default_root_window());
  s.Width = kLogicalWidth * s.Scale;
  s.Height = kLogicalHeight * s.Scale;
  if (VornCreateSharedContext() == 0 || !glXGetCurrentContext()) {
    fprintf(stderr, "bench_present: no OpenGL context\n");
    return 2;
  }
  s.Texture = MakeTexture(s.Width, s.Height);

  std::vector<double> viaExports, minimal;
  std::vector<double> exportRuns, minimalRuns;
  bool pixelsOk = true;
  for (int i = 0; i < runs && pixelsOk; ++i) {
    // Alternate the order, so that neither path always runs first.
    for (int side = 0; side < 2 && pixelsOk; ++side) {
      const bool exports = (side == 0) == (i % 2 == 0);
      std::vector<double> t;
      std::string why;
      if (!TimeRun(s, exports, frames, &t, &why)) {
        fprintf(stderr, "bench_present: scale %d, %s: %s\n", s.Scale, exports ? "exports" : "minimal path",
                why.c_str());
        pixelsOk = false;
      }
      (exports ? exportRuns : minimalRuns).push_back(t.empty() ? 0 : MedianMs(t));
      (exports ? viaExports : minimal).insert((exports ? viaExports : minimal).end(), t.begin(), t.end());
    }
  }
  if (!pixelsOk || viaExports.empty() || minimal.empty()) return 1;

  const Stats e = Summary(viaExports), m = Summary(minimal);
  const double ratio = e.Median / m.Median;
  printf("scale %d: %d x %d window, %d x %d texture; %d runs of %d frames each way, alternating\n", s.Scale,
         kLogicalWidth, kLogicalHeight, s.Width, s.Height, runs, frames);
  auto runList = [](const std::vector<double> &v) {
    std::string out;
    for (double d : v) {
      char b[16];
      snprintf(b, sizeof b, " %.1f", d);
      out += b;
    }
    return out;
  };
  printf("  run medians (ms), exports:%s\n", runList(exportRuns).c_str());
  printf("  run medians (ms), minimal:%s\n", runList(minimalRuns).c_str());
  printf("  through the exports: min %6.2f  median %6.2f  max %6.2f ms per frame\n", e.Min, e.Median, e.Max);
  printf("  minimal path:        min %6.2f  median %6.2f  max %6.2f ms per frame\n", m.Min, m.Median, m.Max);
  printf("  ratio of medians exports/minimal: %.3f (target <= 1.00)\n", ratio);
  printf("  pixels on the screen match the texture: yes, both paths\n");
  fflush(stdout);
  if (resultFd >= 0) {
    char line[64];
    int n = snprintf(line, sizeof line, "%d %.4f\n", s.Scale, ratio);
    if (write(resultFd, line, size_t(n)) != n) return 2;
  }
  return 0;
}

// --- The parent: the X server and one child a scale -------------------------

pid_t StartXvfb(std::string *display) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    setenv("GLIBC_TUNABLES", kTunables, 1);
    int null = open("/dev/null", O_RDWR);
    dup2(null, 1);
    dup2(null, 2);
    std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "3840x2160x24", "-nolisten", "tcp",
           "+extension", "GLX", "-noreset", static_cast<char *>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  if (pid < 0) return -1;
  // The server writes its display number once it listens; wait at most 10 s.
  fcntl(fds[0], F_SETFL, O_NONBLOCK);
  std::string got;
  const double end = Now() + 10;
  while (Now() < end && got.find('\n') == std::string::npos) {
    char buf[32];
    ssize_t n = read(fds[0], buf, sizeof buf);
    if (n > 0) got.append(buf, size_t(n));
    else if (n == 0) break;
    else usleep(20000);
  }
  close(fds[0]);
  if (got.find('\n') == std::string::npos) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return -1;
  }
  *display = ":" + got.substr(0, got.find('\n'));
  return pid;
}

void StopProcess(pid_t pid) {
  kill(pid, SIGTERM);
  for (int i = 0; i < 100; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    usleep(50000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

int Parent(const char *self, int runs, int frames) {
  std::string display;
  const pid_t xvfb = StartXvfb(&display);
  if (xvfb < 0) {
    fprintf(stderr, "bench_present: Xvfb did not start\n");
    return 2;
  }
  char runtimeDir[] = "/tmp/bench-present-XXXXXX";
  if (!mkdtemp(runtimeDir)) {
    StopProcess(xvfb);
    return 2;
  }
  printf("X server: a private Xvfb %s, screen 3840x2160x24, its allocator held steady with\n  GLIBC_TUNABLES=%s\n",
         display.c_str(), kTunables);
  fflush(stdout);

  int status = 0;
  std::vector<std::string> ratios;
  for (int scale : {1, 2}) {
    int fds[2];
    if (pipe(fds) != 0) break;
    pid_t child = fork();
    if (child == 0) {
      close(fds[0]);
      setenv("DISPLAY", display.c_str(), 1);
      setenv("GDK_BACKEND", "x11", 1);
      setenv("GDK_SCALE", std::to_string(scale).c_str(), 1);
      unsetenv("GDK_DPI_SCALE");
      setenv("NO_AT_BRIDGE", "1", 1);
      setenv("XDG_RUNTIME_DIR", runtimeDir, 1);
      alarm(900); // a stuck child ends instead of holding the run
      std::string r = std::to_string(runs), f = std::to_string(frames), fd = std::to_string(fds[1]);
      execl(self, self, "--child", r.c_str(), f.c_str(), fd.c_str(), static_cast<char *>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    int st = 0;
    if (child > 0) waitpid(child, &st, 0);
    char buf[64] = "";
    ssize_t n = read(fds[0], buf, sizeof buf - 1);
    close(fds[0]);
    if (child <= 0 || !WIFEXITED(st) || WEXITSTATUS(st) != 0 || n <= 0) {
      fprintf(stderr, "bench_present: the run at scale %d failed\n", scale);
      status = 1;
      continue;
    }
    buf[n] = 0;
    int s = 0;
    double ratio = 0;
    if (sscanf(buf, "%d %lf", &s, &ratio) == 2) {
      char line[64];
      snprintf(line, sizeof line, "scale %d %.3f", s, ratio);
      ratios.push_back(line);
    }
  }
  StopProcess(xvfb);
  rmdir(runtimeDir);
  printf("ratios exports/minimal:");
  for (const std::string &r : ratios) printf("  %s", r.c_str());
  printf("\n");
  return status;
}

} // namespace

int main(int argc, char **argv) {
  if (argc >= 5 && strcmp(argv[1], "--child") == 0)
    return Child(std::max(1, atoi(argv[2])), std::max(1, atoi(argv[3])), atoi(argv[4]));
  const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
  const int frames = argc > 2 ? std::max(1, atoi(argv[2])) : 30;
  char self[4096];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return 2;
  self[n] = 0;
  return Parent(self, runs, frames);
}
