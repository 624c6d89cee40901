// Interface components as templates describe them: every property written is
// read back the same, references resolve inside a template and follow a copy.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <memory>
#include <string>
#include <typeinfo>

#include "EngineFixture.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/EngineComponents.h"
#include "engine/assets/TemplateBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ClipMask.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiComponents.h"

using namespace engine;
using nlohmann::json;

namespace {

// Drives interface components the way a template does: JSON properties go in through
// ReadProperties, come back out through WriteProperties, and whole object trees are made by
// TemplateBuilder from nested JSON. The fixture fills a registry of its own, from which the tests
// create components by type name or hand it to the builder. Built trees are adopted into the
// fixture's scene, then parts of them are copied to see where their references lead. The separate
// kind test at the end uses the shared registry instead and compares the engine's quick cast with
// dynamic_cast.
class UiTemplateTest : public engine::testing::EngineTest {
 protected:
  UiTemplateTest() { RegisterUiComponents(registry_); }
  ComponentRegistry registry_;
};

// Properties that differ from the defaults, per type; each must come back
// unchanged (numbers chosen to be exact in single precision).
TEST_F(UiTemplateTest, EveryPropertyWrittenIsReadBackTheSame) {
  // Exactness matters because the JSON holds doubles: 0.375 survives a trip through float, while
  // 0.1 would come back slightly different and fail the comparison. A brace list becomes a JSON
  // object only when its elements are all pairs starting with a string, so "padding" is an object
  // and "color" an array.
  const std::pair<const char*, json> samples[] = {
      {"Image",
       {{"imageType", "Filled"},
        {"fillMethod", "Radial360"},
        {"fillOrigin", 2},
        {"fillAmount", 0.25},
        {"fillClockwise", false},
        {"preserveAspect", true},
        {"fillCenter", false},
        {"color", {1, 0, 0, 0.5}},
        {"raycastTarget", false}}},
      {"Text",
       {{"text", "\xE4\xBD\xA0\xE5\xA5\xBD {0}"},
        {"font", "NotoSansCJK"},
        {"fontSize", 44},
        {"alignment", "LowerRight"},
        {"wrap", false},
        {"bold", true},
        {"bestFit", true},
        {"minSize", 24},
        {"maxSize", 60}}},
      {"Button", {{"interactable", false}, {"transition", "Scale"}, {"pressedScale", 0.75}}},
      {"Toggle", {{"isOn", true}, {"transition", "ColorTint"}, {"pressedColor", {0.25, 0.5, 0.75, 1}}}},
      {"ToggleGroup", {{"allowSwitchOff", true}}},
      {"InputField", {{"text", "42"}, {"characterLimit", 8}, {"contentType", "IntegerNumber"}}},
      {"ScrollRect",
       {{"horizontal", false},
        {"movementType", "Clamped"},
        {"elasticity", 0.25},
        {"inertia", false},
        {"decelerationRate", 0.5}}},
      {"Scrollbar", {{"value", 0.75}, {"size", 0.5}, {"direction", "BottomToTop"}}},
      {"CanvasGroup",
       {{"alpha", 0.5}, {"interactable", false}, {"blocksRaycasts", false}, {"ignoreParentGroups", true}}},
      {"ContentSizeFitter", {{"horizontalFit", "PreferredSize"}, {"verticalFit", "PreferredSize"}}},
      {"VerticalLayoutGroup",
       {{"padding", {{"left", 1}, {"right", 2}, {"top", 3}, {"bottom", 4}}},
        {"spacing", 12},
        {"childAlignment", "MiddleCenter"},
        {"childControlHeight", false},
        {"childForceExpandWidth", false}}},
      {"HorizontalLayoutGroup", {{"spacing", -5}, {"childControlWidth", false}}},
      {"Mask", {{"showMaskGraphic", false}}},
      {"RectMask2D", json::object()},
      {"SpriteRenderer", {{"sortingLayerID", 3}, {"sortingOrder", -2}, {"pixelsPerUnit", 100}, {"flipX", true}}},
      {"LineRenderer",
       {{"positions", {{0, 0, 0}, {1.5, 2, 0}}},
        {"useWorldSpace", false},
        {"startWidth", 0.125},
        {"endWidth", 0.375},
        {"startColor", {1, 1, 0, 1}},
        {"sortingOrder", 7}}},
      {"ParticleEffect",
       {{"count", 5},
        {"lifetime", 2},
        {"speed", 50},
        {"spread", 90},
        {"gravity", 98},
        {"seed", 77},
        {"playOnAwake", false},
        {"loop", true},
        {"duration", 0.5}}},
  };
  // Ties the table to the registry: a component type registered without a sample here makes the
  // counts differ. Only the counts are compared, not the names.
  EXPECT_EQ(registry_.Names().size(), std::size(samples));
  for (const auto& [type, props] : samples) {
    GameObject holder("Holder");
    // The holder takes ownership of the created component, so the reference stays good until the
    // holder goes out of scope at the end of this pass.
    Component& first = holder.AddComponent(registry_.Create(type));
    PropertyErrors errors;
    first.ReadProperties(props, errors);
    EXPECT_TRUE(errors.Empty()) << type << ": " << (errors.Empty() ? "" : errors.Items()[0]);
    json written;
    first.WriteProperties(written);
    // Walks the sample's keys rather than the written ones, since a component may also write
    // properties the sample leaves out. Indexing a missing key adds a null, so a property that was
    // not written fails as a mismatch.
    for (auto it = props.begin(); it != props.end(); ++it)
      EXPECT_EQ(written[it.key()], it.value()) << type << "." << it.key();

    // A second component is fed the first one's whole output. This also covers the properties the
    // sample does not name: what is written for them must be accepted on reading and written the
    // same again.
    Component& second = holder.AddComponent(registry_.Create(type));
    PropertyErrors again;
    second.ReadProperties(written, again);
    EXPECT_TRUE(again.Empty()) << type << ": " << (again.Empty() ? "" : again.Items()[0]);
    json rewritten;
    second.WriteProperties(rewritten);
    EXPECT_EQ(rewritten, written) << type;
  }
}

TEST_F(UiTemplateTest, ReferencesResolveInATemplateAndFollowACopy) {
  // Reference paths start at the object that carries the component. On Strip/Card, ".." is Strip
  // and "Icon" is Strip/Card/Icon; on Scroll View, "Port/List" is the grandchild List. The targets
  // include children of the very object that names them, so a path can only resolve once that
  // subtree exists.
  const Template source{"UI_CashOut", json::parse(R"({
    "rect": {"sizeDelta": [1080, 1920]},
    "children": [
      {"name": "Strip", "components": [{"type": "ToggleGroup"}],
       "children": [
         {"name": "Card", "rect": {"sizeDelta": [200, 100]},
          "components": [{"type": "Image"}, {"type": "Toggle", "group": "..", "graphic": "Icon"}],
          "children": [{"name": "Icon", "components": [{"type": "Image"}]}]}]},
      {"name": "Scroll View", "components": [{"type": "ScrollRect", "content": "Port/List", "viewport": "Port"}],
       "children": [{"name": "Port", "children": [{"name": "List"}]}]},
      {"name": "Account", "rect": {"anchoredPosition": [0, 500], "sizeDelta": [400, 80]},
       "components": [{"type": "Image"}, {"type": "InputField", "textComponent": "Shown", "contentType": "EmailAddress"}],
       "children": [{"name": "Shown", "components": [{"type": "Text"}]}]}
    ]})")};
  TemplateBuilder builder(registry_);
  // Started before the build and kept to the end of the test, so the last error count also covers
  // both copies.
  LogCapture log;
  std::unique_ptr<GameObject> built = builder.Build(source);
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(log.Count(LogSeverity::Error), 0u);
  // Ownership passes to the canvas object and the built pointer is empty afterwards; from here on
  // the tree is reached through this reference. Paths given to Find leave out the window's own
  // name.
  GameObject& window = scene().CreateObject("Canvas").AdoptChild(std::move(built));

  auto* toggle = window.Find("Strip/Card")->GetComponent<Toggle>();
  EXPECT_EQ(toggle->group(), window.Find("Strip")->GetComponent<ToggleGroup>());
  EXPECT_EQ(toggle->graphic(), window.Find("Strip/Card/Icon")->GetComponent<Image>());
  auto* scroll = window.Find("Scroll View")->GetComponent<ScrollRect>();
  // The content is held as a transform, not as a component of a particular type, so the address of
  // List's transform is compared.
  EXPECT_EQ(scroll->content(), &window.Find("Scroll View/Port/List")->transform());
  auto* field = window.Find("Account")->GetComponent<InputField>();
  EXPECT_EQ(field->textComponent(), window.Find("Account/Shown")->GetComponent<Text>());

  // A card cloned beside the template joins the same group; its check mark is its own.
  GameObject& strip = *window.Find("Strip");
  // Only the card's subtree is copied. Strip lies outside it, so the group reference keeps its
  // target, while Icon lies inside it and the graphic reference must move to the new Icon.
  GameObject& clone = strip.AdoptChild(builder.Copy(*window.Find("Strip/Card")));
  auto* cloned = clone.GetComponent<Toggle>();
  EXPECT_EQ(cloned->group(), strip.GetComponent<ToggleGroup>());
  EXPECT_EQ(cloned->graphic(), clone.Find("Icon")->GetComponent<Image>());
  // The order matters: the clone goes on first, so turning the first card on must switch it off.
  // That shows the clone really takes part in the group and does not merely point at it.
  cloned->SetIsOn(true);
  toggle->SetIsOn(true);
  EXPECT_FALSE(cloned->isOn());

  // The whole window copied: references point into the copy.
  GameObject& copy = scene().CreateObject("Other").AdoptChild(builder.Copy(window));
  // Here the scroll view and its list are both inside the copied tree. The comparison is by
  // address, so a reference still leading to the first window's list would fail.
  EXPECT_EQ(copy.Find("Scroll View")->GetComponent<ScrollRect>()->content(),
            &copy.Find("Scroll View/Port/List")->transform());
  // A plain value read from the template must survive copying from the live object as well.
  EXPECT_EQ(copy.Find("Account")->GetComponent<InputField>()->contentType(), InputContentType::EmailAddress);
  EXPECT_EQ(log.Count(LogSeverity::Error), 0u);
}

TEST_F(UiTemplateTest, MalformedPropertiesAreReportedAndLeaveDefaults) {
  GameObject holder("Holder");
  Text& text = holder.AddComponent<Text>();
  PropertyErrors errors;
  // Three entries are bad in different ways: a string where a number belongs, an unknown alignment
  // name and an unknown property name. The fourth is good and must still be applied despite its
  // neighbours.
  text.ReadProperties({{"fontSize", "big"}, {"alignment", "Centre"}, {"colour", "#fff"}, {"text", "ok"}}, errors);
  EXPECT_EQ(errors.Items().size(), 3u);
  EXPECT_EQ(text.fontSize(), 32);
  EXPECT_EQ(text.alignment(), TextAlign::UpperLeft);
  EXPECT_EQ(text.text(), "ok");
}

}  // namespace

