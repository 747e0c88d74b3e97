/*
 * Translates masks, button numbers, event types and key values by fixed rules, with one table
 * serving both key directions: KeyvalToVirtualKey searches it by toolkit value and
 * ShortCutToGdkKey by virtual key. Function keys follow a constant offset instead of table rows.
 * Input without a counterpart is dropped or becomes 0, except that ShortCutToGdkKey passes an
 * unlisted low byte through as the key.
 */
#include "core/encodings.h"

namespace vorn {

namespace {

// Toolkit constants (GDK's published values).
constexpr uint32_t kGdkShiftMask = 1;
constexpr uint32_t kGdkControlMask = 4;
constexpr uint32_t kGdkMod1Mask = 8;
constexpr uint32_t kGdkButton1Mask = 256;
constexpr uint32_t kGdkButton3Mask = 1024;
constexpr int32_t kGdk2ButtonPress = 5;

struct KeyEntry {
  uint16_t vk;
  uint32_t keyval;
};

// Virtual key -> the toolkit key value a shortcut produces.
constexpr KeyEntry kShortcutKeys[] = {
    {8, 0xFF08},  {9, 0xFF09},  {13, 0xFF0D}, {27, 0xFF1B}, {33, 0xFF55},
    {34, 0xFF56}, {35, 0xFF57}, {36, 0xFF50}, {37, 0xFF51}, {38, 0xFF52},
    {39, 0xFF53}, {40, 0xFF54}, {45, 0xFF63}, {46, 0xFFFF},
};

} // namespace

int32_t ModifiersToShiftState(uint32_t mask) {
  int32_t s = 0;
  if (mask & kGdkShiftMask) s |= kShiftShift;
  if (mask & kGdkControlMask) s |= kShiftCtrl;
  if (mask & kGdkMod1Mask) s |= kShiftAlt;
  if (mask & kGdkButton1Mask) s |= kShiftLeft;
  if (mask & kGdkButton3Mask) s |= kShiftRight;
  return s;
}

int32_t ButtonToShiftState(uint32_t button) {
  if (button == 1) return kShiftLeft;
  if (button == 3) return kShiftRight;
  return 0;
}

int32_t EventTypeToShiftState(int32_t type) { return type == kGdk2ButtonPress ? kShiftDouble : 0; }

uint16_t KeyvalToVirtualKey(uint32_t keyval) {
  switch (keyval) {
  // One-way cases: in the other direction 9 and 13 give the table's 0xFF09 and 0xFF0D.
  case 0xFE20: return 9;  // ISO_Left_Tab
  case 0xFF8D: return 13; // KP_Enter
  default: break;
  }
  for (const auto &e : kShortcutKeys)
    if (e.keyval == keyval) return e.vk;
  // 0xFFBE (F1) becomes 112 and 0xFFD5 becomes 135, the range to which ShortCutToGdkKey adds the
  // offset back.
  if (keyval >= 0xFFBE && keyval <= 0xFFD5) return static_cast<uint16_t>(keyval - 0xFF4E);
  return 0;
}

void ShortCutToGdkKey(int32_t shortcut, uint32_t &key, uint32_t &mods) {
  const uint32_t code = static_cast<uint32_t>(shortcut);
  const uint32_t low = code & 0xFF;
  // A shortcut of 0x4043 keeps 0x43 as its key and gets the Control modifier.
  key = low;
  for (const auto &e : kShortcutKeys)
    if (e.vk == low) key = e.keyval;
  if (low >= 112 && low <= 135) key = low + 0xFF4E;
  mods = 0;
  if (code & 0x4000) mods |= kGdkControlMask;
  if (code & 0x8000) mods |= kGdkMod1Mask;
  if (code & 0x2000) mods |= kGdkShiftMask;
}

} // namespace vorn
