# The input method: the host's callbacks driven through the library's own
# input-method context (hence INTERNAL, which reaches that context).
vorn_test(test_ime INTERNAL SOURCES ime/test_ime.cpp)
vorn_run(ime test_ime X11 ENV GTK_IM_MODULE=gtk-im-context-simple)
