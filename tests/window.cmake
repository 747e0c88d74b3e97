# Windows: creation, geometry and scales, paint dispatch and presentation.
find_package(OpenGL REQUIRED COMPONENTS OpenGL GLX)

add_library(vorn_window_test_support STATIC window/host-window.cpp)
target_link_libraries(vorn_window_test_support PUBLIC vorn_test_support PkgConfig::XTST)

vorn_test(test_window_create SOURCES window/test_create.cpp LIBS vorn_window_test_support)
vorn_run(window_create test_window_create WM)
