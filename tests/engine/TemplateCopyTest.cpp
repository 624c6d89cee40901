/*
 * Copies live object trees and checks what the copy takes over. The fixture builds a Panel from a
 * template, the tests alter that original, and the Instantiate overload that takes an object then
 * duplicates it. The checks cover current state against template state, where references point
 * afterwards, and which parts are left out.
 */
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "engine/assets/AssetDatabase.h"
#include "fixtures/AssetFolder.h"
#include "fixtures/TemplateProbes.h"

namespace engine {
namespace {

using testing::Probe;
using testing::ProbeOf;
using testing::Tint;

// The original is built in the constructor, where gtest's fatal assertions cannot be used, so each
// test begins by asserting that original_ is not null.
class TemplateCopyTest : public testing::EngineTest {
 protected:
  // Order matters here: probe types are registered and the template is written before Instantiate
  // needs them, and Canvas exists before it serves as parent.
  TemplateCopyTest() : db_({.root = folder_.root(), .time = &engine_.time(), .scene = &scene()}) {
    testing::RegisterProbes();
    // Both of Button's references lead to Label, one relative to Button and one from the root.
    // Label lies inside Panel but outside Button, which is what the reference test relies on.
    folder_.Write("templates/Panel.json", R"({
      "name": "Panel",
      "components": [{"type": "Probe", "label": "panel"}],
      "children": [
        {"name": "Button", "rect": {"anchoredPosition": [5, 6]},
         "components": [{"type": "Probe", "target": "../Label", "partner": "/Label"}, {"type": "Tint"}]},
        {"name": "Label", "components": [{"type": "Probe", "label": "label"}]},
        {"name": "Badge", "active": false}
      ]})");
    canvas_ = &scene().CreateObject("Canvas");
    original_ = db_.Instantiate("Panel", canvas_);
  }

  testing::AssetFolder folder_;
  AssetDatabase db_;
  // Plain pointers into the scene, to be used but not deleted by the fixture.
  GameObject* canvas_ = nullptr;
  GameObject* original_ = nullptr;
};

TEST_F(TemplateCopyTest, CopyCarriesTheLiveStateNotTheTemplates) {
  ASSERT_NE(original_, nullptr);
  GameObject* button = original_->Find("Button");
  // Each change below moves a value away from what Panel.json gives, so a copy rebuilt from the
  // template would fail the checks.
  ProbeOf(button).label = "changed";
  ProbeOf(button).count = 9;
  ProbeOf(button).SetEnabled(false);
  button->transform().SetAnchoredPosition({40, -3});
  button->transform().SetLocalScale({0.5f, 0.5f, 1});
  button->GetComponent<Tint>()->color = {0, 1, 0, 0.25f};
  original_->Find("Badge")->SetActive(true);
  original_->Find("Label")->SetActive(false);

  GameObject* copy = db_.Instantiate(*original_, canvas_);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, original_);
  EXPECT_EQ(copy->name(), "Panel");
  EXPECT_EQ(copy->parent(), canvas_);
  ASSERT_EQ(copy->ChildCount(), 3u);

  GameObject* copiedButton = copy->Find("Button");
  ASSERT_NE(copiedButton, button);
  Probe& probe = ProbeOf(copiedButton);
  EXPECT_EQ(probe.label, "changed");
  EXPECT_EQ(probe.count, 9);
  EXPECT_FALSE(probe.enabled());
  EXPECT_EQ(copiedButton->transform().anchoredPosition(), (Vec2{40, -3}));
  EXPECT_EQ(copiedButton->transform().localScale(), (Vec3{0.5f, 0.5f, 1}));
  EXPECT_EQ(copiedButton->GetComponent<Tint>()->color, (Color{0, 1, 0, 0.25f}));
  EXPECT_TRUE(copy->Find("Badge")->activeSelf());
  EXPECT_FALSE(copy->Find("Label")->activeSelf());
  // The copy's life starts afresh: awake once placed, with its references already set.
  EXPECT_EQ(ProbeOf(copy).awakeCount, 1);
  EXPECT_TRUE(probe.targetSeenAtAwake);
  // Label was switched off in the original before copying, so its copy is inactive as well and has
  // not woken.
  EXPECT_EQ(ProbeOf(copy->Find("Label")).awakeCount, 0);
  // The original is untouched.
  EXPECT_EQ(original_->Find("Button")->GetComponent<Tint>()->color, (Color{0, 1, 0, 0.25f}));
  // The original and its copy, side by side under Canvas.
  EXPECT_EQ(canvas_->ChildCount(), 2u);
}

TEST_F(TemplateCopyTest, ReferencesInsideFollowTheCopyAndReferencesOutsideKeepTheirTarget) {
  ASSERT_NE(original_, nullptr);
  // Copying only the button: its target (the label) lies outside what is copied.
  GameObject* button = original_->Find("Button");
  GameObject* buttonCopy = db_.Instantiate(*button, canvas_);
  ASSERT_NE(buttonCopy, nullptr);
  EXPECT_EQ(ProbeOf(buttonCopy).target.Get(), original_->Find("Label"));

  // Copying the whole panel: the target is the copied label.
  GameObject* panelCopy = db_.Instantiate(*original_, nullptr);
  ASSERT_NE(panelCopy, nullptr);
  // The original sits at Canvas/Panel, so a Panel found from the top of the scene is the copy.
  EXPECT_EQ(scene().Find("Panel"), panelCopy) << "without a parent the copy is a scene root";
  Probe& copied = ProbeOf(panelCopy->Find("Button"));
  EXPECT_EQ(copied.target.Get(), panelCopy->Find("Label"));
  EXPECT_EQ(&copied.partner.Get()->gameObject(), panelCopy->Find("Label"));
}

TEST_F(TemplateCopyTest, UnregisteredComponentsAndObjectsBeingDestroyedAreLeftOut) {
  ASSERT_NE(original_, nullptr);
  // Unlisted is not among the registered types, and a copy can only recreate components whose type
  // is registered.
  original_->Find("Label")->AddComponent<testing::Unlisted>();
  Destroy(original_->Find("Badge"));  // waits for the end of the frame
  // No frame is played before the copy is made, so Badge and this Tint are still attached, only
  // marked for destruction.
  Destroy(original_->Find("Button")->GetComponent<Tint>());

  LogCapture log;
  GameObject* copy = db_.Instantiate(*original_, canvas_);
  ASSERT_NE(copy, nullptr);
  // The one error is for Unlisted; things being destroyed are skipped without a message.
  EXPECT_EQ(log.Count(LogSeverity::Error), 1u);
  // The first path is where the original stands in the scene, the second leads from the copied
  // root to the object concerned.
  EXPECT_TRUE(log.Contains(LogSeverity::Error,
                           "Copy of \"Canvas/Panel\": Panel/Label: component type \"Unlisted\" is not registered"));
  EXPECT_EQ(copy->Find("Badge"), nullptr);
  EXPECT_EQ(copy->Find("Button")->GetComponent<Tint>(), nullptr);
  // Leaving out one component does not affect the others on the same object.
  EXPECT_NE(copy->Find("Label")->GetComponent<Probe>(), nullptr);
  EXPECT_EQ(copy->Find("Label")->GetComponent<testing::Unlisted>(), nullptr);
}

}  // namespace
}  // namespace engine
