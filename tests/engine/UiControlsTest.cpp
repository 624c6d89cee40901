// Toggles and their groups, input field filtering, and the press feedback of
// buttons.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace engine;

namespace {

class UiControlsTest : public engine::testing::EngineTest {
 protected:
  UiControlsTest() : root_(scene().CreateObject("Canvas")), input_(&scene()) {
    root_.transform().SetSizeDelta({1080, 1920});
  }

  // A toggle with a check mark, logging every change as "name:on/off".
  Toggle& MakeToggle(GameObject& parent, const std::string& name, float x, bool on = false) {
    GameObject& o = parent.AddChild(name);
    o.transform().SetAnchoredPosition({x, 0});
    o.AddComponent<Image>();
    GameObject& mark = o.AddChild("Checkmark");
    mark.AddComponent<Image>();
    Toggle& t = o.AddComponent<Toggle>();
    t.SetIsOnWithoutNotify(on);
    t.onValueChanged.AddListener([this, name](bool v) { log_.push_back(name + (v ? ":on" : ":off")); });
    return t;
  }

  GameObject& root_;
  Input input_;
  std::vector<std::string> log_;
};

TEST_F(UiControlsTest, ToggleGroupKeepsExactlyOneOn) {
  GameObject& strip = root_.AddChild("Strip");
  strip.transform().SetSizeDelta({1000, 100});
  ToggleGroup& group = strip.AddComponent<ToggleGroup>();
  Toggle& paypal = MakeToggle(strip, "Paypal", -300, true);
  Toggle& gcash = MakeToggle(strip, "Gcash", 0);
  Toggle& ovo = MakeToggle(strip, "OVO", 300);
  for (Toggle* t : {&paypal, &gcash, &ovo}) t->SetGroup(&group);

  ASSERT_TRUE(input_.Click(gcash.gameObject()));
  EXPECT_TRUE(gcash.isOn());
  EXPECT_FALSE(paypal.isOn());
  EXPECT_EQ(log_, (std::vector<std::string>{"Paypal:off", "Gcash:on"}));  // the old one reports first
  EXPECT_FALSE(paypal.gameObject().Find("Checkmark")->GetComponent<Image>()->enabled());
  EXPECT_TRUE(gcash.gameObject().Find("Checkmark")->GetComponent<Image>()->enabled());

  // Clicking the one that is on changes nothing; switching it off from code is refused too.
  log_.clear();
  ASSERT_TRUE(input_.Click(gcash.gameObject()));
  gcash.SetIsOn(false);
  EXPECT_TRUE(gcash.isOn());
  EXPECT_TRUE(log_.empty());

  // Turning one on from code turns the others off.
  ovo.SetIsOn(true);
  EXPECT_EQ(group.ActiveToggles(), (std::vector<Toggle*>{&ovo}));

  // With switching off allowed, the last one may go off.
  group.SetAllowSwitchOff(true);
  ASSERT_TRUE(input_.Click(ovo.gameObject()));
  EXPECT_FALSE(group.AnyTogglesOn());

  // A toggle that joins while on wins over the one that was on.
  paypal.SetIsOn(true);
  Toggle& late = MakeToggle(strip, "Late", 450, true);
  log_.clear();
  late.SetGroup(&group);
  EXPECT_EQ(group.ActiveToggles(), (std::vector<Toggle*>{&late}));
  EXPECT_EQ(log_, (std::vector<std::string>{"Paypal:off"}));

  // Hidden toggles leave the group: they neither count nor get switched.
  late.gameObject().SetActive(false);
  gcash.SetIsOn(true);
  EXPECT_TRUE(late.isOn());
  EXPECT_EQ(group.Toggles().size(), 3u);
}

TEST_F(UiControlsTest, ToggleGroupStartsWithItsFirstToggleOnWhenNoneIs) {
  GameObject& strip = root_.AddChild("Strip");
  ToggleGroup& group = strip.AddComponent<ToggleGroup>();
  Toggle& first = MakeToggle(strip, "First", 0);
  Toggle& second = MakeToggle(strip, "Second", 200);
  first.SetGroup(&group);
  second.SetGroup(&group);
  Frames(1);
  EXPECT_TRUE(first.isOn());
  EXPECT_FALSE(second.isOn());
}

TEST_F(UiControlsTest, InputFieldKeepsOnlyWhatItsContentTypeAllows) {
  struct Case {
    InputContentType type;
    int limit;
    const char* entered;
    const char* kept;
  };
  const Case cases[] = {
      {InputContentType::Standard, 0, "Ab c\n\t1", "Ab c1"},
      {InputContentType::Standard, 3, "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
       "\xC3\xA9\xC3\xA9\xC3\xA9"},  // characters, not bytes
      {InputContentType::IntegerNumber, 0, "-12-3a4", "-1234"},
      {InputContentType::IntegerNumber, 0, "1-2", "12"},
      {InputContentType::DecimalNumber, 0, "-1.2.5", "-1.25"},
      {InputContentType::Alphanumeric, 0, "ab_c 9!", "abc9"},
      {InputContentType::EmailAddress, 0, "a..b@@c.d e", "a.b@c.de"},
      {InputContentType::Password, 0, "pw d", "pw d"},
  };
  for (const Case& c : cases) EXPECT_EQ(InputField::Filter(c.entered, c.type, c.limit), c.kept) << c.entered;

  GameObject& object = root_.AddChild("Field");
  InputField& field = object.AddComponent<InputField>();
  Text& shown = object.AddChild("Text").AddComponent<Text>();
  Image& placeholder = object.AddChild("Placeholder").AddComponent<Image>();
  std::vector<std::string> changes;
  field.onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });

  field.SetContentType(InputContentType::Password);
  field.SetText("secret");
  EXPECT_EQ(shown.text(), "******");
  EXPECT_FALSE(placeholder.enabled());
  field.SetText("secret");  // unchanged: no report
  field.SetText("");
  EXPECT_TRUE(placeholder.enabled());
  EXPECT_EQ(changes, (std::vector<std::string>{"secret", ""}));

  // Typing goes through the same checks, and respects the limit.
  field.SetContentType(InputContentType::IntegerNumber);
  field.SetCharacterLimit(2);
  ASSERT_TRUE(input_.Click(object));
  input_.TypeText("1x234");
  input_.ProcessEvents(scene());
  EXPECT_EQ(field.text(), "12");
}

