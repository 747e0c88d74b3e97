// The input-method context lives from VornInit to the end of VornRun.
#include <gtest/gtest.h>

#include "support/harness.h"
#include "window/ime-private.h"

TEST(ImeLifecycle, CreatedByInitReleasedWhenTheLoopEnds) {
  vorn_test::EnsureVornInit();
  ASSERT_NE(vorn::Ime.Context, nullptr);
  EXPECT_TRUE(GTK_IS_IM_MULTICONTEXT(vorn::Ime.Context));
  for (gulong id : vorn::Ime.SignalIds) EXPECT_NE(id, 0u);
  GObject *context = G_OBJECT(vorn::Ime.Context);
  g_object_ref(context); // keep it to see the handlers go
  VornRun([] { VornTerminate(); });
  EXPECT_EQ(vorn::Ime.Context, nullptr);
  for (gulong id : vorn::Ime.SignalIds) EXPECT_EQ(id, 0u);
  static int commits = 0;
  vorn::Ime.OnCommit = [](void *, const TVornChar *) { ++commits; };
  g_signal_emit_by_name(context, "commit", "x");
  EXPECT_EQ(commits, 0) << "a released context reaches no handler";
  vorn::Ime.OnCommit = nullptr;
  g_object_unref(context);
}
