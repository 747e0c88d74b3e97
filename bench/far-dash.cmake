# A dashed stroke whose ends lie far beyond the surface against the same
# stroke cut near the surface by the benchmark itself, both through the
# exports; prints both times and their ratio.
add_executable(bench_far_dash far-dash-bench.cpp)
target_include_directories(bench_far_dash PRIVATE ${CMAKE_SOURCE_DIR}/api)
target_link_libraries(bench_far_dash PRIVATE vorn PkgConfig::TOOLKIT)
