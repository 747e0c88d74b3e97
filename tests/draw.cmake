# Drawing: contexts, brushes, strokes, paths, clipping and bitmaps. Everything
# draws on bitmaps over test memory, so no display is needed. The path range
# and far drawing cases run in child processes of their own.
vorn_test(test_draw SOURCES
  draw/test_brush.cpp draw/test_stroke.cpp draw/test_path.cpp draw/test_clip.cpp draw/test_bitmap.cpp
  draw/test_path_range.cpp draw/test_far_drawing.cpp draw/test_clip_form.cpp)
target_include_directories(test_draw PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
vorn_run(draw test_draw)

# The matrix folding reads the window paint's state, which this test sets.
vorn_test(test_draw_paint_state INTERNAL SOURCES draw/test_matrix.cpp)
target_include_directories(test_draw_paint_state PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
vorn_run(draw_paint_state test_draw_paint_state)
