// Sprite references keep one shared copy of each address: equal texts give
// the same address object however and wherever the text was kept.
#include "engine/ui/SpriteReference.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

std::shared_ptr<const Sprite> FrameOf(const char* atlasFile, const char* name) {
  auto texture = std::make_shared<Texture>();
  texture->name = atlasFile;
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  sprite->texture = texture;
  return sprite;
}

// An animation keeps its frame addresses in one place and names them again
// and again; the same kept text may also be rewritten in place or freed and
// its memory reused for other text. Every answer must be the address as set,
// and the one shared copy of it.
TEST(SpriteReferenceTest, AnAddressNamedFromKeptTextIsTheOneSharedCopyEvenAfterTheTextChanges) {
  const std::vector<std::string> frames = {"Bomb/bomb_1", "Bomb/bomb_2", "Bomb/bomb_3"};
  SpriteReference animated, other;
  for (int round = 0; round < 3; ++round) {
    for (const std::string& frame : frames) {
      animated.Set(FrameOf("Bomb", "x"), frame);
      EXPECT_EQ(animated.address(), frame);
      other.Set(nullptr);
      other.SetAddress(std::string(frame));  // the same text kept elsewhere
      EXPECT_EQ(&other.address(), &animated.address()) << frame;
    }
  }

  // Rewritten in place: same storage, other text.
  std::string kept = "Bomb/bomb_1";
  animated.Set(FrameOf("Bomb", "x"), kept);
  kept[kept.size() - 1] = '9';
  animated.Set(FrameOf("Bomb", "x"), kept);
  EXPECT_EQ(animated.address(), "Bomb/bomb_9");
  other.SetAddress("Bomb/bomb_9");
  EXPECT_EQ(&other.address(), &animated.address());
  // Shortened in place: a prefix of what was kept there before.
  kept.resize(6);
  animated.Set(FrameOf("Bomb", "x"), kept);
  EXPECT_EQ(animated.address(), "Bomb/b");

  // A derived address and a cleared one take part in the same sharing.
  animated.Set(FrameOf("atlases/Menu.png", "spin_btn"));
  other.SetAddress("Menu/spin_btn");
  EXPECT_EQ(animated.address(), "Menu/spin_btn");
  EXPECT_EQ(&other.address(), &animated.address());
  animated.Set(nullptr, "Bomb/bomb_1");
  EXPECT_EQ(animated.address(), "");
  EXPECT_EQ(&animated.address(), &SpriteReference().address());
}

}  // namespace
}  // namespace engine
