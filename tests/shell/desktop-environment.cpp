// Makes the private desktop before the first test and starts the library on
// it; removes it after the last.
#include <gtest/gtest.h>

#include "shell/desktop-fixture.h"
#include "support/harness.h"

namespace {

class DesktopEnvironment : public testing::Environment {
public:
  void SetUp() override {
    shell_test::MakeDesktop();
    vorn_test::EnsureVornInit();
  }
  void TearDown() override { shell_test::RemoveDesktop(); }
};

[[maybe_unused]] testing::Environment *const Registered =
    testing::AddGlobalTestEnvironment(new DesktopEnvironment);

} // namespace
