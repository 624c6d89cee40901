// Sprites through the loader's caches, with each of its error texts, and
// template copies in their three forms.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/log/PlatformLog.h"
#include "fixtures/UiFixture.h"
#include "ui/SpriteLoader.h"

namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogSeverity;

class SpriteLoaderTest : public ui_testing::UiTest {
 protected:
  // Leaves the loader's own caches as the one place a sprite can still come from: first the image
  // and its description go from disk, then the asset system drops what it holds.
  void RemoveAtlasFiles() {
    std::filesystem::remove(assetsDir_ / "atlases/TestIcons.png");
    std::filesystem::remove(assetsDir_ / "atlases/TestIcons.json");
    engine_.assets().ReleaseAll();  // the asset system would read the disk again
  }
};

TEST_F(SpriteLoaderTest, AskingForSpritesOfOneAtlasLoadsItOnce) {
  auto coin = SpriteLoader::GetSprite("TestIcons", "coin");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->Size(), (engine::Vec2{32, 32}));

  // With the files gone, only the loader's own caches can answer.
  RemoveAtlasFiles();
  LogCapture cap;
  // The same pointer as before: the answer is the cached sprite, not an equal one built again.
  EXPECT_EQ(SpriteLoader::GetSprite("TestIcons", "coin"), coin);
  // "gem" was not asked for before the files went, so it has to be cut from the cached atlas
  // rather than found among the cached sprites.
  auto gem = SpriteLoader::GetSprite("TestIcons", "gem");
  ASSERT_NE(gem, nullptr);
  EXPECT_EQ(gem->region.x, 32);
  EXPECT_EQ(cap.Count(LogSeverity::Error), 0u);
}

TEST_F(SpriteLoaderTest, EachFailureIsLoggedWithItsOwnText) {
  // One row per failure. The two "TestIcons" rows differ only in timing: the ask for "nope" loads
  // the atlas and its text names "TestIcons:nope", while "nada" meets the atlas already cached and
  // its text names the sprite alone. Swapping the rows would break both expectations.
  struct Case {
    const char* atlas;
    const char* sprite;
    const char* text;
  };
  // In this order: a fresh atlas load, then the cached atlas.
  const Case cases[] = {
      {"NoSuchAtlas", "coin", "获取精灵图片错误：请确认图集的路径是正确的！图集路径：NoSuchAtlas"},
      {"TestIcons", "nope", "获取精灵图片错误：精灵图集中不存在该名称的精灵图片！精灵图片的名称为：TestIcons:nope"},
      {"TestIcons", "nada", "获取精灵图片错误：精灵图集中不存在该名称的精灵图片！精灵图片的名称为：nada"},
  };
  for (const Case& c : cases) {
    // A new capture for each row, so a text logged for an earlier row cannot satisfy a later one.
    LogCapture cap;
    EXPECT_EQ(SpriteLoader::GetSprite(c.atlas, c.sprite), nullptr) << c.text;
    EXPECT_TRUE(cap.Contains(LogSeverity::Error, c.text)) << c.text;
  }
  // The atlas was cached by the failed ask above: a good name is served from it.
  EXPECT_NE(SpriteLoader::GetSprite("TestIcons", "gem"), nullptr);
}

// Releasing leaves the loader's sprite entry and atlas entry in place but empty. Each following
// ask trips over one of them, in the order sprite then atlas, and the third ask finds neither in
// its way and loads again.
TEST_F(SpriteLoaderTest, AReleasedAtlasReadsAsEmptyOnceForItsSpriteThenForItselfThenLoadsAfresh) {
  auto coin = SpriteLoader::GetSprite("TestIcons", "coin");
  ASSERT_NE(coin, nullptr);
  SpriteLoader::ReleaseAsset("TestIcons");
  // The asset system has dropped the atlas as well, so the third ask below cannot be answered from
  // there.
  EXPECT_FALSE(engine_.assets().IsCached("TestIcons"));
  {
    LogCapture cap;
    EXPECT_EQ(SpriteLoader::GetSprite("TestIcons", "coin"), nullptr);
    EXPECT_TRUE(cap.Contains(LogSeverity::Error,
                             "获取精灵图片错误：已加载精灵图片字典中存在该键，但对应的精灵图片为空！"
                             "精灵图片的路径为：TestIcons/coin"));
  }
  {
    // The same call as before now gives a different text, which shows that the first failed ask
    // cleared the empty sprite entry and the lookup got as far as the atlas.
    LogCapture cap;
    EXPECT_EQ(SpriteLoader::GetSprite("TestIcons", "coin"), nullptr);
    EXPECT_TRUE(cap.Contains(LogSeverity::Error,
                             "获取精灵图片错误：已经加载的精灵图集字典中存在该图集的键，但对应的图集为空！"
                             "图集名称为：TestIcons"));
  }
  LogCapture cap;
  auto again = SpriteLoader::GetSprite("TestIcons", "coin");
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, coin);  // a new load
  EXPECT_EQ(cap.Count(LogSeverity::Error), 0u);
}

