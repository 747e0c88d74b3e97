// Web views through the exports, over the tests' own engine (found through
// LD_LIBRARY_PATH in this run), in real windows on a private X server.
#include <functional>
#include <gtest/gtest.h>

#include "support/harness.h"
#include "webview/host-web.h"
#include "window/host-window.h"

using namespace vorn_test;

namespace {

// Compares just the last events. The size is checked first, as stepping back further than the
// start of Events would be undefined.
bool HasEvents(const HostWeb &h, std::vector<std::string> tail) {
  if (h.Events.size() < tail.size()) return false;
  return std::equal(tail.begin(), tail.end(), h.Events.end() - static_cast<long>(tail.size()));
}

std::string Current(const HostWeb &h) {
  const char *uri = Engine().CurrentUri(h.Widget());
  // A std::string cannot be built from a null pointer, so a view without a committed page gets a
  // name of its own.
  return uri ? uri : "<none>";
}

// Loads through an export and waits for the load to end either way.
void LoadAndWait(HostWeb &h, const std::function<void()> &load, const char *end = "finished") {
  // Counted before the load begins, so the end of an earlier load cannot satisfy the wait. A
  // failed ASSERT leaves this helper alone; the calling test goes on.
  const size_t seen = h.Events.size();
  load();
  ASSERT_TRUE(h.WaitFor(end, seen)) << "no " << end << " after the load";
}

void Navigate(HostWeb &h, const char *url, const char *end = "finished") {
  LoadAndWait(h, [&] { VornWebViewNavigate(h.View, U16(url).c_str()); }, end);
}

// Sets its flag through a weak reference, which GObject notifies when the object is disposed of.
// The object keeps this watch's address, so the watch must stay in place until then.
struct DestroyWatch {
  bool Finalized = false;
  static void Notify(gpointer data, GObject *) { static_cast<DestroyWatch *>(data)->Finalized = true; }
  explicit DestroyWatch(gpointer object) { g_object_weak_ref(G_OBJECT(object), Notify, this); }
};

} // namespace

TEST(WebView, InstalledAnswersTheSameEveryTime) {
  EXPECT_EQ(VornIsWebViewInstalled(), 1);
  EXPECT_EQ(VornIsWebViewInstalled(), 1);
  // Asked after the calls above, because the lookup finds an engine only once it is loaded in the
  // process.
  ASSERT_NE(Engine().Calls, nullptr) << "the tests' engine is the one the library opened";
}

TEST(WebView, CreateBuildsAHiddenUnplacedWrapperAroundTheEngineView) {
  HostWeb h;
  ASSERT_NE(h.Create(), nullptr);
  GtkWidget *view = h.Widget();
  ASSERT_TRUE(Engine().IsView(view));
  GtkWidget *wrapper = h.Wrapper();
  ASSERT_TRUE(GTK_IS_SCROLLED_WINDOW(wrapper));
  EXPECT_EQ(gtk_widget_get_parent(view), wrapper);
  EXPECT_EQ(gtk_widget_get_parent(wrapper), nullptr);
  EXPECT_FALSE(gtk_widget_get_visible(wrapper));
  EXPECT_FALSE(gtk_widget_get_visible(view));
  // Wrapper and view each start with a size request of 100 by 100; later bounds change the
  // wrapper's alone.
  for (GtkWidget *w : {wrapper, view}) {
    int rw = 0, rh = 0;
    gtk_widget_get_size_request(w, &rw, &rh);
    EXPECT_EQ(rw, 100);
    EXPECT_EQ(rh, 100);
  }
  const TVornWebViewCallbacks cb = h.Callbacks();
  // The library keeps the callbacks as data on the view under these names, so the test can compare
  // the stored addresses with the ones it passed.
  EXPECT_EQ(g_object_get_data(G_OBJECT(view), "vorn_load_error"), reinterpret_cast<gpointer>(cb.OnLoadError));
  EXPECT_EQ(g_object_get_data(G_OBJECT(view), "vorn_load_started"), reinterpret_cast<gpointer>(cb.OnLoadStarted));
  EXPECT_EQ(g_object_get_data(G_OBJECT(view), "vorn_load_finished"), reinterpret_cast<gpointer>(cb.OnLoadFinished));
  EXPECT_TRUE(h.Events.empty());
  VornDestroyWebView(h.View);
}

