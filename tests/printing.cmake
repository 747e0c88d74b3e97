# Printers, the print dialog, print jobs into the file printer and through a
# print server of the suite's own, page setup and the PDF surface.
add_library(vorn_print_test_support STATIC
  printing/dialog-driver.cpp printing/output-file.cpp input/host-window.cpp)
target_include_directories(vorn_print_test_support PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(vorn_print_test_support PUBLIC vorn_test_support PkgConfig::XTST)

# The tests that print without the suite's print server never reach one:
# CUPS_SERVER names a socket that does not exist, so a print server running
# on the machine stays out of them.
set(VORN_NO_PRINT_SERVER CUPS_SERVER=${CMAKE_CURRENT_BINARY_DIR}/no-print-server/cups.sock)

vorn_test(test_print_dialog SOURCES printing/test_print_dialog.cpp LIBS vorn_print_test_support)
vorn_run(print_dialog test_print_dialog WM ENV ${VORN_NO_PRINT_SERVER})

vorn_test(test_page_setup_dialog SOURCES printing/test_page_setup_dialog.cpp LIBS vorn_print_test_support)
vorn_run(page_setup_dialog test_page_setup_dialog WM ENV ${VORN_NO_PRINT_SERVER})

vorn_test(test_printers SOURCES printing/test_printers.cpp LIBS vorn_print_test_support)
vorn_run(printers test_printers X11 ENV ${VORN_NO_PRINT_SERVER})

vorn_test(test_print_mapping INTERNAL SOURCES printing/test_print_mapping.cpp)
vorn_run(print_mapping test_print_mapping)

# The file printer alone: without a print server a job that asks for no
# dialog has no printer to go to.
vorn_test(test_print_file_only SOURCES printing/test_print_file_only.cpp LIBS vorn_print_test_support)
vorn_run(print_file_only test_print_file_only WM
  ENV XDG_CONFIG_HOME=${CMAKE_CURRENT_SOURCE_DIR}/printing/file-backend-only ${VORN_NO_PRINT_SERVER})

# Jobs through a print server of the test's own (cupsd with two PDF
# queues, printing/with-cups.sh), on a private X server with a window
# manager. Skipped where cupsd cannot run (it needs root).
vorn_test(test_print_server SOURCES printing/test_print_server.cpp printing/print-server.cpp
  LIBS vorn_print_test_support)
add_test(NAME print_server COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/printing/with-cups.sh
  ${VORN_WITH_X} --wm -- $<TARGET_FILE:test_print_server>)
set_tests_properties(print_server PROPERTIES TIMEOUT 240 SKIP_RETURN_CODE 77
  ENVIRONMENT "FONTCONFIG_FILE=${VORN_TEST_FONTS_CONF};ASAN_OPTIONS=detect_leaks=0;UBSAN_OPTIONS=print_stacktrace=1")
