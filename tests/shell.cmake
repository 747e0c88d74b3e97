# Shell services: opening files and URLs through a private desktop whose
# handler records its launches, file icons from a private icon theme, and
# content types.
vorn_test(test_shell_open SOURCES
  shell/desktop-fixture.cpp shell/desktop-environment.cpp shell/test_open.cpp)
vorn_run(shell_open test_shell_open X11)

vorn_test(test_shell_file_info SOURCES
  shell/desktop-fixture.cpp shell/desktop-environment.cpp shell/test_file_info.cpp)
vorn_run(shell_file_info test_shell_file_info X11)
