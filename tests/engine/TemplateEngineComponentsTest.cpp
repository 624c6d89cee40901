// Templates with the engine's own components: sprites found by "Atlas/sprite"
// in the database's atlases, and interface references resolved by path.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/EngineComponents.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteReference.h"
#include "engine/ui/Text.h"
#include "fixtures/AssetFolder.h"

namespace engine {
namespace {

// Sets up one atlas and one shop template for the engine's own components. The last test in the
// file does without this fixture because it needs to control the lifetimes of two databases
// itself.
class TemplateEngineComponentsTest : public testing::EngineTest {
 protected:
  TemplateEngineComponentsTest() : db_({.root = folder_.root(), .time = &engine_.time(), .scene = &scene()}) {
    // Without this the template's Button, Image, Text and ScrollRect would be unknown types.
    RegisterEngineComponents();
    // Makes this database the one that answers sprite addresses. The atlas and template files are
    // written only afterwards, which works because they are read when something asks for them.
    db_.ServeSprites();
    folder_.WritePng("atlases/Common.png", 16, 8);
    // The frame is smaller than the 16 by 8 image, so the 12 by 6 size checked later can only come
    // from the frame, not from the whole picture.
    folder_.Write("atlases/Common.json", R"({"frames": {"btn_green": {"x": 0, "y": 0, "w": 12, "h": 6}}})");
    // "Bg" and "Viewport/Items" name descendants of the objects that refer to them, so these
    // references can only be resolved once the children exist.
    folder_.Write("templates/UI_Shop.json", R"({
      "name": "UI_Shop",
      "children": [
        {"name": "BuyBtn", "components": [
           {"type": "Button", "targetGraphic": "Bg"}],
         "children": [
           {"name": "Bg", "components": [{"type": "Image", "sprite": "Common/btn_green", "color": "#FFFFFF80"}]},
           {"name": "Price", "components": [{"type": "Text", "text": "100"}]}]},
        {"name": "List", "components": [{"type": "ScrollRect", "vertical": true, "content": "Viewport/Items"}],
         "children": [{"name": "Viewport", "children": [{"name": "Items"}]}]}
      ]})");
  }

  // Declared before db_, which takes its root path from it during construction.
  testing::AssetFolder folder_;
  AssetDatabase db_;
};

TEST_F(TemplateEngineComponentsTest, SpritesComeFromTheAtlasesAndReferencesFindTheirElements) {
  LogCapture log;
  GameObject* shop = db_.Instantiate("UI_Shop", nullptr);
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(log.Count(LogSeverity::Error), 0u);

  Image* bg = shop->Find("BuyBtn/Bg")->GetComponent<Image>();
  ASSERT_NE(bg, nullptr);
  ASSERT_NE(bg->sprite(), nullptr);
  // Compares pointers: the template and a direct load must give the same sprite object, not two
  // equal ones.
  EXPECT_EQ(bg->sprite(), db_.LoadSprite("Common/btn_green"));
  EXPECT_EQ(bg->sprite()->Size(), (Vec2{12, 6}));
  EXPECT_EQ(bg->spriteAddress(), "Common/btn_green");
  EXPECT_EQ(bg->color().a, 128 / 255.f);

  Button* buy = shop->Find("BuyBtn")->GetComponent<Button>();
  ASSERT_NE(buy, nullptr);
  // The path names an object, but the button ends up with the Image component on it.
  EXPECT_EQ(buy->targetGraphic(), bg);
  EXPECT_EQ(shop->Find("BuyBtn/Price")->GetComponent<Text>()->text(), "100");
  // Here the reference resolves to the object's transform, so the address of the transform is
  // compared.
  EXPECT_EQ(shop->Find("List")->GetComponent<ScrollRect>()->content(), &shop->Find("List/Viewport/Items")->transform());

  // A copy shows the same sprite and aims at its own elements.
  GameObject* copy = db_.Instantiate(*shop->Find("BuyBtn"), shop);
  ASSERT_NE(copy, nullptr);
  Image* copiedBg = copy->Find("Bg")->GetComponent<Image>();
  EXPECT_EQ(copiedBg->sprite(), bg->sprite());
  // Bg lies within the copied branch, so the reference moves to the copied Bg instead of staying
  // on the original's.
  EXPECT_EQ(copy->GetComponent<Button>()->targetGraphic(), copiedBg);
  // The same capture has been open since before the first build, so this covers the template and
  // the copy together.
  EXPECT_EQ(log.Count(LogSeverity::Error), 0u);
}

TEST_F(TemplateEngineComponentsTest, ASpriteThatIsNotInTheAtlasIsATemplateError) {
  folder_.Write("templates/UI_Odd.json",
                R"({"name": "UI_Odd", "children": [{"name": "Icon", "components": [{"type": "Image", "sprite": "Common/none"}]}]})");
  LogCapture log;
  GameObject* odd = db_.Instantiate("UI_Odd", nullptr);
  // A missing sprite is an error in the log, not a failed build: the tree is still returned.
  ASSERT_NE(odd, nullptr);
  EXPECT_TRUE(log.Contains(LogSeverity::Error, "Template \"UI_Odd\": UI_Odd/Icon: Image.sprite: no sprite at \"Common/none\""));
  // The Image component is present and merely has no sprite.
  EXPECT_EQ(odd->Find("Icon")->GetComponent<Image>()->sprite(), nullptr);
}

// Nested scopes set the order of destruction: the inner database goes first, then the outer, and
// the resolver is checked after each step.
TEST(AssetDatabaseSprites, TheLatestServingDatabaseResolvesAndNoResolverOutlivesThemAll) {
  testing::AssetFolder outerFolder, innerFolder;
  outerFolder.WritePng("atlases/Common.png", 2, 2);
  outerFolder.Write("atlases/Common.json", R"({"frames": {"dot": {"x": 0, "y": 0, "w": 1, "h": 1}}})");
  {
    AssetDatabase outer({.root = outerFolder.root()});
    outer.ServeSprites();
    {
      AssetDatabase inner({.root = innerFolder.root()});
      // Takes over from the outer database. Its folder is empty, so the lookup below gives null
      // instead of falling back to the outer atlas.
      inner.ServeSprites();
      LogCapture log;
      EXPECT_EQ(SpriteReference::Resolve("Common/dot"), nullptr) << "the inner database has no such atlas";
    }
    EXPECT_EQ(SpriteReference::Resolve("Common/dot"), outer.LoadSprite("Common/dot"))
        << "the outer database serves again once the inner one is gone";
  }
  // Must come after the outer scope closes; a resolver left registered here would refer to a
  // destroyed database.
  EXPECT_FALSE(SpriteReference::HasResolver());
}

}  // namespace
}  // namespace engine
