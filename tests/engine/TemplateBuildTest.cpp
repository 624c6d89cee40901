/*
 * Builds object trees from JSON templates and checks them against what the text asked for. A test
 * writes a template into an asset folder, has the database instantiate it under a parent or as a
 * scene root, then inspects the returned tree. The Probe component carries most of the evidence:
 * it counts its awakenings and notes whether its target was already set at that moment. Faulty
 * input is judged by the captured error log together with whatever was still built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/assets/AssetDatabase.h"
#include "fixtures/AssetFolder.h"
#include "fixtures/TemplateProbes.h"

namespace engine {
namespace {

using testing::Probe;
using testing::ProbeOf;
using testing::Tint;

// The base fixture is constructed first, so its engine clock and scene already exist when the
// database is given pointers to them.
class TemplateBuildTest : public testing::EngineTest {
 protected:
  // The probe types must be registered before a test instantiates anything. A component type that
  // is not known is logged as an error and left out of the object.
  TemplateBuildTest() : db_({.root = folder_.root(), .time = &engine_.time(), .scene = &scene()}) {
    testing::RegisterProbes();
  }
  // The name doubles as a relative path: "Lines/PayLine" is written to
  // templates/Lines/PayLine.json and instantiated under the same "Lines/PayLine".
  void Template(const std::string& name, const std::string& json) { folder_.Write("templates/" + name + ".json", json); }

  // Must stay declared above db_. Members are initialised in declaration order and db_ reads
  // folder_.root() while being built; on teardown the database goes first, then the folder.
  testing::AssetFolder folder_;
  AssetDatabase db_;
};

TEST_F(TemplateBuildTest, BuildsNamesActiveFlagsRectsAndComponentProperties) {
  Template("UI_Sample", R"({
    "name": "UI_Sample",
    "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    "components": [{"type": "Probe", "label": "root", "count": 3}],
    "children": [
      {"name": "Top",
       "rect": {"anchoredPosition": [10, -20], "sizeDelta": [300, 80], "pivot": [0, 1],
                "localScale": [2, 2, 1], "rotation": 15},
       "components": [{"type": "Tint", "color": "#FF000080"}],
       "children": [{"name": "Gold", "components": [{"type": "Probe", "label": "gold"}]}]},
      {"name": "Hidden", "active": false, "components": [{"type": "Probe", "label": "hidden"}],
       "children": [{"name": "Inner", "components": [{"type": "Probe"}]}]},
      {"name": "Off", "components": [{"type": "Probe", "enabled": false}]}
    ]})");
  GameObject& canvas = scene().CreateObject("Canvas");
  // Has to exist before Instantiate runs, otherwise errors logged during the build would be missed
  // by the count below.
  LogCapture log;
  GameObject* root = db_.Instantiate("UI_Sample", &canvas);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(log.Count(LogSeverity::Error), 0u);

  EXPECT_EQ(root->parent(), &canvas);
  // The path joins the names from the scene root downwards, so it also proves that the tree hangs
  // below Canvas.
  EXPECT_EQ(root->Path(), "Canvas/UI_Sample");
  ASSERT_EQ(root->ChildCount(), 3u);
  EXPECT_EQ(root->Child(0)->name(), "Top");
  EXPECT_EQ(root->Child(1)->name(), "Hidden");
  EXPECT_EQ(root->Child(2)->name(), "Off");

  const RectTransform& top = root->Find("Top")->transform();
  EXPECT_EQ(top.anchoredPosition(), (Vec2{10, -20}));
  EXPECT_EQ(top.sizeDelta(), (Vec2{300, 80}));
  EXPECT_EQ(top.pivot(), (Vec2{0, 1}));
  EXPECT_EQ(top.localScale(), (Vec3{2, 2, 1}));
  EXPECT_FLOAT_EQ(top.localEulerAngles().z, 15);
  EXPECT_EQ(root->transform().anchorMax(), (Vec2{1, 1}));
  ASSERT_NE(root->Find("Top")->GetComponent<Tint>(), nullptr);
  // The hex digits are red, green, blue, alpha: FF gives 255/255 = 1 and 80 gives 128/255, about
  // 0.502.
  EXPECT_EQ(root->Find("Top")->GetComponent<Tint>()->color, (Color{1, 0, 0, 128 / 255.f}));

  Probe& rootProbe = ProbeOf(root);
  EXPECT_EQ(rootProbe.label, "root");
  EXPECT_EQ(rootProbe.count, 3);
  EXPECT_EQ(ProbeOf(root->Find("Top/Gold")).label, "gold");

  // Awake ran for what is active, in the scene; the inactive branch sleeps.
  EXPECT_EQ(rootProbe.awakeCount, 1);
  EXPECT_TRUE(rootProbe.inSceneAtAwake);
  GameObject* hidden = root->Find("Hidden");
  EXPECT_FALSE(hidden->activeSelf());
  // Inner's own flag stays true, because only its parent was switched off; activeInHierarchy also
  // takes the ancestors into account.
  EXPECT_TRUE(hidden->Find("Inner")->activeSelf());
  EXPECT_FALSE(hidden->Find("Inner")->activeInHierarchy());
  EXPECT_EQ(ProbeOf(hidden).awakeCount, 0);
  EXPECT_EQ(ProbeOf(hidden->Find("Inner")).awakeCount, 0);
  // A disabled behaviour on an active object still wakes, but stays disabled.
  Probe& off = ProbeOf(root->Find("Off"));
  EXPECT_FALSE(off.enabled());
  EXPECT_EQ(off.awakeCount, 1);

  // One call wakes the whole branch. Inner needs no call of its own since its flag was already
  // true, and no frame is played in between, so waking happens inside SetActive.
  hidden->SetActive(true);
  EXPECT_EQ(ProbeOf(hidden).awakeCount, 1);
  EXPECT_EQ(ProbeOf(hidden->Find("Inner")).awakeCount, 1);
}

TEST_F(TemplateBuildTest, NothingWakesUntilTheTreeIsInTheSceneAndReferencesAreSetByThen) {
  // Gives no "name" on purpose, so that the fallback name can be checked along with the reference.
  Template("Cell", R"({"components": [{"type": "Probe", "target": "Icon"}], "children": [{"name": "Icon"}]})");
  auto holder = std::make_unique<GameObject>("Holder");  // not in the scene yet
  GameObject* cell = db_.Instantiate("Cell", holder.get());
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->name(), "Cell") << "the root is named after the template when it gives no name";
  Probe& probe = ProbeOf(cell);
  // The parent is outside the scene, so the finished tree is too, and being active alone does not
  // wake it.
  EXPECT_EQ(probe.awakeCount, 0);

  // Only the owning pointer moves. The objects stay where they are in memory, so cell and probe
  // remain valid afterwards.
  scene().AddRoot(std::move(holder));
  EXPECT_EQ(probe.awakeCount, 1);
  // Checking the target afterwards would not tell whether it was set before or after Awake; this
  // flag, recorded during Awake, does.
  EXPECT_TRUE(probe.targetSeenAtAwake);
  EXPECT_EQ(probe.target.Get(), cell->Find("Icon"));
}

TEST_F(TemplateBuildTest, WithoutAParentTheTreeBecomesASceneRoot) {
  Template("TipsCanvas", R"({"name": "TipsCanvas", "children": [{"name": "Tip"}]})");
  GameObject* tips = db_.Instantiate("TipsCanvas", nullptr);
  ASSERT_NE(tips, nullptr);
  EXPECT_EQ(scene().Find("TipsCanvas"), tips);
  EXPECT_TRUE(tips->Find("Tip")->activeInHierarchy());

  // A template kept in a subfolder names its root after the file.
  Template("Lines/PayLine", R"({"children": [{"name": "Dot"}]})");
  GameObject* line = db_.Instantiate("Lines/PayLine", tips);
  ASSERT_NE(line, nullptr);
  // The two paths meet at one object: from tips the path includes the new root's name, from line
  // it starts just below it.
  EXPECT_EQ(tips->Find("PayLine/Dot"), line->Find("Dot"));
}

TEST_F(TemplateBuildTest, ReferencePathsAreRelativeToTheComponentsObject) {
  // The path forms covered are "." for the object itself, ".." for its parent, a plain path for
  // descendants and a leading "/" for the template's root. From Button, "../Label" climbs to Panel
  // and comes down to Label, while "/Content" starts at Root.
  Template("UI_Refs", R"({
    "name": "Root",
    "components": [{"type": "Probe", "target": ".", "partner": "Panel/Label"}],
    "children": [
      {"name": "Panel", "children": [
        {"name": "Button", "components": [{"type": "Probe", "target": "../Label", "partner": "/Content"}]},
        {"name": "Label", "components": [{"type": "Probe", "target": "..", "partner": null}]}]},
      {"name": "Content", "components": [{"type": "Probe", "target": "/Panel/Button", "partner": "."}]}
    ]})");
  GameObject* root = db_.Instantiate("UI_Refs", nullptr);
  ASSERT_NE(root, nullptr);
  GameObject* panel = root->Find("Panel");
  GameObject* button = root->Find("Panel/Button");
  GameObject* label = root->Find("Panel/Label");
  GameObject* content = root->Find("Content");
  // The target refers to an object but the partner to a Probe component, so the partner is
  // compared through the object that carries it. Null means no partner is expected.
  struct Case {
    GameObject* owner;
    GameObject* target;
    GameObject* partnerObject;
  };
  const Case cases[] = {
      {root, root, label},
      {button, label, content},
      {label, panel, nullptr},
      {content, button, content},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.owner->Path());
    Probe& probe = ProbeOf(c.owner);
    EXPECT_EQ(probe.target.Get(), c.target);
    Probe* partner = probe.partner.Get();
    // An empty partner must not be dereferenced; the Label row, whose template says null, takes
    // that branch.
    EXPECT_EQ(partner ? &partner->gameObject() : nullptr, c.partnerObject);
    EXPECT_TRUE(probe.targetSeenAtAwake);
  }
}

TEST_F(TemplateBuildTest, EachProblemIsLoggedOnceWithTemplatePathAndPropertyAndTheRestBuilds) {
  // Mixes faults with sound neighbours at each level, so the test can tell a skipped property from
  // a skipped component or a skipped child.
  Template("UI_Broken", R"({
    "name": "UI_Broken", "colour": "red",
    "components": [{"type": "Imagee"}, {"type": "Probe", "count": "three", "label": "kept", "extra": 1},
                   5, {"label": "x"}],
    "children": [
      {"name": "Bad", "active": "yes", "rect": {"sizeDelta": [1], "pivot": [0, 0]},
       "components": [{"type": "Tint", "color": "blue"}]},
      {"name": "Refs", "components": [{"type": "Probe", "target": "Nowhere", "partner": "../Bad"},
                                      {"type": "Tint", "enabled": false},
                                      {"type": "Probe", "enabled": "no", "target": 7},
                                      {"type": "Probe", "target": "../.."}]},
      "not an object",
      {"name": 12},
      {"name": "Fine", "components": [{"type": "Probe", "label": "fine"}]}
    ]})");
  LogCapture log;
  GameObject* root = db_.Instantiate("UI_Broken", nullptr);
  ASSERT_NE(root, nullptr);

  // Indices count from zero over the raw arrays, so the bare 5, third in its list, is
  // components[2]. The child whose name is 12 is reported as "GameObject", the name it has in
  // place of the refused one. The order of this list does not matter, as each line is searched for
  // separately.
  const std::vector<std::string> expected = {
      "UI_Broken: unknown field \"colour\"",
      "UI_Broken: unknown component type \"Imagee\"",
      "UI_Broken: Probe.count: expected an integer",
      "UI_Broken: Probe.extra: unknown property",
      "UI_Broken: components[2]: expected an object",
      "UI_Broken: components[3]: needs a \"type\" text",
      "UI_Broken: children[2]: expected an object",
      "UI_Broken/GameObject: name: expected a non-empty text",
      "UI_Broken/Bad: active: expected true or false",
      "UI_Broken/Bad: rect.sizeDelta: expected [x, y]",
      "UI_Broken/Bad: Tint.color: expected a colour",
      "UI_Broken/Refs: Probe.target: no object at \"Nowhere\"",
      "UI_Broken/Refs: Probe.partner: the object at \"../Bad\" has no Probe",
      "UI_Broken/Refs: Tint.enabled: this component cannot be disabled",
      "UI_Broken/Refs: Probe.enabled: expected true or false",
      "UI_Broken/Refs: Probe.target: expected a path to an object",
      "UI_Broken/Refs: Probe.target: no object at \"../..\"",
  };
  // The total rules out additional errors; the loop below then checks that each expected line
  // occurs once.
  EXPECT_EQ(log.Count(LogSeverity::Error), expected.size());
  for (const auto& fragment : expected) {
    const std::string line = "Template \"UI_Broken\": " + fragment;
    size_t seen = 0;
    // The comparison yields 0 or 1, so seen counts the log lines containing the text, and other
    // text around it does no harm.
    for (const auto& l : log.Lines()) seen += l.text.find(line) != std::string::npos;
    EXPECT_EQ(seen, 1u) << line;
  }

  // What was well-formed is there, with defaults where it was not.
  EXPECT_EQ(ProbeOf(root).label, "kept");
  // "three" was refused, leaving the default 0, while the label in the same component was still
  // applied.
  EXPECT_EQ(ProbeOf(root).count, 0);
  GameObject* bad = root->Find("Bad");
  ASSERT_NE(bad, nullptr);
  EXPECT_TRUE(bad->activeSelf());
  // A sizeDelta with one number is refused as a whole and the default 100 by 100 stays; the valid
  // pivot beside it still takes effect.
  EXPECT_EQ(bad->transform().sizeDelta(), (Vec2{100, 100}));
  EXPECT_EQ(bad->transform().pivot(), (Vec2{0, 0}));
  EXPECT_EQ(bad->GetComponent<Tint>()->color, Color::White());
  GameObject* refs = root->Find("Refs");
  // A faulty property does not cost the component: all four entries of Refs were built.
  EXPECT_EQ(refs->Components().size(), 4u);
  EXPECT_TRUE(ProbeOf(refs).enabled());
  // Of five entries only the plain string is dropped. The child with the bad name is still built
  // and counted.
  EXPECT_EQ(root->ChildCount(), 4u);
  EXPECT_EQ(ProbeOf(root->Find("Fine")).label, "fine");
}

TEST_F(TemplateBuildTest, UnusableTemplatesAnswerNullAndSayWhy) {
  // This one is valid JSON with the wrong kind of root, whereas the next breaks off in the middle.
  // "Absent" below is never written, which gives the third way to fail.
  Template("NotATree", "[1, 2]");
  Template("NotJson", "{\"name\": ");
  struct Case {
    const char* name;
    const char* message;
  };
  const Case cases[] = {
      {"NotATree", "Template \"NotATree\": the root is not an object"},
      {"NotJson", "Template \"NotJson\" (templates/NotJson.json) is not valid JSON"},
      {"Absent", "Asset missing: template \"Absent\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh capture for each case, so that a message from an earlier case cannot satisfy a later
    // one.
    LogCapture log;
    EXPECT_EQ(db_.Instantiate(c.name, nullptr), nullptr);
    EXPECT_TRUE(log.Contains(LogSeverity::Error, c.message));
  }
  // A failed build must not leave a half-made tree behind in the scene.
  EXPECT_EQ(scene().Roots().size(), 0u);
}

}  // namespace
}  // namespace engine
