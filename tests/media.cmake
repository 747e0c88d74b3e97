# Media player: playback, state codes and video areas in real windows, with
# media files the tests write; and the answer without the engine.
vorn_test(test_media_playback SOURCES media/test_media_playback.cpp media/media-files.cpp)
vorn_run(media_playback test_media_playback X11)

vorn_test(test_media_video SOURCES media/test_media_video.cpp media/media-files.cpp media/media-fixture.cpp
  window/host-window.cpp LIBS PkgConfig::XTST)
vorn_run(media_video test_media_video X11)

# The probe, once with the engine and once where its file cannot be opened.
vorn_test(test_media_probe SOURCES media/test_media_probe.cpp)
vorn_run(media_probe test_media_probe)
add_test(NAME media_probe_without_libvlc
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/media/without-libvlc.sh $<TARGET_FILE:test_media_probe>)
set_tests_properties(media_probe_without_libvlc PROPERTIES
  TIMEOUT 120 SKIP_RETURN_CODE 77
  ENVIRONMENT "VORN_MEDIA_EXPECT=absent;ASAN_OPTIONS=detect_leaks=0;UBSAN_OPTIONS=print_stacktrace=1")

vorn_test(test_media_loader INTERNAL SOURCES media/test_media_loader.cpp)
vorn_run(media_loader test_media_loader)
