// The input method as the host sees it. The library never feeds key events
// to its context, so the tests drive the context itself: through its own
// signals, and through a real composition of the toolkit's simple input
// method fed with key events.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "support/harness.h"
#include "window/ime-private.h"

using namespace vorn_test;

namespace {

struct Call {
  std::string Proc;                // "start", "preedit", "commit"
  void *Data;
  std::optional<std::string> Text; // empty optional: the text was null
  bool operator==(const Call &o) const { return Proc == o.Proc && Data == o.Data && Text == o.Text; }
};
std::ostream &operator<<(std::ostream &os, const Call &c) {
  return os << c.Proc << "(" << c.Data << ", " << (c.Text ? "\"" + *c.Text + "\"" : std::string("null")) << ")";
}

std::vector<Call> Calls;

void Record(const char *proc, void *data, const TVornChar *text) {
  Calls.push_back({proc, data, text ? std::optional<std::string>(U8(text)) : std::nullopt});
}
void OnStart(void *data, const TVornChar *text) { Record("start", data, text); }
void OnPreedit(void *data, const TVornChar *text) { Record("preedit", data, text); }
void OnCommit(void *data, const TVornChar *text) { Record("commit", data, text); }

GtkIMContext *Context() { return vorn::Ime.Context; }

int HostA, HostB; // two controls' Data
std::vector<std::string> Emitted; // the context's signals as they came

class Ime : public testing::Test {
protected:
  void SetUp() override {
    EnsureVornInit();
    ASSERT_NE(Context(), nullptr);
    Calls.clear();
  }
  void TearDown() override { VornImeExitControl(nullptr); }
  void Enter(void *data, TRect rect = {0, 0, 100, 20}) {
    VornImeEnterControl(nullptr, OnStart, OnPreedit, OnCommit, rect, data);
  }
};

// Records what the library hands the context as the caret location.
std::vector<GdkRectangle> Locations;
void (*ChainSetCursorLocation)(GtkIMContext *, GdkRectangle *) = nullptr;
void RecordCursorLocation(GtkIMContext *context, GdkRectangle *area) {
  Locations.push_back(*area);
  ChainSetCursorLocation(context, area);
}

} // namespace

TEST_F(Ime, WithNoControlActiveNothingReachesTheHost) {
  g_signal_emit_by_name(Context(), "preedit-start");
  g_signal_emit_by_name(Context(), "preedit-changed");
  g_signal_emit_by_name(Context(), "commit", "lost");
  g_signal_emit_by_name(Context(), "preedit-end");
  EXPECT_TRUE(Calls.empty());
}

TEST_F(Ime, ACompositionArrivesInSignalOrderWithNullMarkers) {
  Enter(&HostA);
  g_signal_emit_by_name(Context(), "preedit-start");
  g_signal_emit_by_name(Context(), "preedit-changed");
  g_signal_emit_by_name(Context(), "commit", "é✓𝄞");
  g_signal_emit_by_name(Context(), "commit", "");
  g_signal_emit_by_name(Context(), "commit", "a\xFF" "b");
  g_signal_emit_by_name(Context(), "preedit-end");
  const std::vector<Call> expected = {
      {"start", &HostA, std::nullopt},
      {"preedit", &HostA, ""}, // the context holds no pre-edit text here
      {"commit", &HostA, "é✓𝄞"},
      {"commit", &HostA, ""},  // an empty commit is an empty text, not null
      {"commit", &HostA, "a?b"},
      {"commit", &HostA, std::nullopt},
  };
  EXPECT_EQ(Calls, expected);
}

TEST_F(Ime, ExitStopsTheReportsAndASecondEnterReplacesTheFirst) {
  Enter(&HostA);
  Enter(&HostB);
  g_signal_emit_by_name(Context(), "commit", "b");
  VornImeExitControl(nullptr);
  g_signal_emit_by_name(Context(), "commit", "after");
  g_signal_emit_by_name(Context(), "preedit-end");
  EXPECT_EQ(Calls, (std::vector<Call>{{"commit", &HostB, "b"}}));
}

