// What a dashed stroke costs when its ends lie far beyond the surface, as a
// zoomed view draws a dashed grid line or outline: the same dashed lines
// through a 256 x 256 bitmap stroked with their ends 3 million units out,
// and as the benchmark cuts them itself 300 units beyond the surface, the
// dash offset carrying the pattern's phase. Both go through the exports in
// the same run; prints both times and the ratio far / cut (the target is
// at most 2) and checks that both drew the same pixels.
//
//   build/bench/bench_far_dash [rounds]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "vorn.h"

namespace {

constexpr int kSize = 256;
constexpr int kLines = 24;
constexpr double kFar = 3e6, kNear = 300;
constexpr float kWidth = 1.5f;
const float kDashes[] = {4, 2, 1, 2};

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The length of one period of the pattern cairo is given, in user units.
double Period() {
  double sum = 0;
  for (int i = 0; i < 4; ++i)
    sum += i % 2 == 0 ? std::max(0.1, double(kDashes[i] - 1.0f) * kWidth) : double(kDashes[i] + 1.0f) * kWidth;
  return sum;
}

// The lines' directions: whole steps, so that every end lies exactly on its
// line in single precision.
struct Step {
  int x, y;
};
const Step kSteps[kLines] = {{1, 0},  {4, 1},  {3, 1},  {2, 1},   {3, 2},   {4, 3},   {1, 1},   {3, 4},
                             {2, 3},  {1, 2},  {1, 3},  {1, 4},   {0, 1},   {-1, 4},  {-1, 3},  {-1, 2},
                             {-2, 3}, {-3, 4}, {-1, 1}, {-4, 3},  {-3, 2},  {-2, 1},  {-3, 1},  {-4, 1}};

// Line i runs through the middle of the surface; its ends lie whole steps
// out, at least `reach` units, and its pattern starts at the far end.
void Stroke(TVornContext ctx, int i, double reach) {
  const Step s = kSteps[i];
  const double length = std::hypot(s.x, s.y), far = std::floor(kFar / length);
  const double k = reach == kFar ? far : std::ceil(reach / length);
  const double cx = kSize / 2.0, cy = kSize / 2.0;
  VornCanvasSetStrokeDash(ctx, float(std::fmod((far - k) * length, Period())), kDashes, 4);
  VornCanvasLine(ctx, TPointF{float(cx - k * s.x), float(cy - k * s.y)},
                 TPointF{float(cx + k * s.x), float(cy + k * s.y)});
  VornCanvasStroke(ctx, 1.0f);
}

void Draw(TVornContext ctx, bool cut) {
  VornCanvasSetFillColor(ctx, 0xFF202020u);
  VornCanvasSetStrokeWidth(ctx, kWidth);
  VornCanvasSetStrokeCap(ctx, TVornStrokeCap_Flat);
  for (int i = 0; i < kLines; ++i) Stroke(ctx, i, cut ? kNear : kFar);
}

} // namespace

int main(int argc, char **argv) {
  const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
  std::vector<uint32_t> far(kSize * kSize), cut(kSize * kSize);
  TVornBitmap farBitmap = VornBitmapCreate(kSize, kSize, far.data());
  TVornBitmap cutBitmap = VornBitmapCreate(kSize, kSize, cut.data());
  double farBest = 1e30, cutBest = 1e30;
  for (int r = 0; r < rounds; ++r) {
    for (int side = 0; side < 2; ++side) {
      // Alternate the order so neither side always runs on a warm cache.
      const bool farSide = (side == 0) == ((r & 1) == 0);
      std::vector<uint32_t> &pixels = farSide ? far : cut;
      std::fill(pixels.begin(), pixels.end(), 0u);
      TVornContext ctx = VornCreateContext(farSide ? farBitmap : cutBitmap);
      const double t0 = Now();
      Draw(ctx, !farSide);
      const double t = Now() - t0;
      VornDestroyContext(ctx);
      (farSide ? farBest : cutBest) = std::min(farSide ? farBest : cutBest, t);
    }
  }
  // The same lines and dashes: the pixels agree within antialiasing.
  int largest = 0;
  for (size_t i = 0; i < far.size(); ++i)
    largest = std::max(largest, std::abs(int(far[i] >> 24) - int(cut[i] >> 24)));
  printf("dashed lines reaching %.0f units beyond a %d x %d bitmap, best of %d rounds\n", kFar, kSize, kSize,
         rounds);
  printf("  far ends:             %.3f ms\n", farBest * 1e3);
  printf("  cut %.0f units out:    %.3f ms\n", kNear, cutBest * 1e3);
  printf("  ratio far/cut: %.3f (target <= 2)\n", farBest / cutBest);
  printf("  largest alpha difference: %d of 255\n", largest);
  VornBitmapDestroy(farBitmap);
  VornBitmapDestroy(cutBitmap);
  return largest <= 24 ? 0 : 1;
}
