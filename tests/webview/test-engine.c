/*
 * A small web engine for the tests, built as a shared library under the
 * engine's file name. Its view is a GtkDrawingArea that is also
 * GtkScrollable and carries the "load-started", "load-finished" and
 * "load-error" signals. A page is a solid colour:
 *   "test:RRGGBB"  a page of that colour
 *   "about:blank"  a white page
 *   anything else  refused: load-started, then load-error
 * Loaded text is a page of the first "#RRGGBB" it contains (white without).
 * Loads run on the main loop: load-started after a few milliseconds, then
 * load-finished (or load-error). A failure no handler claims shows the
 * engine's error page (magenta). Every call is recorded; see test-engine.h.
 *
 * TEST_ENGINE_WITHOUT_NEW leaves out webkit_web_view_new;
 * TEST_ENGINE_ONLY_NEW keeps only webkit_web_view_new.
 */
#include <gtk/gtk.h>
#include <stdio.h>
#include <string.h>

#include "test-engine.h"

#define ERROR_PAGE_COLOR 0xff00ffu

/* A page is just its address and colour. Each Entry owns its uri string, so entries are copied
   rather than shared between the history and a load. */
typedef struct {
  char *uri;
  guint32 color;
} Entry;

typedef enum { LOAD_NEW, LOAD_BACK, LOAD_FORWARD, LOAD_RELOAD } LoadKind;

/* GObject hands out the instance zero-filled, so a new view has no page, no load and no timer. At
   most one load is in progress: pending holds its page and source the id of its next timer, with 0
   for none. */
typedef struct {
  GtkDrawingArea parent;
  GtkAdjustment *hadjustment, *vadjustment;
  GtkScrollablePolicy hpolicy, vpolicy;
  Entry *current;       /* committed page, or NULL */
  GPtrArray *back;      /* of Entry*, most recent last */
  GPtrArray *forward;   /* of Entry*, most recent last */
  gboolean error_page;
  /* the load in progress */
  Entry *pending;
  LoadKind pending_kind;
  gboolean pending_fails;
  int stage;            /* 0 before load-started, 1 after */
  guint source;
} TestWebView;

/* The load_error slot holds the default handler of the "load-error" signal, which class_init
   points at default_load_error. */
typedef struct {
  GtkDrawingAreaClass parent_class;
  gboolean (*load_error)(TestWebView *view, gpointer frame, const gchar *uri, gpointer error);
} TestWebViewClass;

enum { PROP_0, PROP_HADJUSTMENT, PROP_VADJUSTMENT, PROP_HSCROLL_POLICY, PROP_VSCROLL_POLICY };
enum { SIG_LOAD_STARTED, SIG_LOAD_FINISHED, SIG_LOAD_ERROR, SIG_COUNT };
static guint signals[SIG_COUNT];

static GString *call_log;
static int views_alive;
static int frame_marker; /* the "frame" passed with every signal */

G_DEFINE_TYPE_WITH_CODE(TestWebView, test_web_view, GTK_TYPE_DRAWING_AREA,
                        G_IMPLEMENT_INTERFACE(GTK_TYPE_SCROLLABLE, NULL))

#define TEST_WEB_VIEW(o) (G_TYPE_CHECK_INSTANCE_CAST((o), test_web_view_get_type(), TestWebView))

static void record(const char *fmt, ...) G_GNUC_PRINTF(1, 2);
/* The log is made on the first call and shared by all views. The newline after each call is what
   EngineCalls splits on. */
static void record(const char *fmt, ...) {
  va_list ap;
  if (!call_log) call_log = g_string_new(NULL);
  va_start(ap, fmt);
  g_string_append_vprintf(call_log, fmt, ap);
  va_end(ap);
  g_string_append_c(call_log, '\n');
}

/* A string argument as recorded: quoted, or NULL. */
static char *arg(const char *s) { return s ? g_strdup_printf("\"%s\"", s) : g_strdup("NULL"); }

static Entry *entry_new(const char *uri, guint32 color) {
  Entry *e = g_new0(Entry, 1);
  e->uri = g_strdup(uri);
  e->color = color;
  return e;
}
static Entry *entry_copy(const Entry *e) { return entry_new(e->uri, e->color); }
/* Accepts NULL, because cancel_pending runs without a load too and a view may be finalized before
   any page was committed. */