namespace {

// The engine answers "is this a behaviour, a graphic, a canvas group...?" by
// a kind bit set when the component is built; for every component type a
// template can name, the answer must be the one the run-time type gives.
template <class T>
void ExpectKindAsTypeSays(Component& c) {
  SCOPED_TRACE(typeid(T).name());
  // Both casts give null when the component is not a T, so one comparison checks the yes and the
  // no answer, and for a yes also that the address is the same.
  EXPECT_EQ(ComponentCast<T>(&c), dynamic_cast<T*>(&c));
  const Component& constant = c;
  // Casting from a const component is a separate instantiation of the template, so it is checked
  // on its own.
  EXPECT_EQ(ComponentCast<const T>(&constant), dynamic_cast<const T*>(&constant));
}

TEST(ComponentKindTest, EveryNamedComponentTypeAnswersItsKindsAsItsTypeDoes) {
  RegisterEngineComponents();
  const ComponentRegistry& registry = ComponentRegistry::Instance();
  GameObject holder("Holder");
  EXPECT_EQ(AsComponent(&holder), nullptr);
  EXPECT_EQ(AsComponent(&holder.transform()), &holder.transform());
  // The transform comes with its game object, so it is checked here apart from the components
  // created by name below.
  ExpectKindAsTypeSays<Behaviour>(holder.transform());
  int graphics = 0;
  int behaviours = 0;
  for (const std::string& name : registry.Names()) {
    SCOPED_TRACE(name);
    // The component is never attached to a game object, so its kinds must be right from
    // construction alone. It is destroyed at the end of each pass.
    std::unique_ptr<Component> made = registry.Create(name);
    ASSERT_NE(made, nullptr);
    Component& c = *made;
    EXPECT_EQ(AsComponent(&c), &c);
    ExpectKindAsTypeSays<Behaviour>(c);
    ExpectKindAsTypeSays<Graphic>(c);
    ExpectKindAsTypeSays<CanvasGroup>(c);
    ExpectKindAsTypeSays<ClipMask>(c);
    ExpectKindAsTypeSays<Selectable>(c);
    ExpectKindAsTypeSays<ScrollRect>(c);
    // A class derived from a marked one is asked the usual way and still answers right.
    ExpectKindAsTypeSays<Button>(c);
    ExpectKindAsTypeSays<Image>(c);
    // Counted with dynamic_cast, so the totals do not depend on the cast being tested; each true
    // adds one.
    graphics += dynamic_cast<Graphic*>(&c) != nullptr;
    behaviours += dynamic_cast<Behaviour*>(&c) != nullptr;
  }
  // The catalogue holds both kinds, so the checks above saw yes and no answers.
  EXPECT_GT(graphics, 1);
  // More behaviours than graphics means at least one behaviour is not a graphic, so the Graphic
  // check has also met a no.
  EXPECT_GT(behaviours, graphics);
}

}  // namespace
