// A host text buffer with a guard pattern, to see exactly which units an
// export wrote.
#pragma once

#include <string>
#include <vector>

#include "vorn.h"

namespace dialog_test {

constexpr char16_t Untouched = 0xA5A5;

struct HostBuffer {
  explicit HostBuffer(const std::u16string &initial, size_t units = 64) : Units(units, Untouched) {
    std::copy(initial.begin(), initial.end(), Units.begin());
    Units[initial.size()] = 0;
  }
  TVornChar *Data() { return Units.data(); }
  // The text up to the first NUL.
  std::u16string Text() const { return std::u16string(Units.data()); }
  // Units from index on still hold the guard pattern.
  bool UntouchedFrom(size_t index) const {
    for (size_t i = index; i < Units.size(); ++i)
      if (Units[i] != Untouched) return false;
    return true;
  }
  std::vector<char16_t> Units;
};

} // namespace dialog_test
