// Conversions between toolkit input state and the host's encodings:
// shift-state bits, virtual-key codes and menu shortcut codes. Pure
// functions; they keep no state and never fail.
#pragma once

#include <cstdint>

namespace vorn {

enum ShiftState : int32_t {
  kShiftShift = 1,
  kShiftAlt = 2,
  kShiftCtrl = 4,
  kShiftLeft = 8,
  kShiftRight = 16,
  kShiftDouble = 64,
};

int32_t ModifiersToShiftState(uint32_t mask);
int32_t ButtonToShiftState(uint32_t button);
int32_t EventTypeToShiftState(int32_t type);
uint16_t KeyvalToVirtualKey(uint32_t keyval);
void ShortCutToGdkKey(int32_t shortcut, uint32_t &key, uint32_t &mods);

} // namespace vorn
