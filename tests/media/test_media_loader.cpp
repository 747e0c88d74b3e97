// The engine loader counts the instances that use the engine file: the file
// is loaded with the first and unloaded with the last, its entry points
// cleared then, and loaded again on the next need.
#include <gtest/gtest.h>
#include <memory>

#include "embed/vlc-instance.h"

using vorn::vlc::Engine;
using vorn::vlc::EngineInstance;
using vorn::vlc::EngineUsers;

TEST(MediaLoader, CountsInstancesAndUnloadsWithTheLast) {
  ASSERT_EQ(EngineUsers(), 0);
  ASSERT_EQ(Engine.libvlc_new, nullptr) << "nothing is loaded before the first need";

  for (int round = 0; round < 2; round++) {
    auto first = std::make_unique<EngineInstance>();
    auto second = std::make_unique<EngineInstance>();
    ASSERT_TRUE(first->Initialize()) << "round " << round;
    EXPECT_NE(first->Instance(), nullptr);
    EXPECT_NE(Engine.libvlc_media_player_new, nullptr);
    EXPECT_EQ(EngineUsers(), 1);
    EXPECT_TRUE(first->Initialize()) << "initialising again keeps the instance";
    EXPECT_EQ(EngineUsers(), 1);
    ASSERT_TRUE(second->Initialize());
    EXPECT_NE(second->Instance(), first->Instance());
    EXPECT_EQ(EngineUsers(), 2);

    { EngineInstance never; } // destroyed uninitialised: no user less
    EXPECT_EQ(EngineUsers(), 2);
    first.reset();
    EXPECT_EQ(EngineUsers(), 1);
    EXPECT_NE(Engine.libvlc_new, nullptr) << "still loaded for the second";
    second.reset();
    EXPECT_EQ(EngineUsers(), 0);
    EXPECT_EQ(Engine.libvlc_new, nullptr);
    EXPECT_EQ(Engine.libvlc_video_get_width, nullptr);
  }
}
