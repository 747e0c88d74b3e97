# A Wayland session with XWayland: weston from Debian, started for each run
# by tests/wayland/with-weston.sh (on its X11 back end inside a private Xvfb,
# or on its headless back end, which has no seat). Skipped only where weston
# or XWayland is not installed.
pkg_check_modules(VORN_WAYLAND_X REQUIRED IMPORTED_TARGET x11 xtst)

vorn_test(test_wayland_session SOURCES wayland/test_session.cpp
  LIBS vorn_window_test_support PkgConfig::VORN_WAYLAND_X)

set(VORN_WITH_WESTON ${CMAKE_CURRENT_SOURCE_DIR}/wayland/with-weston.sh)

# vorn_run_wayland(NAME [HEADLESS] FILTER suites [ENV ...] [PREFIX command...])
#   One run of the session test in a fresh session; PREFIX goes before the
#   program (env GDK_BACKEND=wayland, env -u DISPLAY).
function(vorn_run_wayland name)
  cmake_parse_arguments(R "HEADLESS" "FILTER" "ENV;PREFIX" ${ARGN})
  set(session)
  if(R_HEADLESS)
    set(session --headless)
  endif()
  add_test(NAME ${name} COMMAND ${VORN_WITH_WESTON} ${session} -- ${R_PREFIX}
    $<TARGET_FILE:test_wayland_session>)
  set_tests_properties(${name} PROPERTIES TIMEOUT 240 SKIP_RETURN_CODE 77
    ENVIRONMENT "FONTCONFIG_FILE=${VORN_TEST_FONTS_CONF};ASAN_OPTIONS=detect_leaks=0;UBSAN_OPTIONS=print_stacktrace=1;GTEST_FILTER=${R_FILTER};${R_ENV}")
endfunction()

# Both DISPLAY and WAYLAND_DISPLAY set and no GDK_BACKEND, as on a Wayland
# desktop: the library goes through XWayland.
vorn_run_wayland(wayland_xwayland FILTER XWayland.*:*/XWaylandGeometry.*)
# The same on a compositor without a seat, where XWayland's pointer never
# moves (XTest has no seat to move there).
vorn_run_wayland(wayland_xwayland_seatless HEADLESS
  FILTER XWayland.*:*/XWaylandGeometry.*:-XWayland.PointerPosition*)
# A GDK_BACKEND the user set is honoured.
vorn_run_wayland(wayland_explicit_backend FILTER WaylandToolkit.*
  PREFIX env GDK_BACKEND=wayland)
# A compositor without a seat, with the toolkit on Wayland.
vorn_run_wayland(wayland_seatless HEADLESS FILTER WaylandToolkit.*
  ENV VORN_TEST_SEATLESS=1 PREFIX env GDK_BACKEND=wayland)
# No X display at all: the toolkit's own choice stands.
vorn_run_wayland(wayland_no_x_display HEADLESS FILTER WaylandToolkit.*:NoXDisplay.*
  ENV VORN_TEST_SEATLESS=1 PREFIX env -u DISPLAY)

# A plain GTK program (no library) that shows the window manager's part in
# where a window is believed to be; run by hand (see its header).
add_executable(toolkit-window-place wayland/toolkit-window-place.c)
target_link_libraries(toolkit-window-place PRIVATE PkgConfig::TOOLKIT)
