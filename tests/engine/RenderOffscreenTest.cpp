// The offscreen back-end end to end: a small interface tree drawn by the
// scene drawer into a PNG without any display, then the PNG read back and
// checked pixel by pixel.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/assets/Material.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/PlatformLog.h"
#include "engine/render/Canvas.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SdlOffscreenRenderer.h"
#include "engine/render/SdlWindowRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ClipMask.h"
#include "engine/ui/Image.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/Text.h"
#include "support/Prerequisites.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;  // 2 world units a pixel

// A PNG read back from disk, as RGBA.
struct Png {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;

  static std::optional<Png> Load(const fs::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;
    Png png;
    png.width = rgba->w;
    png.height = rgba->h;
    png.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    for (int y = 0; y < rgba->h; ++y)
      std::memcpy(&png.rgba[static_cast<size_t>(y) * rgba->w * 4],
                  static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch, rgba->w * 4);
    SDL_FreeSurface(rgba);
    return png;
  }
  Color At(int x, int y) const {
    const std::uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
  }
  // The pixel under a world point of the interface.
  Color AtWorld(Vec2 world) const {
    const Vec2 p = Canvas::ViewFor(width, height).ToPixels(world);
    return At(static_cast<int>(p.x), static_cast<int>(p.y));
  }
};

::testing::AssertionResult Near(Color actual, Color expected, float tolerance = 0.03f) {
  const float d = std::max({std::fabs(actual.r - expected.r), std::fabs(actual.g - expected.g),
                            std::fabs(actual.b - expected.b)});
  if (d <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "colour (" << actual.r << ", " << actual.g << ", " << actual.b
                                       << ") is not near (" << expected.r << ", " << expected.g << ", "
                                       << expected.b << ")";
}

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kYellow{1, 1, 0, 1};
constexpr Color kBlack{0, 0, 0, 1};

GameObject& Element(GameObject& parent, const std::string& name, Vec2 position, Vec2 size) {
  GameObject& o = parent.AddChild(name);
  o.transform().SetAnchoredPosition(position);
  o.transform().SetSizeDelta(size);
  return o;
}

Image& Box(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, Color color) {
  Image& image = Element(parent, name, position, size).AddComponent<Image>();
  image.SetColor(color);
  return image;
}

// A 2 x 1 picture: blue on the left, yellow on the right.
std::shared_ptr<const Sprite> HalfAndHalfSprite() {
  auto texture = std::make_shared<Texture>();
  texture->name = "halves";
  texture->width = 2;
  texture->height = 1;
  texture->MutablePixels() = {0, 0, 255, 255, 255, 255, 0, 255};
  auto sprite = std::make_shared<Sprite>();
  sprite->name = "halves";
  sprite->texture = texture;
  sprite->region = {0, 0, 2, 1};
  return sprite;
}

class RenderOffscreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() / ("render-" + std::to_string(::getpid()) + "-" + info->name());
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The tree every check below looks at (world units, origin at the centre):
  //   a red box; a horizontally half-filled picture; a white text; a white
  //   box at alpha 0.5 over blue (and one at 0.5 x 0.5); a green box larger
  //   than the clipping viewport it sits in.
  void BuildTree() {
    GameObject& root = scene_.CreateObject("Canvas");
    root.AddComponent<Canvas>();

    Box(root, "Red", {-300, 600}, {200, 200}, kRed);

    Image& fill = Box(root, "Fill", {200, 600}, {400, 100}, Color::White());
    fill.SetSprite(HalfAndHalfSprite());
    fill.SetType(ImageType::Filled);
    fill.SetFillMethod(FillMethod::Horizontal);
    fill.SetFillAmount(0.5f);

    Text& text = Element(root, "Label", {0, 200}, {600, 160}).AddComponent<Text>();
    text.SetText("HELLO");
    text.SetFontSize(100);
    text.SetAlignment(TextAlign::MiddleCenter);
    text.SetColor(Color::White());

    Box(root, "Backdrop", {-300, 0}, {400, 200}, kBlue);
    GameObject& faded = Element(root, "Faded", {-300, 0}, {400, 200});
    faded.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Box(faded, "Half", {-100, 0}, {200, 200}, Color::White());
    GameObject& inner = Element(faded, "Inner", {100, 0}, {200, 200});
    inner.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Box(inner, "Quarter", {0, 0}, {200, 200}, Color::White());

    GameObject& viewport = Element(root, "Viewport", {300, -400}, {200, 200});
    viewport.AddComponent<RectMask2D>();
    Box(viewport, "Content", {0, 0}, {600, 600}, kGreen);
  }

  fs::path dir_;
  Scene scene_;
  SceneDrawer drawer_;
};

// Runs the body with no display variables set, then puts them back.
class NoDisplay {
 public:
  NoDisplay() {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
      ::unsetenv(name);
    }
  }
  ~NoDisplay() {
    for (size_t i = 0; i < saved_.size(); ++i)
      if (saved_[i]) ::setenv(kNames[i], saved_[i]->c_str(), 1);
  }

 private:
  static constexpr const char* kNames[] = {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"};
  std::vector<std::optional<std::string>> saved_;
};

