# Images: decoding and encoding through host callbacks, screenshots, the
# pixbuf operations and the default icon, and the shared OpenGL context.
vorn_test(test_image SOURCES
  image/image-fixtures.cpp image/test_image_load.cpp image/test_image_save.cpp
  image/test_screenshot.cpp
  LIBS PkgConfig::XTST)
vorn_run(image test_image X11)

vorn_test(test_image_internal INTERNAL SOURCES
  image/image-fixtures.cpp image/test_pixbuf_internal.cpp)
vorn_run(image_internal test_image_internal)

vorn_test(test_image_load_limit SOURCES image/image-fixtures.cpp image/test_load_limit.cpp)
vorn_run(image_load_limit test_image_load_limit
  ENV "ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1:max_allocation_size_mb=1024")

vorn_test(test_gl_context SOURCES image/test_gl_context.cpp LIBS PkgConfig::XTST ${CMAKE_DL_LIBS})
vorn_run(gl_context test_gl_context X11 ARGS --gtest_filter=SharedContext.*)
vorn_run(gl_context_no_display test_gl_context
  ARGS --gtest_filter=SharedContextNoDisplay.* ENV DISPLAY=:8187)

# A Read that writes less than it announced. Also run under valgrind's
# memcheck (not with the sanitizers, which it cannot run beside): any use of
# bytes nobody wrote fails the run.
vorn_test(test_image_short_read SOURCES image/image-fixtures.cpp image/test_short_read.cpp)
vorn_run(image_short_read test_image_short_read)
if(NOT VORN_SANITIZE)
  find_program(VORN_VALGRIND valgrind REQUIRED)
  add_test(NAME image_short_read_memcheck COMMAND ${VORN_VALGRIND} --tool=memcheck --error-exitcode=99
    --track-origins=yes --quiet $<TARGET_FILE:test_image_short_read>)
  set_tests_properties(image_short_read_memcheck PROPERTIES TIMEOUT 240
    ENVIRONMENT "FONTCONFIG_FILE=${VORN_TEST_FONTS_CONF}")
endif()
