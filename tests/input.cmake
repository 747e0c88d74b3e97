# Pointer, wheel and key input, window states and activation, titles, icons,
# tooltips, cursors and the modal loop: real windows under a window manager,
# real input through the X server.
add_library(vorn_input_test_support STATIC input/host-window.cpp)
target_include_directories(vorn_input_test_support PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(vorn_input_test_support PUBLIC vorn_test_support PkgConfig::XTST)

vorn_test(test_input_pointer SOURCES input/test_pointer.cpp LIBS vorn_input_test_support)
vorn_run(input_pointer test_input_pointer X11)

vorn_test(test_input_keys SOURCES input/test_keys.cpp LIBS vorn_input_test_support)
vorn_run(input_keys test_input_keys WM)
# In a locale that is not UTF-8 the toolkit's key text is in another
# encoding, or missing for characters the locale cannot hold.
vorn_run(input_keys_c_locale test_input_keys WM ENV LC_ALL=C)

vorn_test(test_input_transparency SOURCES input/test_transparency.cpp
  LIBS vorn_input_test_support vorn_window_test_support)
vorn_run(input_transparency test_input_transparency WM)
vorn_run(input_transparency_mutter test_input_transparency MUTTER)

vorn_test(test_window_states SOURCES input/test_states.cpp
  LIBS vorn_input_test_support vorn_window_test_support)
vorn_run(window_states test_window_states WM)
# GNOME's window manager keeps minimised windows mapped, on X11 and in its
# Wayland session (the library through XWayland). The activation report on
# showing a window is openbox's.
vorn_run(window_states_mutter test_window_states MUTTER ENV GTEST_FILTER=-Activation.*)
vorn_run(window_states_mutter_wayland test_window_states MUTTER_WAYLAND
  ENV GTEST_FILTER=-Activation.*)

vorn_test(test_window_appearance SOURCES input/test_appearance.cpp input/test_cursor.cpp
  LIBS vorn_input_test_support)
vorn_run(window_appearance test_window_appearance WM)

vorn_test(test_modal_loop SOURCES input/test_modal.cpp LIBS vorn_input_test_support)
vorn_run(modal_loop test_modal_loop WM)
vorn_run(modal_loop_mutter test_modal_loop MUTTER)

# No window manager: the test announces the focused-state hint itself, and
# withdraws it as a window manager replaced by one without it does.
vorn_test(test_window_activation SOURCES input/test_activation.cpp LIBS vorn_input_test_support)
vorn_run(window_activation test_window_activation X11)

# The focus moved between two windows from outside: openbox and fluxbox
# publish no focused window state, mutter does. mutter reports the focus
# moving to a newly shown window in more than one step (see test_states).
vorn_test(test_focus_activation SOURCES input/test_focus_moves.cpp LIBS vorn_input_test_support)
vorn_run(focus_activation test_focus_activation WM)
vorn_run(focus_activation_fluxbox test_focus_activation FLUXBOX)
vorn_run(focus_activation_mutter test_focus_activation MUTTER
  ENV GTEST_FILTER=-ActivationOfShownWindows.*)

# A plain GTK program (no library) that shows whether the toolkit's deiconify
# alone brings a minimised window back under a window manager; run by hand
# (see its header).
add_executable(toolkit-deiconify input/toolkit-deiconify.c)
target_link_libraries(toolkit-deiconify PRIVATE PkgConfig::TOOLKIT)

# A plain GTK program (no library) that shows whether the toolkit's focused
# window-state bit follows the focus under a window manager, and whether
# is-active does; run by hand (see its header).
add_executable(toolkit-focused-state input/toolkit-focused-state.c)
target_link_libraries(toolkit-focused-state PRIVATE PkgConfig::TOOLKIT)
