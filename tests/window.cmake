# Windows: creation, geometry and scales, paint dispatch and presentation.
find_package(OpenGL REQUIRED)

add_library(vorn_window_test_support STATIC window/host-window.cpp window/x-server.cpp)
target_link_libraries(vorn_window_test_support PUBLIC vorn_test_support PkgConfig::XTST)
# Textures rendered with OpenGL on the library's shared context.
add_library(vorn_window_gl_support STATIC window/gl-texture.cpp)
target_link_libraries(vorn_window_gl_support PUBLIC vorn_window_test_support OpenGL::GL)
pkg_check_modules(XRES REQUIRED IMPORTED_TARGET xres)

vorn_test(test_window_create SOURCES window/test_create.cpp LIBS vorn_window_test_support)
vorn_run(window_create test_window_create WM)

# Undecorated windows under a window manager that frames windows as it maps
# them (openbox), under GNOME's, and framed by the test itself on a server
# without a window manager.
vorn_test(test_window_place SOURCES window/test_place.cpp LIBS vorn_window_test_support)
vorn_run(window_place test_window_place WM ENV GTEST_FILTER=Place.*)
vorn_run(window_place_mutter test_window_place MUTTER ENV GTEST_FILTER=Place.*)
vorn_run(window_place_framed test_window_place X11 ENV GTEST_FILTER=*/Framed.*)
vorn_run(window_place_framed_scale2 test_window_place X11 ENV GTEST_FILTER=*/Framed.* GDK_SCALE=2)

vorn_test(test_window_snap INTERNAL SOURCES window/test_snap.cpp)
vorn_run(window_snap test_window_snap)

# Geometry and paint run at three scales: 96 dots per inch, 144 dots per
# inch (resolution scale 1.5) and the toolkit scale factor 2.
foreach(prog geometry paint paint_state)
  set(kind)
  if(prog STREQUAL "paint_state")
    set(kind INTERNAL) # reads the paint state and installs a stand-in menu bar
  endif()
  vorn_test(test_window_${prog} ${kind} SOURCES window/test_${prog}.cpp LIBS vorn_window_test_support)
  vorn_run(window_${prog} test_window_${prog} WM)
  vorn_run(window_${prog}_dpi144 test_window_${prog} WM ENV GDK_DPI_SCALE=1.5)
  vorn_run(window_${prog}_scale2 test_window_${prog} WM ENV GDK_SCALE=2)
endforeach()
target_link_libraries(test_window_paint PRIVATE vorn_window_gl_support)

# Drawing that reaches far beyond the window, on the window's paint context:
# on a plain surface and on one with a device scale of 2.
vorn_test(test_window_far_paint SOURCES window/test_far_paint.cpp LIBS vorn_window_test_support)
vorn_run(window_far_paint test_window_far_paint X11)
vorn_run(window_far_paint_scale2 test_window_far_paint X11 ENV GDK_SCALE=2)

# A presented texture through resizes and run-time scale changes: the scale
# comes from a settings manager the test starts, so GDK_SCALE stays unset.
vorn_test(test_window_present SOURCES window/test_present.cpp LIBS vorn_window_gl_support PkgConfig::XRES)
vorn_run(window_present test_window_present WM)

vorn_test(test_window_destroy_in_callback SOURCES window/test_destroy_in_callback.cpp LIBS PkgConfig::XTST)
vorn_run(window_destroy_in_callback test_window_destroy_in_callback WM)

# A plain GTK program (no library) that shows where the toolkit believes an
# undecorated window is under a reparenting window manager; run by hand (see
# its header).
add_executable(toolkit-undecorated-place window/toolkit-undecorated-place.c)
target_link_libraries(toolkit-undecorated-place PRIVATE PkgConfig::TOOLKIT)
