// Images: how much of the picture each type draws, native size, and the
// sprite names templates use.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ClipMask.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

// Stands in for a real renderer and keeps only the sprite quads it is given, in drawing order. The
// other draw and clip calls are dropped, so a test sees exactly which quads an image produced and
// can count or measure them.
class QuadRecorder final : public Renderer {
 public:
  std::vector<SpriteQuad> quads;
  bool IsAvailable() const override { return true; }
  const View& view() const override { return view_; }
  void SetView(const View& v) override { view_ = v; }
  void BeginFrame(Color) override {}
  void DrawSprite(const SpriteQuad& q) override { quads.push_back(q); }
  void DrawText(const TextDraw&) override {}
  void DrawPolyline(std::span<const Vec2>, float, Color) override {}
  void FillQuad(const Vec2[4], Color) override {}
  void PushClip(const Rect&) override {}
  void PopClip() override {}
  void EndFrame() override {}
  bool SavePng(const std::filesystem::path&) override { return false; }

  // Total area of the recorded quads (axis-aligned ones).
  float Area() const {
    // Corners 0 and 2 are taken as opposite corners, so each quad adds width times height.
    // Overlaps count twice, which means a total equal to the rect's area speaks against both gaps
    // and overlaps.
    float area = 0;
    for (const auto& q : quads) area += (q.corners[2].x - q.corners[0].x) * (q.corners[2].y - q.corners[0].y);
    return area;
  }

 private:
  View view_;
};

// The region lies inside a 512 by 512 texture, and the one border value goes to all four sides.
// The texture and sprite names matter too: the address test expects "Menu/bar" to be built from
// them.
std::shared_ptr<const Sprite> MakeSprite(Rect region, float border = 0) {
  auto texture = std::make_shared<Texture>();
  texture->name = "atlases/Menu.png";
  texture->width = 512;
  texture->height = 512;
  auto sprite = std::make_shared<Sprite>();
  sprite->name = "bar";
  sprite->texture = texture;
  sprite->region = region;
  for (float& b : sprite->border) b = border;
  return sprite;
}

// Tests start from a 200 by 40 rect centred on the origin and a 100 by 20 picture whose region
// begins at (100, 50). Expected corners and texture coordinates follow from these numbers unless a
// test sets its own.
class UiImageTest : public ::testing::Test {
 protected:
  UiImageTest() : object_(scene_.CreateObject("Bar")), image_(object_.AddComponent<Image>()) {
    object_.transform().SetSizeDelta({200, 40});
    image_.SetSprite(MakeSprite({100, 50, 100, 20}));
  }
  QuadRecorder Draw(float alpha = 1) const {
    // A new recorder for each call keeps quads of earlier draws out of the counts.
    QuadRecorder r;
    DrawContext context{r, alpha};
    image_.Draw(context);
    return r;
  }

  Scene scene_;
  GameObject& object_;
  Image& image_;
};

TEST_F(UiImageTest, HorizontalFillDrawsThatShareOfThePicture) {
  image_.SetType(ImageType::Filled);
  image_.SetFillMethod(FillMethod::Horizontal);
  struct Case {
    float amount;
    int origin;
    float stored;       // fill amount after clamping
    float left, right;  // drawn x range (rect spans -100 .. 100)
    float uvX, uvWidth;
  };
  // A quarter of the 200 wide rect is 50 units and a quarter of the 100 wide region is 25 texels.
  // From origin 1 both are cut at the far end: x starts at 100 - 50 = 50, and the texture at 200 -
  // 25 = 175.
  const Case cases[] = {
      {0.25f, 0, 0.25f, -100, -50, 100, 25},
      {0.25f, 1, 0.25f, 50, 100, 175, 25},
      {1.5f, 0, 1.f, -100, 100, 100, 100},  // an overfull gauge draws full
  };
  for (const Case& c : cases) {
    image_.SetFillOrigin(c.origin);
    image_.SetFillAmount(c.amount);
    EXPECT_FLOAT_EQ(image_.fillAmount(), c.stored);
    const QuadRecorder r = Draw();
    ASSERT_EQ(r.quads.size(), 1u) << c.amount;
    EXPECT_FLOAT_EQ(r.quads[0].corners[0].x, c.left);
    EXPECT_FLOAT_EQ(r.quads[0].corners[2].x, c.right);
    EXPECT_FLOAT_EQ(r.quads[0].uv.x, c.uvX);  // a share of the picture, not a squeezed whole
    EXPECT_FLOAT_EQ(r.quads[0].uv.width, c.uvWidth);
    EXPECT_FLOAT_EQ(r.quads[0].uv.height, 20);
  }
  // NaN is listed because it fails every ordered comparison, so a clamp made only of such tests
  // can let it through. Here it has to end as 0, like a negative amount.
  for (float empty : {0.f, -0.5f, std::nanf("")}) {
    image_.SetFillAmount(empty);
    EXPECT_FLOAT_EQ(image_.fillAmount(), 0);
    EXPECT_TRUE(Draw().quads.empty());
  }
}