// The record need only live through the call.
TEST(WebView, CallbacksRecordIsReadOnceAtCreation) {
  HostWeb h;
  EnsureVornInit();
  // On the heap, so that it can be overwritten and freed while the view lives. A library that kept
  // the pointer would then find null callbacks or freed memory during the load below.
  TVornWebViewCallbacks *cb = new TVornWebViewCallbacks(h.Callbacks());
  h.Create(); // registers h
  // The first view served just to list h as a live host. The second is made by hand with the
  // record above, and its events still find h.
  VornDestroyWebView(h.View);
  h.View = VornCreateWebView(&h, cb);
  *cb = TVornWebViewCallbacks{};
  delete cb;
  Navigate(h, "test:112233");
  EXPECT_EQ(h.Events, (std::vector<std::string>{"started", "finished"}));
  VornDestroyWebView(h.View);
}

TEST(WebView, LoadsReportToEachHostWithItsData) {
  // Two views are alive together, so an event sent with the wrong Data would show up in the other
  // host's list.
  HostWeb a, b;
  ASSERT_NE(a.Create(), nullptr);
  ASSERT_NE(b.Create(), nullptr);
  Navigate(a, "test:ff0000");
  LoadAndWait(b, [&] { VornWebViewLoadText(b.View, U16("<body bgcolor=#00ff00>").c_str(), nullptr); });
  EXPECT_EQ(a.Events, (std::vector<std::string>{"started", "finished"}));
  EXPECT_EQ(b.Events, (std::vector<std::string>{"started", "finished"}));
  EXPECT_EQ(StrayCallbacks(), 0);

  // A page the engine refuses: started, then the failure, and no finish.
  Navigate(a, "nosuch:page", "error");
  EXPECT_EQ(a.Events, (std::vector<std::string>{"started", "finished", "started", "error"}));
  // The engine ends a load about 15 ms after it begins, so 80 ms is long enough for a wrongly sent
  // finish to arrive.
  PumpFor(80);
  EXPECT_EQ(a.Events.size(), 4u);
  // The host handled the failure: the engine shows no error page of its own.
  EXPECT_FALSE(Engine().ShowingErrorPage(a.Widget()));
  // A refused page is not committed, so the earlier one stays current.
  EXPECT_EQ(Current(a), "test:ff0000");
  EXPECT_EQ(b.Events.size(), 2u);
  VornDestroyWebView(a.View);
  VornDestroyWebView(b.View);
}

// The fixture itself: a view of the engine that nobody handles shows the
// engine's error page on the same failure.
TEST(WebView, EngineShowsItsErrorPageWhenNobodyHandlesTheFailure) {
  GtkWidget *bare = Engine().New();
  // A new widget has a floating reference. Sinking it gives the test one of its own, which keeps
  // the view valid through gtk_widget_destroy until the unref.
  g_object_ref_sink(bare);
  Engine().LoadUri(bare, "nosuch:page");
  EXPECT_TRUE(PumpUntil([&] { return Engine().ShowingErrorPage(bare) != 0; }, 2000));
  gtk_widget_destroy(bare);
  g_object_unref(bare);
}

TEST(WebView, StringsReachTheEngineAsUtf8AndNullAsEmpty) {
  HostWeb h;
  ASSERT_NE(h.Create(), nullptr);
  // The literal is in two parts because a hex escape takes in every hex digit that follows, and b
  // is one. The lone surrogate has no UTF-8 form and is expected as '?'.
  const std::u16string surrogate = u"a\xD800" u"b";
  struct Case {
    const char *what;
    std::function<void(TVornWebView)> call;
    const char *expected;
  } cases[] = {
      {"null url", [](TVornWebView v) { VornWebViewNavigate(v, nullptr); }, "load_uri(\"\")"},
      {"non-ASCII url", [](TVornWebView v) { VornWebViewNavigate(v, U16("test:ff0000?q=é").c_str()); },
       "load_uri(\"test:ff0000?q=é\")"},
      {"unpaired surrogate", [&](TVornWebView v) { VornWebViewNavigate(v, surrogate.c_str()); },
       "load_uri(\"a?b\")"},
      {"text, null base", [](TVornWebView v) { VornWebViewLoadText(v, U16("<p>ö</p>").c_str(), nullptr); },
       "load_string(\"<p>ö</p>\", NULL, NULL, \"\")"},
      {"null text, base",
       [](TVornWebView v) { VornWebViewLoadText(v, nullptr, U16("http://base.example/").c_str()); },
       "load_string(\"\", NULL, NULL, \"http://base.example/\")"},
      {"script", [](TVornWebView v) { VornEvaluateJavaScript(v, U16("alert('ü')").c_str()); },
       "execute_script(\"alert('ü')\")"},
      {"null script", [](TVornWebView v) { VornEvaluateJavaScript(v, nullptr); }, "execute_script(\"\")"},
  };
  for (const Case &c : cases) {
    // Cleared for each case, so the log must hold exactly the one call made next.
    Engine().ClearCalls();
    c.call(h.View);
    EXPECT_EQ(EngineCalls(), std::vector<std::string>{c.expected}) << c.what;
    // Lets the load end before the next case begins. For the script cases nothing is loading and
    // the wait is over at once.
    PumpUntil([&] { return !Engine().Loading(h.Widget()); }, 2000);
  }
  VornDestroyWebView(h.View);
}