TEST_F(RenderOffscreenTest, InterfaceTreeDrawsToPngWithoutDisplay) {
  BuildTree();
  const fs::path file = dir_ / "shots" / "tree.png";
  {
    NoDisplay noDisplay;
    auto renderer = SdlOffscreenRenderer::Create(kWidth, kHeight);
    ASSERT_NE(renderer, nullptr);
    ASSERT_TRUE(renderer->IsAvailable());
    drawer_.Draw(scene_, *renderer);
    ASSERT_TRUE(renderer->SavePng(file));
  }
  const std::optional<Png> png = Png::Load(file);
  ASSERT_TRUE(png);
  ASSERT_EQ(png->width, kWidth);
  ASSERT_EQ(png->height, kHeight);

  // The canvas was fitted to the target: 1920 units high, width by proportion.
  EXPECT_EQ(scene_.Find("Canvas")->transform().Size(), (Vec2{1080, 1920}));

  // A plain coloured box, and the background right outside it.
  EXPECT_TRUE(Near(png->AtWorld({-300, 600}), kRed));
  EXPECT_TRUE(Near(png->AtWorld({-300 + 90, 600 + 90}), kRed));
  EXPECT_TRUE(Near(png->AtWorld({-300 + 110, 600}), kBlack));

  // Half filled from the left: the left share shows the left of the picture
  // (blue), not the whole picture squeezed; the boundary is at the middle.
  EXPECT_TRUE(Near(png->AtWorld({10, 600}), kBlue));
  EXPECT_TRUE(Near(png->AtWorld({190, 600}), kBlue));
  EXPECT_TRUE(Near(png->AtWorld({206, 600}), kBlack));
  EXPECT_TRUE(Near(png->AtWorld({350, 600}), kBlack));

  // Canvas group alpha blends over what is below and multiplies when nested.
  EXPECT_TRUE(Near(png->AtWorld({-400, 0}), {0.5f, 0.5f, 1.f, 1}));
  EXPECT_TRUE(Near(png->AtWorld({-200, 0}), {0.25f, 0.25f, 1.f, 1}));

  // The clipped child fills its viewport and nothing beyond it.
  EXPECT_TRUE(Near(png->AtWorld({300, -400}), kGreen));
  EXPECT_TRUE(Near(png->AtWorld({300 - 94, -400 + 94}), kGreen));
  EXPECT_TRUE(Near(png->AtWorld({300 + 110, -400}), kBlack));
  EXPECT_TRUE(Near(png->AtWorld({300, -400 - 110}), kBlack));
  EXPECT_TRUE(Near(png->AtWorld({300 + 250, -400 + 250}), kBlack));

  // The text leaves ink inside its box and none around it.
  const Vec2 boxMin = Canvas::ViewFor(kWidth, kHeight).ToPixels({-300, 200 + 80});
  const Vec2 boxMax = Canvas::ViewFor(kWidth, kHeight).ToPixels({300, 200 - 80});
  int ink = 0, stray = 0;
  for (int y = static_cast<int>(boxMin.y) - 20; y < static_cast<int>(boxMax.y) + 20; ++y)
    for (int x = static_cast<int>(boxMin.x) - 20; x < static_cast<int>(boxMax.x) + 20; ++x) {
      const bool inside = x >= boxMin.x && x < boxMax.x && y >= boxMin.y && y < boxMax.y;
      // Brighter than the half-white box whose top edge the margin reaches.
      const bool lit = png->At(x, y).r > 0.75f;
      if (lit && inside) ++ink;
      if (lit && !inside) ++stray;
    }
  EXPECT_GT(ink, 300) << "text drew too little";
  EXPECT_EQ(stray, 0) << "text drew outside its box";
  // Centred: the ink's middle column is near the box centre.
  long sumX = 0, count = 0;
  for (int y = static_cast<int>(boxMin.y); y < static_cast<int>(boxMax.y); ++y)
    for (int x = static_cast<int>(boxMin.x); x < static_cast<int>(boxMax.x); ++x)
      if (png->At(x, y).r > 0.5f) {
        sumX += x;
        ++count;
      }
  ASSERT_GT(count, 0);
  EXPECT_NEAR(static_cast<float>(sumX) / count, kWidth / 2.f, 8.f);
}

TEST_F(RenderOffscreenTest, ScreenshotIsTheLastFinishedFrame) {
  GameObject& root = scene_.CreateObject("Canvas");
  root.AddComponent<Canvas>();
  Image& box = Box(root, "Box", {0, 0}, {400, 400}, kRed);
  auto renderer = SdlOffscreenRenderer::Create(kWidth, kHeight);
  ASSERT_NE(renderer, nullptr);

  LogCapture log;
  EXPECT_FALSE(renderer->SavePng(dir_ / "early.png"));  // nothing drawn yet
  EXPECT_TRUE(log.Contains(LogSeverity::Error, "no frame drawn yet"));

  drawer_.Draw(scene_, *renderer);
  box.SetColor(kGreen);
  // A frame begun but not finished does not show in the screenshot.
  renderer->BeginFrame(Color::White());
  ASSERT_TRUE(renderer->SavePng(dir_ / "first.png"));
  renderer->EndFrame();
  drawer_.Draw(scene_, *renderer);
  ASSERT_TRUE(renderer->SavePng(dir_ / "second.png"));

  EXPECT_TRUE(Near(Png::Load(dir_ / "first.png")->AtWorld({0, 0}), kRed));
  EXPECT_TRUE(Near(Png::Load(dir_ / "second.png")->AtWorld({0, 0}), kGreen));
  EXPECT_TRUE(Near(Png::Load(dir_ / "second.png")->AtWorld({300, 300}), kBlack));
}