TEST_F(UiImageTest, VerticalFillCutsTheTextureFromTheMatchingEdge) {
  image_.SetType(ImageType::Filled);
  image_.SetFillMethod(FillMethod::Vertical);
  image_.SetFillAmount(0.5f);
  const QuadRecorder bottom = Draw();
  ASSERT_EQ(bottom.quads.size(), 1u);
  // Corner y grows upwards while texture y grows downwards. The lower half of the rect is -20 to
  // 0, and the lower half of region rows 50 to 70 starts at 60.
  EXPECT_FLOAT_EQ(bottom.quads[0].corners[0].y, -20);
  EXPECT_FLOAT_EQ(bottom.quads[0].corners[1].y, 0);
  EXPECT_FLOAT_EQ(bottom.quads[0].uv.y, 60);  // texture rows run downwards: the lower half
  EXPECT_FLOAT_EQ(bottom.quads[0].uv.height, 10);

  image_.SetFillOrigin(1);
  const QuadRecorder top = Draw();
  EXPECT_FLOAT_EQ(top.quads[0].corners[0].y, 0);
  EXPECT_FLOAT_EQ(top.quads[0].uv.y, 50);
}

TEST_F(UiImageTest, RadialFillCoversAboutItsShare) {
  object_.transform().SetSizeDelta({100, 100});
  image_.SetType(ImageType::Filled);
  image_.SetFillMethod(FillMethod::Radial360);
  for (float share : {0.1f, 0.25f, 0.5f, 0.8f}) {
    image_.SetFillAmount(share);
    // The rect's area is 10000, so the sum divided by it is the share covered. The tolerance lets
    // a quarter come out anywhere from 0.22 to 0.28.
    EXPECT_NEAR(Draw().Area() / 10000.f, share, 0.03f) << share;
  }
  // From the bottom, clockwise: a quarter covers the lower-left part.
  image_.SetFillAmount(0.25f);
  // Looping over the member directly keeps the temporary recorder alive for the whole loop. Going
  // through a function that returns a reference would not, before C++23.
  for (const SpriteQuad& q : Draw().quads) {
    EXPECT_LE(q.corners[0].x, 1.f);
    EXPECT_LE(q.corners[0].y, 1.f);
  }
  image_.SetFillAmount(1);
  EXPECT_EQ(Draw().quads.size(), 1u);
}

TEST_F(UiImageTest, SlicedKeepsBordersAndShrinksThemInSmallRects) {
  image_.SetSprite(MakeSprite({0, 0, 60, 60}, 20));
  image_.SetType(ImageType::Sliced);
  object_.transform().SetSizeDelta({300, 100});
  QuadRecorder r = Draw();
  // Three columns by three rows. The first quad is a corner and the second its neighbour along the
  // row, 300 - 20 - 20 = 260 wide.
  ASSERT_EQ(r.quads.size(), 9u);
  EXPECT_FLOAT_EQ(r.quads[0].corners[2].x - r.quads[0].corners[0].x, 20);   // corner keeps its size
  EXPECT_FLOAT_EQ(r.quads[1].corners[2].x - r.quads[1].corners[0].x, 260);  // middle stretches
  EXPECT_FLOAT_EQ(r.Area(), 300 * 100);

  // Two borders of 20 do not fit in 20 units, so each shrinks to 10 and nothing is left between
  // them.
  object_.transform().SetSizeDelta({20, 100});  // narrower than both borders
  r = Draw();
  EXPECT_FLOAT_EQ(r.quads[0].corners[2].x - r.quads[0].corners[0].x, 10);
  EXPECT_FLOAT_EQ(r.Area(), 20 * 100);

  object_.transform().SetSizeDelta({300, 100});
  image_.SetFillCenter(false);
  EXPECT_EQ(Draw().quads.size(), 8u);
}

TEST_F(UiImageTest, NativeSizeIsTheSpritesOwnSize) {
  object_.AddChild("Child");
  image_.SetNativeSize();
  EXPECT_EQ(object_.transform().Size(), (Vec2{100, 20}));

  // Stretched anchors stay; the size along them becomes the sprite's.
  GameObject& child = object_.AddChild("Stretched");
  child.transform().StretchToParent();
  Image& stretched = child.AddComponent<Image>();
  stretched.SetSprite(MakeSprite({0, 0, 64, 32}));
  stretched.SetNativeSize();
  EXPECT_EQ(child.transform().Size(), (Vec2{64, 32}));
  EXPECT_EQ(child.transform().anchorMax(), (Vec2{1, 1}));

  // Without a sprite there is no size to take, so the rect stays as it was.
  Image& none = object_.AddChild("NoSprite").AddComponent<Image>();
  none.transform().SetSizeDelta({7, 9});
  none.SetNativeSize();
  EXPECT_EQ(none.transform().Size(), (Vec2{7, 9}));
}

