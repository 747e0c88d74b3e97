/*
 * Sets up OpenGL textures with known contents for the presentation tests. SharedContext
 * initialises the library and opens its context; RenderQuadrants needs a context to be current,
 * then draws through a temporary frame buffer. The texture name it returns is the caller's to
 * delete.
 */
#include "window/gl-texture.h"

#include <GL/glext.h>
#include <GL/glx.h>

#include "support/harness.h"

namespace vorn_test {

namespace {

struct GlFbo {
  PFNGLGENFRAMEBUFFERSPROC GenFramebuffers;
  PFNGLBINDFRAMEBUFFERPROC BindFramebuffer;
  PFNGLFRAMEBUFFERTEXTURE2DPROC FramebufferTexture2D;
  PFNGLCHECKFRAMEBUFFERSTATUSPROC CheckFramebufferStatus;
  PFNGLDELETEFRAMEBUFFERSPROC DeleteFramebuffers;
};

template <typename F> F Proc(const char *name) {
  return reinterpret_cast<F>(glXGetProcAddressARB(reinterpret_cast<const GLubyte *>(name)));
}

} // namespace

bool SharedContext() {
  static bool ok = [] {
    EnsureVornInit();
    return VornCreateSharedContext() != 0 && glXGetCurrentContext() != nullptr;
  }();
  return ok;
}

GLuint RenderQuadrants(int w, int h) {
  GlFbo f{Proc<PFNGLGENFRAMEBUFFERSPROC>("glGenFramebuffers"), Proc<PFNGLBINDFRAMEBUFFERPROC>("glBindFramebuffer"),
          Proc<PFNGLFRAMEBUFFERTEXTURE2DPROC>("glFramebufferTexture2D"),
          Proc<PFNGLCHECKFRAMEBUFFERSTATUSPROC>("glCheckFramebufferStatus"),
          Proc<PFNGLDELETEFRAMEBUFFERSPROC>("glDeleteFramebuffers")};
  // Checked before any OpenGL object is made, so this return leaves nothing behind.
  if (!f.GenFramebuffers || !f.BindFramebuffer || !f.FramebufferTexture2D || !f.CheckFramebufferStatus) return 0;
  GLuint tex = 0, fbo = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  // The default minifying filter reads mipmaps; with level 0 alone the texture would be incomplete
  // and could not be sampled.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glBindTexture(GL_TEXTURE_2D, 0);
  f.GenFramebuffers(1, &fbo);
  f.BindFramebuffer(GL_FRAMEBUFFER, fbo);
  f.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
  if (f.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return 0;
  glViewport(0, 0, w, h);
  // glClear ignores the viewport but obeys the scissor box, which is what confines each colour to
  // its quadrant.
  glEnable(GL_SCISSOR_TEST);
  struct Quad {
    int x, y;
    float r, g, b;
  };
  // With w = 5 the left quadrants cover columns 0 and 1, the right ones start at 2 and are 3 wide.
  for (Quad q : {Quad{0, 0, 1, 0, 0}, Quad{1, 0, 0, 1, 0}, Quad{0, 1, 0, 0, 1}, Quad{1, 1, 1, 1, 0}}) {
    // The right and top halves take the odd column and row.
    glScissor(q.x * (w / 2), q.y * (h / 2), q.x ? w - w / 2 : w / 2, q.y ? h - h / 2 : h / 2);
    glClearColor(q.r, q.g, q.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);
  // Waits until the drawing is done before the texture is handed on.
  glFinish();
  f.BindFramebuffer(GL_FRAMEBUFFER, 0);
  f.DeleteFramebuffers(1, &fbo);
  return tex;
}

} // namespace vorn_test
