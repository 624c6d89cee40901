// Every registered window as the player sees it, in every language of the
// game, drawn by the offscreen renderer over the main screen of the cash
// edition with long balances: each text shown must fit its box as the screen
// lays it out, have a glyph in the fonts for every character (no empty
// boxes) and leave the icons beside it clear; each picture must name a
// sprite that exists. The shots stay in the build folder
// (shots/look/<window>_<language>.png) for a person to look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/GameLaunch.h"
#include "app/GameServices.h"
#include "app/MainController.h"
#include "config/LanguageEnum.h"
#include "config/PackSwitch.h"
#include "core/Prefs.h"
#include "e2e/Shots.h"
#include "engine/EngineFixture.h"
#include "engine/app/Engine.h"
#include "engine/device/DeviceProfile.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/GameData.h"
#include "support/TextRecorder.h"
#include "ui/UIManager.h"
#include "windows/WindowCases.h"

namespace {

namespace fs = std::filesystem;

// Where a drawn thing sits on the shot, in pixels (x to the right, y down).
struct ScreenBox {
  float left, top, right, bottom;
  float Area() const { return std::max(0.f, right - left) * std::max(0.f, bottom - top); }
  bool Contains(const ScreenBox& o) const {
    return o.left >= left && o.right <= right && o.top >= top && o.bottom <= bottom;
  }
  float OverlapArea(const ScreenBox& o) const {
    return ScreenBox{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
                     std::min(bottom, o.bottom)}
        .Area();
  }
};

ScreenBox OnScreen(const engine::Rect& world, const engine::View& view) {
  const float upp = view.unitsPerPixel;
  const float left = world.x / upp + view.pixelWidth * 0.5f, right = left + world.width / upp;
  const float bottom = view.pixelHeight * 0.5f - world.y / upp, top = bottom - world.height / upp;
  return {left, top, right, bottom};
}

ScreenBox OnScreen(const engine::RectTransform& rect, const engine::View& view) {
  engine::Vec2 corners[4];
  rect.GetWorldCorners(corners);
  float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
  for (const engine::Vec2& c : corners) {
    minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
  }
  return OnScreen(engine::Rect{minX, minY, maxX - minX, maxY - minY}, view);
}

// The ink of a laid-out text inside its box, placed by its alignment.
ScreenBox InkOf(const ScreenBox& box, const engine::TextLayout& layout, engine::TextAlign align) {
  const int column = static_cast<int>(align) % 3, row = static_cast<int>(align) / 3;
  const float w = static_cast<float>(layout.width), h = static_cast<float>(layout.height);
  const float left = box.left + (box.right - box.left - w) * 0.5f * static_cast<float>(column);
  const float top = box.top + (box.bottom - box.top - h) * 0.5f * static_cast<float>(row);
  return {left, top, left + w, top + h};
}

std::string PathBelow(const engine::GameObject& root, const engine::GameObject& object) {
  std::string path;
  for (const engine::GameObject* o = &object; o && o != &root; o = o->parent())
    path = o->name() + (path.empty() ? "" : "/") + path;
  return path;
}

bool IsAncestorOf(const engine::GameObject& maybe, const engine::GameObject& object) {
  for (const engine::GameObject* o = object.parent(); o; o = o->parent())
    if (o == &maybe) return true;
  return false;
}

// Seconds from opening a window to its shot: through its entry animation,
// and before the windows that close themselves do so.
float ShotAfter(const std::string& window) {
  if (window == "UI_ADMask") return 0.6f;   // opened to wait one second
  if (window == "UI_Loading") return 0.5f;  // goes on to the main screen
  return 2.5f;
}

// Faults seen in windows that are still being finished by their own hands,
// by element: reported to them and tolerated until mended. An entry whose
// element no longer shows a fault fails the test, so the list only shrinks.
const std::set<std::string>& FaultsLeftToTheirOwners() {
  static const std::set<std::string> elements = {
  };
  return elements;
}

std::string ElementOf(const std::string& fault) { return fault.substr(0, fault.find(' ')); }

std::string Hex(char32_t c) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
  return buffer;
}