TEST_F(UiImageTest, PreserveAspectFitsThePictureInsideTheRect) {
  object_.transform().SetSizeDelta({200, 200});
  image_.SetPreserveAspect(true);  // the sprite is 5:1
  const QuadRecorder r = Draw();
  ASSERT_EQ(r.quads.size(), 1u);
  // The scale is the smaller of 200/100 and 200/20, which is 2, giving 200 by 40.
  EXPECT_FLOAT_EQ(r.quads[0].corners[2].x - r.quads[0].corners[0].x, 200);
  EXPECT_FLOAT_EQ(r.quads[0].corners[2].y - r.quads[0].corners[0].y, 40);
  EXPECT_FLOAT_EQ(r.quads[0].corners[0].y, -20);  // centred by the pivot
}

TEST_F(UiImageTest, DrawsTintedByCanvasAlphaAndNotUnderAHiddenMaskGraphic) {
  image_.SetColor({1, 0.5f, 0.5f, 0.8f});
  const QuadRecorder r = Draw(0.5f);
  ASSERT_EQ(r.quads.size(), 1u);
  // Canvas alpha multiplies only the tint's alpha, 0.8 x 0.5 = 0.4; green stays at 0.5.
  EXPECT_FLOAT_EQ(r.quads[0].tint.a, 0.4f);
  EXPECT_FLOAT_EQ(r.quads[0].tint.g, 0.5f);
  EXPECT_TRUE(Draw(0).quads.empty());
  object_.AddComponent<Mask>().SetShowMaskGraphic(false);
  EXPECT_TRUE(Draw().quads.empty());
}

TEST_F(UiImageTest, SpriteAddressesGoThroughTheResolver) {
  auto sprite = MakeSprite({0, 0, 10, 10});
  std::vector<std::string> asked;
  // The resolver is static, shared by all images, and this one captures locals by reference, so it
  // must be replaced or cleared before they go out of scope.
  Image::SetSpriteResolver([&](std::string_view atlas, std::string_view name) -> std::shared_ptr<const Sprite> {
    asked.push_back(std::string(atlas) + "|" + std::string(name));
    return name == "spin_btn" ? sprite : nullptr;
  });
  PropertyErrors errors;
  image_.ReadProperties({{"sprite", "Menu/spin_btn"}, {"imageType", "Filled"}, {"fillAmount", 0.3}}, errors);
  EXPECT_TRUE(errors.Empty());
  EXPECT_EQ(image_.sprite(), sprite);
  EXPECT_EQ(asked, (std::vector<std::string>{"Menu|spin_btn"}));

  image_.ReadProperties({{"sprite", "Menu/missing"}, {"fillMethod", "Diagonal"}, {"colour", "#fff"}}, errors);
  // One error each for the sprite that is not found, the unknown fill method and the unknown key.
  // The failed address also drops the sprite held before.
  ASSERT_EQ(errors.Items().size(), 3u);
  EXPECT_EQ(image_.sprite(), nullptr);

  // A sprite set in code is written under its atlas texture's name, so a copy finds it again.
  image_.SetSprite(sprite);
  EXPECT_EQ(image_.spriteAddress(), "Menu/bar");
  nlohmann::json props;
  image_.WriteProperties(props);
  EXPECT_EQ(props["sprite"], "Menu/bar");

  // Without a resolver an address is kept as text and resolved when the image wakes.
  Image::SetSpriteResolver(nullptr);
  auto detached = std::make_unique<GameObject>("Later");
  Image& later = detached->AddComponent<Image>();
  later.ReadProperties({{"sprite", "Menu/spin_btn"}}, errors);
  EXPECT_EQ(later.spriteAddress(), "Menu/spin_btn");
  EXPECT_EQ(later.sprite(), nullptr);
  Image::SetSpriteResolver([&](std::string_view, std::string_view) { return sprite; });
  // Joining the scene wakes the image, which then asks the resolver set by now. Only ownership
  // moves, so the reference to it stays valid.
  scene_.CreateObject("Holder").AdoptChild(std::move(detached));
  EXPECT_EQ(later.sprite(), sprite);
  Image::SetSpriteResolver(nullptr);
}

}  // namespace
