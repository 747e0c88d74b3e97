# GPU frames presented in a window through the exports against a plain
# read-back and paint; starts its own Xvfb. Built, not run by CI.
find_package(OpenGL REQUIRED)
add_executable(bench_present present-bench.cpp)
target_link_libraries(bench_present PRIVATE vorn PkgConfig::TOOLKIT OpenGL::GL)
