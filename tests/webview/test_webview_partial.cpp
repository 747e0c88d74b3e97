// Engine files that lack some of the functions the library looks up. The
// run names the engine it was given in VORN_TEST_ENGINE: "only-new" has the
// view constructor and nothing else, "without-new" everything but it.
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#include "support/harness.h"
#include "webview/host-web.h"
#include "window/host-window.h"

using namespace vorn_test;

namespace {
std::string Kind() {
  const char *k = getenv("VORN_TEST_ENGINE");
  return k ? k : "";
}
} // namespace

TEST(WebViewPartialEngine, WithoutTheConstructorNoViewIsMade) {
  if (Kind() != "without-new") GTEST_SKIP() << "for the engine without a constructor";
  EXPECT_EQ(VornIsWebViewInstalled(), 1) << "the file opens";
  HostWeb h;
  EXPECT_EQ(h.Create(), nullptr);
  EXPECT_EQ(Engine().ViewsAlive(), 0);
  EXPECT_EQ(gtk_window_list_toplevels(), nullptr);
}

TEST(WebViewPartialEngine, MissingFunctionsMakeTheirExportsDoNothing) {
  if (Kind() != "only-new") GTEST_SKIP() << "for the engine with only a constructor";
  EXPECT_EQ(VornIsWebViewInstalled(), 1);
  HostWeb h;
  ASSERT_NE(h.Create(), nullptr);
  HostWindow w;
  ASSERT_NE(w.Create(40, 40, 300, 200), nullptr);
  // Placement and visibility need no engine function.
  VornWebViewSetBounds(h.View, w.Handle, TRect{1, 2, 51, 42});
  VornWebViewShow(h.View, 1);
  EXPECT_TRUE(gtk_widget_get_visible(h.Wrapper()));
  Engine().ClearCalls();
  VornWebViewNavigate(h.View, U16("test:ff0000").c_str());
  VornWebViewLoadText(h.View, U16("x").c_str(), U16("about:blank").c_str());
  EXPECT_EQ(VornWebViewCanGoBack(h.View), 0);
  EXPECT_EQ(VornWebViewCanGoForward(h.View), 0);
  VornWebViewGoBack(h.View);
  VornWebViewGoForward(h.View);
  VornWebViewReload(h.View);
  VornWebViewStop(h.View);
  VornEvaluateJavaScript(h.View, U16("1").c_str());
  PumpFor(50);
  EXPECT_TRUE(h.Events.empty());
  EXPECT_TRUE(EngineCalls().empty());
  VornDestroyWebView(h.View);
}