TEST_F(Ime, ARealCompositionOfTheSimpleInputMethod) {
  // Ctrl+Shift+U starts a code-point entry; its digits are the pre-edit,
  // and space commits the character.
  ASSERT_STREQ(g_getenv("GTK_IM_MODULE"), "gtk-im-context-simple");
  GtkWidget *toplevel = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_widget_realize(toplevel);
  GdkWindow *window = gtk_widget_get_window(toplevel);
  Enter(&HostA);
  gtk_im_context_set_client_window(Context(), window);
  Emitted.clear();
  const gulong ids[] = {
      g_signal_connect(Context(), "preedit-start", G_CALLBACK(+[](GtkIMContext *) { Emitted.push_back("start"); }),
                       nullptr),
      g_signal_connect(Context(), "preedit-changed",
                       G_CALLBACK(+[](GtkIMContext *) { Emitted.push_back("preedit"); }), nullptr),
      g_signal_connect(Context(), "commit",
                       G_CALLBACK(+[](GtkIMContext *, const gchar *) { Emitted.push_back("commit"); }), nullptr),
      g_signal_connect(Context(), "preedit-end", G_CALLBACK(+[](GtkIMContext *) { Emitted.push_back("end"); }),
                       nullptr),
  };
  auto key = [&](guint keyval, guint state, GdkEventType type = GDK_KEY_PRESS) {
    GdkEvent *e = gdk_event_new(type);
    e->key.window = GDK_WINDOW(g_object_ref(window));
    e->key.keyval = keyval;
    e->key.state = state;
    e->key.time = GDK_CURRENT_TIME;
    gdk_event_set_device(e, gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_display_get_default())));
    const gboolean used = gtk_im_context_filter_keypress(Context(), &e->key);
    gdk_event_free(e);
    return used;
  };
  key(GDK_KEY_U, GDK_CONTROL_MASK | GDK_SHIFT_MASK);
  key(GDK_KEY_Shift_L, GDK_CONTROL_MASK | GDK_SHIFT_MASK, GDK_KEY_RELEASE);
  key(GDK_KEY_Control_L, GDK_CONTROL_MASK, GDK_KEY_RELEASE);
  key(GDK_KEY_e, 0);
  key(GDK_KEY_9, 0);
  key(GDK_KEY_space, 0);
  ASSERT_FALSE(Calls.empty());
  // The host hears every signal, in the order the input method emitted them.
  std::vector<std::string> heard;
  for (const Call &c : Calls) heard.push_back(c.Proc == "commit" && !c.Text ? "end" : c.Proc);
  EXPECT_EQ(heard, Emitted);
  EXPECT_EQ(Calls.front(), (Call{"start", &HostA, std::nullopt}));
  std::vector<std::string> preedits;
  for (const Call &c : Calls)
    if (c.Proc == "preedit") preedits.push_back(c.Text.value_or("<null>"));
  ASSERT_GE(preedits.size(), 3u) << testing::PrintToString(Calls);
  EXPECT_EQ(preedits[0], "u");
  EXPECT_EQ(preedits[1], "ue");
  EXPECT_EQ(preedits[2], "ue9");
  EXPECT_NE(std::find(Calls.begin(), Calls.end(), Call{"commit", &HostA, "é"}), Calls.end())
      << testing::PrintToString(Calls);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "end"), 1);
  for (gulong id : ids) g_signal_handler_disconnect(Context(), id);
  gtk_widget_destroy(toplevel);
}

TEST_F(Ime, TheCaretIsAOnePixelBarAsTallAsTheControl) {
  auto *klass = static_cast<GtkIMContextClass *>(g_type_class_peek(GTK_TYPE_IM_MULTICONTEXT));
  ASSERT_NE(klass, nullptr);
  ChainSetCursorLocation = klass->set_cursor_location;
  klass->set_cursor_location = RecordCursorLocation;
  Locations.clear();

  Enter(&HostA, TRect{100, 200, 300, 220});
  VornImeSetCaretPos(TPoint{4, 2});
  VornImeExitControl(nullptr);
  // After the control left, the caret still goes out against its rectangle.
  VornImeSetCaretPos(TPoint{5, 7});
  Enter(&HostB, TRect{-10, 50, 0, 50});
  VornImeSetCaretPos(TPoint{-3, 0});

  klass->set_cursor_location = ChainSetCursorLocation;
  const int expected[][4] = {{104, 202, 1, 20}, {105, 207, 1, 20}, {-13, 50, 1, 0}};
  ASSERT_EQ(Locations.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Locations[i].x, expected[i][0]) << i;
    EXPECT_EQ(Locations[i].y, expected[i][1]) << i;
    EXPECT_EQ(Locations[i].width, expected[i][2]) << i;
    EXPECT_EQ(Locations[i].height, expected[i][3]) << i;
  }
}

// The context keeps working when the window it composed for is destroyed
// while its control is still active.
TEST_F(Ime, TheClientWindowMayBeDestroyedWhileItsControlIsActive) {
  TVornCreateStruct cs = QuietCreateStruct(40, 40, 160, 100, TVornBorderStyle_Sizeable);
  TVornWindow *w = VornCreateWindow(&cs);
  VornShowWindow(w, 1);
  PumpFor(300);
  VornImeEnterControl(w, OnStart, OnPreedit, OnCommit, TRect{10, 10, 110, 30}, &HostA);
  VornDestroyWindow(w);
  PumpFor(200);
  VornImeSetCaretPos(TPoint{3, 4});
  g_signal_emit_by_name(Context(), "commit", "after");
  VornImeExitControl(nullptr);
  VornImeSetCaretPos(TPoint{5, 6});
  PumpFor(100);
  EXPECT_EQ(Calls, (std::vector<Call>{{"commit", &HostA, std::string("after")}}));
}
