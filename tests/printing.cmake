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

vorn_test(test_printers SOURCES printing/test_printers.cpp LIBS vorn_print_test_support)
vorn_run(printers test_printers X11)

vorn_test(test_print_mapping INTERNAL SOURCES printing/test_print_mapping.cpp)
vorn_run(print_mapping test_print_mapping)

# The file printer alone: without a print server a job that asks for no
# dialog has no printer to go to.
vorn_test(test_print_file_only SOURCES printing/test_print_file_only.cpp LIBS vorn_print_test_support)
vorn_run(print_file_only test_print_file_only WM
  ENV XDG_CONFIG_HOME=${CMAKE_CURRENT_SOURCE_DIR}/printing/file-backend-only)
