// The snap factor and the snapped device sizes over the common screen
// resolutions.
#include <gtest/gtest.h>

#include "window/geometry-private.h"
#include "window/paint-private.h"

namespace {

float ScaleAt(double dpi) { return static_cast<float>(dpi / 96.0); }

// The expected factor is the device size of the smallest logical size that scales to a whole
// number: 120 dpi is 1.25, and 4 x 1.25 = 5. For 100 dpi that would take 24 units, and the table
// expects 1.
TEST(SnapFactor, CommonResolutions) {
  struct Case {
    double dpi;
    int32_t snap;
  };
  const Case cases[] = {{48, 1},  {72, 3},  {96, 1},  {100, 1}, {110, 1}, {120, 5},  {128, 4},
                        {144, 3}, {160, 5}, {168, 7}, {192, 2}, {240, 5}, {288, 3}, {336, 7}};
  for (const Case &c : cases) EXPECT_EQ(vorn::ComputeSnapFactor(ScaleAt(c.dpi)), c.snap) << c.dpi << " dpi";
}

TEST(SnapFactor, ScalesWithoutAWholeMultipleBelowOneHalfGiveZero) {
  EXPECT_EQ(vorn::ComputeSnapFactor(ScaleAt(-1)), 0); // a screen without a resolution
  EXPECT_EQ(vorn::ComputeSnapFactor(0.3f), 0);
}

// Two roundings, both upwards: 101 at 1.5 is 151.5, then 152, then 153 as the next multiple of 3.
// Negative sizes pass through with their sign.
TEST(SnapDeviceSize, RoundsUpToAMultipleOfTheSnapFactor) {
  struct Case {
    float logical, scale;
    int32_t snap, device;
  };
  const Case cases[] = {
      {101, 1.5f, 3, 153},  {100, 1.25f, 5, 125}, {101, 1.25f, 5, 130}, {100.2f, 1.0f, 1, 101},
      {100, 1.0f, 1, 100},  {0, 1.5f, 3, 0},      {1, 2.0f, 2, 2},      {77, 1.5f, 3, 117},
      {-10, 1.0f, 1, -10},
  };
  for (const Case &c : cases)
    EXPECT_EQ(vorn::SnapDeviceSize(c.logical, c.scale, c.snap), c.device)
        << c.logical << " at " << c.scale << " snap " << c.snap;
}

// Zero is a possible result of the factor computation, and no size can be rounded to a multiple of
// it.
TEST(SnapDeviceSize, ZeroSnapFactorSizesAsOne) {
  for (float logical : {0.0f, 1.0f, 99.5f, 200.0f, 1234.0f})
    EXPECT_EQ(vorn::SnapDeviceSize(logical, 0.3f, 0), vorn::SnapDeviceSize(logical, 0.3f, 1)) << logical;
}

// The second size fits 32 bits until it is scaled to 3e9. The limit wins over snapping, since
// INT32_MAX is no multiple of 3.
TEST(SnapDeviceSize, HugeSizesSaturateInsteadOfOverflowing) {
  EXPECT_EQ(vorn::SnapDeviceSize(3e9f, 1.0f, 1), INT32_MAX);
  EXPECT_EQ(vorn::SnapDeviceSize(2e9f, 1.5f, 3), INT32_MAX);
}

TEST(PaintScale, CountsAsOneWithinATenThousandth) {
  EXPECT_TRUE(vorn::IsUnitScale(1.0f));
  EXPECT_TRUE(vorn::IsUnitScale(1.00005f));
  EXPECT_TRUE(vorn::IsUnitScale(0.99995f));
  EXPECT_FALSE(vorn::IsUnitScale(1.001f));
  EXPECT_FALSE(vorn::IsUnitScale(1.5f));
}

} // namespace