TEST_F(RenderOffscreenTest, UnwritablePathIsReportedNotCrashed) {
  auto renderer = SdlOffscreenRenderer::Create(64, 64);
  ASSERT_NE(renderer, nullptr);
  renderer->BeginFrame(kBlack);
  renderer->EndFrame();
  fs::create_directories(dir_);
  std::ofstream(dir_ / "file") << "x";
  LogCapture log;
  EXPECT_FALSE(renderer->SavePng(dir_ / "file" / "shot.png"));  // a file where a folder should be
  EXPECT_TRUE(log.Contains(LogSeverity::Error, "not written"));
}

TEST_F(RenderOffscreenTest, ChangedTexturePixelsAreUploadedAgain) {
  auto texture = std::make_shared<Texture>();
  texture->name = "swatch";
  texture->width = texture->height = 1;
  texture->MutablePixels() = {255, 0, 0, 255};
  auto renderer = SdlOffscreenRenderer::Create(64, 64);
  ASSERT_NE(renderer, nullptr);
  SpriteQuad quad;
  const float s = Canvas::ViewFor(64, 64).unitsPerPixel * 32;  // the whole target
  quad.corners[0] = {-s, -s};
  quad.corners[1] = {-s, s};
  quad.corners[2] = {s, s};
  quad.corners[3] = {s, -s};
  quad.texture = texture.get();
  quad.uv = {0, 0, 1, 1};

  Color pixel;
  renderer->BeginFrame(kBlack);
  renderer->DrawSprite(quad);
  renderer->EndFrame();
  ASSERT_TRUE(renderer->ReadPixel(32, 32, pixel));
  EXPECT_TRUE(Near(pixel, kRed));

  texture->MutablePixels() = {0, 0, 255, 255};  // same texture, same version: the upload is kept
  renderer->BeginFrame(kBlack);
  renderer->DrawSprite(quad);
  renderer->EndFrame();
  ASSERT_TRUE(renderer->ReadPixel(32, 32, pixel));
  EXPECT_TRUE(Near(pixel, kRed));

  ++texture->version;  // the owner says the pixels changed
  renderer->BeginFrame(kBlack);
  renderer->DrawSprite(quad);
  renderer->EndFrame();
  ASSERT_TRUE(renderer->ReadPixel(32, 32, pixel));
  EXPECT_TRUE(Near(pixel, kBlue));
}

TEST_F(RenderOffscreenTest, SlicedSpriteKeepsItsCorners) {
  // 3 x 3 picture: red corners, green edges, blue middle; a 1-pixel border.
  auto texture = std::make_shared<Texture>();
  texture->name = "frame";
  texture->width = texture->height = 3;
  const std::uint8_t R[4] = {255, 0, 0, 255}, G[4] = {0, 255, 0, 255}, B[4] = {0, 0, 255, 255};
  std::vector<std::uint8_t>& pixels = texture->MutablePixels();
  for (const std::uint8_t* p : {R, G, R, G, B, G, R, G, R}) pixels.insert(pixels.end(), p, p + 4);
  auto renderer = SdlOffscreenRenderer::Create(100, 100);
  ASSERT_NE(renderer, nullptr);
  const float upp = renderer->view().unitsPerPixel;
  SpriteQuad quad;
  const float h = 40 * upp;  // an 80-pixel square in the middle
  quad.corners[0] = {-h, -h};
  quad.corners[1] = {-h, h};
  quad.corners[2] = {h, h};
  quad.corners[3] = {h, -h};
  quad.texture = texture.get();
  quad.uv = {0, 0, 3, 3};
  std::fill(std::begin(quad.border), std::end(quad.border), 1.f);
  quad.borderScale = {10 * upp, 10 * upp};  // a border pixel covers 10 target pixels

  renderer->BeginFrame(kBlack);
  renderer->DrawSprite(quad);
  renderer->EndFrame();
  Color pixel;
  struct Probe {
    int x, y;
    Color expected;
  };
  for (const Probe& p : {Probe{15, 15, kRed}, Probe{84, 84, kRed}, Probe{50, 15, kGreen}, Probe{15, 50, kGreen},
                         Probe{25, 50, kBlue}, Probe{50, 50, kBlue}, Probe{5, 5, kBlack}}) {
    ASSERT_TRUE(renderer->ReadPixel(p.x, p.y, pixel));
    EXPECT_TRUE(Near(pixel, p.expected)) << "at " << p.x << ", " << p.y;
  }
}

