// VornMediaInstalled, with the engine present and where libvlc.so.5 cannot
// be opened (the run sets VORN_MEDIA_EXPECT=absent and hides the file): the
// first answer is kept, and only the first call masks floating-point traps.
#include <cfenv>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "vorn.h"

namespace {

bool ExpectEngine() {
  const char *e = getenv("VORN_MEDIA_EXPECT");
  return !(e && strcmp(e, "absent") == 0);
}

TEST(MediaProbe, FirstAnswerIsKeptAndMasksTrapsOnce) {
  const bool expected = ExpectEngine();
  if (!expected) {
    void *engine = dlopen("libvlc.so.5", RTLD_NOW | RTLD_LOCAL);
    ASSERT_EQ(engine, nullptr) << "the engine file is not hidden in this run";
  }

  feenableexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
  ASSERT_NE(fegetexcept(), 0);
  EXPECT_EQ(VornMediaInstalled() != 0, expected);
  EXPECT_EQ(fegetexcept(), 0) << "the first call masks every trap";

  feenableexcept(FE_DIVBYZERO);
  for (int i = 0; i < 3; i++) EXPECT_EQ(VornMediaInstalled() != 0, expected) << "call " << i + 2;
  EXPECT_EQ(fegetexcept(), FE_DIVBYZERO) << "later calls leave the mask alone";
  fedisableexcept(FE_ALL_EXCEPT);
}

TEST(MediaProbe, NoMediaWithoutTheEngine) {
  if (ExpectEngine()) GTEST_SKIP() << "the engine is present in this run";
  const char16_t name[] = u"/tmp/anything.wav";
  EXPECT_EQ(VornCreateMedia(reinterpret_cast<const TVornChar *>(name)), nullptr);
  EXPECT_EQ(VornCreateMedia(reinterpret_cast<const TVornChar *>(name)), nullptr) << "tried again, still none";
}

} // namespace
