// A texture presented in a window stays right on the screen while the
// window changes: after a resize with a texture of the new size, after the
// toolkit scale changes at run time (through the desktop's settings
// manager, as a user's display settings change it), and the server memory
// the presentation keeps goes with the window, also when the host destroys
// the window from inside its paint callback.
#include <gtest/gtest.h> // before the X headers, whose macros clash with it

#include <GL/gl.h>
#include <X11/Xlib.h>
#include <X11/extensions/XRes.h>
#include <cairo.h>
#include <csignal>
#include <cstdio>
#include <gdk/gdkx.h>
#include <glib.h>
#include <glib/gstdio.h>
#include <string>
#include <sys/wait.h>

#include "support/harness.h"
#include "window/gl-texture.h"
#include "window/host-window.h"

using namespace vorn_test;

namespace {

constexpr uint32_t kWhite = 0xFFFFFF, kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kYellow = 0xFFFF00;

// The desktop's settings manager (xsettingsd) on the test's X server,
// serving the toolkit's window scale; ended by its process id.
class SettingsManager {
public:
  SettingsManager() {
    dir_ = g_dir_make_tmp("vorn-xsettings-XXXXXX", nullptr);
    if (!dir_) return;
    conf_ = std::string(dir_) + "/xsettingsd.conf";
    if (!WriteScale(1)) return;
    gchar *argv[] = {const_cast<gchar *>("xsettingsd"), const_cast<gchar *>("-c"), const_cast<gchar *>(conf_.c_str()),
                     nullptr};
    if (!g_spawn_async(nullptr, argv, nullptr,
                       GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD | G_SPAWN_STDOUT_TO_DEV_NULL |
                                   G_SPAWN_STDERR_TO_DEV_NULL),
                       nullptr, nullptr, &pid_, nullptr))
      return;
    // Running once it owns the settings selection of screen 0.
    Display *dpy = XOpenDisplay(nullptr);
    if (!dpy) return;
    Atom selection = XInternAtom(dpy, "_XSETTINGS_S0", False);
    const double end = Now() + 5;
    while (!running_ && Now() < end) {
      running_ = XGetSelectionOwner(dpy, selection) != None;
      if (!running_) g_usleep(20000);
    }
    XCloseDisplay(dpy);
  }
  ~SettingsManager() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
      g_spawn_close_pid(pid_);
    }
    if (!conf_.empty()) g_remove(conf_.c_str());
    if (dir_) {
      g_rmdir(dir_);
      g_free(dir_);
    }
  }
  bool Running() const { return running_; }
  // Serves a new window scale: the manager reads its file again on SIGHUP.
  bool SetScale(int scale) { return WriteScale(scale) && kill(pid_, SIGHUP) == 0; }

private:
  bool WriteScale(int scale) {
    std::string text = "Gdk/WindowScalingFactor " + std::to_string(scale) + "\n";
    return g_file_set_contents(conf_.c_str(), text.c_str(), -1, nullptr);
  }
  gchar *dir_ = nullptr;
  std::string conf_;
  GPid pid_ = 0;
  bool running_ = false;
};

SettingsManager &Settings() {
  static SettingsManager manager; // started before the toolkit opens the display
  return manager;
}

class Present : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(Settings().Running()) << "xsettingsd did not start";
    EnsureVornInit();
    ASSERT_TRUE(SharedContext());
    w_.OnPaint = FillWhite;
    w_.Create(20, 20, 300, 200);
    ASSERT_TRUE(w_.ShowAndSettle());
  }
  void TearDown() override {
    if (w_.Handle) VornFlushBuffer(w_.Handle, 0);
    w_.Destroy();
    for (GLuint t : textures_) glDeleteTextures(1, &t);
  }
  GLuint Quadrants(int w, int h) {
    GLuint t = RenderQuadrants(w, h);
    if (t) textures_.push_back(t);
    return t;
  }
  // Hands the texture over, repaints the client area and checks that the
  // texture covers exactly w x h X pixels from the client widget's corner,
  // upright, with the host's white around it.
  void ExpectPresented(GLuint tex, int w, int h, TRectF client) {
    VornFlushBuffer(w_.Handle, tex);
    ASSERT_TRUE(w_.InvalidateAndWait(client));
    // The client area in X pixels; the quadrants meet at (mx, my) on the
    // screen, the top half being the texture's upper rows.
    const int s = gtk_widget_get_scale_factor(w_.Native());
    const int cw = static_cast<int>(client.Right) * s, ch = static_cast<int>(client.Bottom) * s;
    const int mx = w / 2, my = h - h / 2;
    struct Probe {
      int x, y;
      uint32_t color;
    };
    const Probe probes[] = {
        {0, 0, kBlue},      {mx - 1, my - 1, kBlue}, {mx, 0, kYellow},  {w - 1, my - 1, kYellow},
        {0, my, kRed},      {mx - 1, h - 1, kRed},   {mx, my, kGreen},  {w - 1, h - 1, kGreen},
        {w, my, kWhite},    {mx, h, kWhite},         {w, h, kWhite},    {w + 5, 2, kWhite},
    };
    for (const Probe &p : probes) {
      if (p.x >= cw || p.y >= ch) continue;
      EXPECT_EQ(w_.ClientPixel(p.x, p.y), p.color) << "at " << p.x << ", " << p.y << " of a " << w << " x " << h
                                                   << " texture at scale " << s;
    }
  }
  // Waits until the window works at the toolkit scale and has been painted.
  bool WaitForScale(int scale) {
    if (!Settings().SetScale(scale)) return false;
    bool ok = PumpUntil(
        [&] {
          return gtk_widget_get_scale_factor(w_.Native()) == scale &&
                 VornGetWindowScale(w_.Handle) == static_cast<float>(scale);
        },
        5000);
    PumpFor(300);
    return ok;
  }
  HostWindow w_;
  std::vector<GLuint> textures_;
};