TEST_F(RenderOffscreenTest, APictureDrawnAtAnotherSizeShowsItsTexelsAndTheSamePixelsEveryFrame) {
  // The software raster draws a picture scaled through a copy it keeps at
  // that size: the copy shows each texel, tinted and blended over what lies
  // beneath, and a still picture gives the very same pixels frame after frame.
  auto texture = std::make_shared<Texture>();
  texture->name = "swatches";
  texture->width = texture->height = 3;
  std::vector<std::uint8_t>& pixels = texture->MutablePixels();
  for (int i = 0; i < 9; ++i) {
    const std::uint8_t texel[4] = {static_cast<std::uint8_t>(i * 28), static_cast<std::uint8_t>(255 - i * 20),
                                   static_cast<std::uint8_t>(i % 2 ? 255 : 40),
                                   static_cast<std::uint8_t>(i == 4 ? 128 : 255)};
    pixels.insert(pixels.end(), texel, texel + 4);
  }
  auto renderer = SdlOffscreenRenderer::Create(64, 64);
  ASSERT_NE(renderer, nullptr);
  const float upp = renderer->view().unitsPerPixel;
  SpriteQuad quad;
  // 42 x 36 pixels from (11, 14): 14 x 12 pixels a texel.
  quad.corners[0] = {-21 * upp, -18 * upp};
  quad.corners[1] = {-21 * upp, 18 * upp};
  quad.corners[2] = {21 * upp, 18 * upp};
  quad.corners[3] = {21 * upp, -18 * upp};
  quad.texture = texture.get();
  quad.uv = {0, 0, 3, 3};
  quad.tint = {1, 0.8f, 0.6f, 0.5f};
  const Color background{0.2f, 0.3f, 0.4f, 1};

  std::vector<Color> frames[3];
  for (auto& frame : frames) {
    renderer->BeginFrame(background);
    renderer->DrawSprite(quad);
    renderer->EndFrame();
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) ASSERT_TRUE(renderer->ReadPixel(x, y, frame.emplace_back()));
  }
  ASSERT_NE(renderer->scaledCopies(), nullptr);
  EXPECT_EQ(renderer->scaledCopies()->kept(), 1u);
  for (size_t i = 0; i < frames[0].size(); ++i) {
    ASSERT_EQ(frames[0][i].r, frames[2][i].r) << "pixel " << i % 64 << ", " << i / 64;
    ASSERT_EQ(frames[0][i].g, frames[2][i].g) << "pixel " << i % 64 << ", " << i / 64;
    ASSERT_EQ(frames[0][i].b, frames[2][i].b) << "pixel " << i % 64 << ", " << i / 64;
  }
  // The middle of every texel's block (clear of where nearest sampling may
  // put the edge) shows that texel over the background.
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      const std::uint8_t* texel = &pixels[static_cast<size_t>(row * 3 + column) * 4];
      const float a = texel[3] / 255.f * quad.tint.a;
      const Color expected{background.r * (1 - a) + texel[0] / 255.f * quad.tint.r * a,
                           background.g * (1 - a) + texel[1] / 255.f * quad.tint.g * a,
                           background.b * (1 - a) + texel[2] / 255.f * quad.tint.b * a, 1};
      for (int y = 14 + row * 12 + 2; y < 14 + row * 12 + 10; ++y)
        for (int x = 11 + column * 14 + 2; x < 11 + column * 14 + 12; ++x) {
          const Color shown = frames[2][static_cast<size_t>(y * 64 + x)];
          const float most = std::max({std::fabs(shown.r - expected.r), std::fabs(shown.g - expected.g),
                                       std::fabs(shown.b - expected.b)});
          ASSERT_LE(most, 3.f / 255) << "texel " << column << ", " << row << " at " << x << ", " << y;
        }
    }
}

