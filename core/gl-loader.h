// The OpenGL and GLX entry points, resolved from "libGL.so.1" when the
// library is loaded. libGL is opened by name and never linked.
#pragma once

#include <GL/gl.h>
#include <GL/glx.h>

namespace vorn {

// X(name, result, parameters): every entry point the library may call.
#define VORN_GL_FUNCTIONS(X)                                                                   \
  X(glBindTexture, void, (GLenum, GLuint))                                                     \
  X(glGetTexLevelParameteriv, void, (GLenum, GLint, GLenum, GLint *))                          \
  X(glGetTexImage, void, (GLenum, GLint, GLenum, GLenum, void *))                              \
  X(glGetString, const GLubyte *, (GLenum))

// GLX 1.0 entry points: all of them must be present for the GLX test.
#define VORN_GLX10_FUNCTIONS(X)                                                                \
  X(glXChooseVisual, XVisualInfo *, (Display *, int, int *))                                   \
  X(glXCreateContext, GLXContext, (Display *, XVisualInfo *, GLXContext, Bool))                \
  X(glXDestroyContext, void, (Display *, GLXContext))                                          \
  X(glXMakeCurrent, Bool, (Display *, GLXDrawable, GLXContext))                                \
  X(glXCopyContext, void, (Display *, GLXContext, GLXContext, unsigned long))                  \
  X(glXSwapBuffers, void, (Display *, GLXDrawable))                                            \
  X(glXCreateGLXPixmap, GLXPixmap, (Display *, XVisualInfo *, Pixmap))                         \
  X(glXDestroyGLXPixmap, void, (Display *, GLXPixmap))                                         \
  X(glXQueryExtension, Bool, (Display *, int *, int *))                                        \
  X(glXQueryVersion, Bool, (Display *, int *, int *))                                          \
  X(glXIsDirect, Bool, (Display *, GLXContext))                                                \
  X(glXGetConfig, int, (Display *, XVisualInfo *, int, int *))                                 \
  X(glXGetCurrentContext, GLXContext, (void))                                                  \
  X(glXGetCurrentDrawable, GLXDrawable, (void))                                                \
  X(glXWaitGL, void, (void))                                                                   \
  X(glXWaitX, void, (void))                                                                    \
  X(glXUseXFont, void, (Font, int, int, int))

// GLX 1.1 to 1.3 entry points: all of them must be present for the
// frame-buffer configuration path.
#define VORN_GLX13_FUNCTIONS(X)                                                                \
  X(glXQueryExtensionsString, const char *, (Display *, int))                                  \
  X(glXQueryServerString, const char *, (Display *, int, int))                                 \
  X(glXGetClientString, const char *, (Display *, int))                                        \
  X(glXGetCurrentDisplay, Display *, (void))                                                   \
  X(glXGetFBConfigs, GLXFBConfig *, (Display *, int, int *))                                   \
  X(glXChooseFBConfig, GLXFBConfig *, (Display *, int, const int *, int *))                    \
  X(glXGetFBConfigAttrib, int, (Display *, GLXFBConfig, int, int *))                           \
  X(glXGetVisualFromFBConfig, XVisualInfo *, (Display *, GLXFBConfig))                         \
  X(glXCreateWindow, GLXWindow, (Display *, GLXFBConfig, Window, const int *))                 \
  X(glXDestroyWindow, void, (Display *, GLXWindow))                                            \
  X(glXCreatePixmap, GLXPixmap, (Display *, GLXFBConfig, Pixmap, const int *))                 \
  X(glXDestroyPixmap, void, (Display *, GLXPixmap))                                            \
  X(glXCreatePbuffer, GLXPbuffer, (Display *, GLXFBConfig, const int *))                       \
  X(glXDestroyPbuffer, void, (Display *, GLXPbuffer))                                          \
  X(glXQueryDrawable, void, (Display *, GLXDrawable, int, unsigned int *))                     \
  X(glXCreateNewContext, GLXContext, (Display *, GLXFBConfig, int, GLXContext, Bool))          \
  X(glXMakeContextCurrent, Bool, (Display *, GLXDrawable, GLXDrawable, GLXContext))            \
  X(glXGetCurrentReadDrawable, GLXDrawable, (void))                                            \
  X(glXQueryContext, int, (Display *, GLXContext, int, int *))                                 \
  X(glXSelectEvent, void, (Display *, GLXDrawable, unsigned long))                             \
  X(glXGetSelectedEvent, void, (Display *, GLXDrawable, unsigned long *))

struct GlEntryPoints {
#define VORN_GL_MEMBER(name, ret, params) ret(*name) params = nullptr;
  VORN_GL_FUNCTIONS(VORN_GL_MEMBER)
  VORN_GLX10_FUNCTIONS(VORN_GL_MEMBER)
  VORN_GLX13_FUNCTIONS(VORN_GL_MEMBER)
#undef VORN_GL_MEMBER
  bool HasGlx10 = false; // every GLX 1.0 entry point was found
  bool HasGlx13 = false; // every GLX 1.1 to 1.3 entry point was found
};

// Filled at load time; entry points that libGL lacks stay null.
extern GlEntryPoints Gl;

// Opens libGL and resolves the table. Ends the process with
// "Could not load OpenGL from libGL.so.1" when the library cannot be opened.
void LoadOpenGL();

} // namespace vorn
