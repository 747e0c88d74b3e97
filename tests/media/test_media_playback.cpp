// Playback through the exports with files the test writes: state codes,
// duration, position, seeking and the pause toggle.
#include <gtest/gtest.h>

#include "media/media-files.h"
#include "support/harness.h"
#include "vorn.h"

using namespace vorn_test;

namespace {

class MediaPlayback : public ::testing::Test {
protected:
  void SetUp() override {
    EnsureVornInit();
    ASSERT_TRUE(VornMediaInstalled()) << "the media engine is not installed";
  }
  TVornMedia Open(const std::string &path) {
    // The converted text has to stay in a named variable, because the pointer passed on the next
    // line points into it.
    std::u16string name = U16(path.c_str());
    return VornCreateMedia(reinterpret_cast<const TVornChar *>(name.c_str()));
  }
  // The tests use three codes: 0 before the first play, 1 while playing, 2 when paused or ended.
  // Running out of time returns false, so callers assert the result.
  bool WaitState(TVornMedia m, int32_t code, int ms = 5000) {
    return PumpUntil([&] { return VornMediaGetState(m) == code; }, ms);
  }
  // GoogleTest makes a new fixture object for each test, so no two tests share a directory, and
  // the files stay until the test body and its media are done.
  MediaDir Dir;
};

TEST_F(MediaPlayback, ParsedDurationBeforePlaying) {
  struct Case {
    int ms;
  } cases[] = {{1000}, {2500}};
  for (const Case &c : cases) {
    std::string path = Dir.Path("tone" + std::to_string(c.ms) + ".wav");
    WriteWav(path, c.ms);
    TVornMedia m = Open(path);
    ASSERT_NE(m, nullptr);
    // A tolerance of 50 ms accepts 950 to 1050 for the one-second file.
    EXPECT_NEAR(VornMediaGetDuration(m), c.ms, 50) << path;
    EXPECT_EQ(VornMediaGetState(m), 0) << "nothing happens before the first play";
    VornDestroyMedia(m);
  }
}

TEST_F(MediaPlayback, PlaysAdvancesAndEnds) {
  std::string path = Dir.Path("short.wav");
  WriteWav(path, 3000);
  TVornMedia m = Open(path);
  ASSERT_NE(m, nullptr);
  VornMediaPlay(m);
  ASSERT_TRUE(WaitState(m, 1)) << "state " << VornMediaGetState(m);
  ASSERT_TRUE(PumpUntil([&] { return VornMediaGetCurrent(m) > 200; }, 3000)) << VornMediaGetCurrent(m);
  EXPECT_LE(VornMediaGetCurrent(m), 3000);
  // Ended counts as stopped.
  ASSERT_TRUE(WaitState(m, 2, 5000)) << "state " << VornMediaGetState(m);
  VornDestroyMedia(m);
}

TEST_F(MediaPlayback, StopTogglesPause) {
  std::string path = Dir.Path("long.wav");
  WriteWav(path, 6000);
  TVornMedia m = Open(path);
  ASSERT_NE(m, nullptr);
  VornMediaPlay(m);
  ASSERT_TRUE(WaitState(m, 1));
  ASSERT_TRUE(PumpUntil([&] { return VornMediaGetCurrent(m) > 100; }, 3000));

  VornMediaStop(m);
  ASSERT_TRUE(WaitState(m, 2)) << "the first stop pauses";
  // The position is sampled after a short settling time, so a last update around the pause is not
  // mistaken for movement.
  PumpFor(100);
  int64_t held = VornMediaGetCurrent(m);
  PumpFor(400);
  EXPECT_EQ(VornMediaGetCurrent(m), held) << "the position holds while paused";
  EXPECT_GT(held, 0) << "a pause does not rewind";

  VornMediaStop(m);
  ASSERT_TRUE(WaitState(m, 1)) << "the second stop resumes";
  // Passing the held position by 150 ms shows that playback goes on from there and that the state
  // code is not all that changed.
  EXPECT_TRUE(PumpUntil([&] { return VornMediaGetCurrent(m) > held + 150; }, 3000))
      << "held " << held << ", now " << VornMediaGetCurrent(m);
  VornDestroyMedia(m);
}

TEST_F(MediaPlayback, SeeksWhilePlaying) {
  std::string path = Dir.Path("seek.wav");
  // Twelve seconds leave plenty to play after the seek to 6000, so the file cannot end during the
  // checks.
  WriteWav(path, 12000);
  TVornMedia m = Open(path);
  ASSERT_NE(m, nullptr);
  VornMediaPlay(m);
  ASSERT_TRUE(WaitState(m, 1));
  ASSERT_TRUE(PumpUntil([&] { return VornMediaGetCurrent(m) > 0; }, 3000));
  // This bound makes the seek check meaningful: playing on from below 1500 for the 3000 ms of the
  // wait would reach about 4500, so arriving at 6000 takes a jump.
  EXPECT_LT(VornMediaGetCurrent(m), 1500);

  VornMediaSetCurrent(m, 6000);
  EXPECT_TRUE(PumpUntil([&] { return VornMediaGetCurrent(m) >= 6000; }, 3000)) << VornMediaGetCurrent(m);
  EXPECT_LT(VornMediaGetCurrent(m), 8000);
  EXPECT_EQ(VornMediaGetState(m), 1) << "a seek keeps playing";
  VornDestroyMedia(m);
}

TEST_F(MediaPlayback, MissingFileNeverPlays) {
  TVornMedia m = Open(Dir.Path("no-such-file.wav"));
  ASSERT_NE(m, nullptr) << "the engine makes a media from any path";
  // Both zero and a negative value pass as an unknown length.
  EXPECT_LE(VornMediaGetDuration(m), 0) << "no length known";
  VornMediaPlay(m);
  bool played = false;
  // The condition returns false each time, so the loop runs for the full 1500 ms and looks at the
  // state at each check. A short spell of playing is caught too, which one look at the end would
  // miss.
  PumpUntil(
      [&] {
        played = played || VornMediaGetState(m) == 1;
        return false;
      },
      1500);
  EXPECT_FALSE(played);
  TPoint size = VornMediaGetVideoSize(m);
  EXPECT_EQ(size.X, 0);
  EXPECT_EQ(size.Y, 0);
  VornDestroyMedia(m);
}

TEST_F(MediaPlayback, NoMediaFromAnEmptyPath) {
  const TVornChar empty[] = {0};
  EXPECT_EQ(VornCreateMedia(empty), nullptr);
}

TEST_F(MediaPlayback, DestroyingNullDoesNothing) { VornDestroyMedia(nullptr); }

TEST_F(MediaPlayback, DestroyWhilePlaying) {
  std::string path = Dir.Path("destroy.wav");
  WriteWav(path, 4000);
  // Opening the same file again after each destroy also shows that the earlier media did not spoil
  // the next one.
  for (int i = 0; i < 3; i++) {
    TVornMedia m = Open(path);
    ASSERT_NE(m, nullptr);
    VornMediaPlay(m);
    ASSERT_TRUE(WaitState(m, 1));
    VornDestroyMedia(m);
  }
  // Work still queued in the main loop after the last destroy gets to run inside this test.
  PumpFor(100);
}

} // namespace
