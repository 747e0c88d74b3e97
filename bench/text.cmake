# Text layouts through the exports against Pango called directly.
add_executable(bench_text_layouts ${CMAKE_CURRENT_SOURCE_DIR}/text_layouts.cpp)
target_include_directories(bench_text_layouts PRIVATE ${CMAKE_SOURCE_DIR}/api)
target_link_libraries(bench_text_layouts PRIVATE vorn PkgConfig::TOOLKIT)
