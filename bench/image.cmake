# Image decoding and encoding through the exports against gdk-pixbuf alone.
add_executable(bench_image image-codec.cpp)
target_link_libraries(bench_image PRIVATE vorn PkgConfig::TOOLKIT)
