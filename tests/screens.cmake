# Screens and monitors: the scale at two resolutions, one monitor with a
# panel under a window manager, and two monitors on Xorg's dummy driver.
pkg_check_modules(VORN_SCREENS_X REQUIRED IMPORTED_TARGET xrandr x11)

vorn_test(test_screens SOURCES screens/test_screens.cpp screens/server-setup.cpp
  LIBS PkgConfig::VORN_SCREENS_X)

vorn_run(screens_scale_96 test_screens X11 ENV VORN_TEST_DPI=96 GTEST_FILTER=ScreenScale.*)
vorn_run(screens_scale_144 test_screens X11 ENV VORN_TEST_DPI=144 GTEST_FILTER=ScreenScale.*)

# The suites are picked with GTEST_FILTER rather than an argument, since the
# toolkit reads the process arguments as they were at load time.
# vorn_run gives the default screen size; the panel case wants a 1920x1080
# screen under a window manager.
add_test(NAME screens_panel COMMAND ${VORN_WITH_X} --wm --screen 1920x1080x24 --
  $<TARGET_FILE:test_screens>)
set_tests_properties(screens_panel PROPERTIES TIMEOUT 240
  ENVIRONMENT "FONTCONFIG_FILE=${VORN_TEST_FONTS_CONF};ASAN_OPTIONS=detect_leaks=0;UBSAN_OPTIONS=print_stacktrace=1;GTEST_FILTER=PanelScreen.*")

add_test(NAME screens_two_heads COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/screens/with-two-heads.sh
  ${CMAKE_CURRENT_SOURCE_DIR}/screens/two-heads.conf
  $<TARGET_FILE:test_screens>)
set_tests_properties(screens_two_heads PROPERTIES TIMEOUT 240 SKIP_RETURN_CODE 77
  ENVIRONMENT "FONTCONFIG_FILE=${VORN_TEST_FONTS_CONF};ASAN_OPTIONS=detect_leaks=0;UBSAN_OPTIONS=print_stacktrace=1;VORN_TEST_TWO_HEADS=1;GTEST_FILTER=TwoHeads.*")