// A picture small next to the text that is neither behind it (an ancestor, or
// a background holding the whole text) nor part of it, and compact: a flat
// strip such as an underline is drawn under its text on purpose.
bool IsIconBeside(const engine::Image& image, const engine::Text& text, const ScreenBox& imageBox,
                  const ScreenBox& textBox, const ScreenBox& ink) {
  if (!image.isActiveAndEnabled() || !image.sprite() || image.color().a <= 0.05f) return false;
  const engine::GameObject& holder = image.gameObject();
  if (&holder == &text.gameObject() || IsAncestorOf(holder, text.gameObject()) ||
      IsAncestorOf(text.gameObject(), holder))
    return false;
  const float width = imageBox.right - imageBox.left, height = imageBox.bottom - imageBox.top;
  const bool compact = width < 3 * height && height < 3 * width;
  return compact && !imageBox.Contains(ink) && imageBox.Area() < textBox.Area();
}

class WindowLookTest : public ::testing::TestWithParam<LanguageEnum> {
 protected:
  WindowLookTest() : dataDir_(engine::testing::FreshTempDir("window-look")), engine_(engine::testing::OffscreenShotOptions(dataDir_)) {
    game_testing::ResetGameServices();
  }
  ~WindowLookTest() override {
    engine_.scene().Clear();
    game_testing::ResetGameServices();
    engine::Text::SetLocale("");
    std::error_code ec;
    fs::remove_all(dataDir_, ec);
  }
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60); ++i) engine_.RunFrame(1.f / 60);
  }
  std::string Language() const { return std::string(EnumName(GetParam())); }
  void Shot(const std::string& name) {
    const fs::path dir = fs::path(SLOTS_TEST_BINARY_DIR) / "shots" / "look";
    fs::create_directories(dir);
    const fs::path file = dir / (name + "_" + Language() + ".png");
    engine_.DrawNow();
    EXPECT_TRUE(engine_.renderer().SavePng(file.string())) << file;
  }

  // What a person would see wrong in the window as it is on screen now.
  std::vector<std::string> Faults(const engine::GameObject& window) {
    std::vector<std::string> faults;
    const engine::View view = engine_.renderer().view();
    std::vector<engine::Image*> images;
    window.GetComponentsInChildren(images);
    for (const engine::Image* image : images)
      if (image->isActiveAndEnabled() && !image->spriteAddress().empty() && !image->sprite())
        faults.push_back(PathBelow(window, image->gameObject()) + ": no sprite " + image->spriteAddress());

    std::vector<engine::Text*> texts;
    window.GetComponentsInChildren(texts);
    for (engine::Text* text : texts) {
      if (!text->isActiveAndEnabled() || text->text().empty() || text->color().a <= 0.05f) continue;
      support::TextRecorder recorder(view);
      engine::DrawContext context{recorder, 1.f};
      text->Draw(context);
      if (recorder.texts.size() != 1) continue;
      const engine::TextDraw& draw = recorder.texts.front();
      const std::string where = PathBelow(window, text->gameObject()) + " \"" + draw.text + "\"";
      const engine::TextLayout layout = fonts_.LayOutForTarget(draw, view.unitsPerPixel);
      const ScreenBox box = OnScreen(draw.box, view);
      constexpr float kSlack = 0.5f;  // pixels
      if (layout.width > box.right - box.left + kSlack || layout.height > box.bottom - box.top + kSlack)
        faults.push_back(where + ": " + std::to_string(layout.width) + " x " + std::to_string(layout.height) +
                         " px in a box of " + std::to_string(box.right - box.left) + " x " +
                         std::to_string(box.bottom - box.top));
      if (layout.splitsWord) faults.push_back(where + ": a word is split across lines");
      for (char32_t missing : fonts_.MissingGlyphs(draw)) faults.push_back(where + ": no glyph for " + Hex(missing));
      const ScreenBox ink = InkOf(box, layout, draw.align);
      for (const engine::Image* image : images) {
        const ScreenBox imageBox = OnScreen(image->transform(), view);
        if (!IsIconBeside(*image, *text, imageBox, box, ink)) continue;
        // A quarter of the icon under the letters hides what it shows.
        if (ink.OverlapArea(imageBox) > 0.25f * imageBox.Area())
          faults.push_back(where + ": drawn over " + PathBelow(window, image->gameObject()));
      }
    }
    return faults;
  }

  fs::path dataDir_;
  engine::Engine engine_;
  engine::FontLibrary fonts_;
};