TEST_F(RenderOffscreenTest, QuadsShowTheirPictureTheWayTheyAreTurned) {
  // 16 x 16 picture: red top-left, green top-right, blue bottom-left, yellow bottom-right.
  auto texture = std::make_shared<Texture>();
  texture->name = "quarters";
  texture->width = texture->height = 16;
  const std::uint8_t quarter[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const std::uint8_t* p = quarter[(y / 8) * 2 + x / 8];
      texture->MutablePixels().insert(texture->MutablePixels().end(), p, p + 4);
    }
  const float h = 40 * Canvas::ViewFor(100, 100).unitsPerPixel;  // an 80-pixel square in the middle of 100 x 100
  const Vec2 bl{-h, -h}, tl{-h, h}, tr{h, h}, br{h, -h};
  struct Case {
    const char* name;
    Vec2 corners[4];
    Color topLeft, topRight, bottomLeft, bottomRight;  // on screen
  };
  const Case cases[] = {
      {"plain", {bl, tl, tr, br}, kRed, kGreen, kBlue, kYellow},
      {"mirrored left to right", {br, tr, tl, bl}, kGreen, kRed, kYellow, kBlue},
      {"upside down", {tl, bl, br, tr}, kBlue, kYellow, kRed, kGreen},
      {"turned half round", {tr, br, bl, tl}, kYellow, kBlue, kGreen, kRed},
      // A quarter turn anticlockwise: the picture's top-left lands bottom-left.
      {"turned a quarter", {br, bl, tl, tr}, kGreen, kYellow, kRed, kBlue},
      {"turned a quarter and mirrored", {tr, tl, bl, br}, kRed, kBlue, kGreen, kYellow},
      {"turned a little", {{-h + 9, -h - 9}, {-h - 9, h - 9}, {h - 9, h + 9}, {h + 9, -h + 9}}, kRed, kGreen, kBlue,
       kYellow},
  };
  for (const Case& c : cases) {
    auto renderer = SdlOffscreenRenderer::Create(100, 100);
    ASSERT_NE(renderer, nullptr);
    SpriteQuad quad;
    std::copy(std::begin(c.corners), std::end(c.corners), quad.corners);
    quad.texture = texture.get();
    quad.uv = {0, 0, 16, 16};
    quad.tint = Color::White();
    renderer->BeginFrame(kBlack);
    renderer->DrawSprite(quad);
    renderer->EndFrame();
    struct Probe {
      int x, y;
      Color expected;
    };
    for (const Probe& p : {Probe{20, 20, c.topLeft}, Probe{79, 20, c.topRight}, Probe{20, 79, c.bottomLeft},
                           Probe{79, 79, c.bottomRight}, Probe{9, 50, kBlack}, Probe{90, 50, kBlack}}) {
      Color pixel;
      ASSERT_TRUE(renderer->ReadPixel(p.x, p.y, pixel));
      EXPECT_TRUE(Near(pixel, p.expected)) << c.name << " at " << p.x << ", " << p.y;
    }
  }
}

TEST_F(RenderOffscreenTest, NestedClipsIntersectAndEmptyClipDrawsNothing) {
  auto renderer = SdlOffscreenRenderer::Create(100, 100);
  ASSERT_NE(renderer, nullptr);
  const View view = renderer->view();
  const auto worldRect = [&](int x0, int y0, int x1, int y1) {  // from pixel edges
    const Vec2 a = view.ToWorld({static_cast<float>(x0), static_cast<float>(y1)});
    const Vec2 b = view.ToWorld({static_cast<float>(x1), static_cast<float>(y0)});
    return Rect{a.x, a.y, b.x - a.x, b.y - a.y};
  };
  const Rect whole = worldRect(0, 0, 100, 100);
  const Vec2 all[4] = {whole.Min(), {whole.x, whole.Max().y}, whole.Max(), {whole.Max().x, whole.y}};

  renderer->BeginFrame(kBlack);
  renderer->PushClip(worldRect(10, 10, 60, 60));
  renderer->PushClip(worldRect(40, 40, 90, 90));
  renderer->FillQuad(all, kRed);  // only 40..60 shows
  renderer->PushClip(worldRect(0, 0, 5, 5));  // outside the outer clips: empty
  renderer->FillQuad(all, kGreen);
  renderer->PopClip();
  renderer->PopClip();
  renderer->PopClip();
  renderer->PopClip();  // one too many: ignored
  renderer->EndFrame();

  Color pixel;
  struct Probe {
    int x, y;
    Color expected;
  };
  for (const Probe& p : {Probe{50, 50, kRed}, Probe{41, 59, kRed}, Probe{30, 30, kBlack}, Probe{70, 70, kBlack},
                         Probe{2, 2, kBlack}, Probe{95, 5, kBlack}}) {
    ASSERT_TRUE(renderer->ReadPixel(p.x, p.y, pixel));
    EXPECT_TRUE(Near(pixel, p.expected)) << "at " << p.x << ", " << p.y;
  }
}

