# Installation: `cmake --install` into a temporary prefix, and a C host
# built against the installed copy with pkg-config alone.
add_test(NAME install_pkgconfig COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/install/test-install.sh
  ${CMAKE_BINARY_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/install/installed-host.c ${CMAKE_C_COMPILER})
set_tests_properties(install_pkgconfig PROPERTIES TIMEOUT 120
  ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0;UBSAN_OPTIONS=print_stacktrace=1")
