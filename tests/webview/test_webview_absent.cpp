// Without the web engine, as on this machine: the probe answers false, no
// view is made, and nothing is logged. Needs no display.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "support/harness.h"

using namespace vorn_test;

namespace {
int Calls = 0;
void Count(void *) { Calls++; }
} // namespace

TEST(WebViewAbsent, ProbeAndCreateAnswerNothing) {
  if (void *lib = dlopen("libwebkitgtk-3.0.so.0", RTLD_LAZY)) {
    dlclose(lib);
    GTEST_SKIP() << "a web engine is installed here";
  }
  LogCollector log;
  EXPECT_EQ(VornIsWebViewInstalled(), 0);
  EXPECT_EQ(VornIsWebViewInstalled(), 0);
  const TVornWebViewCallbacks cb{Count, Count, Count};
  EXPECT_EQ(VornCreateWebView(&Calls, &cb), nullptr);
  EXPECT_EQ(VornCreateWebView(&Calls, &cb), nullptr);
  EXPECT_EQ(VornIsWebViewInstalled(), 0);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(Calls, 0);
}