TEST(WebView, HistoryMovesBackAndForwardAndReloadKeepsThePage) {
  HostWeb h;
  ASSERT_NE(h.Create(), nullptr);
  EXPECT_EQ(VornWebViewCanGoBack(h.View), 0);
  EXPECT_EQ(VornWebViewCanGoForward(h.View), 0);
  Navigate(h, "test:aa0000");
  Navigate(h, "test:00bb00");
  // The engine now holds aa0000 in back and nothing in forward. Going back swaps this around, with
  // 00bb00 in forward, and going forward restores it.
  EXPECT_EQ(VornWebViewCanGoBack(h.View), 1);
  EXPECT_EQ(VornWebViewCanGoForward(h.View), 0);

  LoadAndWait(h, [&] { VornWebViewGoBack(h.View); });
  EXPECT_EQ(Current(h), "test:aa0000");
  EXPECT_EQ(VornWebViewCanGoBack(h.View), 0);
  EXPECT_EQ(VornWebViewCanGoForward(h.View), 1);

  LoadAndWait(h, [&] { VornWebViewGoForward(h.View); });
  EXPECT_EQ(Current(h), "test:00bb00");
  EXPECT_EQ(VornWebViewCanGoForward(h.View), 0);

  Engine().ClearCalls();
  // Marks where the reload's events begin; the four loads before it have left theirs in the same
  // list.
  const size_t before = h.Events.size();
  LoadAndWait(h, [&] { VornWebViewReload(h.View); });
  EXPECT_EQ(std::vector<std::string>(h.Events.begin() + static_cast<long>(before), h.Events.end()),
            (std::vector<std::string>{"started", "finished"}));
  EXPECT_EQ(EngineCalls(), std::vector<std::string>{"reload()"});
  EXPECT_EQ(Current(h), "test:00bb00");
  // The reload replaced the current page without adding to the history, so there is still one page
  // to go back to.
  EXPECT_EQ(VornWebViewCanGoBack(h.View), 1);
  VornDestroyWebView(h.View);
}

TEST(WebView, StopEndsAStartedLoadAsAFailure) {
  HostWeb h;
  ASSERT_NE(h.Create(), nullptr);
  Navigate(h, "test:0000cc");
  const size_t seen = h.Events.size();
  VornWebViewNavigate(h.View, U16("test:cccc00").c_str());
  // The stop has to come after load-started, since the engine drops a load that has not started
  // without any event.
  ASSERT_TRUE(h.WaitFor("started", seen));
  Engine().ClearCalls();
  VornWebViewStop(h.View);
  EXPECT_EQ(EngineCalls(), std::vector<std::string>{"stop_loading()"});
  // Checked without pumping: the engine emits the load-error inside the stop call, so the event
  // must be there when it returns.
  EXPECT_TRUE(HasEvents(h, {"started", "error"}));
  PumpFor(100);
  // The two are the started and the error of the stopped load. The 100 ms before this outlast the
  // engine's 10 ms timer, which would have brought a finish.
  EXPECT_EQ(h.Events.size(), seen + 2) << "no finish after the stop";
  EXPECT_EQ(Current(h), "test:0000cc");
  VornDestroyWebView(h.View);
}

// ---- Placement in windows ------------------------------------------------

namespace {

GtkWidget *FixedOf(const HostWindow &w) { return gtk_widget_get_parent(w.ClientWidget()); }

void ChildPosition(GtkWidget *fixed, GtkWidget *child, int *x, int *y) {
  // The position belongs to the container, not the child: GtkFixed keeps x and y as child
  // properties.
  gtk_container_child_get(GTK_CONTAINER(fixed), child, "x", x, "y", y, nullptr);
}

void SizeRequest(GtkWidget *w, int *rw, int *rh) { gtk_widget_get_size_request(w, rw, rh); }

} // namespace

