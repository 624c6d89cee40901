// World-space sprite objects and template copies: scale taken from the
// parent, position in world space, sorting, and the copy's lifetime.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/core/GameObject.h"
#include "engine/ui/SpriteRenderer.h"
#include "fixtures/UiFixture.h"
#include "ui/Creator.h"
#include "ui/SpriteLoader.h"

namespace {

using engine::GameObject;
using engine::SpriteRenderer;
using engine::Vec3;

class CreatorTest : public ui_testing::UiTest {
 protected:
  // Nests two scaled objects so that local and world values differ. The reel's world scale is 2 x
  // 1.5 = 3, and its world position is (100 - 2 x 40, 50 + 2 x 10) = (20, 70).
  CreatorTest() {
    GameObject& root = engine_.scene().CreateObject("Lines");
    root.transform().SetLocalScale({2, 2, 1});
    root.transform().SetPosition({100, 50, 0});
    GameObject& reel = root.AddChild("Reel");
    reel.transform().SetLocalScale({1.5f, 1.5f, 1});
    reel.transform().SetLocalPosition({-40, 10, 0});
    mParent = &reel;
  }

  // Compares x and y only; z is ignored. The tolerance absorbs float rounding from converting
  // through the scaled parents.
  static void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  }

  // Points to an object that belongs to the scene; the fixture does not delete it.
  GameObject* mParent = nullptr;
};

TEST_F(CreatorTest, ASpriteObjectTakesItsParentsWorldScaleAndTheAskedPosition) {
  auto coin = SpriteLoader::GetSprite("TestIcons", "coin");
  // The position is in world space. Under a parent at (20, 70) with scale 3, the local position
  // has to come out near (93.3, -90), so storing the asked values as local ones would fail the
  // check below.
  GameObject* dot = Creator::CreateSpriteObject(mParent, coin, {300, -200, 0}, 3, 12);
  ASSERT_NE(dot, nullptr);
  EXPECT_EQ(dot->parent(), mParent);
  ExpectNear(dot->transform().lossyScale(), mParent->transform().lossyScale());
  ExpectNear(dot->transform().position(), {300, -200, 0});
  auto* renderer = dot->GetComponent<SpriteRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->sprite(), coin);
  EXPECT_EQ(renderer->sortingLayerID(), 3);
  EXPECT_EQ(renderer->sortingOrder(), 12);
  EXPECT_EQ(renderer->material(), nullptr);

  std::vector<std::string> errors;
  const auto glow = engine::Material::FromJson("glow", nlohmann::json::parse(R"({"effect": "sweep"})"), errors);
  ASSERT_TRUE(glow);
  // The two empty braces leave the sorting layer and order unset, so that only the material is
  // given.
  GameObject* lit = Creator::CreateSpriteObject(mParent, coin, {0, 0, 0}, {}, {}, glow);
  ASSERT_NE(lit, nullptr);
  EXPECT_EQ(lit->GetComponent<SpriteRenderer>()->material(), glow);

  // Without a parent or sorting: a scene root at scale 1 with the default sorting.
  GameObject* loose = Creator::CreateSpriteObject(nullptr, coin, {5, 6, 0});
  ASSERT_NE(loose, nullptr);
  EXPECT_EQ(loose->parent(), nullptr);
  ExpectNear(loose->transform().lossyScale(), {1, 1, 1});
  ExpectNear(loose->transform().position(), {5, 6, 0});
  EXPECT_EQ(loose->GetComponent<SpriteRenderer>()->sortingOrder(), 0);
}

TEST_F(CreatorTest, ACopyWithALifetimeDestroysItselfAfterIt) {
  auto source = SpriteLoader::LoadAsset<engine::Template>("LineDot");
  ASSERT_NE(source, nullptr);
  // The last argument is the lifetime in seconds. Zero means no limit, which the second copy shows
  // by outliving the first.
  GameObject* copy = Creator::CreateFromTemplate(*source, mParent, {0, 0, 0}, 0.5f);
  GameObject* kept = Creator::CreateFromTemplate(*source, mParent, {10, 0, 0}, 0.f);
  ASSERT_NE(copy, nullptr);
  // Weak handles are needed because the raw pointer to the first copy dangles once it has
  // destroyed itself.
  engine::Weak<GameObject> copyHandle(copy), keptHandle(kept);
  // The template's own scale gives way to the parent's.
  ExpectNear(copy->transform().lossyScale(), mParent->transform().lossyScale());
  ExpectNear(kept->transform().position(), {10, 0, 0});

  Frames(24);  // 0.4 s
  EXPECT_TRUE(copyHandle.IsAlive());
  // Brings the total to 36 frames, or 0.6 s, which is past the 0.5 s lifetime.
  Frames(12);
  EXPECT_FALSE(copyHandle.IsAlive());
  EXPECT_TRUE(keptHandle.IsAlive());
}

TEST_F(CreatorTest, ACopyWithSortingSortsEverySpriteRendererInIt) {
  auto source = SpriteLoader::LoadAsset<engine::Template>("LineDot");
  ASSERT_NE(source, nullptr);
  // A single float after the position selects the lifetime form, while the two integers below
  // select the sorting form. This object keeps its default sorting and serves as the live source
  // for the second copy.
  GameObject* original = Creator::CreateFromTemplate(*source, mParent, {0, 0, 0}, 0.f);
  ASSERT_NE(original, nullptr);

  // From a live object as well as from a template.
  for (GameObject* copy : {Creator::CreateFromTemplate(*source, mParent, {20, 30, 0}, 2, 40),
                           Creator::CreateFromTemplate(*original, mParent, {20, 30, 0}, 2, 40)}) {
    ASSERT_NE(copy, nullptr);
    ExpectNear(copy->transform().position(), {20, 30, 0});
    std::vector<SpriteRenderer*> renderers;
    // Passing true also collects renderers on inactive objects; a glow left unsorted would draw at
    // the wrong depth once switched on.
    copy->GetComponentsInChildren(renderers, true);
    ASSERT_EQ(renderers.size(), 2u);  // the inactive glow included
    for (SpriteRenderer* r : renderers) {
      EXPECT_EQ(r->sortingLayerID(), 2);
      EXPECT_EQ(r->sortingOrder(), 40);
    }
  }
  // Sorting a copy made from a live object must not write back to that object.
  std::vector<SpriteRenderer*> untouched;
  original->GetComponentsInChildren(untouched, true);
  EXPECT_EQ(untouched[0]->sortingOrder(), 0);
}

}  // namespace