static void entry_free(gpointer p) {
  Entry *e = p;
  if (!e) return;
  g_free(e->uri);
  g_free(e);
}

/* Reads six hex digits, the highest first: "ff8000" gives 0xff8000. A shorter string fails at its
   terminator, which is no digit. The output is written on success alone, so a caller's default
   colour survives a failure. */
static gboolean parse_color(const char *hex, guint32 *out) {
  guint32 v = 0;
  for (int i = 0; i < 6; i++) {
    int d = g_ascii_xdigit_value(hex[i]);
    if (d < 0) return FALSE;
    v = v * 16 + (guint32)d;
  }
  *out = v;
  return TRUE;
}

/* Drops the load without a signal. The timer goes first, since load_step would otherwise run with
   no pending page. Callers that need the uri copy it beforehand. */
static void cancel_pending(TestWebView *v) {
  if (v->source) g_source_remove(v->source);
  v->source = 0;
  entry_free(v->pending);
  v->pending = NULL;
  v->stage = 0;
}

/* Makes the pending page current and moves the history along, taking ownership of the entry. With
   back [A] and current B, going back puts B in forward, frees the A in back and makes the copy of
   A current. A new page empties forward instead, and a reload just replaces the current entry. The
   moves need no NULL check on current: history is filled from committed pages, and current is not
   cleared afterwards. */
static void commit(TestWebView *v) {
  Entry *target = v->pending;
  v->pending = NULL;
  switch (v->pending_kind) {
  case LOAD_NEW:
    if (v->current) g_ptr_array_add(v->back, v->current);
    g_ptr_array_set_size(v->forward, 0);
    break;
  case LOAD_BACK:
    g_ptr_array_add(v->forward, v->current);
    g_ptr_array_remove_index(v->back, v->back->len - 1);
    break;
  case LOAD_FORWARD:
    g_ptr_array_add(v->back, v->current);
    g_ptr_array_remove_index(v->forward, v->forward->len - 1);
    break;
  case LOAD_RELOAD:
    entry_free(v->current);
    break;
  }
  v->current = target;
  v->error_page = FALSE;
  gtk_widget_queue_draw(GTK_WIDGET(v));
}

/* Runs twice for a load left alone: 5 ms after begin_load it emits load-started, and 10 ms later
   it ends the load. The source id is cleared first because this timer is gone once the function
   returns, and cancel_pending must not remove it again. */
static gboolean load_step(gpointer data) {
  TestWebView *v = data;
  v->source = 0;
  if (v->stage == 0) {
    v->stage = 1;
    /* The second timer is set before the signal, so a handler that stops this load or begins
       another finds the timer and cancels it. */
    v->source = g_timeout_add(10, load_step, v);
    g_signal_emit(v, signals[SIG_LOAD_STARTED], 0, &frame_marker);
    return G_SOURCE_REMOVE;
  }
  /* A handler may drop the last reference to the view; this one keeps it until the step is done. */
  g_object_ref(v);
  if (v->pending_fails) {
    /* The uri is copied because cancel_pending frees the entry. Cancelling before the signal means
       the handlers see a view that is no longer loading, and a load they begin is left in place. */
    char *uri = g_strdup(v->pending->uri);
    GError *error = g_error_new_literal(g_quark_from_static_string("test-engine"), 1, "refused");
    gboolean handled = FALSE;
    cancel_pending(v);
    g_signal_emit(v, signals[SIG_LOAD_ERROR], 0, &frame_marker, uri, error, &handled);
    g_error_free(error);
    g_free(uri);
  } else {
    v->stage = 0;
    /* Committed before the signal, so a load-finished handler already finds the new page and
       history. */
    commit(v);
    g_signal_emit(v, signals[SIG_LOAD_FINISHED], 0, &frame_marker);
  }
  g_object_unref(v);
  return G_SOURCE_REMOVE;
}

/* Takes ownership of target. A load still in progress is dropped without load-error, even if its
   load-started has gone out; cancel_started_load is the path that reports one. */