TEST(WebViewWindow, BoundsPlaceTheWrapperOnceInTheFirstWindowsContainer) {
  HostWindow w1, w2;
  ASSERT_NE(w1.Create(50, 50, 400, 300), nullptr);
  ASSERT_NE(w2.Create(80, 80, 300, 200), nullptr);
  HostWeb h;
  ASSERT_NE(h.Create(), nullptr);
  GtkWidget *wrapper = h.Wrapper();
  GtkWidget *fixed = FixedOf(w1);
  ASSERT_TRUE(GTK_IS_FIXED(fixed));

  // The steps run in order on one view, and the first decides the container. Sizes are right minus
  // left and bottom minus top: {10, 20, 310, 220} gives 300 by 200, and {-5, -7, 0, 0} gives 5 by
  // 7 at a negative position.
  struct Step {
    TVornWindow *window;
    TRect bounds;
    int x, y, width, height;
  } steps[] = {
      {w1.Handle, {10, 20, 310, 220}, 10, 20, 300, 200},
      // Another window: the wrapper stays in the first one's container.
      {w2.Handle, {30, 40, 130, 90}, 30, 40, 100, 50},
      // An inverted rectangle asks for nothing (the toolkit turns a
      // request of 0 into 1).
      {w1.Handle, {50, 60, 40, 50}, 50, 60, 1, 1},
      {w1.Handle, {-5, -7, 0, 0}, -5, -7, 5, 7},
  };
  for (const Step &s : steps) {
    VornWebViewSetBounds(h.View, s.window, s.bounds);
    EXPECT_EQ(gtk_widget_get_parent(wrapper), fixed);
    int x = 0, y = 0, rw = 0, rh = 0;
    ChildPosition(fixed, wrapper, &x, &y);
    SizeRequest(wrapper, &rw, &rh);
    EXPECT_EQ(x, s.x);
    EXPECT_EQ(y, s.y);
    EXPECT_EQ(rw, s.width);
    EXPECT_EQ(rh, s.height);
    // The view inside keeps its own request of 100 by 100 whatever bounds the wrapper gets.
    SizeRequest(h.Widget(), &rw, &rh);
    EXPECT_EQ(rw, 100);
    EXPECT_EQ(rh, 100);
  }
  // The list is the caller's to free, the widgets in it are not.
  GList *others = gtk_container_get_children(GTK_CONTAINER(FixedOf(w2)));
  EXPECT_EQ(g_list_length(others), 1u) << "only the drawing area in the second window";
  g_list_free(others);
  EXPECT_FALSE(gtk_widget_get_visible(wrapper)) << "placing does not show";
}

TEST(WebViewWindow, ShownPageAppearsAtItsBoundsAndHidingKeepsIt) {
  HostWindow w;
  ASSERT_NE(w.Create(40, 40, 400, 300), nullptr);
  ASSERT_TRUE(w.ShowAndSettle());
  HostWeb h;
  ASSERT_NE(h.Create(), nullptr);
  Navigate(h, "test:ff0000");
  VornWebViewSetBounds(h.View, w.Handle, TRect{10, 20, 310, 220});
  VornWebViewShow(h.View, 1);
  EXPECT_TRUE(gtk_widget_get_visible(h.Wrapper()));
  EXPECT_TRUE(gtk_widget_get_visible(h.Widget())) << "shown with all its children";

  int ox = 0, oy = 0;
  ClientOriginOnScreen(w, &ox, &oy);
  // Screen pixels are container pixels times the window's scale factor: at scale 2 the left edge
  // 10 is read at 20 and the right edge 310 at 620.
  const int s = gtk_widget_get_scale_factor(w.Native());
  const uint32_t red = 0xff0000;
  auto at = [&](int x, int y) { return ScreenPixel(ox + x, oy + y); };
  // Container pixels, with no resolution scale: (10, 20) to (310, 220).
  const int l = 10 * s, t = 20 * s, r = 310 * s, b = 220 * s;
  // Drawing reaches the screen some time after the show, so the middle of the page is awaited
  // before the edges are read once.
  ASSERT_TRUE(PumpUntil([&] { return at(l + 150, t + 100) == red; }, 3000)) << "the page is on screen";
  // The right and bottom edges are exclusive. At scale 1, x 309 is still red and x 310 is not, and
  // the pixels just left of and above the page are not red either.
  EXPECT_EQ(at(l, t), red);
  EXPECT_EQ(at(r - 1, b - 1), red);
  EXPECT_NE(at(l - 1, t), red);
  EXPECT_NE(at(l, t - 1), red);
  EXPECT_NE(at(r, b - 1), red);
  EXPECT_NE(at(r - 1, b), red);

  // Cleared here so that the check for an empty log covers just the hiding and showing below.
  Engine().ClearCalls();
  VornWebViewShow(h.View, 0);
  EXPECT_FALSE(gtk_widget_get_visible(h.Wrapper()));
  EXPECT_TRUE(PumpUntil([&] { return at(l + 150, t + 100) != red; }, 3000)) << "hidden";
  VornWebViewShow(h.View, 1);
  EXPECT_TRUE(PumpUntil([&] { return at(l + 150, t + 100) == red; }, 3000)) << "the same page again";
  EXPECT_TRUE(EngineCalls().empty()) << "hiding and showing load nothing";
  EXPECT_EQ(Current(h), "test:ff0000");
}