TEST_F(Present, ATextureOfTheNewSizeAfterAResizeIsShownWhole) {
  ExpectPresented(Quadrants(120, 60), 120, 60, {0, 0, 300, 200});

  const size_t reports = w_.BoundsReports.size();
  VornSetClientSize(w_.Handle, TPointF{520, 360});
  ASSERT_TRUE(PumpUntil([&] { return w_.BoundsReports.size() > reports + 1; }, 3000));
  PumpFor(300);
  GtkAllocation a;
  gtk_widget_get_allocation(w_.ClientWidget(), &a);
  ASSERT_GE(a.width, 520);
  ASSERT_GE(a.height, 360);

  // Larger than everything presented before, then smaller again.
  ExpectPresented(Quadrants(480, 320), 480, 320, {0, 0, 520, 360});
  ExpectPresented(Quadrants(200, 100), 200, 100, {0, 0, 520, 360});
  // Odd sizes leave no seam at the middle or the far edges.
  ExpectPresented(Quadrants(301, 151), 301, 151, {0, 0, 520, 360});
}

TEST_F(Present, TheTextureStaysOnePixelPerDevicePixelWhenTheScaleChanges) {
  ASSERT_EQ(gtk_widget_get_scale_factor(w_.Native()), 1);
  const GLuint tex = Quadrants(200, 100);
  ExpectPresented(tex, 200, 100, {0, 0, 300, 200});

  ASSERT_TRUE(WaitForScale(2)) << "the settings manager did not change the window's scale";
  // The same texture, and then one of the window's new device size.
  ExpectPresented(tex, 200, 100, {0, 0, 300, 200});
  ExpectPresented(Quadrants(600, 400), 600, 400, {0, 0, 300, 200});
  // An odd size, whose last column and row fall inside a window unit.
  ExpectPresented(Quadrants(301, 151), 301, 151, {0, 0, 300, 200});

  ASSERT_TRUE(WaitForScale(1));
  ExpectPresented(tex, 200, 100, {0, 0, 300, 200});
}

// --- What the presentation keeps in the X server ----------------------------

// The bytes of pixmaps this process's toolkit connection holds in the server.
unsigned long PixmapBytes() {
  GdkDisplay *display = gdk_display_get_default();
  Display *dpy = gdk_x11_display_get_xdisplay(display);
  XSync(dpy, False);
  // Any resource of the connection names it: its client leader window.
  XID ours = gdk_x11_window_get_xid(gdk_display_get_default_group(display));
  unsigned long bytes = 0;
  if (!XResQueryClientPixmapBytes(dpy, ours, &bytes)) return 0;
  return bytes;
}

TEST_F(Present, TheKeptPixelsGoWithTheWindow) {
  int event = 0, error = 0;
  ASSERT_TRUE(XResQueryExtension(gdk_x11_display_get_xdisplay(gdk_display_get_default()), &event, &error));
  const unsigned long texture = 1000u * 500u * 4u;
  const GLuint tex = Quadrants(1000, 500);

  struct Case {
    const char *name;
    bool fromPaint; // the host destroys the window from inside its paint callback
  };
  for (Case c : {Case{"VornDestroyWindow", false}, Case{"VornDestroyWindow inside the paint callback", true}}) {
    SCOPED_TRACE(c.name);
    HostWindow w;
    w.OnPaint = FillWhite;
    w.Create(40, 40, 300, 200);
    ASSERT_TRUE(w.ShowAndSettle());
    const unsigned long before = PixmapBytes();
    VornFlushBuffer(w.Handle, tex);
    ASSERT_TRUE(w.InvalidateAndWait({0, 0, 300, 200}));
    ASSERT_EQ(w.ClientPixel(5, 5), kBlue);
    const unsigned long presenting = PixmapBytes();
    EXPECT_GE(presenting, before + texture) << "the window keeps its upload surface in the server";
    // A second paint keeps the same surface.
    ASSERT_TRUE(w.InvalidateAndWait({0, 0, 300, 200}));
    EXPECT_EQ(PixmapBytes(), presenting);

    if (c.fromPaint) {
      bool destroyed = false;
      w.OnPaint = [&](TVornContext ctx, const TRectF *r, int32_t n) {
        FillWhite(ctx, r, n);
        VornDestroyWindow(w.Handle);
        destroyed = true;
      };
      VornInvalidateRect(w.Handle, {0, 0, 300, 200});
      ASSERT_TRUE(PumpUntil([&] { return destroyed; }, 3000));
      w.Handle = nullptr;
      PumpFor(200);
    } else {
      w.Destroy();
    }
    EXPECT_LE(PixmapBytes() + texture, presenting) << "the upload surface outlived the window";
  }
}

} // namespace
