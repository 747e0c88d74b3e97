// VornCreateSharedContext: a hidden GLX context on a display connection of
// its own, made current on the calling thread over a small off-screen
// pixmap.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "api/utf.h"
#include "api/vorn.h"
#include "core/gl-loader.h"
#include "core/log.h"

namespace vorn {

namespace {

// What the last successful call made. Kept for the life of the process: the
// context stays current and the host keeps drawing with it.
Display *GlxDisplay = nullptr;
GLXFBConfig *GlxFbConfigs = nullptr;
int32_t GlxFbConfigCount = 0;
GLXFBConfig GlxFbConfig = nullptr;
XVisualInfo *GlxVisual = nullptr;
GLXContext GlxContext = nullptr;

constexpr int kPixmapWidth = 100;
constexpr int kPixmapHeight = 50;

const int FbConfigAttributes[] = {
    GLX_X_RENDERABLE, True, GLX_RED_SIZE, 1, GLX_GREEN_SIZE, 1, GLX_BLUE_SIZE, 1, GLX_DOUBLEBUFFER, True, None,
};

// Here GLX_RGBA and GLX_DOUBLEBUFFER are switched on by being present and take no value, unlike
// the name and value pairs of FbConfigAttributes; a value after them would be read as the next
// attribute.
int VisualAttributes[] = {
    GLX_RGBA, GLX_RED_SIZE, 1, GLX_GREEN_SIZE, 1, GLX_BLUE_SIZE, 1, GLX_DOUBLEBUFFER, None,
};

// Everything one attempt makes, released unless the attempt succeeds.
struct Attempt {
  Display *Dpy = nullptr;
  GLXFBConfig *FbConfigs = nullptr;
  int FbConfigCount = 0;
  GLXFBConfig FbConfig = nullptr;
  XVisualInfo *Visual = nullptr;
  GLXContext Context = nullptr;
  Pixmap XPixmap = 0;
  GLXPixmap GlPixmap = 0;
  bool Kept = false;

  Attempt() = default;
  Attempt(const Attempt &) = delete;
  Attempt &operator=(const Attempt &) = delete;

  // Releases in reverse order of dependence: the GLX pixmap before the X pixmap under it, and the
  // connection last, because every other call needs it. Null or zero members were never made, so
  // an early return from any step cleans up just what exists.
  ~Attempt() {
    if (Kept || !Dpy) return;
    if (GlPixmap) Gl.glXDestroyGLXPixmap(Dpy, GlPixmap);
    if (XPixmap) XFreePixmap(Dpy, XPixmap);
    if (Context) Gl.glXDestroyContext(Dpy, Context);
    if (Visual) XFree(Visual);
    if (FbConfigs) XFree(FbConfigs);
    XCloseDisplay(Dpy);
  }
};

// HasGlx10 is tested first because the two queries are called through the loader's function
// pointers. major and minor hold the version only when this returns true.
bool GlxAvailable(Display *dpy, int &major, int &minor) {
  if (!Gl.HasGlx10) return false;
  int error_base = 0, event_base = 0;
  if (!Gl.glXQueryExtension(dpy, &error_base, &event_base)) return false;
  if (!Gl.glXQueryVersion(dpy, &major, &minor)) return false;
  return major >= 1;
}

uintptr_t CreateSharedContext() {
  Attempt a;
  a.Dpy = XOpenDisplay(nullptr);
  if (!a.Dpy) {
    Log(u"Could not connect to X server");
    return 0;
  }
  int major = 0, minor = 0;
  if (!GlxAvailable(a.Dpy, major, minor)) {
    Log(u"GLX extension not supported");
    return 0;
  }
  const int screen = DefaultScreen(a.Dpy);
  // Both the reported version and the loaded 1.3 functions must allow the FB config path: version
  // 1.2 takes the visual path, and so does 1.4 when HasGlx13 is false.
  const bool fb_config_path = (major > 1 || (major == 1 && minor >= 3)) && Gl.HasGlx13;
  if (fb_config_path) {
    a.FbConfigs = Gl.glXChooseFBConfig(a.Dpy, screen, FbConfigAttributes, &a.FbConfigCount);
    if (!a.FbConfigs || a.FbConfigCount <= 0) {
      Log(u"Could not find FB config");
      return 0;
    }
    // GLX sorts the matches, so the first is the best one.
    a.FbConfig = a.FbConfigs[0];
    a.Visual = Gl.glXGetVisualFromFBConfig(a.Dpy, a.FbConfig);
  } else {
    a.Visual = Gl.glXChooseVisual(a.Dpy, screen, VisualAttributes);
  }
  if (!a.Visual) {
    Log(u"Could not find visual");
    return 0;
  }
  a.Context = fb_config_path ? Gl.glXCreateNewContext(a.Dpy, a.FbConfig, GLX_RGBA_TYPE, nullptr, True)
                             : Gl.glXCreateContext(a.Dpy, a.Visual, nullptr, True);
  if (!a.Context) {
    Log(u"Could not create an OpenGL rendering context");
    return 0;
  }
  // The pixmap takes its depth from the chosen visual, since GLX rejects a pixmap whose depth
  // differs from the visual's.
  a.XPixmap = XCreatePixmap(a.Dpy, RootWindow(a.Dpy, a.Visual->screen), kPixmapWidth, kPixmapHeight,
                            static_cast<unsigned>(a.Visual->depth));
  a.GlPixmap = Gl.glXCreateGLXPixmap(a.Dpy, a.Visual, a.XPixmap);
  if (!a.GlPixmap || !Gl.glXMakeCurrent(a.Dpy, a.GlPixmap, a.Context)) {
    Log(u"Could not make the OpenGL context current");
    return 0;
  }

  // From here the destructor releases nothing, so the handles copied below stay valid after this
  // function returns.
  a.Kept = true;
  GlxDisplay = a.Dpy;
  GlxFbConfigs = a.FbConfigs;
  GlxFbConfigCount = a.FbConfigCount;
  GlxFbConfig = a.FbConfig;
  GlxVisual = a.Visual;
  GlxContext = a.Context;

  // glGetString needs a current context, so the version can be read only after glXMakeCurrent has
  // succeeded.
  const GLubyte *version = Gl.glGetString ? Gl.glGetString(GL_VERSION) : nullptr;
  Log(Utf8ToUtf16(reinterpret_cast<const char *>(version)));
  // The caller gets the id of the GLX pixmap, not the context; 0 stands for failure on every
  // earlier return.
  return static_cast<uintptr_t>(a.GlPixmap);
}

} // namespace

} // namespace vorn

extern "C" uintptr_t VornCreateSharedContext(void) { return vorn::CreateSharedContext(); }