TEST_F(RenderOffscreenTest, TranslucentCoversBlendOverWhatLiesBeneathAndStopAtTheirEdgesAndClips) {
  // A dark cover over striped content (reaching past the target, clipped,
  // with a clear hole as the guide's) shows every pixel beneath blended by
  // its alpha, and nothing outside its bands or its clip; on a frame cleared
  // transparent the cover's alpha adds up in the alpha channel.
  auto renderer = SdlOffscreenRenderer::Create(100, 100);
  ASSERT_NE(renderer, nullptr);
  const View view = renderer->view();
  const auto worldRect = [&](int x0, int y0, int x1, int y1) {  // from pixel edges
    const Vec2 a = view.ToWorld({static_cast<float>(x0), static_cast<float>(y1)});
    const Vec2 b = view.ToWorld({static_cast<float>(x1), static_cast<float>(y0)});
    return Rect{a.x, a.y, b.x - a.x, b.y - a.y};
  };
  const auto fill = [&](const Rect& r, Color color) {
    const Vec2 corners[4] = {r.Min(), {r.x, r.Max().y}, r.Max(), {r.Max().x, r.y}};
    renderer->FillQuad(corners, color);
  };
  const Color stripes[] = {kRed, kGreen, kBlue, kYellow, {0.3f, 0.6f, 0.9f, 1}};
  const auto stripeAt = [&](int x) { return stripes[(x / 20) % 5]; };
  const Color cover{0.1f, 0.05f, 0.2f, 0.7f};
  // Pixels 10..90 are clipped in; the hole is 40..60 across and 30..70 down.
  const auto covered = [](int x, int y) { return x >= 10 && x < 90 && !(x >= 40 && x < 60 && y >= 30 && y < 70); };

  for (const float alpha : {0.7f, 0.3f}) {  // a cover fading keeps drawing the same way
    renderer->BeginFrame(kBlack);
    for (int x = 0; x < 100; x += 20) fill(worldRect(x, 0, x + 20, 100), stripeAt(x));
    renderer->PushClip(worldRect(10, 0, 90, 100));
    const Color tint{cover.r, cover.g, cover.b, alpha};
    fill(worldRect(-50, -50, 150, 30), tint);  // above, past the target
    fill(worldRect(-50, 70, 150, 150), tint);  // below
    fill(worldRect(-50, 30, 40, 70), tint);    // left
    fill(worldRect(60, 30, 150, 70), tint);    // right
    renderer->PopClip();
    renderer->EndFrame();
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) {
        Color shown;
        ASSERT_TRUE(renderer->ReadPixel(x, y, shown));
        const Color beneath = stripeAt(x);
        const float a = covered(x, y) ? alpha : 0;
        const Color expected{beneath.r * (1 - a) + cover.r * a, beneath.g * (1 - a) + cover.g * a,
                             beneath.b * (1 - a) + cover.b * a, 1};
        const float most = std::max({std::fabs(shown.r - expected.r), std::fabs(shown.g - expected.g),
                                     std::fabs(shown.b - expected.b), std::fabs(shown.a - expected.a)});
        ASSERT_LE(most, 2.f / 255) << "alpha " << alpha << " at " << x << ", " << y;
      }
  }
  ASSERT_NE(renderer->coverFills(), nullptr);
  EXPECT_EQ(renderer->coverFills()->kept(), 1u);  // one colour, two alphas

  renderer->BeginFrame({0, 0, 0, 0});
  fill(worldRect(0, 0, 100, 100), cover);
  fill(worldRect(0, 0, 50, 100), cover);
  renderer->EndFrame();
  for (const auto& [x, expectedAlpha] : {std::pair{75, 0.7f}, std::pair{25, 0.7f + 0.7f * 0.3f}}) {
    Color shown;
    ASSERT_TRUE(renderer->ReadPixel(x, 50, shown));
    EXPECT_NEAR(shown.a, expectedAlpha, 2.f / 255) << "at " << x;
  }
}

TEST_F(RenderOffscreenTest, PolylineHasItsWidth) {
  auto renderer = SdlOffscreenRenderer::Create(100, 100);
  ASSERT_NE(renderer, nullptr);
  const View view = renderer->view();
  const Vec2 points[3] = {view.ToWorld({10, 50}), view.ToWorld({50, 50}), view.ToWorld({50, 10})};
  renderer->BeginFrame(kBlack);
  renderer->DrawPolyline(points, 10 * view.unitsPerPixel, kYellow);  // 10 pixels wide
  renderer->EndFrame();
  Color pixel;
  struct Probe {
    int x, y;
    Color expected;
  };
  for (const Probe& p : {Probe{20, 50, kYellow}, Probe{20, 46, kYellow}, Probe{20, 53, kYellow},
                         Probe{20, 42, kBlack}, Probe{20, 58, kBlack}, Probe{50, 20, kYellow},
                         Probe{54, 54, kYellow},  // the outer corner of the turn is filled
                         Probe{70, 50, kBlack}}) {
    ASSERT_TRUE(renderer->ReadPixel(p.x, p.y, pixel));
    EXPECT_TRUE(Near(pixel, p.expected)) << "at " << p.x << ", " << p.y;
  }
}

TEST_F(RenderOffscreenTest, PayLinesDrawByTheirSortingOrderAgainstTheInterface) {
  GameObject& root = scene_.CreateObject("Canvas");
  root.AddComponent<Canvas>();
  GameObject& reels = Element(root, "Reels", {0, 0}, {800, 800});
  reels.AddComponent<Image>().SetColor(kBlue);
  const auto line = [&](const std::string& name, float y, int order, Color color) {
    LineRenderer& l = reels.AddChild(name).AddComponent<LineRenderer>();
    l.SetPositions({{-300, y, 0}, {300, y, 0}});
    l.SetWidth(40, 40);
    l.SetColor(color);
    l.SetSortingOrder(order);
  };
  line("Above", 200, 1, kYellow);
  line("Below", -200, -1, kRed);
  // A popup laid over the reels covers the line below, not the line above.
  Box(root, "Popup", {0, 0}, {1000, 200}, kGreen);

  auto renderer = SdlOffscreenRenderer::Create(kWidth, kHeight);
  ASSERT_NE(renderer, nullptr);
  drawer_.Draw(scene_, *renderer);
  ASSERT_TRUE(renderer->SavePng(dir_ / "lines.png"));
  const std::optional<Png> png = Png::Load(dir_ / "lines.png");
  ASSERT_TRUE(png);
  EXPECT_TRUE(Near(png->AtWorld({0, 200}), kYellow));  // over the interface
  EXPECT_TRUE(Near(png->AtWorld({0, 240}), kBlue));    // 40 units wide
  EXPECT_TRUE(Near(png->AtWorld({0, -200}), kBlue));   // under the interface
  EXPECT_TRUE(Near(png->AtWorld({0, 0}), kGreen));
  EXPECT_EQ(drawer_.lastFrame().worldRenderers, 2);
}

