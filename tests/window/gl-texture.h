// Textures a host renders with OpenGL on the library's shared context, for
// the tests of their presentation in a window.
#pragma once

#include <GL/gl.h>

namespace vorn_test {

// Opens the library's shared OpenGL context once for the process; whether
// it is current on this thread.
bool SharedContext();

// A w x h texture rendered by OpenGL into a frame buffer, in four
// quadrants: bottom-left red, bottom-right green, top-left blue, top-right
// yellow (OpenGL's y runs upwards); the right and top quadrants take the
// odd column and row. 0 when the frame buffer cannot be made.
GLuint RenderQuadrants(int w, int h);

} // namespace vorn_test
