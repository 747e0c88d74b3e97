// Drag and drop through real drags on the X server: files and other data
// dragged in from a second application, and drags started in this one.
#include <gtest/gtest.h>

#include "dnd/dnd-fixture.h"
#include "support/harness.h"

using namespace dnd_test;
using namespace vorn_test;

namespace {

// The source application's window sits at (20, 20), 100 pixels square; the
// target window at (400, 100), 200 pixels square.
constexpr int kSourceX = 70, kSourceY = 70;
constexpr int kTargetLeft = 400, kTargetTop = 100;

struct FileDrag {
  std::vector<std::string> Uris;
  TVornDragOperation OverAnswer = TVornDragOperation_Copy;
  TVornDragOperation DropAnswer = TVornDragOperation_Copy;
  std::string Targets = "text/uri-list";
};

// Drags from a fresh source to (450, 160) in the target window and waits
// until the source has seen the end of the drag.
void RunFileDrag(const FileDrag &drag, RecordingWindow &target, DragSource *&out_source) {
  // Assigned before the first ASSERT, which returns from this helper alone: the caller then still
  // receives the source and can delete it, whatever step failed.
  out_source = new DragSource(20, 20, drag.Targets, drag.Uris);
  ASSERT_TRUE(out_source->WaitFor("ready")) << "source did not start";
  PumpFor(100);
  // The answers must be in place before the pointer moves, since the target's callbacks run while
  // the drag below is under way.
  target.OverAnswer = drag.OverAnswer;
  target.DropAnswer = drag.DropAnswer;
  Pointer pointer;
  DragFromSource(pointer, kSourceX, kSourceY, kTargetLeft + 50, kTargetTop + 60);
  // Either result stops the wait, so a refused drag does not have to time out; the tests check
  // afterwards which of the two lines came.
  ASSERT_TRUE(PumpUntil([&] { return out_source->Said("end 0") || out_source->Said("end 1"); }))
      << "the drag did not end";
  // Keeps pumping past the end so that a late or doubled report still reaches the counts the tests
  // make.
  PumpFor(50);
}

void ExpectOversAreExternal(const RecordingWindow &w) {
  // Without an Over the loop below would pass having checked nothing.
  ASSERT_GT(w.Count(TVornDragAction_Over), 0u);
  for (const DragReport &r : w.Reports)
    if (r.Action == TVornDragAction_Over) {
      EXPECT_FALSE(r.Internal);
      EXPECT_FALSE(r.Files.has_value());
      // None on entry shows that the answer to one Over is not carried into the next.
      EXPECT_EQ(r.OperationOnEntry, TVornDragOperation_None);
    }
}

} // namespace

TEST(FileDrag, DeliversDecodedPathsInOrderAndSkipsOtherSchemes) {
  RecordingWindow target(kTargetLeft, kTargetTop, 200, 200);
  FileDrag drag;
  drag.Uris = {"file:///tmp/plain.txt",
               "file:///tmp/a%20b.txt",
               "https://example.org/file:///not-a-file-uri-prefix",
               "https://example.org/index.html",
               "file:///tmp/%C3%A9t%C3%A9%20%E2%82%AC.txt",
               "file://host/share/x",
               "file:///tmp/100%25%zz%2",
               "file://"};
  DragSource *source = nullptr;
  RunFileDrag(drag, target, source);
  std::unique_ptr<DragSource> own(source);

  ExpectOversAreExternal(target);
  ASSERT_EQ(target.Count(TVornDragAction_Drop), 1u);
  const DragReport *drop = target.Last(TVornDragAction_Drop);
  EXPECT_FALSE(drop->Internal);
  EXPECT_EQ(drop->X, 50.0f);
  EXPECT_EQ(drop->Y, 60.0f);
  EXPECT_EQ(drop->OperationOnEntry, TVornDragOperation_None);
  ASSERT_TRUE(drop->Files.has_value());
  const std::vector<std::string> expected = {
      "/tmp/plain.txt",
      "/tmp/a b.txt",
      "/example.org/file:///not-a-file-uri-prefix", // "file://" inside counts
      "/tmp/été €.txt",
      "host/share/x",
      "/tmp/100%%zz%2",
      "",
  };
  EXPECT_EQ(*drop->Files, expected);
  EXPECT_TRUE(source->Said("get text/uri-list"));
  EXPECT_TRUE(source->Said("end 1"));
  EXPECT_FALSE(source->Said("delete"));
  EXPECT_EQ(target.Count(TVornDragAction_Cancel), 0u) << "no Cancel for drags started elsewhere";
}

TEST(FileDrag, WithoutFileUrisTheListHoldsOnlyItsEnd) {
  RecordingWindow target(kTargetLeft, kTargetTop, 200, 200);
  FileDrag drag;
  drag.Uris = {"https://example.org/a", "mailto:someone@example.org"};
  DragSource *source = nullptr;
  RunFileDrag(drag, target, source);
  std::unique_ptr<DragSource> own(source);
  ASSERT_EQ(target.Count(TVornDragAction_Drop), 1u);
  const DragReport *drop = target.Last(TVornDragAction_Drop);
  // A list that is present but empty: the drag did offer URIs, unlike a plain text drag, where
  // Files has no value at all.
  ASSERT_TRUE(drop->Files.has_value());
  EXPECT_TRUE(drop->Files->empty());
}

