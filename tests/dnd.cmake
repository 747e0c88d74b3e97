# Drag and drop: file and other drags from a second application, and drags
# started inside the library, all driven through XTest.
add_executable(dnd_drag_source dnd/drag-source.c)
target_link_libraries(dnd_drag_source PRIVATE PkgConfig::TOOLKIT)

vorn_test(test_dnd SOURCES dnd/test_dnd.cpp dnd/dnd-fixture.cpp LIBS PkgConfig::XTST)
target_compile_definitions(test_dnd PRIVATE VORN_DRAG_SOURCE="$<TARGET_FILE:dnd_drag_source>")
add_dependencies(test_dnd dnd_drag_source)
vorn_run(dnd test_dnd X11)
