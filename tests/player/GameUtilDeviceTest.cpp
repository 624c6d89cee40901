// The device utilities of the reward rules: notch height and background
// fitting, the feedback mail, URL escaping, the country lookup, the
// icon-and-text row, the input lock and the input fields' focus listener.

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include "PlayerFixture.h"
#include "core/Prefs.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/device/DeviceProfile.h"
#include "engine/input/Input.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "player/AlignIconAndText.h"
#include "player/AutoFitBg.h"
#include "player/GameUtil.h"
#include "player/MySelector.h"
#include "sdk/android/AndroidRuntime.h"
#include "sdk/android/UrlOpener.h"
#include "support/LoopbackServer.h"

namespace {

using player_testing::PlayerTest;

class GameUtilDeviceTest : public PlayerTest {
 protected:
  GameUtilDeviceTest() {
    sdk::AndroidRuntime::ResetForTests();
    sdk::UrlOpener::ResetForTests();
  }
  ~GameUtilDeviceTest() override {
    sdk::AndroidRuntime::ResetForTests();
    sdk::UrlOpener::ResetForTests();
    GameUtil::SetFeedbackMailSettings({});
    GameUtil::SetLocationServer({});
    MySelector::SetMarkRvBack({});
  }

  void Device(const std::string& key, const std::string& value) { ASSERT_TRUE(engine_.device().Set(key, value)); }
};

TEST_F(GameUtilDeviceTest, NotchHeightComesFromTheSafeAreaElseFromTheNotchHelperOfOldAndroids) {
  const struct {
    const char* what;
    std::string safeArea;
    std::string androidSdk;
    std::string hasNotch;
    std::string_view missingClass;
    int expected;
  } cases[] = {
      {"safe area below the screen", "0,0,1080,1800", "0", "false", {}, 120},
      {"safe area cut at top and bottom", "0,40,1080,1800", "33", "false", {}, 120},
      {"desktop", "0,0,1080,1920", "0", "true", {}, 0},
      {"Android 8.1 with a notch", "0,0,1080,1920", "27", "true", {}, 60},
      {"Android 8.0 without a notch", "0,0,1080,1920", "26", "false", {}, 0},
      {"Android 9 reports its notch in the safe area", "0,0,1080,1920", "28", "true", {}, 0},
      {"no notch helper in the app", "0,0,1080,1920", "27", "true", sdk::AndroidRuntime::NotchHelperClass, 0},
      {"no utility class in the app", "0,0,1080,1920", "27", "true", sdk::AndroidRuntime::UtilClass, 0},
  };
  for (const auto& c : cases) {
    sdk::AndroidRuntime::ResetForTests();
    Device("safeArea", c.safeArea);
    Device("androidSdk", c.androidSdk);
    Device("hasNotch", c.hasNotch);
    if (!c.missingClass.empty()) sdk::AndroidRuntime::Instance().SetClassMissing(c.missingClass, true);
    EXPECT_EQ(GameUtil::NotchHeight(), c.expected) << c.what;
  }
}

TEST_F(GameUtilDeviceTest, ABackgroundIsStretchedOverTheNotchStrip) {
  engine::GameObject& bg = scene().CreateObject("Bg");
  AutoFitBg::Fit(bg.transform(), 1920, 120);
  EXPECT_NEAR(bg.transform().anchorMin().x, 0, 1e-6);
  EXPECT_NEAR(bg.transform().anchorMin().y, -120.f / 1800, 1e-6);
  EXPECT_NEAR(bg.transform().localPosition().y, 60, 1e-4);

  // At its start, from the device: a phone without a notch keeps its background in place.
  engine::GameObject& other = scene().CreateObject("Bg2");
  other.transform().SetAnchors({0, 0}, {1, 1});
  other.AddComponent<AutoFitBg>();
  Frames(1);
  EXPECT_EQ(other.transform().anchorMin(), (engine::Vec2{0, 0}));
  EXPECT_NEAR(other.transform().localPosition().y, 0, 1e-4);
}

TEST_F(GameUtilDeviceTest, EscapeUrlEncodesLikeAFormValueWithSpacesAsPercent20) {
  const struct {
    std::string text;
    std::string escaped;
  } cases[] = {
      {"Question from Lucky Reels", "Question%20from%20Lucky%20Reels"},
      {"a+b", "a%2Bb"},  // a real plus stays a plus
      {"AZaz09-_.*", "AZaz09-_.*"},
      {"~", "%7E"},  // a form value writes the tilde encoded
      {"x:y(1)\n", "x%3Ay%281%29%0A"},
      {"?&=/#%", "%3F%26%3D%2F%23%25"},
      {"€é", "%E2%82%AC%C3%A9"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(GameUtil::EscapeUrl(c.text), c.escaped) << c.text;
}

TEST_F(GameUtilDeviceTest, TheFeedbackMailCarriesThePlayersDetails) {
  GameUtil::SetFeedbackMailSettings([] { return FeedbackMailSettings{"Lucky Reels", "help@example.com", "1.3.0"}; });
  Device("model", "Pixel 7");
  Device("androidSdk", "33");
  GameData& data = NewPlayer();
  data.PlayGameTimes = 4;
  Clock().Advance(3 * 86400 + 3600);

  const std::string head = "mailto:help@example.com?subject=Question%20from%20Lucky%20Reels&body=";
  const std::string tail =
      "SPID%3A3-4%0AVersion%3A1.3.0%0AModel%3APixel%207%2833%29%0A---------------------------";
  const std::string lead = "%0A%0A%0A------------------------------------%0AAppName%3ALucky%20Reels%0A";

  GameUtil::SendFeedbackMail();
  ASSERT_EQ(sdk::UrlOpener::Instance().Opened().size(), 1u);
  EXPECT_EQ(sdk::UrlOpener::Instance().Opened().back(), head + lead + tail);

  data.ADID = "ab-12";  // shown only when known
  GameUtil::SendFeedbackMail();
  EXPECT_EQ(sdk::UrlOpener::Instance().Opened().back(), head + lead + "AdID%3Aab-12%0A" + tail);
}

TEST_F(GameUtilDeviceTest, NoFeedbackMailWithoutAPlayerRecordOrMailSettings) {
  GameUtil::SetFeedbackMailSettings([] { return FeedbackMailSettings{"Lucky Reels", "help@example.com", "1.0"}; });
  GameUtil::SendFeedbackMail();  // no record yet
  EXPECT_TRUE(sdk::UrlOpener::Instance().Opened().empty());

  NewPlayer();
  // No settings, or settings without an address: no composer with an empty recipient.
  for (const bool withSettings : {false, true}) {
    SCOPED_TRACE(withSettings ? "no address" : "no settings");
    if (withSettings)
      GameUtil::SetFeedbackMailSettings([] { return FeedbackMailSettings{"Lucky Reels", "", "1.0"}; });
    else
      GameUtil::SetFeedbackMailSettings({});
    engine::LogCapture log;
    GameUtil::SendFeedbackMail();
    EXPECT_TRUE(sdk::UrlOpener::Instance().Opened().empty());
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "no support mail address is configured"));
  }
}

// The location back end on a loopback port, answering what the test says.
class LocationServer {
 public:
  LocationServer() {
    server_.server().Get("/v1/location", [this](const httplib::Request& request, httplib::Response& response) {
      std::lock_guard lock(mutex_);
      ++requests_;
      bodyless_ = bodyless_ && request.body.empty();
      response.status = status_;
      response.set_content(body_, "application/json");
    });
    server_.Start();
  }
  void Stop() { server_.Stop(); }
  void Answer(int status, std::string body) {
    std::lock_guard lock(mutex_);
    status_ = status;
    body_ = std::move(body);
  }
  std::string Base() const { return server_.Url(); }
  int Requests() {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  bool AllBodyless() {
    std::lock_guard lock(mutex_);
    return bodyless_;
  }

 private:
  LoopbackServer<> server_;
  std::mutex mutex_;
  int status_ = 200;
  std::string body_;
  int requests_ = 0;
  bool bodyless_ = true;
};

class CountryLookupTest : public GameUtilDeviceTest {
 protected:
  CountryLookupTest() { GameUtil::SetLocationServer(server.Base() + "/"); }

