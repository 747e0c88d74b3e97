// The shared OpenGL context, against the GLX of the test's X server.
#include <gtest/gtest.h>
#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <regex>

#include "support/harness.h"

using vorn_test::LogCollector;

namespace {

// The test's own view of libGL, opened by name as the library does.
struct TestGl {
  void *Lib = dlopen("libGL.so.1", RTLD_NOW | RTLD_GLOBAL);
  // A missing symbol comes back as null, so the pointers have to be checked before use, as the
  // test does once for all five.
  template <typename F> F Get(const char *name) { return reinterpret_cast<F>(dlsym(Lib, name)); }
};

} // namespace

TEST(SharedContext, IsCurrentOnTheCallingThreadAndLogsOnlyTheVersion) {
  TestGl gl;
  ASSERT_NE(gl.Lib, nullptr);
  auto queryVersion = gl.Get<Bool (*)(Display *, int *, int *)>("glXQueryVersion");
  auto currentContext = gl.Get<GLXContext (*)()>("glXGetCurrentContext");
  auto currentDrawable = gl.Get<GLXDrawable (*)()>("glXGetCurrentDrawable");
  auto getString = gl.Get<const GLubyte *(*)(GLenum)>("glGetString");
  auto getInteger = gl.Get<void (*)(GLenum, GLint *)>("glGetIntegerv");
  ASSERT_TRUE(queryVersion && currentContext && currentDrawable && getString && getInteger);

  Display *dpy = XOpenDisplay(nullptr);
  ASSERT_NE(dpy, nullptr);
  int major = 0, minor = 0;
  ASSERT_TRUE(queryVersion(dpy, &major, &minor));
  // Major is compared first, so 2.0 passes although its minor number is below 3.
  EXPECT_TRUE(major > 1 || (major == 1 && minor >= 3)) << "the server's GLX is " << major << "." << minor;
  XCloseDisplay(dpy);
  // With no context current beforehand, the one found after the call must come from
  // VornCreateSharedContext.
  ASSERT_EQ(currentContext(), nullptr);

  // Created before the call so that the version line is captured.
  LogCollector log;
  const uintptr_t drawable = VornCreateSharedContext();
  ASSERT_NE(drawable, 0u);
  ASSERT_NE(currentContext(), nullptr);
  EXPECT_EQ(currentDrawable(), static_cast<GLXDrawable>(drawable));

  // glGetString needs a current context, so this has to stay behind the checks above. The returned
  // text is then compared with the log, which must hold that one line and nothing else.
  const char *version = reinterpret_cast<const char *>(getString(GL_VERSION));
  ASSERT_NE(version, nullptr);
  EXPECT_TRUE(std::regex_search(version, std::regex("^[0-9]+\\.[0-9]+"))) << version;
  EXPECT_EQ(log.Lines(), std::vector<std::string>{version});

  // The drawable is the 100 x 50 pixmap.
  GLint viewport[4] = {};
  // OpenGL sets the viewport to the drawable's size when a context is first made current, so the
  // size can be read here without querying the pixmap.
  getInteger(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 100);
  EXPECT_EQ(viewport[3], 50);

  // A second call makes a new context current.
  const GLXContext first = currentContext();
  // Drops the first call's line so that the count at the end covers the second call alone.
  log.Clear();
  const uintptr_t second = VornCreateSharedContext();
  ASSERT_NE(second, 0u);
  EXPECT_NE(currentContext(), first);
  EXPECT_EQ(currentDrawable(), static_cast<GLXDrawable>(second));
  EXPECT_EQ(log.Lines().size(), 1u);
}

// Run with DISPLAY naming a server that is not there.
TEST(SharedContextNoDisplay, ReportsTheMissingServerAndGivesZero) {
  // If a server does answer, the failure cannot be provoked, so the test is skipped and not
  // failed.
  Display *probe = XOpenDisplay(nullptr);
  if (probe) {
    XCloseDisplay(probe);
    GTEST_SKIP() << "an X server answers on " << (getenv("DISPLAY") ? getenv("DISPLAY") : "(unset)");
  }
  LogCollector log;
  // Zero is the failure result, and exactly one line is logged for it.
  EXPECT_EQ(VornCreateSharedContext(), 0u);
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"Could not connect to X server"});
}