// The window back-end needs a video driver; CTest sets SDL_VIDEODRIVER=dummy.
// An even grey picture of 4 x 2 pixels at the given level (0..255).
std::shared_ptr<const Sprite> GreySprite(std::uint8_t level) {
  auto texture = std::make_shared<Texture>();
  texture->name = "grey" + std::to_string(level);
  texture->width = 4;
  texture->height = 2;
  for (int i = 0; i < 8; ++i) texture->MutablePixels().insert(texture->MutablePixels().end(), {level, level, level, 255});
  auto sprite = std::make_shared<Sprite>();
  sprite->name = texture->name;
  sprite->texture = texture;
  sprite->region = {0, 0, 4, 2};
  return sprite;
}

// Each way a sprite reaches SDL (a copy, a scaled copy, triangles, a plain
// fill), drawn additively over dark grey, then an ordinary one beside it: the
// light adds, the transparent part adds nothing, and the next sprite blends
// as usual again. Both SDL back-ends.
TEST_F(RenderOffscreenTest, AdditiveSpritesAddTheirLightAndLeaveBlendingAsItWas) {
  constexpr Color kDarkGrey{0.25f, 0.25f, 0.25f, 1};
  // 16 x 16 picture: the top half half red, the bottom half transparent white.
  auto texture = std::make_shared<Texture>();
  texture->name = "light";
  texture->width = texture->height = 16;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      texture->MutablePixels().insert(texture->MutablePixels().end(),
                                      {static_cast<std::uint8_t>(y < 8 ? 128 : 255), static_cast<std::uint8_t>(y < 8 ? 0 : 255),
                                       static_cast<std::uint8_t>(y < 8 ? 0 : 255), static_cast<std::uint8_t>(y < 8 ? 255 : 0)});
  struct Case {
    const char* name;
    const Texture* texture;
    float turn;  // degrees; a turned quad goes through triangles
    float size;  // pixels
    Color added;
  };
  const Case cases[] = {
      {"copied at its size", texture.get(), 0, 16, {0.5f, 0, 0, 1}},
      {"scaled", texture.get(), 0, 40, {0.5f, 0, 0, 1}},
      {"turned", texture.get(), 10, 40, {0.5f, 0, 0, 1}},
      {"plain fill", nullptr, 0, 40, {0.5f, 0, 0, 1}},
  };
  struct BackEnd {
    const char* name;
    std::function<std::unique_ptr<SdlRenderer>()> make;
  };
  const BackEnd backEnds[] = {
      {"offscreen", [] { return std::unique_ptr<SdlRenderer>(SdlOffscreenRenderer::Create(100, 100)); }},
      {"window", [] { return std::unique_ptr<SdlRenderer>(SdlWindowRenderer::Create(100, 100, "blend test")); }},
  };
  for (const BackEnd& backEnd : backEnds) {
    std::unique_ptr<SdlRenderer> renderer = backEnd.make();
    if (!renderer) {
      if (std::string(backEnd.name) == "offscreen") FAIL() << "no offscreen renderer";
      continue;  // no video driver for a window here
    }
    const float upp = renderer->view().unitsPerPixel;
    for (const Case& c : cases) {
      // The light on the left, centred at pixel (30, 50); an ordinary sprite on the right.
      const Affine2 lightPlace = Affine2::Compose({-20 * upp, 0}, c.turn, {1, 1});
      SpriteQuad light;
      const float h = c.size * 0.5f * upp;
      const Vec2 local[4] = {{-h, -h}, {-h, h}, {h, h}, {h, -h}};
      for (int i = 0; i < 4; ++i) light.corners[i] = lightPlace.Apply(local[i]);
      light.texture = c.texture;
      light.tint = c.texture ? Color::White() : c.added;
      light.blend = BlendMode::Additive;
      SpriteQuad plain = light;
      for (int i = 0; i < 4; ++i) plain.corners[i] = local[i] + Vec2{20 * upp, 0};
      plain.blend = BlendMode::Alpha;

      renderer->BeginFrame(kDarkGrey);
      renderer->DrawSprite(light);
      renderer->DrawSprite(plain);
      renderer->EndFrame();
      const fs::path file = dir_ / (std::string(backEnd.name) + "-" + c.name + ".png");
      ASSERT_TRUE(renderer->SavePng(file));
      const std::optional<Png> png = Png::Load(file);
      ASSERT_TRUE(png);
      const int top = c.texture ? 50 - static_cast<int>(c.size / 4) : 50;
      const std::string where = std::string(backEnd.name) + ", " + c.name;
      const Color lit{kDarkGrey.r + c.added.r, kDarkGrey.g + c.added.g, kDarkGrey.b + c.added.b, 1};
      EXPECT_TRUE(Near(png->At(30, top), lit, 0.04f)) << where << ": the light adds to what is below";
      EXPECT_TRUE(Near(png->At(70, top), c.added, 0.04f)) << where << ": the next sprite covers again";
      if (c.texture) {
        EXPECT_TRUE(Near(png->At(30, 50 + static_cast<int>(c.size / 4)), kDarkGrey, 0.04f))
            << where << ": transparent light adds nothing";
      }
      EXPECT_TRUE(Near(png->At(5, 5), kDarkGrey)) << where;
    }
  }
}

