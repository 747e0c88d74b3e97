/*
 * What the tests' web engine tells the tests: the calls it received, one a
 * line ("load_uri(\"test:ff0000\")", "load_string(\"x\", NULL, NULL, \"\")",
 * ...), and the state of a view. The tests reach these through dlsym on the
 * engine file the library opened.
 */
#ifndef VORN_TEST_ENGINE_H
#define VORN_TEST_ENGINE_H

#include <gtk/gtk.h>

#ifdef __cplusplus
extern "C" {
#endif

const char *test_engine_calls(void);
void test_engine_clear_calls(void);
int test_engine_views_alive(void);
int test_engine_is_view(GtkWidget *w);
int test_engine_showing_error_page(GtkWidget *w);
int test_engine_loading(GtkWidget *w);
const char *test_engine_current_uri(GtkWidget *w);

#ifdef __cplusplus
}
#endif

#endif
