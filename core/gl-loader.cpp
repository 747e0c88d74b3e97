/*
 * Opens libGL and fills the Gl table by symbol name, then records for each GLX group whether it is
 * complete. A missing symbol leaves its slot null and, outside the two GLX groups, changes no
 * flag.
 */
#include "core/gl-loader.h"

#include <cstdio>
#include <dlfcn.h>
#include <unistd.h>

namespace vorn {

GlEntryPoints Gl;

namespace {

constexpr const char kGlLibrary[] = "libGL.so.1";
void *GlLibrary = nullptr;

template <typename F> bool Resolve(F &slot, const char *name) {
  slot = reinterpret_cast<F>(dlsym(GlLibrary, name));
  return slot != nullptr;
}

} // namespace

void LoadOpenGL() {
  GlLibrary = dlopen(kGlLibrary, RTLD_NOW | RTLD_GLOBAL);
  if (!GlLibrary) {
    std::fprintf(stderr, "Could not load OpenGL from %s\n", kGlLibrary);
    std::fflush(stderr);
    // The loader still holds its lock here: end at once, running nothing.
    _exit(1);
  }
#define VORN_GL_RESOLVE(name, ret, params) Resolve(Gl.name, #name);
  VORN_GL_FUNCTIONS(VORN_GL_RESOLVE)
#undef VORN_GL_RESOLVE
  bool all = true;
// Resolve stands before all, so a miss does not stop the remaining entries from being looked up.
#define VORN_GL_RESOLVE_ALL(name, ret, params) all = Resolve(Gl.name, #name) && all;
  VORN_GLX10_FUNCTIONS(VORN_GL_RESOLVE_ALL)
  Gl.HasGlx10 = all;
  all = true;
  VORN_GLX13_FUNCTIONS(VORN_GL_RESOLVE_ALL)
  Gl.HasGlx13 = all;
#undef VORN_GL_RESOLVE_ALL
}

} // namespace vorn