TEST(FileDrag, TheDropAnswerDecidesTheFinishAndNothingIsDeleted) {
  // Any answer but None finishes as a success. Move is no exception: the source is told the drop
  // worked but is not asked to delete its data.
  const struct {
    TVornDragOperation answer;
    const char *end;
  } cases[] = {
      {TVornDragOperation_None, "end 0"},
      {TVornDragOperation_Copy, "end 1"},
      {TVornDragOperation_Move, "end 1"},
      {TVornDragOperation_Link, "end 1"},
  };
  RecordingWindow target(kTargetLeft, kTargetTop, 200, 200);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.answer);
    // The window outlives each case, so old reports must go or the count of one Drop would fail
    // from the second case on.
    target.Reports.clear();
    FileDrag drag;
    drag.Uris = {"file:///tmp/one", "file:///tmp/two", "file:///tmp/three"};
    drag.DropAnswer = c.answer;
    DragSource *source = nullptr;
    RunFileDrag(drag, target, source);
    std::unique_ptr<DragSource> own(source);
    ASSERT_EQ(target.Count(TVornDragAction_Drop), 1u);
    EXPECT_EQ(*target.Last(TVornDragAction_Drop)->Files,
              (std::vector<std::string>{"/tmp/one", "/tmp/two", "/tmp/three"}));
    EXPECT_TRUE(source->Said(c.end));
    EXPECT_FALSE(source->Said("delete"));
  }
}

TEST(FileDrag, RefusedWhileOverItIsNeverDropped) {
  RecordingWindow target(kTargetLeft, kTargetTop, 200, 200);
  FileDrag drag;
  drag.Uris = {"file:///tmp/refused"};
  // Refusing during Over means the release gives no Drop, so the source reports a failure and its
  // data is not requested.
  drag.OverAnswer = TVornDragOperation_None;
  DragSource *source = nullptr;
  RunFileDrag(drag, target, source);
  std::unique_ptr<DragSource> own(source);
  ExpectOversAreExternal(target);
  EXPECT_EQ(target.Count(TVornDragAction_Drop), 0u);
  EXPECT_TRUE(source->Said("failed")) << testing::PrintToString(source->Lines());
  EXPECT_FALSE(source->Said("get text/uri-list"));
}

TEST(OtherDrag, PlainTextIsDroppedAtOnceWithoutFiles) {
  const struct {
    TVornDragOperation answer;
    const char *end;
  } cases[] = {{TVornDragOperation_Copy, "end 1"}, {TVornDragOperation_None, "end 0"}};
  RecordingWindow target(kTargetLeft, kTargetTop, 200, 200);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.answer);
    target.Reports.clear();
    FileDrag drag;
    drag.Targets = "text/plain,UTF8_STRING";
    drag.DropAnswer = c.answer;
    DragSource *source = nullptr;
    RunFileDrag(drag, target, source);
    std::unique_ptr<DragSource> own(source);
    ExpectOversAreExternal(target);
    ASSERT_EQ(target.Count(TVornDragAction_Drop), 1u);
    const DragReport *drop = target.Last(TVornDragAction_Drop);
    EXPECT_FALSE(drop->Internal);
    EXPECT_FALSE(drop->Files.has_value());
    EXPECT_EQ(drop->X, 50.0f);
    EXPECT_EQ(drop->Y, 60.0f);
    EXPECT_TRUE(source->Said(c.end));
    // rfind with position 0 matches just at the start of the line, so this rejects a request for
    // data of any type.
    for (const std::string &line : source->Lines()) EXPECT_NE(line.rfind("get ", 0), 0u) << line;
  }
}

TEST(OtherDrag, OfferingTheInternalTargetCountsAsInternalEvenWithUris) {
  RecordingWindow target(kTargetLeft, kTargetTop, 200, 200);
  FileDrag drag;
  // The tav-target entry alone decides: the drag comes from another application and lists URIs
  // first, yet it is reported as internal and the URIs are left unread.
  drag.Targets = "text/uri-list,tav-target";
  drag.Uris = {"file:///tmp/ignored"};
  DragSource *source = nullptr;
  RunFileDrag(drag, target, source);
  std::unique_ptr<DragSource> own(source);
  ASSERT_GT(target.Count(TVornDragAction_Over), 0u);
  for (const DragReport &r : target.Reports) EXPECT_TRUE(r.Internal);
  ASSERT_EQ(target.Count(TVornDragAction_Drop), 1u) << "exactly one Drop";
  EXPECT_FALSE(target.Last(TVornDragAction_Drop)->Files.has_value());
  EXPECT_TRUE(source->Said("end 1"));
  for (const std::string &line : source->Lines()) EXPECT_NE(line.rfind("get ", 0), 0u) << line;
}

