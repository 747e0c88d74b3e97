# Runtime core: conversions, geometry, encodings, log, loop, timers, pointer,
# start-up, and the exported-symbol check.
vorn_test(test_core_internal INTERNAL SOURCES
  core/test_utf.cpp core/test_geometry.cpp core/test_encodings.cpp core/test_log.cpp
  core/test_timer_tick.cpp)
vorn_run(core_internal test_core_internal)

vorn_test(test_core_loop SOURCES core/test_loop.cpp core/test_timer.cpp core/test_mouse.cpp
  LIBS PkgConfig::XTST)
vorn_run(core_loop test_core_loop X11)

vorn_test(test_exported_symbols SOURCES core/test_symbols.cpp)
target_compile_definitions(test_exported_symbols PRIVATE VORN_NM="${CMAKE_NM}")
vorn_run(exported_symbols test_exported_symbols)

# A host in C that loads the library by path, as the framework does.
add_executable(test_dlopen_host core/test_dlopen_host.c)
target_compile_definitions(test_dlopen_host PRIVATE VORN_LIBRARY_PATH="$<TARGET_FILE:vorn>")
target_include_directories(test_dlopen_host PRIVATE ${CMAKE_SOURCE_DIR}/api)
target_link_libraries(test_dlopen_host PRIVATE ${CMAKE_DL_LIBS} Threads::Threads m)
add_dependencies(test_dlopen_host vorn)
vorn_run(dlopen_host test_dlopen_host X11 ARGS --class=VornDlopenHost)
vorn_run(dlopen_without_libgl test_dlopen_host ARGS --without-libgl)
set_tests_properties(dlopen_without_libgl PROPERTIES SKIP_RETURN_CODE 77)

vorn_test(test_ime_lifecycle INTERNAL SOURCES core/test_ime_lifecycle.cpp)
vorn_run(ime_lifecycle test_ime_lifecycle X11)