static void begin_load(TestWebView *v, Entry *target, LoadKind kind, gboolean fails) {
  cancel_pending(v);
  v->pending = target;
  v->pending_kind = kind;
  v->pending_fails = fails;
  v->stage = 0;
  v->source = g_timeout_add(5, load_step, v);
}

/* Runs when no connected handler returned TRUE. The committed page stays in current underneath,
   and the next commit clears the flag. */
static gboolean default_load_error(TestWebView *v, gpointer frame, const gchar *uri, gpointer error) {
  v->error_page = TRUE;
  gtk_widget_queue_draw(GTK_WIDGET(v));
  return TRUE;
}

static gboolean test_web_view_draw(GtkWidget *w, cairo_t *cr) {
  TestWebView *v = TEST_WEB_VIEW(w);
  /* The error page hides the committed page, and a view without either is white. For 0x112233 the
     channels are 17, 34 and 51, each divided by 255. */
  guint32 c = v->error_page ? ERROR_PAGE_COLOR : v->current ? v->current->color : 0xffffffu;
  cairo_set_source_rgb(cr, ((c >> 16) & 0xff) / 255.0, ((c >> 8) & 0xff) / 255.0, (c & 0xff) / 255.0);
  cairo_paint(cr);
  return FALSE;
}

/* The new adjustment is referenced before the old one is released, so setting the same object
   again does not free it. NULL is replaced by an empty adjustment, and ref_sink takes over its
   floating reference. */
static void set_adjustment(GtkAdjustment **slot, GtkAdjustment *adj) {
  if (!adj) adj = gtk_adjustment_new(0, 0, 0, 0, 0, 0);
  g_object_ref_sink(adj);
  if (*slot) g_object_unref(*slot);
  *slot = adj;
}

static void test_web_view_set_property(GObject *o, guint id, const GValue *value, GParamSpec *pspec) {
  TestWebView *v = TEST_WEB_VIEW(o);
  switch (id) {
  case PROP_HADJUSTMENT: set_adjustment(&v->hadjustment, g_value_get_object(value)); break;
  case PROP_VADJUSTMENT: set_adjustment(&v->vadjustment, g_value_get_object(value)); break;
  case PROP_HSCROLL_POLICY: v->hpolicy = g_value_get_enum(value); break;
  case PROP_VSCROLL_POLICY: v->vpolicy = g_value_get_enum(value); break;
  default: G_OBJECT_WARN_INVALID_PROPERTY_ID(o, id, pspec);
  }
}

static void test_web_view_get_property(GObject *o, guint id, GValue *value, GParamSpec *pspec) {
  TestWebView *v = TEST_WEB_VIEW(o);
  switch (id) {
  case PROP_HADJUSTMENT: g_value_set_object(value, v->hadjustment); break;
  case PROP_VADJUSTMENT: g_value_set_object(value, v->vadjustment); break;
  case PROP_HSCROLL_POLICY: g_value_set_enum(value, v->hpolicy); break;
  case PROP_VSCROLL_POLICY: g_value_set_enum(value, v->vpolicy); break;
  default: G_OBJECT_WARN_INVALID_PROPERTY_ID(o, id, pspec);
  }
}

/* Tearing a view down in the middle of a load cancels it, as a stop does. */
static void cancel_started_load(TestWebView *v) {
  /* Read before cancel_pending resets the stage. A load whose load-started has not gone out is
     dropped silently. */
  const gboolean started = v->pending && v->stage == 1;
  char *uri = started ? g_strdup(v->pending->uri) : NULL;
  cancel_pending(v);
  if (!started) return;
  GError *error = g_error_new_literal(g_quark_from_static_string("test-engine"), 2, "cancelled");
  gboolean handled = FALSE;
  /* When no handler claims the error, default_load_error sets the flag during the emission.
     Putting the earlier value back undoes that but keeps an error page that was already showing. */
  const gboolean had_error_page = v->error_page;
  g_signal_emit(v, signals[SIG_LOAD_ERROR], 0, &frame_marker, uri, error, &handled);
  v->error_page = had_error_page;
  g_error_free(error);
  g_free(uri);
}

