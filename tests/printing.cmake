# Printers, the print dialog, print jobs into the file printer, page setup
# and the PDF surface.
add_library(vorn_print_test_support STATIC
  printing/dialog-driver.cpp printing/output-file.cpp input/host-window.cpp)
target_include_directories(vorn_print_test_support PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(vorn_print_test_support PUBLIC vorn_test_support PkgConfig::XTST)

vorn_test(test_print_dialog SOURCES printing/test_print_dialog.cpp LIBS vorn_print_test_support)
vorn_run(print_dialog test_print_dialog WM)

vorn_test(test_page_setup_dialog SOURCES printing/test_page_setup_dialog.cpp LIBS vorn_print_test_support)
vorn_run(page_setup_dialog test_page_setup_dialog WM)