// ---- Destruction -----------------------------------------------------------

TEST(WebViewDestroy, AnUnplacedViewIsReleasedAtOnce) {
  // Counts are compared with this starting value, so views left over from elsewhere do not matter.
  const int alive = Engine().ViewsAlive();
  HostWeb h;
  ASSERT_NE(h.Create(), nullptr);
  EXPECT_EQ(Engine().ViewsAlive(), alive + 1);
  DestroyWatch wrapper(h.Wrapper());
  VornDestroyWebView(h.View);
  // No pumping in between: the view and its wrapper must be gone by the time the destroy call
  // returns.
  EXPECT_EQ(Engine().ViewsAlive(), alive);
  EXPECT_TRUE(wrapper.Finalized);
}

TEST(WebViewDestroy, APlacedViewLeavesItsWindowAndReportsNothingMore) {
  HostWindow w;
  ASSERT_NE(w.Create(40, 40, 300, 200), nullptr);
  ASSERT_TRUE(w.ShowAndSettle());
  const int alive = Engine().ViewsAlive();
  HostWeb h;
  ASSERT_NE(h.Create(), nullptr);
  VornWebViewSetBounds(h.View, w.Handle, TRect{0, 0, 200, 100});
  VornWebViewShow(h.View, 1);
  const size_t seen = h.Events.size();
  VornWebViewNavigate(h.View, U16("test:00ff00").c_str());
  // Destroying in the middle of a started load is the hard case: the engine emits a load-error
  // while the view is torn down, and the host must not hear of it.
  ASSERT_TRUE(h.WaitFor("started", seen));
  DestroyWatch wrapper(h.Wrapper());
  VornDestroyWebView(h.View);
  EXPECT_TRUE(wrapper.Finalized);
  EXPECT_EQ(Engine().ViewsAlive(), alive);
  PumpFor(100);
  // The one event is the started awaited above; neither the engine's load-error nor a finish may
  // be added.
  EXPECT_EQ(h.Events.size(), seen + 1) << "nothing after the destruction";
  GList *children = gtk_container_get_children(GTK_CONTAINER(FixedOf(w)));
  EXPECT_EQ(g_list_length(children), 1u);
  g_list_free(children);
}

TEST(WebViewDestroy, TheWindowTakesItsViewDownAndALaterDestroyIsSafe) {
  const int alive = Engine().ViewsAlive();
  HostWeb h;
  ASSERT_NE(h.Create(), nullptr);
  // Declared outside the window's block, as the handler writes to it while the window is being
  // destroyed.
  bool destroyed = false;
  // The unary plus turns the lambda into a plain function pointer, which G_CALLBACK can cast.
  g_signal_connect(h.Widget(), "destroy", G_CALLBACK(+[](GtkWidget *, gpointer flag) { *static_cast<bool *>(flag) = true; }),
                   &destroyed);
  {
    HostWindow w;
    ASSERT_NE(w.Create(40, 40, 300, 200), nullptr);
    VornWebViewSetBounds(h.View, w.Handle, TRect{5, 5, 105, 105});
    VornWebViewShow(h.View, 1);
  } // the window is destroyed here
  EXPECT_TRUE(destroyed) << "destroyed with the window";
  // The view's address is still used after the window is gone, here and in the destroy call below,
  // so this holds only while something keeps a reference to the view.
  EXPECT_EQ(gtk_widget_get_parent(h.Wrapper()), nullptr);
  DestroyWatch wrapper(h.Wrapper());
  VornDestroyWebView(h.View);
  // The watch was set after the window had gone, so the flag shows that this destroy call, not the
  // window's end, let go of the wrapper.
  EXPECT_TRUE(wrapper.Finalized);
  EXPECT_EQ(Engine().ViewsAlive(), alive);
}