static void test_web_view_dispose(GObject *o) {
  TestWebView *v = TEST_WEB_VIEW(o);
  /* Cancelled before chaining up, because GObject's own dispose disconnects the signal handlers.
     Dispose can run more than once; the second time there is no pending load and nothing is
     emitted. */
  cancel_started_load(v);
  G_OBJECT_CLASS(test_web_view_parent_class)->dispose(o);
}

static void test_web_view_finalize(GObject *o) {
  TestWebView *v = TEST_WEB_VIEW(o);
  entry_free(v->current);
  g_ptr_array_unref(v->back);
  g_ptr_array_unref(v->forward);
  if (v->hadjustment) g_object_unref(v->hadjustment);
  if (v->vadjustment) g_object_unref(v->vadjustment);
  /* Counted down here and not in dispose, so a destroyed view that someone still references counts
     as alive. */
  views_alive--;
  G_OBJECT_CLASS(test_web_view_parent_class)->finalize(o);
}

static void test_web_view_init(TestWebView *v) {
  /* The free function makes the arrays own their entries: removing an index, shrinking and the
     final unref all free them. */
  v->back = g_ptr_array_new_with_free_func(entry_free);
  v->forward = g_ptr_array_new_with_free_func(entry_free);
  views_alive++;
}

static void test_web_view_class_init(TestWebViewClass *klass) {
  GObjectClass *oc = G_OBJECT_CLASS(klass);
  oc->set_property = test_web_view_set_property;
  oc->get_property = test_web_view_get_property;
  oc->dispose = test_web_view_dispose;
  oc->finalize = test_web_view_finalize;
  GTK_WIDGET_CLASS(klass)->draw = test_web_view_draw;
  klass->load_error = default_load_error;
  /* GtkScrollable declares these four properties; overriding them ties each to the id the property
     functions switch on. */
  g_object_class_override_property(oc, PROP_HADJUSTMENT, "hadjustment");
  g_object_class_override_property(oc, PROP_VADJUSTMENT, "vadjustment");
  g_object_class_override_property(oc, PROP_HSCROLL_POLICY, "hscroll-policy");
  g_object_class_override_property(oc, PROP_VSCROLL_POLICY, "vscroll-policy");
  GType type = G_TYPE_FROM_CLASS(klass);
  signals[SIG_LOAD_STARTED] = g_signal_new("load-started", type, G_SIGNAL_RUN_LAST, 0, NULL, NULL, NULL,
                                           G_TYPE_NONE, 1, G_TYPE_POINTER);
  signals[SIG_LOAD_FINISHED] = g_signal_new("load-finished", type, G_SIGNAL_RUN_LAST, 0, NULL, NULL, NULL,
                                            G_TYPE_NONE, 1, G_TYPE_POINTER);
  /* The accumulator stops the emission at the first handler that returns TRUE. As the signal is
     RUN_LAST, the default handler comes after those connected normally and is skipped once one has
     claimed the failure. */
  signals[SIG_LOAD_ERROR] =
      g_signal_new("load-error", type, G_SIGNAL_RUN_LAST, G_STRUCT_OFFSET(TestWebViewClass, load_error),
                   g_signal_accumulator_true_handled, NULL, NULL, G_TYPE_BOOLEAN, 3, G_TYPE_POINTER,
                   G_TYPE_STRING, G_TYPE_POINTER);
}

/* ---- The engine's interface ------------------------------------------- */

#ifndef TEST_ENGINE_ONLY_NEW
#define ENGINE_HAS_REST 1
#endif

#ifndef TEST_ENGINE_WITHOUT_NEW
GtkWidget *webkit_web_view_new(void) {
  record("new()");
  return g_object_new(test_web_view_get_type(), NULL);
}
#endif

#ifdef ENGINE_HAS_REST
void webkit_web_view_load_uri(GtkWidget *w, const gchar *uri) {
  char *a = arg(uri);
  record("load_uri(%s)", a);
  g_free(a);
  TestWebView *v = TEST_WEB_VIEW(w);
  guint32 color = 0;
  gboolean ok = FALSE;
  /* Eleven is the 5 characters of "test:" plus 6 digits, so "test:ff00" is refused. Anything after
     the digits is ignored: "test:ff0000?q=1" is a red page. */
  if (uri && g_str_has_prefix(uri, "test:") && strlen(uri) >= 11 && parse_color(uri + 5, &color)) ok = TRUE;
  else if (uri && strcmp(uri, "about:blank") == 0) ok = TRUE, color = 0xffffffu;
  begin_load(v, entry_new(uri ? uri : "", color), LOAD_NEW, !ok);
}