  // Sends the lookup and lets its answer arrive.
  void LookUp() {
    GameUtil::GetCountryCode();
    Settle();
  }
  void Settle() {
    ASSERT_TRUE(engine_.http().WaitUntilIdle(5));
    Frames(1);
  }
  static std::string Country() { return LanguageManager::Instance().CountryCode(); }

  LocationServer server;
};

TEST_F(CountryLookupTest, ANonEmptyCountryInTheAnswerBecomesThePlayersCountry) {
  SetCountry("XX");
  server.Answer(200, R"({"code": 0, "data": {"country_code": "BR", "city": "Recife"}})");
  LookUp();
  EXPECT_EQ(Country(), "BR");
  EXPECT_EQ(Prefs::GetString(LanguageManager::COUNTRY_CODE_KEY), "BR");
  EXPECT_EQ(server.Requests(), 1);
  EXPECT_TRUE(server.AllBodyless());
}

TEST_F(CountryLookupTest, EveryOtherAnswerLeavesTheCountryAsItWas) {
  const struct {
    int status;
    std::string body;
  } cases[] = {
      {200, R"({"data": {"country_code": ""}})"},
      {200, R"({"data": {"country_code": 76}})"},
      {200, R"({"data": {}})"},
      {200, R"({"data": "BR"})"},
      {200, R"({"code": 10000})"},
      {200, R"(["BR"])"},
      {200, "country: BR"},
      {500, R"({"data": {"country_code": "BR"}})"},
      {404, ""},
  };
  for (const auto& c : cases) {
    SetCountry("XX");
    server.Answer(c.status, c.body);
    engine::LogCapture log;
    LookUp();
    EXPECT_EQ(Country(), "XX") << c.status << " " << c.body;
  }
  EXPECT_EQ(server.Requests(), static_cast<int>(std::size(cases)));

  server.Stop();  // no connection at all
  LookUp();
  EXPECT_EQ(Country(), "XX");
}

TEST_F(CountryLookupTest, WithoutALocationServerNothingIsSent) {
  GameUtil::SetLocationServer({});
  engine::LogCapture log;
  LookUp();
  EXPECT_EQ(server.Requests(), 0);
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "no location server"));
}

