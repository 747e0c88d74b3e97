# Message, input and file dialogs: real dialogs under a window manager,
# answered with real input through the X server.
vorn_test(test_dialog_split INTERNAL SOURCES dialogs/test_split.cpp)
vorn_run(dialog_split test_dialog_split)

add_library(vorn_dialog_test_support STATIC dialogs/dialog-driver.cpp input/host-window.cpp)
target_include_directories(vorn_dialog_test_support PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(vorn_dialog_test_support PUBLIC vorn_test_support vorn PkgConfig::XTST)

vorn_test(test_message_dialog SOURCES dialogs/test_message.cpp LIBS vorn_dialog_test_support)
vorn_run(message_dialog test_message_dialog WM)

vorn_test(test_input_query SOURCES dialogs/test_input_query.cpp LIBS vorn_dialog_test_support)
vorn_run(input_query test_input_query WM)

vorn_test(test_file_dialog SOURCES dialogs/test_file_dialog.cpp LIBS vorn_dialog_test_support)
# The chooser keeps its settings in memory, not in the user's settings.
vorn_run(file_dialog test_file_dialog WM ENV GSETTINGS_BACKEND=memory)
