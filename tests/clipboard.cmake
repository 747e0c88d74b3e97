# Clipboard text and images, with xclip as the other application.
vorn_test(test_clipboard SOURCES
  clipboard/clipboard-peer.cpp clipboard/test_clipboard_text.cpp
  clipboard/test_clipboard_image.cpp image/image-fixtures.cpp
  LIBS PkgConfig::XTST)
vorn_run(clipboard test_clipboard X11)