TEST_F(SpriteLoaderTest, ReleasingTheAtlasObjectEmptiesItsEntriesToo) {
  auto atlas = SpriteLoader::LoadAsset<engine::SpriteAtlas>("TestIcons");
  ASSERT_NE(SpriteLoader::GetSprite("TestIcons", "gem"), nullptr);
  // Releases by the loaded object instead of by name; the entry for "gem", filled one line
  // earlier, must still be found empty.
  SpriteLoader::ReleaseAsset(atlas);
  LogCapture cap;
  EXPECT_EQ(SpriteLoader::GetSprite("TestIcons", "gem"), nullptr);
  EXPECT_TRUE(cap.Contains("精灵图片的路径为：TestIcons/gem"));
}

TEST_F(SpriteLoaderTest, TemplatesAreCopiedAsRootsUnderAParentOrOnALaterFrame) {
  GameObject* root = SpriteLoader::InstantiateTemplate("UI_TestPage");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->parent(), nullptr);
  EXPECT_TRUE(root->activeInHierarchy());
  EXPECT_NE(root->Find("Title"), nullptr);

  GameObject& holder = engine_.scene().CreateObject("Holder");
  GameObject* child = SpriteLoader::InstantiateTemplate(holder, "UI_TestPage");
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->parent(), &holder);

  GameObject* late = nullptr;
  SpriteLoader::InstantiateTemplate("UI_TestPage", [&](GameObject* copy) { late = copy; });
  // Still null directly after the call: the callback does not run inside InstantiateTemplate. As
  // it writes to a local by reference, that local has to live until the frame below has run.
  EXPECT_EQ(late, nullptr);
  Frames(1);
  ASSERT_NE(late, nullptr);
  EXPECT_NE(late, root);
}

TEST_F(SpriteLoaderTest, AMissingTemplateIsLoggedAndTheAsyncCallbackNeverRuns) {
  LogCapture cap;
  EXPECT_EQ(SpriteLoader::InstantiateTemplate("NoSuchTemplate"), nullptr);
  EXPECT_TRUE(cap.Contains(LogSeverity::Error, "没有加载到预制体,NoSuchTemplate"));

  GameObject& holder = engine_.scene().CreateObject("Holder");
  EXPECT_EQ(SpriteLoader::InstantiateTemplate(holder, "NoSuchTemplate"), nullptr);
  // A failed copy must not leave an empty child under the parent it was meant for.
  EXPECT_EQ(holder.ChildCount(), 0u);

  // The asynchronous form logs the same text as the direct one, so the earlier entries have to go
  // before it can be checked.
  cap.Clear();
  bool called = false;
  SpriteLoader::InstantiateTemplate("NoSuchTemplate", [&](GameObject*) { called = true; });
  // One frame is enough for a successful copy in the test above; two give a wrongly scheduled
  // callback room to show itself.
  Frames(2);
  EXPECT_FALSE(called);
  EXPECT_TRUE(cap.Contains(LogSeverity::Error, "没有加载到预制体,NoSuchTemplate"));
}

TEST_F(SpriteLoaderTest, AsynchronousLoadsCompleteOnALaterFrame) {
  std::shared_ptr<const engine::SpriteAtlas> loaded;
  bool missingCalled = false;
  // Starts as a real clip, so that finding null at the end proves the callback delivered null and
  // not that the variable was never written.
  std::shared_ptr<const engine::AudioClip> missing = std::make_shared<engine::AudioClip>();
  SpriteLoader::LoadAssetAsync<engine::SpriteAtlas>("TestIcons", [&](auto atlas) { loaded = atlas; });
  {
    // This capture has to stay open across Frames(1), because the failing load is completed there
    // and not at the request.
    LogCapture quiet;
    SpriteLoader::LoadAssetAsync<engine::AudioClip>("no_such_sound", [&](auto clip) {
      missingCalled = true;
      missing = clip;
    });
    EXPECT_EQ(loaded, nullptr);
    Frames(1);
  }
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->SpriteCount(), 2u);
  // Unlike an asynchronous template copy, a failed asset load still calls back, with null. Callers
  // of LoadAssetAsync therefore have to check what they are given.
  EXPECT_TRUE(missingCalled);
  EXPECT_EQ(missing, nullptr);
}

}  // namespace