TEST_F(UiControlsTest, ButtonPressFeedbackIsPutBack) {
  GameObject& object = root_.AddChild("Spin");
  object.transform().SetSizeDelta({200, 200});
  Image& image = object.AddComponent<Image>();
  image.SetColor({1, 0.5f, 1, 1});
  Button& button = object.AddComponent<Button>();
  int downs = 0, ups = 0;
  button.onPointerDown.AddListener([&] { ++downs; });
  button.onPointerUp.AddListener([&] { ++ups; });

  button.SetTransition(SelectableTransition::Scale);
  button.SetPressedScale(0.5f);
  input_.PointerDown({0, 0});
  input_.ProcessEvents(scene());
  EXPECT_EQ(object.transform().localScale(), (Vec3{0.5f, 0.5f, 0.5f}));
  EXPECT_EQ(downs, 1);
  input_.PointerUp({0, 0});
  input_.ProcessEvents(scene());
  EXPECT_EQ(object.transform().localScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(ups, 1);

  button.SetTransition(SelectableTransition::ColorTint);
  button.SetPressedColor({0.5f, 0.5f, 0.5f, 1});
  input_.PointerDown({0, 0});
  input_.ProcessEvents(scene());
  EXPECT_EQ(image.color(), (Color{0.5f, 0.25f, 0.5f, 1}));
  input_.PointerUp({400, 400});  // released elsewhere: no click, but the look comes back
  input_.ProcessEvents(scene());
  EXPECT_EQ(image.color(), (Color{1, 0.5f, 1, 1}));

  // A colour the game sets during the tint is the one that stays.
  input_.PointerDown({0, 0});
  input_.ProcessEvents(scene());
  image.SetColor(Color::White());
  input_.PointerUp({0, 0});
  input_.ProcessEvents(scene());
  EXPECT_EQ(image.color(), Color::White());

  // Not usable, by its own flag or by a canvas group above: the disabled tint.
  button.SetDisabledColor({1, 1, 1, 0.5f});
  button.SetInteractable(false);
  EXPECT_FLOAT_EQ(image.color().a, 0.5f);
  button.SetInteractable(true);
  EXPECT_FLOAT_EQ(image.color().a, 1);
  root_.AddComponent<CanvasGroup>().SetInteractable(false);
  Frames(1);
  EXPECT_FLOAT_EQ(image.color().a, 0.5f);

  // Deactivated while pressed: the press ends and the look comes back.
  root_.GetComponent<CanvasGroup>()->SetInteractable(true);
  Frames(1);
  input_.PointerDown({0, 0});
  input_.ProcessEvents(scene());
  object.SetActive(false);
  EXPECT_EQ(ups, 4);
  EXPECT_EQ(image.color(), Color::White());
}

}  // namespace

namespace {

// Without a colour tint a selectable has nothing to do each frame and leaves
// the frame's list; given one later, it follows the canvas groups above it
// again from the next frame, whichever way the tint was set.
TEST_F(UiControlsTest, ASelectableGivenAColourTintLaterFollowsCanvasGroupsAgain) {
  struct Way {
    const char* name;
    void (*tint)(Button& button);
  };
  const Way ways[] = {
      {"set in code", [](Button& b) { b.SetTransition(SelectableTransition::ColorTint); }},
      {"read from template properties",
       [](Button& b) {
         PropertyErrors errors;
         nlohmann::json props = nlohmann::json::object();
         b.WriteProperties(props);
         props["transition"] = "ColorTint";
         b.ReadProperties(props, errors);
         EXPECT_TRUE(errors.Empty());
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    GameObject& object = root_.AddChild(way.name);
    Image& image = object.AddComponent<Image>();
    Button& button = object.AddComponent<Button>();
    button.SetTransition(SelectableTransition::Scale);
    button.SetDisabledColor({1, 1, 1, 0.5f});
    Frames(3);  // idle: off the frame's list
    way.tint(button);
    CanvasGroup& group = object.AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    Frames(1);
    EXPECT_FLOAT_EQ(image.color().a, 0.5f);
    group.SetInteractable(true);
    Frames(1);
    EXPECT_FLOAT_EQ(image.color().a, 1);
  }
}

}  // namespace
