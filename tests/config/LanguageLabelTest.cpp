/*
 * Checks that texts on scene objects show the chosen language, either through a LanguageLabel
 * beside the Text or through a LanguageComponent that reaches child texts by path. The fixture
 * starts an engine and gives the LanguageManager singleton a small English and French asset, with
 * English selected. The tests then switch to French through the manager and expect the shown texts
 * to follow. Waking, starting and destroying depend on the scene and its frames, so some tests add
 * a root or run a frame before they look.
 */
#include "config/LanguageLabel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "LanguageTestData.h"
#include "config/LanguageComponent.h"
#include "config/LanguageManager.h"
#include "engine/app/Engine.h"
#include "engine/assets/EngineComponents.h"
#include "engine/assets/TemplateBuilder.h"
#include "engine/log/PlatformLog.h"
#include "engine/ui/Text.h"

using engine::LogCapture;
using engine::LogSeverity;
using language_test::AssetText;

namespace {

// A running engine whose texts are two small languages.
class LanguageTextsTest : public ::testing::Test {
 protected:
  LanguageTextsTest() : dir_(language_test::FreshTempDir("language-label")) {
    engine::EngineOptions options;
    options.dataDir = dir_;
    engine_ = std::make_unique<engine::Engine>(options);
    // The manager is one object for the whole process, so what an earlier test loaded or selected
    // has to be cleared before this one sets its loader.
    LanguageManager::ResetForTests();
    const std::string asset = AssetText({
        {"English", {{"more_claim", "x{0}"}, {"spin", "SPIN"}, {"rules", "Rules"}, {"notice_text1", "{0} won {1}!"}}},
        {"French", {{"more_claim", "x{0} !"}, {"spin", "JOUER"}, {"rules", "Règles"}, {"notice_text1", "{0} gagne {1} !"}}},
    });
    // The lambda keeps its own copy of the asset, because the manager holds on to it after this
    // constructor has returned.
    LanguageManager::Instance().SetAssetLoader([asset](const std::string&) { return std::optional<std::string>(asset); });
    LanguageManager::Instance().SelectLanguage(LanguageEnum::English);
  }
  ~LanguageTextsTest() override {
    // The scene's objects go first, while the engine and the manager that their labels work with
    // are still there.
    engine_->scene().Clear();
    engine_.reset();
    LanguageManager::ResetForTests();
    // The overload with an error code does not throw; an exception leaving a destructor would end
    // the test program.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  engine::GameObject& Object(const std::string& name) { return engine_->scene().CreateObject(name); }
  // The default text appears in neither language, so a test can tell a replaced text from an
  // untouched one.
  engine::Text& TextOn(engine::GameObject& object, const std::string& shown = "template text") {
    auto& text = object.AddComponent<engine::Text>();
    text.SetText(shown);
    return text;
  }
  void Frame() { engine_->RunFrame(1.f / 60); }

  std::filesystem::path dir_;
  std::unique_ptr<engine::Engine> engine_;
};

TEST_F(LanguageTextsTest, LabelFillsItsPatternOnlyWhenItHasParameters) {
  auto& object = Object("Label");
  engine::Text& text = TextOn(object);
  auto& label = object.AddComponent<LanguageLabel>();

  label.SetKey(LanguageKey::more_claim);
  EXPECT_EQ(text.text(), "x{0}");
  label.SetParams({"5"});
  EXPECT_EQ(text.text(), "x5");
  EXPECT_EQ(label.CurKey(), "more_claim");
  // Taking the parameters away brings back "x{0}" and not "x5": the text is made from the pattern
  // again, not from what was last shown.
  label.SetParams({});
  EXPECT_EQ(text.text(), "x{0}");
}

TEST_F(LanguageTextsTest, LabelFromATemplateShowsWhenItWakesAndFollowsTheLanguage) {
  // The template names its components by type, so the types are registered before Build runs.
  engine::RegisterEngineComponents();
  LanguageLabel::RegisterTemplateType();
  LogCapture log;
  std::unique_ptr<engine::GameObject> built = engine::TemplateBuilder().Build(
      {"Notice", nlohmann::json::parse(R"({"components": [
          {"type": "Text", "text": "template text"},
          {"type": "LanguageLabel", "value": "notice_text1", "params": ["Ann", "$5"]}]})")});
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(log.Count(LogSeverity::Error), 0u);
  // Moving the unique_ptr into the scene hands over ownership without moving the object, so this
  // pointer can still be read after AddRoot.
  const auto* text = built->GetComponent<engine::Text>();
  EXPECT_EQ(text->text(), "template text");  // nothing wakes before the tree joins the scene

  engine_->scene().AddRoot(std::move(built));
  // The dollar sign has to come out as given. A replacement done in regex style would take "$5"
  // for a group reference.
  EXPECT_EQ(text->text(), "Ann won $5!");

  LanguageManager::Instance().SelectLanguage(LanguageEnum::French);
  EXPECT_EQ(text->text(), "Ann gagne $5 !");
}

TEST_F(LanguageTextsTest, LabelWithoutKeyKeepsTheTemplateTextAndADestroyedLabelIsForgotten) {
  auto& object = Object("Unset");
  engine::Text& text = TextOn(object, "Loading...");
  {
    LogCapture log;
    object.AddComponent<LanguageLabel>();
    EXPECT_EQ(text.text(), "Loading...");
    EXPECT_EQ(log.Count(LogSeverity::Error), 0u);
  }
  const size_t subscribers = LanguageManager::Instance().LanguageChangeSubscriberCount();
  // The object is only queued here; the frame that follows is what lets it go. The label took no
  // explicit step to unsubscribe, yet after the next language change the count is one lower.
  engine_->scene().QueueDestroy(object);
  Frame();
  LanguageManager::Instance().SelectLanguage(LanguageEnum::French);
  EXPECT_EQ(LanguageManager::Instance().LanguageChangeSubscriberCount(), subscribers - 1);
}

TEST_F(LanguageTextsTest, ComponentLocalizesRegisteredChildrenAndReportsBadPaths) {
  auto& window = Object("UI_Giveaways");
  engine::Text& title = TextOn(window.AddChild("View").AddChild("Title"));
  engine::Text& help = TextOn(window.AddChild("HelpPanel"));
  window.AddChild("Plain");
  auto& component = window.AddComponent<LanguageComponent>();

  LogCapture log;
  // Two good paths, one that leads nowhere and one to an object without a Text. The bad ones are
  // logged and leave no entry, so two of the four remain to follow the language.
  component.RegisterText("View/Title", LanguageKey::spin);
  component.RegisterText("HelpPanel", LanguageKey::more_claim, {"X2~X5"});
  component.RegisterText("View/Missing", LanguageKey::rules);
  component.RegisterText("Plain", LanguageKey::rules);

  EXPECT_EQ(title.text(), "SPIN");
  EXPECT_EQ(help.text(), "xX2~X5");
  EXPECT_TRUE(log.Contains(LogSeverity::Error, "没找到多语言Text:View/Missing"));
  EXPECT_TRUE(log.Contains(LogSeverity::Error, "不是Text:Plain"));
  EXPECT_EQ(component.Entries().size(), 2u);

  LanguageManager::Instance().SelectLanguage(LanguageEnum::French);
  EXPECT_EQ(title.text(), "JOUER");
  // The parameter given at registration is kept and put into the French pattern: "x{0} !" with
  // "X2~X5" gives "xX2~X5 !".
  EXPECT_EQ(help.text(), "xX2~X5 !");
}

TEST_F(LanguageTextsTest, ComponentRefreshesWhenItStarts) {
  auto& window = Object("UI_Setting");
  engine::Text& title = TextOn(window.AddChild("Title"));
  auto& component = window.AddComponent<LanguageComponent>();
  component.RegisterText("Title", LanguageKey::rules);
  // RegisterText has already written "Rules", so the test overwrites it; only a refresh during the
  // first frame can bring it back.
  title.SetText("changed by hand");

  Frame();
  EXPECT_EQ(title.text(), "Rules");
}

}  // namespace