// The sweep material on an image: inside the band the image is lit, the rest
// of it and everything beside it stays as drawn plain; between crossings and
// once the material is taken off the image is plain again.
TEST_F(RenderOffscreenTest, MaterialLightsTheImageInsideItsMovingBandOnly) {
  std::vector<std::string> errors;
  const std::shared_ptr<const Material> sweep = Material::FromJson(
      "sweep",
      nlohmann::json::parse(R"({"effect": "sweep", "blend": "additive", "color": [1, 1, 1, 1],
                                "bandWidth": 0.25, "sweepSeconds": 1, "period": 2})"),
      errors);
  ASSERT_TRUE(sweep) << (errors.empty() ? "" : errors.front());
  GameObject& root = scene_.CreateObject("Canvas");
  root.AddComponent<Canvas>();
  // 400 x 200 units (200 x 100 pixels) in the middle: its x runs from -200 to 200.
  Image& frame = Box(root, "Frame", {0, 0}, {400, 200}, Color::White());
  frame.SetSprite(GreySprite(64));
  double now = 0;
  SceneDrawer::Rules rules;
  rules.clock = [&now] { return now; };
  SceneDrawer drawer(rules);
  auto renderer = SdlOffscreenRenderer::Create(kWidth, kHeight);
  ASSERT_NE(renderer, nullptr);
  auto pixelAt = [&](float x) {
    Color pixel;
    const Vec2 p = renderer->view().ToPixels({x, 0});
    EXPECT_TRUE(renderer->ReadPixel(static_cast<int>(p.x), static_cast<int>(p.y), pixel));
    return pixel;
  };
  constexpr Color kPlain{64 / 255.f, 64 / 255.f, 64 / 255.f, 1};
  constexpr Color kLit{128 / 255.f, 128 / 255.f, 128 / 255.f, 1};  // the grey added to itself, nearly
  // The band (100 units) enters wholly left of the image and leaves wholly
  // right of it: its middle is at -250 + 500 * time over the crossing.
  struct Moment {
    double time;
    std::vector<float> lit;    // x with the band's middle light
    std::vector<float> plain;  // x drawn as without the material
  };
  const Moment moments[] = {
      {0.5, {0}, {-150, -80, 80, 150, 250}},
      {0.25, {-125}, {-190, -40, 0, 150}},
      {2.75, {125}, {-150, 0, 40, 190}},  // the next crossing, at the same place as 0.75
      {1.5, {}, {-150, -125, 0, 125, 150}},  // between crossings
  };
  frame.SetMaterial(sweep);
  for (const Moment& m : moments) {
    now = m.time;
    drawer.Draw(scene_, *renderer);
    for (float x : m.lit) EXPECT_TRUE(Near(pixelAt(x), kLit, 0.04f)) << "at time " << m.time << ", x " << x;
    for (float x : m.plain) EXPECT_TRUE(Near(pixelAt(x), x < 200 ? kPlain : kBlack)) << "at time " << m.time << ", x " << x;
  }
  // The band's light fades towards its edges: dimmer than its middle, brighter than plain.
  now = 0.5;
  drawer.Draw(scene_, *renderer);
  const float edge = pixelAt(-40).r;
  EXPECT_GT(edge, kPlain.r + 0.02f);
  EXPECT_LT(edge, pixelAt(0).r - 0.05f);

  frame.SetMaterial(nullptr);
  drawer.Draw(scene_, *renderer);
  for (float x : {-125.f, 0.f, 125.f}) EXPECT_TRUE(Near(pixelAt(x), kPlain)) << "material off, x " << x;
}

TEST_F(RenderOffscreenTest, WindowBackEndDrawsAndTakesScreenshots) {
  auto renderer = SdlWindowRenderer::Create(120, 200, "render test");
  if (!renderer) SKIP_OR_FAIL_IN_CI("no video driver here");
  GameObject& root = scene_.CreateObject("Canvas");
  root.AddComponent<Canvas>();
  Box(root, "Box", {0, 0}, {600, 600}, kGreen);
  drawer_.Draw(scene_, *renderer);
  drawer_.Draw(scene_, *renderer);
  ASSERT_TRUE(renderer->SavePng(dir_ / "window.png"));
  const std::optional<Png> png = Png::Load(dir_ / "window.png");
  ASSERT_TRUE(png);
  EXPECT_EQ(png->width, 120);
  EXPECT_TRUE(Near(png->AtWorld({0, 0}), kGreen));
  EXPECT_TRUE(Near(png->AtWorld({500, 900}), kBlack));
}

}  // namespace