void webkit_web_view_load_string(GtkWidget *w, const gchar *content, const gchar *mime_type,
                                 const gchar *encoding, const gchar *base_uri) {
  char *a = arg(content), *b = arg(mime_type), *c = arg(encoding), *d = arg(base_uri);
  record("load_string(%s, %s, %s, %s)", a, b, c, d);
  g_free(a), g_free(b), g_free(c), g_free(d);
  guint32 color = 0xffffffu;
  const char *hash = content ? strchr(content, '#') : NULL;
  /* Only the first '#' is tried. In "<body bgcolor=#00ff00>" the rest from there has 8 characters,
     enough for the sign and 6 digits; a failed parse leaves white. */
  if (hash && strlen(hash) >= 7) parse_color(hash + 1, &color);
  begin_load(TEST_WEB_VIEW(w), entry_new(base_uri && *base_uri ? base_uri : "about:blank", color), LOAD_NEW,
             FALSE);
}

gboolean webkit_web_view_can_go_back(GtkWidget *w) {
  record("can_go_back()");
  return TEST_WEB_VIEW(w)->back->len > 0;
}

gboolean webkit_web_view_can_go_forward(GtkWidget *w) {
  record("can_go_forward()");
  return TEST_WEB_VIEW(w)->forward->len > 0;
}

void webkit_web_view_go_back(GtkWidget *w) {
  record("go_back()");
  TestWebView *v = TEST_WEB_VIEW(w);
  if (v->back->len == 0) return;
  /* A copy is loaded and the history stays as it is until commit, so a cancelled move loses
     nothing. */
  begin_load(v, entry_copy(g_ptr_array_index(v->back, v->back->len - 1)), LOAD_BACK, FALSE);
}

void webkit_web_view_go_forward(GtkWidget *w) {
  record("go_forward()");
  TestWebView *v = TEST_WEB_VIEW(w);
  if (v->forward->len == 0) return;
  begin_load(v, entry_copy(g_ptr_array_index(v->forward, v->forward->len - 1)), LOAD_FORWARD, FALSE);
}

void webkit_web_view_reload(GtkWidget *w) {
  record("reload()");
  TestWebView *v = TEST_WEB_VIEW(w);
  /* Without a committed page nothing happens and no signal follows. */
  if (v->current) begin_load(v, entry_copy(v->current), LOAD_RELOAD, FALSE);
}

/* A load that has started ends in a load-error (cancelled); a cancelled
 * load shows no error page whatever the handlers answer. */
void webkit_web_view_stop_loading(GtkWidget *w) {
  record("stop_loading()");
  cancel_started_load(TEST_WEB_VIEW(w));
}

void webkit_web_view_execute_script(GtkWidget *w, const gchar *script) {
  char *a = arg(script);
  record("execute_script(%s)", a);
  g_free(a);
}
#endif

/* ---- What the tests read back ----------------------------------------- */

const char *test_engine_calls(void) { return call_log ? call_log->str : ""; }
void test_engine_clear_calls(void) {
  /* Empties the text but keeps the buffer. The pointer from test_engine_calls is into that buffer,
     so it must be copied before further calls are recorded. */
  if (call_log) g_string_truncate(call_log, 0);
}
int test_engine_views_alive(void) { return views_alive; }
int test_engine_is_view(GtkWidget *w) { return G_TYPE_CHECK_INSTANCE_TYPE(w, test_web_view_get_type()); }
int test_engine_showing_error_page(GtkWidget *w) { return TEST_WEB_VIEW(w)->error_page; }
/* True from begin_load on, so also in the few milliseconds before load-started. */
int test_engine_loading(GtkWidget *w) { return TEST_WEB_VIEW(w)->pending != NULL; }
const char *test_engine_current_uri(GtkWidget *w) {
  TestWebView *v = TEST_WEB_VIEW(w);
  return v->current ? v->current->uri : NULL;
}
