# Text layouts and fonts. The layout, measurement and outline tests need no
# display; the font list runs once under Xvfb with the toolkit started and
# once without any display.
vorn_test(test_text_layout SOURCES text/test_layout.cpp text/test_measure.cpp text/test_hit.cpp text/test_path.cpp)
vorn_run(text_layout test_text_layout)

vorn_test(test_text_fonts SOURCES text/test_fonts.cpp)
target_compile_definitions(test_text_fonts PRIVATE VORN_TEST_FONTS_CONF="${VORN_TEST_FONTS_CONF}")
vorn_run(text_font_list test_text_fonts X11 ENV GTEST_FILTER=FontList.*)
vorn_run(text_font_added_later test_text_fonts X11 ENV GTEST_FILTER=AddedAfterLayouts.*)
vorn_run(text_font_added_first test_text_fonts X11 ENV GTEST_FILTER=AddedBeforeLayouts.*)
vorn_run(text_font_refused test_text_fonts X11 ENV GTEST_FILTER=RefusedFiles.*)
vorn_run(text_font_list_without_display test_text_fonts ENV GTEST_FILTER=FontListWithoutDisplay.*)
