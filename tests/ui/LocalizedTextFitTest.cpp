// Every localized text of every template, in every language of the shipped
// text data, laid out the way the game's screen draws it (the 540 x 960
// window and a tall 1080 x 2400 phone, where a unit is fewer pixels): a line
// may never end inside a word (nor leave closing punctuation to start the
// next one), and no text may overflow its box. A template whose text is too
// long for its box in some language needs a bigger box or best fit.
//
// The texts an element shows: the key of its LanguageLabel; for elements
// whose window fills them in code, the keys listed below; otherwise the
// template's own text (in English).

#include <gtest/gtest.h>
#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameLaunch.h"
#include "config/CompositeFormat.h"
#include "config/LanguageData.h"
#include "config/LanguageLabel.h"
#include "engine/EngineFixture.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/log/PlatformLog.h"
#include "engine/render/Canvas.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextScript.h"
#include "engine/ui/Text.h"
#include "support/TextRecorder.h"

namespace {

namespace fs = std::filesystem;
using support::TextRecorder;

// Texts a window sets in code, by template and element.
struct CodeSetText {
  std::string templateName;
  std::string path;
  std::vector<std::string> keys;
  std::vector<std::string> params;  // filled into each key's pattern
};

const std::vector<CodeSetText>& CodeSetTexts() {
  static const std::vector<CodeSetText> table = {
      // The toast: every tip the game shows through TipsManager.
      {"TipsCanvas", "Tip/Text", {"ad_not_ready_tips", "gold_not_enough", "cash_not_enough", "token_full_tips"}, {}},
      // UI_GetToken's video button.
      {"UI_GetToken", "Base/Btn1/Content", {"free"}, {}},
      // The jackpot notice: a new player's id and a large amount.
      {"UI_Menu", "Notice/Text", {"notice_text1", "notice_text2"}, {"Xq7Lm2Pa", "$12,345.67"}},
      // The reward games, the settings and the guide: the tips they show and the
      // texts their windows localize when they are built.
      {"TipsCanvas", "Tip/Text", {"cash_out_not_enough_tips1"}, {}},
      {"UI_Giveaways", "View/TitleBg/Text1", {"giveaways_title1"}, {}},
      {"UI_Giveaways", "View/TitleBg/Text2", {"giveaways_title2"}, {}},
      {"UI_Giveaways", "HelpPanel/TitleText", {"rules"}, {}},
      {"UI_Giveaways", "HelpPanel/View/Mask/ContentText", {"giveaways_rule"}, {}},
      {"UI_Giveaways", "View/GiftListBGViewImage/Title", {"giveaways_gift_list"}, {}},
      {"UI_Giveaways", "View/RewardPanel/Title", {"giveaways_spin"}, {}},
      {"UI_Giveaways", "View/RewardPanel/SpinButton/ContentTips", {"spin"}, {}},
      {"UI_Giveaways", "View/RewardPanel/RefreshButton/RefreshText", {"giveaways_refresh"}, {}},
      {"UI_Setting", "TeamOfUs/MaskBG/TitleText", {"team_of_us"}, {}},
      {"UI_Guide", "dialogue/content", {"guide_extra_prop_guide"}, {}},
      {"UI_Guide", "cashGuide/content", {"newbie_guide_text1"}, {}},
      {"UI_Guide", "amazonGuide/content", {"newbie_guide_text2"}, {}},
      {"UI_Rules", "Bg/Scroll View/Viewport/Content/bg3/Icon5/Text", {"special_symbols_des5", "special_symbols_des5_a"}, {}},
  };
  return table;
}

std::string PathBelow(const engine::GameObject& root, const engine::GameObject& object) {
  std::vector<std::string> names;
  for (const engine::GameObject* o = &object; o && o != &root; o = o->parent()) names.push_back(o->name());
  std::string path;
  for (auto it = names.rbegin(); it != names.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
  return path;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

// Judges line breaks with ICU's word rules, apart from the layout's own
// line-breaking: words of Thai and Lao come from ICU's dictionaries.
class WordJudge {
 public:
  explicit WordJudge(const std::string& locale) {
    UErrorCode status = U_ZERO_ERROR;
    words_.reset(icu::BreakIterator::createWordInstance(icu::Locale::forLanguageTag(locale, status), status));
    if (U_FAILURE(status)) words_.reset();
    japanese_ = locale.rfind("ja", 0) == 0;
  }

  // What is wrong with a line starting at byte `at` of text, or "" when nothing.
  std::string BreakProblem(const std::string& text, size_t at) {
    if (at == 0 || at >= text.size() || text[at - 1] == '\n') return "";
    size_t before = at - 1;
    while (before > 0 && (static_cast<unsigned char>(text[before]) & 0xC0) == 0x80) --before;
    size_t pos = before;
    const char32_t previous = engine::DecodeUtf8(text, pos);
    pos = at;
    const char32_t next = engine::DecodeUtf8(text, pos);
    const auto lineBreak = static_cast<ULineBreak>(u_getIntPropertyValue(static_cast<UChar32>(next), UCHAR_LINE_BREAK));
    switch (lineBreak) {
      case U_LB_CLOSE_PUNCTUATION:
      case U_LB_CLOSE_PARENTHESIS:
      case U_LB_EXCLAMATION:
      case U_LB_INFIX_NUMERIC:
      case U_LB_NONSTARTER:
        return "a line starts with closing punctuation";
      case U_LB_CONDITIONAL_JAPANESE_STARTER:
        if (japanese_) return "a Japanese line starts with a small kana or a prolonged sound mark";
        break;
      default:
        break;
    }
    if (ByCharacter(previous) && ByCharacter(next)) return "";  // Chinese and Japanese break between characters
    if (!words_) return "";
    UErrorCode status = U_ZERO_ERROR;
    UText* utext = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    words_->setText(utext, status);
    const bool boundary = words_->isBoundary(static_cast<int32_t>(at));
    UText* empty = utext_openUTF8(nullptr, "", 0, &status);
    words_->setText(empty, status);
    utext_close(empty);
    utext_close(utext);
    return boundary ? "" : "a line breaks inside a word";
  }

 private:
  static bool ByCharacter(char32_t c) {
    const engine::TextScript script = engine::ScriptOf(c);
    return script == engine::TextScript::Han || script == engine::TextScript::Kana;
  }

  std::unique_ptr<icu::BreakIterator> words_;
  bool japanese_ = false;
};

std::string Shown(const std::string& text, const engine::TextLayout& layout) {
  std::string shown;
  for (const engine::TextLayout::Line& line : layout.lines)
    shown += (shown.empty() ? "" : " | ") + text.substr(line.begin, line.end - line.begin);
  return "\"" + shown + "\"";
}

struct Screen {
  int width, height;
};

class LocalizedTextFitTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    if (!fs::exists(engine::FontFiles::System().regular.file)) GTEST_SKIP() << "system fonts not installed";
    RegisterGameComponents();
    std::vector<std::string> problems;
    const auto data =
        LanguageData::Parse(ReadFile(fs::path(SLOTS_TEST_SOURCE_DIR) / "assets" / "LanguageData.json"), problems);
    ASSERT_TRUE(data.has_value());
    ASSERT_TRUE(problems.empty()) << problems.front();
    languages_ = data->language;
    ASSERT_FALSE(languages_.empty());
  }
  void TearDown() override {
    engine::Text::SetLocale("");
    EngineTest::TearDown();
  }

  // Builds every template under an inactive screen-sized holder (nothing wakes).
  std::map<std::string, engine::GameObject*> BuildTemplates(Screen size) {
    engine::GameObject& screen = scene().CreateObject("Screen");
    screen.SetActive(false);
    screen.transform().SetSizeDelta(engine::Canvas::SizeFor(size.width, size.height));
    // Window classes attach themselves when a window opens; only their names are unknown here.
    engine::LogCapture windowClasses;
    std::map<std::string, engine::GameObject*> built;
    for (const auto& file : fs::directory_iterator(fs::path(SLOTS_TEST_SOURCE_DIR) / "assets" / "templates")) {
      if (file.path().extension() != ".json") continue;
      const std::string name = file.path().stem().string();
      engine::GameObject* root = engine_.assets().Instantiate(name, &screen);
      EXPECT_NE(root, nullptr) << name;
      if (root) built[name] = root;
    }
    // The only unknown type a template may name is its own window class ("UI_Menu" in "UI_Menu").
    for (const engine::LogLine& line : windowClasses.Lines()) {
      const std::string prefix = "Template \"";
      const size_t start = line.text.find(prefix);
      const size_t end = start == std::string::npos ? start : line.text.find('"', start + prefix.size());
      const std::string owner =
          end == std::string::npos ? std::string() : line.text.substr(start + prefix.size(), end - start - prefix.size());
      EXPECT_NE(line.text.find("unknown component type \"" + owner + "\""), std::string::npos) << line.text;
    }
    return built;
  }

  // The problems of one text shown by one element, as the screen lays it out.
  std::vector<std::string> Check(Screen screen, engine::Text& element, const std::string& text,
                                 const std::string& locale) {
    element.SetText(text);
    engine::Text::SetLocale(locale);
    TextRecorder recorder(engine::Canvas::ViewFor(screen.width, screen.height));
    engine::DrawContext context{recorder, 1.f};
    element.Draw(context);
    if (recorder.texts.size() != 1) return {"not drawn"};
    const engine::TextDraw& draw = recorder.texts.front();
    const float unitsPerPixel = recorder.view().unitsPerPixel;
    const engine::TextLayout layout = fonts_.LayOutForTarget(draw, unitsPerPixel);
    std::vector<std::string> problems;
    const std::string shown = Shown(text, layout);
    if (layout.splitsWord) problems.push_back(shown + ": a word is split across lines");
    WordJudge judge(locale);
    for (size_t i = 1; i < layout.lines.size(); ++i) {
      const std::string problem = judge.BreakProblem(text, layout.lines[i].begin);
      if (!problem.empty()) problems.push_back(shown + ": " + problem);
    }
    const float boxWidth = draw.box.width / unitsPerPixel, boxHeight = draw.box.height / unitsPerPixel;
    constexpr float kSlack = 0.5f;  // pixels
    if (layout.width > boxWidth + kSlack)
      problems.push_back(shown + ": " + std::to_string(layout.width) + " px wide in a box of " +
                         std::to_string(boxWidth) + " px");
    if (layout.height > boxHeight + kSlack)
      problems.push_back(shown + ": " + std::to_string(layout.height) + " px high (" +
                         std::to_string(layout.lines.size()) + " lines at " + std::to_string(layout.pixelSize) +
                         " px) in a box of " + std::to_string(boxHeight) + " px");
    return problems;
  }

  engine::FontLibrary fonts_;
  std::vector<LanguageType> languages_;
};

TEST_F(LocalizedTextFitTest, EveryTextFitsItsBoxAndBreaksOnlyBetweenWords) {
  std::vector<std::string> problems;
  size_t checked = 0;
  auto report = [&](const std::string& where, const std::string& language, const std::vector<std::string>& found) {
    ++checked;
    for (const std::string& p : found) problems.push_back(where + " [" + language + "] " + p);
  };
  std::set<std::string> codeSetSeen;
  for (const Screen screen : {Screen{540, 960}, Screen{1080, 2400}})
  for (const auto& [name, root] : BuildTemplates(screen)) {
    std::vector<engine::Text*> texts;
    root->GetComponentsInChildren(texts, true);
    for (engine::Text* element : texts) {
      const std::string path = PathBelow(*root, element->gameObject());
      const std::string where =
          std::to_string(screen.width) + "x" + std::to_string(screen.height) + " " + name + "/" + path;
      const std::string own = element->text();
      std::vector<std::string> keys, params;
      if (const auto* label = element->gameObject().GetComponent<LanguageLabel>(); label && !label->Key().empty()) {
        keys = {label->Key()};
        params = label->Params();
      }
      for (const CodeSetText& entry : CodeSetTexts())
        if (entry.templateName == name && entry.path == path) {
          keys = entry.keys;
          params = entry.params;
          codeSetSeen.insert(name + "/" + path);
        }
      if (keys.empty()) {
        if (!own.empty()) report(where, "template text", Check(screen, *element, own, "en"));
        continue;
      }
      for (const LanguageType& language : languages_) {
        std::map<std::string, std::string> values;
        for (const LanguageValue& v : language.allValue) values[std::string(LanguageKeyName(v.languageEnum))] = v.value;
        for (const std::string& key : keys) {
          const auto value = values.find(key);
          if (value == values.end()) {
            problems.push_back(where + " [" + language.languageTypeName + "] no text for " + key);
            continue;
          }
          const std::string text = params.empty() ? value->second : CompositeFormat::Format(value->second, params);
          report(where, language.languageTypeName + " " + key,
                 Check(screen, *element, text, std::string(LanguageTag(language.languageTypeEnum))));
        }
      }
    }
  }
  for (const CodeSetText& entry : CodeSetTexts())
    EXPECT_TRUE(codeSetSeen.count(entry.templateName + "/" + entry.path))
        << entry.templateName << "/" << entry.path << " is listed but has no Text";
  EXPECT_GT(checked, languages_.size() * 4);
  std::string all;
  for (const std::string& p : problems) all += "\n  " + p;
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems:" << all;
}

}  // namespace
