# Web view. The engine is not packaged here, so the tests run against an
# engine of their own, built as a shared library under the engine's file name
# and found through LD_LIBRARY_PATH in those runs only. One run checks the
# engine's absence as the machine is.
function(vorn_test_web_engine target folder)
  add_library(${target} SHARED webview/test-engine.c)
  target_link_libraries(${target} PRIVATE PkgConfig::TOOLKIT)
  target_compile_definitions(${target} PRIVATE ${ARGN})
  target_link_options(${target} PRIVATE -Wl,-soname,libwebkitgtk-3.0.so.0)
  set_target_properties(${target} PROPERTIES
    PREFIX lib OUTPUT_NAME webkitgtk-3.0 SUFFIX .so.0 NO_SONAME ON
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/${folder})
endfunction()
vorn_test_web_engine(vorn_web_engine web-engine)
vorn_test_web_engine(vorn_web_engine_only_new web-engine-only-new TEST_ENGINE_ONLY_NEW)
vorn_test_web_engine(vorn_web_engine_without_new web-engine-without-new TEST_ENGINE_WITHOUT_NEW)

vorn_test(test_webview_absent SOURCES webview/test_webview_absent.cpp LIBS ${CMAKE_DL_LIBS})
vorn_run(webview_absent test_webview_absent)

set(web_sources webview/host-web.cpp window/host-window.cpp)
vorn_test(test_webview SOURCES webview/test_webview.cpp ${web_sources} LIBS PkgConfig::XTST ${CMAKE_DL_LIBS})
vorn_test(test_webview_partial SOURCES webview/test_webview_partial.cpp ${web_sources}
  LIBS PkgConfig::XTST ${CMAKE_DL_LIBS})
add_dependencies(test_webview vorn_web_engine)
add_dependencies(test_webview_partial vorn_web_engine_only_new vorn_web_engine_without_new)

# The bounds are container pixels: the same at every resolution scale.
set(engine_env LD_LIBRARY_PATH=${CMAKE_CURRENT_BINARY_DIR}/web-engine G_DEBUG=fatal-criticals)
vorn_run(webview test_webview X11 ENV ${engine_env})
vorn_run(webview_dpi144 test_webview X11 ENV ${engine_env} GDK_DPI_SCALE=1.5)
vorn_run(webview_scale2 test_webview X11 ENV ${engine_env} GDK_SCALE=2)
vorn_run(webview_engine_only_new test_webview_partial X11
  ENV LD_LIBRARY_PATH=${CMAKE_CURRENT_BINARY_DIR}/web-engine-only-new VORN_TEST_ENGINE=only-new)
vorn_run(webview_engine_without_new test_webview_partial X11
  ENV LD_LIBRARY_PATH=${CMAKE_CURRENT_BINARY_DIR}/web-engine-without-new VORN_TEST_ENGINE=without-new)