namespace {

// Presses button 1 at (sx, sy) in `from`, starts the drag there as a host
// does from its pointer callback, moves to (tx, ty) and releases.
void InAppDrag(RecordingWindow &from, int sx, int sy, int tx, int ty) {
  Pointer pointer;
  pointer.MoveTo(sx, sy);
  pointer.Press();
  VornBeginDragDrop(from.Window, nullptr, nullptr);
  pointer.Glide(sx, sy, tx, ty);
  pointer.Release();
  PumpUntil([&] { return from.Count(TVornDragAction_Cancel) > 0; }, 3000);
  PumpFor(100);
}

void ExpectCancel(const DragReport &r) {
  EXPECT_TRUE(r.Internal);
  EXPECT_FALSE(r.Files.has_value());
  // A Cancel has no place on the window, so the position is zero rather than where the pointer was
  // released.
  EXPECT_EQ(r.X, 0.0f);
  EXPECT_EQ(r.Y, 0.0f);
  EXPECT_EQ(r.OperationOnEntry, TVornDragOperation_None);
}

} // namespace

TEST(InAppDrag, DropOnAnotherWindowThenOneCancelOnTheSource) {
  RecordingWindow a(100, 300, 200, 200), b(500, 300, 200, 200);
  // Presses in the middle of a and releases at (620, 430), which is (120, 130) from b's corner at
  // (500, 300).
  InAppDrag(a, 200, 400, 620, 430);

  ASSERT_GT(b.Count(TVornDragAction_Over), 0u);
  for (const DragReport &r : b.Reports) EXPECT_TRUE(r.Internal);
  ASSERT_EQ(b.Count(TVornDragAction_Drop), 1u);
  const DragReport *drop = b.Last(TVornDragAction_Drop);
  EXPECT_FALSE(drop->Files.has_value());
  EXPECT_EQ(drop->X, 120.0f);
  EXPECT_EQ(drop->Y, 130.0f);
  EXPECT_EQ(b.Count(TVornDragAction_Cancel), 0u);

  EXPECT_EQ(a.Count(TVornDragAction_Drop), 0u);
  ASSERT_EQ(a.Count(TVornDragAction_Cancel), 1u);
  const DragReport *cancel = a.Last(TVornDragAction_Cancel);
  ExpectCancel(*cancel);
  // The two reports come from different windows, so their order can be told just from the serial,
  // which runs on across windows.
  EXPECT_GT(cancel->Serial, drop->Serial) << "Cancel follows the Drop";
}

TEST(InAppDrag, DropOnTheSourceItself) {
  RecordingWindow a(100, 300, 200, 200);
  InAppDrag(a, 150, 350, 250, 450);
  ASSERT_EQ(a.Count(TVornDragAction_Drop), 1u);
  ASSERT_EQ(a.Count(TVornDragAction_Cancel), 1u);
  const DragReport *drop = a.Last(TVornDragAction_Drop);
  EXPECT_TRUE(drop->Internal);
  EXPECT_EQ(drop->X, 150.0f);
  EXPECT_EQ(drop->Y, 150.0f);
  EXPECT_GT(a.Last(TVornDragAction_Cancel)->Serial, drop->Serial);
  EXPECT_EQ(a.Reports.back().Action, TVornDragAction_Cancel);
}

TEST(InAppDrag, ReleasedOutsideEveryWindowGivesOnlyTheCancel) {
  RecordingWindow a(100, 300, 200, 200), b(500, 300, 200, 200);
  // The point lies right of and below both windows. A straight line to it passes y 500, the bottom
  // of both, at x 360, before it could reach b at x 500, so b sees nothing.
  InAppDrag(a, 200, 400, 1000, 900);
  EXPECT_EQ(a.Count(TVornDragAction_Drop) + b.Count(TVornDragAction_Drop), 0u);
  EXPECT_EQ(b.Reports.size(), 0u);
  ASSERT_EQ(a.Count(TVornDragAction_Cancel), 1u);
  ExpectCancel(*a.Last(TVornDragAction_Cancel));
}

TEST(InAppDrag, EveryDragEndGivesExactlyOneCancel) {
  RecordingWindow a(100, 300, 200, 200), b(500, 300, 200, 200);
  for (int drag = 1; drag <= 3; ++drag) {
    InAppDrag(a, 200, 400, 600, 400);
    // Reports are not cleared between drags, so the counts must grow by exactly one each time: a
    // second Cancel or a lost Drop shows at once.
    EXPECT_EQ(a.Count(TVornDragAction_Cancel), static_cast<size_t>(drag));
    EXPECT_EQ(b.Count(TVornDragAction_Drop), static_cast<size_t>(drag));
  }
  EXPECT_EQ(b.Count(TVornDragAction_Cancel), 0u);
}

TEST(InAppDrag, ARefusedDropStillEndsWithOneCancel) {
  RecordingWindow a(100, 300, 200, 200), b(500, 300, 200, 200);
  // b refuses at the release itself, so the Drop is still delivered; the Cancel on a marks the end
  // of the drag, not its failure.
  b.DropAnswer = TVornDragOperation_None;
  InAppDrag(a, 200, 400, 600, 400);
  EXPECT_EQ(b.Count(TVornDragAction_Drop), 1u);
  EXPECT_EQ(a.Count(TVornDragAction_Cancel), 1u);
}