TEST_P(WindowLookTest, EveryWindowShowsItsTextsWholeAndItsPictures) {
  if (!engine_.renderer().IsAvailable() || !fonts_.IsAvailable()) GTEST_SKIP() << "no offscreen renderer or fonts";
  // Lao and Filipino are chosen by the device's locale, not its language.
  const bool byLocale = GetParam() == LanguageEnum::Laothian || GetParam() == LanguageEnum::Pilipinas;
  ASSERT_TRUE(engine_.device().Set("device.language", byLocale ? "English" : Language()));
  ASSERT_TRUE(engine_.device().Set("device.locale", std::string(LanguageTag(GetParam()))));
  Prefs::SetBool(PackSwitch::IS_PACK_B_KEY, true);  // the cash edition shows every window
  LaunchGame(engine_);
  Seconds(16);
  ASSERT_TRUE(MainController::UserData());
  // Long balances: the widest amounts the bars and cards show.
  MainController::UserData()->Gold = 987654321;
  MainController::UserData()->Cash = 9876543;
  MainController::UserData()->CurPigRewardNum = 99999;
  // A guide points at an element of the main screen and never stands over
  // another window (its cover takes every tap but the element's): the fresh
  // game's first-spin guide is shot with the main screen and then taken off,
  // and the long cash asks for no cash-out guide.
  MainController::UserData()->HasGuideCashOut = true;

  std::vector<std::string> faults;
  for (const window_testing::WindowCase& look : window_testing::AllWindows()) {
    SCOPED_TRACE(look.name);
    UIManager::Instance().OpenWindow(look.name, look.message());
    Seconds(ShotAfter(look.name));
    // A guide left over another window would cut its hole into that window.
    if (look.name != "UI_Menu" && look.name != "UI_Guide" && UIManager::Instance().IsGuideShowing())
      faults.push_back(look.name + " is shot under a guide");
    Shot(look.name);
    // Looked up now: a window may have closed itself meanwhile.
    UIView* window = UIManager::Instance().GetWindow(look.name);
    if (!window || !window->gameObject().activeInHierarchy()) {
      faults.push_back(look.name + " is not shown at its shot");
      continue;
    }
    for (const std::string& fault : Faults(window->gameObject())) faults.push_back(look.name + "/" + fault);
    if (look.name != "UI_Menu" && look.name != "UI_Loading") window->CloseNow();
    if (look.name == "UI_Menu")
      if (UIView* guide = UIManager::Instance().GetWindow("UI_Guide")) guide->CloseNow();
    Seconds(0.5f);
  }
  std::set<std::string> leftSeen;
  std::string all;
  size_t count = 0;
  for (const std::string& f : faults) {
    if (FaultsLeftToTheirOwners().count(ElementOf(f))) {
      leftSeen.insert(ElementOf(f));
      continue;
    }
    all += "\n  " + f;
    ++count;
  }
  EXPECT_EQ(count, 0u) << count << " faults in " << Language() << ":" << all;
  if (GetParam() == LanguageEnum::English) {
    for (const std::string& element : FaultsLeftToTheirOwners())
      EXPECT_TRUE(leftSeen.count(element)) << element << " looks right now: take it off the list of faults left";
  }
}

std::vector<LanguageEnum> EveryLanguage() {
  std::vector<LanguageEnum> all;
  for (int i = 0; i < kLanguageCount; ++i) all.push_back(static_cast<LanguageEnum>(i));
  return all;
}

INSTANTIATE_TEST_SUITE_P(Languages, WindowLookTest, ::testing::ValuesIn(EveryLanguage()),
                         [](const ::testing::TestParamInfo<LanguageEnum>& info) {
                           return std::string(EnumName(info.param));
                         });

}  // namespace