TEST_F(CountryLookupTest, TheLanguageStartLooksTheCountryUpWhenNoneIsStored) {
  server.Answer(200, R"({"data": {"country_code": "JP"}})");
  Prefs::DeleteKey(LanguageManager::COUNTRY_CODE_KEY);
  LanguageManager::ResetForTests();
  LanguageManager::Instance().SetAssetLoader([](const std::string&) -> std::optional<std::string> {
    return R"({"language": [{"languageTypeName": "English", "languageTypeEnum": "English", "allValue": []}]})";
  });
  GameUtil::InstallLanguageHooks();
  LanguageManager::Instance().SelectLanguage(LanguageEnum::English);
  Settle();
  EXPECT_EQ(Country(), "JP");

  LanguageManager::Instance().SelectLanguage(LanguageEnum::English);  // stored now: no second lookup
  Settle();
  EXPECT_EQ(server.Requests(), 1);
}

class IconAndTextRowTest : public GameUtilDeviceTest {
 protected:
  IconAndTextRowTest() : row(scene().CreateObject("Row")), icon(row.AddChild("Icon")) {
    icon.transform().SetSizeDelta({80, 80});
    icon.transform().SetLocalPosition({500, 7, 0});
    engine::GameObject& label = row.AddChild("Amount");
    label.transform().SetSizeDelta({400, 90});
    label.transform().SetLocalPosition({-500, 9, 0});
    text = &label.AddComponent<engine::Text>();
    text->SetText("12,345");
    text->SetFontSize(40);
    text->SetWrap(false);
  }

  float IconX() const { return icon.transform().localPosition().x; }
  float TextX() const { return text->transform().localPosition().x; }

  engine::GameObject& row;
  engine::GameObject& icon;
  engine::Text* text = nullptr;
};

TEST_F(IconAndTextRowTest, IconAndTextAreCentredAsOneRowAtTheEndOfTheFrame) {
  const float textWidth = text->preferredWidth();
  ASSERT_GT(textWidth, 0);
  GameUtil::AlignIconAndText(icon, *text, 10, 20);
  EXPECT_EQ(IconX(), 500);  // text sizes are only known at the end of the frame
  Frames(1);
  const float half = (80 + textWidth + 10) * 0.5f;
  EXPECT_NEAR(IconX(), 20 + 40 - half, 1e-3);
  EXPECT_NEAR(TextX(), 20 + half - textWidth * 0.5f, 1e-3);
  EXPECT_EQ(icon.transform().localPosition().y, 7);  // heights stay
  EXPECT_EQ(text->transform().localPosition().y, 9);
  // The row is centred on leftPadding: its left edge and its right edge are as far from it.
  EXPECT_NEAR((IconX() - 40) + (TextX() + textWidth * 0.5f), 2 * 20, 1e-3);
}

TEST_F(IconAndTextRowTest, AHiddenIconTakesNoRoomAndLeavesNoGap) {
  icon.SetActive(false);
  GameUtil::AlignIconAndText(icon, *text, 10, 0);
  Frames(1);
  EXPECT_NEAR(TextX(), 0, 1e-3);
}

TEST_F(IconAndTextRowTest, ATextWiderThanItsBoxCountsAsTheBox) {
  text->transform().SetSizeDelta({30, 90});
  ASSERT_GT(text->preferredWidth(), 30);
  icon.transform().SetLocalScale({2, 2, 1});  // the icon counts at its scale: 160 wide
  GameUtil::AlignIconAndText(icon, *text, 0, 0);
  Frames(1);
  const float half = (160 + 30) * 0.5f;
  EXPECT_NEAR(IconX(), 80 - half, 1e-3);
  EXPECT_NEAR(TextX(), half - 15, 1e-3);
}

