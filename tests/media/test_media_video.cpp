// The video area in real windows: placement in the fixed container,
// visibility, the X11 window handed to the engine, and video pixels read
// back from the X server.
#include <gtest/gtest.h>

#include "media/media-files.h"
#include "media/media-fixture.h"
#include "support/harness.h"
#include "vorn.h"

using namespace vorn_test;

namespace {

constexpr int kVideoW = 64;
constexpr int kVideoH = 48;

// Colour conversion and scaling rarely give back an exact FF0000, so a range is accepted. White
// fails on its green and blue, black on its red.
bool IsRed(uint32_t rgb) {
  int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  return r > 180 && g < 90 && b < 90;
}

class MediaVideo : public ::testing::Test {
protected:
  void SetUp() override {
    EnsureVornInit();
    ASSERT_TRUE(VornMediaInstalled()) << "the media engine is not installed";
    // Ten seconds of flat red.
    Video = Dir.Path("red.y4m");
    // 250 frames at 25 a second make the ten seconds. Y 81, U 90, V 240 is pure red in BT.601
    // video range, which IsRed recognises after conversion.
    WriteY4m(Video, kVideoW, kVideoH, 250, 25, 81, 90, 240);
  }
  // This also runs after a failed assertion. A test that destroys its media itself must set the
  // field to null, or the object would be destroyed twice. The HostWindow locals of a test are
  // gone by now, so the media outlives its window here.
  void TearDown() override {
    if (Media) VornDestroyMedia(Media);
  }
  TVornMedia Open(const std::string &path) {
    std::u16string name = U16(path.c_str());
    return VornCreateMedia(reinterpret_cast<const TVornChar *>(name.c_str()));
  }
  // The size is polled because it is not expected right after play; both dimensions must match the
  // written file.
  bool WaitVideoSize(TVornMedia m) {
    return PumpUntil(
        [&] {
          TPoint s = VornMediaGetVideoSize(m);
          return s.X == kVideoW && s.Y == kVideoH;
        },
        5000);
  }
  MediaDir Dir;
  std::string Video;
  TVornMedia Media = nullptr;
};

TEST_F(MediaVideo, BoundsTruncateIntoTheFixedContainer) {
  HostWindow w;
  ASSERT_NE(w.Create(40, 40, 320, 240), nullptr);
  ASSERT_TRUE(w.ShowAndSettle());
  Media = Open(Video);
  ASSERT_NE(Media, nullptr);
  EXPECT_EQ(VideoAreaIn(w), nullptr) << "unplaced until the first bounds";

  // Left and top lose their fraction, and the size is the truncated difference of the unrounded
  // edges. In the first case 110.2 - 10.9 = 99.3 gives 99, where truncating the edges first would
  // give 100. In the third, 180 - 100.25 = 79.75 gives 79.
  struct Case {
    TRectF bounds;
    int x, y, width, height;
  } cases[] = {
      {{10.9f, 20.9f, 110.2f, 80.5f}, 10, 20, 99, 59},
      {{0, 0, 64, 48}, 0, 0, 64, 48},
      {{150.5f, 100.25f, 250.75f, 180}, 150, 100, 100, 79},
  };
  for (const Case &c : cases) {
    VornMediaSetBounds(Media, w.Handle, c.bounds);
    GtkWidget *area = VideoAreaIn(w);
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(GTK_IS_DRAWING_AREA(area));
    EXPECT_EQ(gtk_widget_get_parent(area), FixedOf(w));
    int x = -1, y = -1, width = 0, height = 0;
    ChildPosition(area, &x, &y);
    // The area is still hidden and gets no layout, so the size is read from its request and not
    // from its allocation.
    gtk_widget_get_size_request(area, &width, &height);
    EXPECT_EQ(x, c.x) << RectText(c.bounds);
    EXPECT_EQ(y, c.y) << RectText(c.bounds);
    EXPECT_EQ(width, c.width) << RectText(c.bounds);
    EXPECT_EQ(height, c.height) << RectText(c.bounds);
  }
  EXPECT_FALSE(gtk_widget_get_visible(VideoAreaIn(w))) << "placing does not show the area";
}

TEST_F(MediaVideo, StaysInTheFirstWindowsContainer) {
  HostWindow first, second;
  ASSERT_NE(first.Create(20, 20, 300, 220), nullptr);
  ASSERT_NE(second.Create(400, 20, 300, 220), nullptr);
  ASSERT_TRUE(first.ShowAndSettle());
  ASSERT_TRUE(second.ShowAndSettle());
  Media = Open(Video);
  ASSERT_NE(Media, nullptr);

  VornMediaSetBounds(Media, first.Handle, TRectF{5, 5, 55, 45});
  // The second window's handle does not move the area there, yet the new bounds take effect in the
  // first container: 130 - 30 = 100 wide and 120 - 40 = 80 high.
  VornMediaSetBounds(Media, second.Handle, TRectF{30, 40, 130, 120});
  EXPECT_EQ(VideoAreaIn(second), nullptr);
  GtkWidget *area = VideoAreaIn(first);
  ASSERT_NE(area, nullptr);
  int x = 0, y = 0, width = 0, height = 0;
  ChildPosition(area, &x, &y);
  gtk_widget_get_size_request(area, &width, &height);
  EXPECT_EQ(x, 30);
  EXPECT_EQ(y, 40);
  EXPECT_EQ(width, 100);
  EXPECT_EQ(height, 80);
}

TEST_F(MediaVideo, ShowsVideoInsideTheArea) {
  HostWindow w;
  ASSERT_NE(w.Create(30, 30, 360, 260), nullptr);
  ASSERT_TRUE(w.ShowAndSettle());
  Media = Open(Video);
  ASSERT_NE(Media, nullptr);

  VornMediaSetBounds(Media, w.Handle, TRectF{40, 30, 200, 150});
  VornMediaSetVisible(Media, 1);
  GtkWidget *area = VideoAreaIn(w);
  ASSERT_NE(area, nullptr);
  // The allocation and the screen position mean something only once the area is mapped.
  ASSERT_TRUE(PumpUntil([&] { return gtk_widget_get_mapped(area) != 0; }, 3000));
  PumpFor(100);
  GtkAllocation a;
  gtk_widget_get_allocation(area, &a);
  EXPECT_EQ(a.width, 160);
  EXPECT_EQ(a.height, 120);
  int cx = 0, cy = 0;
  AreaCentreOnScreen(area, &cx, &cy);
  // The centre must not be red before playing, or the later wait for red would prove nothing.
  EXPECT_FALSE(IsRed(ScreenPixel(cx, cy)));

  VornMediaPlay(Media);
  ASSERT_TRUE(PumpUntil([&] { return VornMediaGetState(Media) == 1; }, 5000));
  ASSERT_TRUE(WaitVideoSize(Media));
  EXPECT_TRUE(PumpUntil([&] { return IsRed(ScreenPixel(cx, cy)); }, 5000))
      << std::hex << ScreenPixel(cx, cy);
  // Outside the area the window is untouched.
  int wx = 0, wy = 0;
  ClientOriginOnScreen(w, &wx, &wy);
  // The point (20, 200) lies left of the area's x = 40 and below its bottom edge at 150.
  EXPECT_FALSE(IsRed(ScreenPixel(wx + 20, wy + 200)));

  VornMediaSetVisible(Media, 0);
  EXPECT_FALSE(gtk_widget_get_visible(area));
  // The widget's flag changes at once, but the pixels follow when the server and the window have
  // redrawn, so they are polled.
  EXPECT_TRUE(PumpUntil([&] { return !IsRed(ScreenPixel(cx, cy)); }, 3000)) << "hidden with the area";

  VornMediaSetVisible(Media, 1);
  EXPECT_TRUE(PumpUntil([&] { return IsRed(ScreenPixel(cx, cy)); }, 5000)) << "shown again";
}

TEST_F(MediaVideo, PlayBeforeBoundsHandsNoWindow) {
  HostWindow w;
  ASSERT_NE(w.Create(30, 30, 300, 220), nullptr);
  ASSERT_TRUE(w.ShowAndSettle());
  // Counted before playing, so that a window opened by the engine shows as an increase.
  int topLevelsBefore = RootChildren();

  Media = Open(Video);
  ASSERT_NE(Media, nullptr);
  VornMediaPlay(Media);
  ASSERT_TRUE(PumpUntil([&] { return VornMediaGetState(Media) == 1; }, 5000));
  ASSERT_TRUE(WaitVideoSize(Media));
  // Given no window, the engine shows the video in a top-level window of
  // its own, and none of it in ours.
  EXPECT_TRUE(PumpUntil([&] { return RootChildren() > topLevelsBefore; }, 3000));
  EXPECT_EQ(VideoAreaIn(w), nullptr);
  int wx = 0, wy = 0;
  ClientOriginOnScreen(w, &wx, &wy);
  // A grid of 7 by 5 points, 40 px apart, covers the client area. Its step is smaller than the 64
  // × 48 video, so a picture drawn at its own size could not slip between the points.
  for (int y = 10; y < 200; y += 40)
    for (int x = 10; x < 280; x += 40) EXPECT_FALSE(IsRed(ScreenPixel(wx + x, wy + y))) << x << ", " << y;
}

TEST_F(MediaVideo, WindowDestroyedBeforeTheMedia) {
  auto w = std::make_unique<HostWindow>();
  ASSERT_NE(w->Create(30, 30, 300, 220), nullptr);
  ASSERT_TRUE(w->ShowAndSettle());
  Media = Open(Video);
  ASSERT_NE(Media, nullptr);
  VornMediaSetBounds(Media, w->Handle, TRectF{10, 10, 110, 90});
  VornMediaSetVisible(Media, 1);
  PumpFor(100);
  GtkWidget *area = VideoAreaIn(*w);
  ASSERT_NE(area, nullptr);
  // Object data is released when the object's memory is.
  bool finalized = false;
  // The hook holds no reference, so it does not keep the area alive. Its flag lives on this stack
  // frame, and the area must be finalized before the test returns.
  g_object_set_data_full(G_OBJECT(area), "test-finalized", &finalized,
                         [](gpointer flag) { *static_cast<bool *>(flag) = true; });
  w.reset();
  // The media object still owns its area, now out of any container.
  ASSERT_FALSE(finalized) << "the area went with the window";
  // The area may be touched here only because the assertion above showed that it still exists.
  EXPECT_EQ(gtk_widget_get_parent(area), nullptr);
  VornMediaSetVisible(Media, 0);
  EXPECT_FALSE(gtk_widget_get_visible(area));
  VornDestroyMedia(Media);
  // Keeps TearDown from destroying the media again.
  Media = nullptr;
  EXPECT_TRUE(finalized) << "destroying the media releases the area";
  PumpFor(50);
}

TEST_F(MediaVideo, DestroyedWhilePlayingIntoTheWindow) {
  HostWindow w;
  ASSERT_NE(w.Create(30, 30, 300, 220), nullptr);
  ASSERT_TRUE(w.ShowAndSettle());
  Media = Open(Video);
  ASSERT_NE(Media, nullptr);
  VornMediaSetBounds(Media, w.Handle, TRectF{10, 10, 170, 130});
  VornMediaSetVisible(Media, 1);
  PumpFor(100);
  VornMediaPlay(Media);
  // A known video size means the engine is already decoding, so the destroy below hits it in the
  // middle of its work.
  ASSERT_TRUE(WaitVideoSize(Media));
  VornDestroyMedia(Media);
  Media = nullptr;
  PumpFor(200);
  EXPECT_EQ(VideoAreaIn(w), nullptr) << "the area leaves the container with its media";
  // The window keeps working.
  VornShowWindow(w.Handle, 0);
  // Hiding and showing makes the window map and draw again without the area it had.
  VornShowWindow(w.Handle, 1);
  PumpFor(200);
}

} // namespace
