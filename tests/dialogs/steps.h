// Joins step lists, so a test reads as the user's actions in order.
#pragma once

#include <initializer_list>
#include <vector>

#include "dialogs/dialog-driver.h"

namespace dialog_test {

inline std::vector<Step> Steps(std::initializer_list<std::vector<Step>> parts) {
  std::vector<Step> all;
  for (const auto &p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

} // namespace dialog_test