TEST_F(IconAndTextRowTest, ARowDestroyedBeforeTheEndOfTheFrameIsLeftAlone) {
  const size_t routinesBefore = engine_.routines().Count();
  GameUtil::AlignIconAndText(icon, *text, 0, 0);
  ASSERT_EQ(engine_.routines().Count(), routinesBefore + 1);  // waiting for the end of the frame
  const engine::Weak<engine::GameObject> gone(&row);
  engine::Destroy(&row);
  Frames(2);
  EXPECT_FALSE(gone.IsAlive());
  EXPECT_EQ(engine_.routines().Count(), routinesBefore);  // the alignment gave up instead of lingering
}

TEST_F(IconAndTextRowTest, WhenHalfTheRowIsDestroyedTheOtherHalfKeepsItsPlace) {
  GameUtil::AlignIconAndText(icon, *text, 0, 0);
  engine::Destroy(&text->gameObject());
  Frames(2);
  EXPECT_EQ(IconX(), 500);
  EXPECT_EQ(icon.transform().localPosition().y, 7);
}

TEST_F(IconAndTextRowTest, WhenTheIconIsDestroyedTheTextKeepsItsPlace) {
  GameUtil::AlignIconAndText(icon, *text, 0, 0);
  engine::Destroy(&icon);
  Frames(2);
  EXPECT_EQ(TextX(), -500);
  EXPECT_EQ(text->transform().localPosition().y, 9);
}

TEST_F(GameUtilDeviceTest, ThePlayerRoomsBehavioursBuildFromTemplates) {
  GameUtil::RegisterComponents();
  const engine::Template row{"CashRow", nlohmann::json::parse(R"({
    "rect": {"sizeDelta": [600, 100]},
    "components": [{"type": "AlignIconAndText", "icon": "Icon", "text": "Amount", "midInterval": 12}],
    "children": [
      {"name": "Bg", "components": [{"type": "AutoFitBg"}]},
      {"name": "Icon", "rect": {"sizeDelta": [64, 64]}, "components": [{"type": "Image"}, {"type": "CashIcon"}]},
      {"name": "Amount", "rect": {"sizeDelta": [400, 80]},
       "components": [{"type": "Text", "text": "1,250", "fontSize": 40, "wrap": false}]},
      {"name": "Field", "components": [{"type": "InputField"}, {"type": "MySelector"}]},
      {"name": "Burst", "components": [{"type": "FlyIconBomb"}],
       "children": [{"name": "Image", "components": [{"type": "Image"}]}]}
    ]})")};
  engine::LogCapture log;
  engine::GameObject* built = engine_.assets().Instantiate(row, nullptr);
  ASSERT_NE(built, nullptr);
  EXPECT_FALSE(log.Contains("unknown")) << "every behaviour is registered";
  auto* align = built->GetComponent<AlignIconAndText>();
  ASSERT_NE(align, nullptr);
  EXPECT_EQ(align->icon(), built->Find("Icon"));
  EXPECT_EQ(align->text(), built->Find("Amount")->GetComponent<engine::Text>());
  EXPECT_EQ(align->midInterval, 12);

  Frames(1);  // the row aligns itself at its start
  const float textWidth = align->text()->preferredWidth();
  const float half = (64 + textWidth + 12) * 0.5f;
  EXPECT_NEAR(built->Find("Icon")->transform().localPosition().x, 32 - half, 1e-3);
}

TEST_F(GameUtilDeviceTest, TheInputLockShutsTheWholeInterface) {
  GameUtil::SetUIInputBlocked(true);
  EXPECT_TRUE(engine_.input().IsLocked());
  GameUtil::SetUIInputBlocked(false);
  EXPECT_FALSE(engine_.input().IsLocked());
}

TEST_F(GameUtilDeviceTest, SelectingAnInputFieldMarksTheComingFocusLossAsNotLeaving) {
  int marked = 0;
  MySelector::SetMarkRvBack([&] { ++marked; });
  engine::GameObject& field = scene().CreateObject("AccountField");
  field.transform().SetSizeDelta({600, 100});
  field.AddComponent<engine::Image>();
  field.AddComponent<engine::InputField>();
  field.AddComponent<MySelector>();

  std::string why;
  ASSERT_TRUE(engine_.input().Click(field, &why)) << why;
  Frames(1);
  EXPECT_EQ(marked, 1);
}

}  // namespace
