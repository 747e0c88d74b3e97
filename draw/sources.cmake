# The default window icon is drawn at build time by a small cairo program and
# linked in as a C++ array of PNG bytes.
add_executable(vorn_make_icon ${CMAKE_CURRENT_LIST_DIR}/resources/make-icon.cpp)
target_link_libraries(vorn_make_icon PRIVATE PkgConfig::TOOLKIT)
set(VORN_APP_ICON_SOURCE ${CMAKE_BINARY_DIR}/generated/draw/app-icon.cpp)
add_custom_command(
  OUTPUT ${VORN_APP_ICON_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated/draw
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:vorn_make_icon> ${VORN_APP_ICON_SOURCE}
  DEPENDS vorn_make_icon
  COMMENT "Drawing the default window icon"
  VERBATIM)
list(APPEND VORN_GENERATED_SOURCES ${VORN_APP_ICON_SOURCE})
