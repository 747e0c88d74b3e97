/*
 * Checks the conversions from toolkit modifier masks, buttons, event types and key values to the
 * library's own codes, and from shortcut codes back to toolkit keys. Each is called directly on
 * fixed inputs, mostly from tables, with no window or loop, and the tests share no state.
 */
#include <gtest/gtest.h>

#include "core/encodings.h"

using namespace vorn;

TEST(Encodings, ModifiersToShiftState) {
  // Bits are translated one by one and unknown ones dropped. The last row gives 1 + 4 + 2 + 8 + 16
  // = 31.
  const struct { uint32_t mask; int32_t state; } cases[] = {
      {0, 0}, {1, 1}, {4, 4}, {8, 2}, {256, 8}, {1024, 16},
      {1 | 256, 9},      // Shift and Button1
      {512, 0},          // Button2 alone
      {0x04000000, 0},   // Super
      {2 | 16, 0},       // Lock, Mod2
      {1 | 4 | 8 | 256 | 1024, 31},
  };
  for (const auto &c : cases) EXPECT_EQ(ModifiersToShiftState(c.mask), c.state) << c.mask;
}

TEST(Encodings, ButtonsAndEventTypes) {
  EXPECT_EQ(ButtonToShiftState(1), 8);
  EXPECT_EQ(ButtonToShiftState(2), 0);
  EXPECT_EQ(ButtonToShiftState(3), 16);
  EXPECT_EQ(ButtonToShiftState(8), 0);
  EXPECT_EQ(EventTypeToShiftState(5), 64);  // double click
  EXPECT_EQ(EventTypeToShiftState(4), 0);   // ordinary press
  EXPECT_EQ(EventTypeToShiftState(6), 0);   // triple click
  // The two results use separate bits, so they can be combined with or: 64 | 8 = 72.
  EXPECT_EQ(EventTypeToShiftState(5) | ButtonToShiftState(1), 72);
}

TEST(Encodings, KeyvalToVirtualKey) {
  // Function keys map as one run: 0xFFD5 lies 23 above 0xFFBE, giving 112 + 23 = 135, and the next
  // value gives 0. Letters and keypad keys also give 0.
  const struct { uint32_t keyval; uint16_t vk; } cases[] = {
      {0xFF08, 8},  {0xFF09, 9},  {0xFE20, 9},  {0xFF0D, 13}, {0xFF8D, 13}, {0xFF1B, 27},
      {0xFF55, 33}, {0xFF56, 34}, {0xFF57, 35}, {0xFF50, 36}, {0xFF51, 37}, {0xFF52, 38},
      {0xFF53, 39}, {0xFF54, 40}, {0xFF63, 45}, {0xFFFF, 46}, {0xFFBE, 112}, {0xFFD5, 135},
      {0x61, 0},    {0x41, 0},    {0xFF96, 0} /* KP_Left */, {0xFF9F, 0} /* KP_Delete */,
      {0xFFB0, 0} /* KP_0 */, {0xFFE1, 0} /* Shift_L */, {0xFFD6, 0} /* past F24 */,
  };
  for (const auto &c : cases) EXPECT_EQ(KeyvalToVirtualKey(c.keyval), c.vk) << std::hex << c.keyval;
}

TEST(Encodings, ShortCutToGdkKey) {
  // The low byte is the key; 0x2000, 0x4000 and 0x8000 become modifiers 1, 4 and 8. For 0xE074,
  // 0x74 is 4 past 0x70, so the key is 0xFFBE + 4 = 0xFFC2 and the modifiers add up to 13.
  const struct { int32_t code; uint32_t key; uint32_t mods; } cases[] = {
      {0x4041, 0x41, 4},         // Ctrl+A
      {0xE074, 0xFFC2, 13},      // Shift+Ctrl+Alt+F5
      {0x002E, 0xFFFF, 0},       // Delete
      {0x0000, 0, 0},            // none
      {0x8000, 0, 8},            // Alt with no key
      {0x2030, 0x30, 1},         // Shift+0
      {0x0070, 0xFFBE, 0},       // F1
      {0x0087, 0xFFD5, 0},       // F24
      {0x0088, 0x88, 0},         // past F24: unchanged
      {0x1D0D, 0xFF0D, 0},       // Return, unknown high bits ignored
      {0x0009, 0xFF09, 0},       // Tab
  };
  for (const auto &c : cases) {
    // Neither output starts at an expected value, so even a result of 0 has to be written.
    uint32_t key = 1234, mods = 1234;
    ShortCutToGdkKey(c.code, key, mods);
    EXPECT_EQ(key, c.key) << std::hex << c.code;
    EXPECT_EQ(mods, c.mods) << std::hex << c.code;
  }
}
