# Canvas workload through the exports against the same cairo calls made
# directly; prints both times and their ratio.
add_executable(bench_canvas canvas-bench.cpp)
target_include_directories(bench_canvas PRIVATE ${CMAKE_SOURCE_DIR}/api)
target_link_libraries(bench_canvas PRIVATE vorn PkgConfig::TOOLKIT)
