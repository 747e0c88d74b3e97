# Menu bars, menus and items on real windows: captions, check marks,
# accelerator paths and updates read back through the toolkit; clicks,
# shortcuts and mnemonics through the X server.
add_library(vorn_menu_test_support STATIC menus/menu-fixture.cpp)
target_include_directories(vorn_menu_test_support PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(vorn_menu_test_support PUBLIC vorn_test_support PkgConfig::XTST)

vorn_test(test_menu_items SOURCES menus/test_menu_items.cpp
  LIBS vorn_menu_test_support vorn_window_test_support)
vorn_run(menu_items test_menu_items X11)

vorn_test(test_menu_bar SOURCES menus/test_menu_bar.cpp
  LIBS vorn_menu_test_support vorn_window_test_support)
vorn_run(menu_bar test_menu_bar WM)
vorn_run(menu_bar_dpi144 test_menu_bar WM ENV GDK_DPI_SCALE=1.5)
