// The animation facility: keyframe tracks on child paths, state changes by
// end of state and by trigger, looping, and timeline hooks, all read from
// template data.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/EngineFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace {

using engine::Animator;

// A panel with a picture, a group and a badge that the states move about.
const char* kAnimatorData = R"({
  "defaultState": "show",
  "states": [
    {"name": "show", "length": 1,
     "tracks": [{"path": "Pic", "property": "scale", "keys": [[0, [0, 0, 1]], [0.5, [2, 2, 1]], [1, [1, 1, 1]]]},
                {"path": "Group", "property": "alpha", "keys": [[0, 0], [1, 1]]},
                {"path": "Pic", "property": "color", "keys": [[0, "#FF0000FF"], [1, "#0000FFFF"]]},
                {"path": "Badge", "property": "active", "keys": [[0, false], [0.75, true]]}],
     "events": [{"time": 0.25, "hook": "First"}, {"time": 0.75, "hook": "Second"}]},
    {"name": "idle", "length": 2, "loop": true,
     "tracks": [{"path": "Pic", "property": "rotation", "keys": [[0, 0], [2, 360]]},
                {"path": "", "property": "position", "keys": [[0, [0, 0]], [2, [0, 100]]]}],
     "events": [{"time": 0, "hook": "Tick"}]},
    {"name": "hide", "length": 0.5,
     "tracks": [{"path": "Pic", "property": "alpha", "keys": [[0, 1], [0.5, 0]]}],
     "events": [{"time": 0, "hook": "Leave"}, {"time": 0.5, "hook": "End"}]}],
  "transitions": [{"from": "show", "to": "idle"}, {"from": "*", "to": "hide", "trigger": "hide"}]
})";

// Builds one panel whose children carry the paths named in kAnimatorData, so each test starts at
// time 0 of "show" and moves on only by the Advance calls it makes.
class AnimatorTest : public engine::testing::EngineTest {
 protected:
  AnimatorTest() : root_(scene().CreateObject("Panel")) {
    pic_ = &root_.AddChild("Pic").AddComponent<engine::Image>();
    group_ = &root_.AddChild("Group").AddComponent<engine::CanvasGroup>();
    badge_ = &root_.AddChild("Badge");
    anim_ = &root_.AddComponent<Animator>();
    engine::PropertyErrors errors;
    // Reading has to leave no errors here, or the later tests would fail for reasons that have
    // nothing to do with timing.
    anim_->ReadProperties(nlohmann::json::parse(kAnimatorData), errors);
    EXPECT_TRUE(errors.Empty()) << (errors.Empty() ? "" : errors.Items().front());
    // Each hook logs its name with the state current at the moment of the call, as in
    // "Leave@hide", so a test can check both the order of calls and when the state changed.
    for (const char* hook : {"First", "Second", "Tick", "Leave", "End"})
      anim_->SetHook(hook, [this, hook] { calls_.push_back(std::string(hook) + "@" + anim_->CurrentState()); });
    // Play comes after the children and hooks are in place. It poses the first keys at once: the
    // first test reads scale 0 without any Advance.
    anim_->Play("show");
  }

  // Whole steps of dt, as the frame loop would.
  void Run(float seconds, float dt = 0.05f) {
    // The small slack absorbs float drift. Five steps of 0.05 may sum to just under 0.25, and a
    // plain comparison would then take a sixth. A time that is no multiple of dt is rounded up to
    // a whole step.
    for (float t = 0; t < seconds - 1e-4f; t += dt) anim_->Advance(dt);
  }

  engine::GameObject& root_;
  engine::Image* pic_ = nullptr;
  engine::CanvasGroup* group_ = nullptr;
  engine::GameObject* badge_ = nullptr;
  Animator* anim_ = nullptr;
  std::vector<std::string> calls_;
};

TEST_F(AnimatorTest, TracksBlendBetweenKeysAndHoldTheActiveFlag) {
  EXPECT_FLOAT_EQ(pic_->gameObject().transform().localScale().x, 0);
  EXPECT_FALSE(badge_->activeSelf());
  Run(0.25f);
  // 0.25 s is halfway between the scale keys at 0 and 0.5, so 0 to 2 gives 1. The alpha and colour
  // keys span the whole second, so they are only a quarter of the way.
  EXPECT_NEAR(pic_->gameObject().transform().localScale().x, 1, 1e-4);
  EXPECT_NEAR(group_->alpha(), 0.25f, 1e-4);
  EXPECT_NEAR(pic_->color().r, 0.75f, 1e-3);
  EXPECT_NEAR(pic_->color().b, 0.25f, 1e-3);
  Run(0.45f);  // 0.7: the flag still holds the first key
  EXPECT_FALSE(badge_->activeSelf());
  // Now at 0.8 s, past the key at 0.75.
  Run(0.1f);
  EXPECT_TRUE(badge_->activeSelf());
}

TEST_F(AnimatorTest, StateEndsIntoTheNextAndLoopsFireTheirHooksEveryTurn) {
  Run(0.95f);
  EXPECT_EQ(anim_->CurrentState(), "show");
  EXPECT_EQ(calls_, (std::vector<std::string>{"First@show", "Second@show"}));
  Run(0.1f);  // show ends at 1 s
  EXPECT_EQ(anim_->CurrentState(), "idle");
  // "idle" has no scale track, so nothing overwrites what "show" left on Pic.
  EXPECT_NEAR(pic_->gameObject().transform().localScale().x, 1, 1e-4);  // the last key holds
  EXPECT_EQ(calls_.back(), "Tick@idle");
  // Drops the Tick fired on entering "idle", so that only those of later turns are counted.
  calls_.clear();
  Run(3.0f);  // one more turn of the loop begins at 2 s
  EXPECT_EQ(anim_->CurrentState(), "idle");
  EXPECT_EQ(calls_, (std::vector<std::string>{"Tick@idle"}));
  // The empty path moves the panel itself. Time has to wrap at 2 s, keeping y within its keys, 0
  // to 100.
  const float y = root_.transform().localPosition().y;
  EXPECT_GE(y, 0);
  EXPECT_LE(y, 100);
}

TEST_F(AnimatorTest, TriggerLeavesAnyStateAndHooksSeeTheNewState) {
  Run(0.3f);
  // Setting the trigger only raises a flag; the state changes in the next Advance, which also
  // clears it.
  anim_->SetTrigger("hide");
  EXPECT_TRUE(anim_->IsTriggerSet("hide"));
  Run(0.05f);
  EXPECT_EQ(anim_->CurrentState(), "hide");
  EXPECT_FALSE(anim_->IsTriggerSet("hide"));  // used up
  Run(0.5f);
  // "Second" is absent because "show" was left before 0.75 s. "End" sits exactly at the state's
  // length and must still fire.
  EXPECT_EQ(calls_, (std::vector<std::string>{"First@show", "Leave@hide", "End@hide"}));
  EXPECT_NEAR(pic_->color().a, 0, 1e-4);
  Run(2.0f);  // the last state holds at its end and calls nothing more
  EXPECT_EQ(anim_->CurrentState(), "hide");
  EXPECT_EQ(calls_.size(), 3u);
}

TEST_F(AnimatorTest, OneLongStepStillFiresEveryPassedHookOnce) {
  // One step spans both event times, so hooks must fire for the interval crossed, in time order,
  // not for an exact match.
  anim_->Advance(0.9f);
  EXPECT_EQ(calls_, (std::vector<std::string>{"First@show", "Second@show"}));
}

TEST_F(AnimatorTest, HookThatMovesTheAnimatorOnStopsTheOldTimeline) {
  // Replaces the fixture's logging hook and calls Play from inside Advance.
  anim_->SetHook("First", [this] {
    calls_.push_back("First");
    anim_->Play("hide");
  });
  anim_->Advance(0.9f);  // Second of show must not run once First has left it
  // "End" is absent too: 0.65 s of the step was left after "First", yet it does not carry "hide"
  // past its event at 0.5 s.
  EXPECT_EQ(calls_, (std::vector<std::string>{"First", "Leave@hide"}));
  EXPECT_EQ(anim_->CurrentState(), "hide");
}

TEST_F(AnimatorTest, UnknownStateOrMissingHookIsReportedNotFatal) {
  engine::LogCapture cap;
  EXPECT_FALSE(anim_->Play("dance"));
  EXPECT_EQ(anim_->CurrentState(), "show");
  // An empty function counts as a missing hook; invoking it directly would throw.
  anim_->SetHook("First", {});
  Run(0.3f);
  EXPECT_TRUE(cap.Contains("dance"));
  EXPECT_TRUE(cap.Contains("First"));
}

TEST(AnimatorDataTest, BadTemplateDataIsReportedByField) {
  Animator anim;
  engine::PropertyErrors errors;
  anim.ReadProperties(nlohmann::json::parse(R"({
    "states": [{"name": "a", "tracks": [{"path": "X", "property": "wobble", "keys": [[0, 1]]},
                                          {"path": "X", "property": "scale", "keys": [[0, "big"]]}]}],
    "transitions": [{"from": "a", "to": "b"}], "speed": 2})"),
                      errors);
  // One error for each bad field, so reading goes on after the first. The missing length and
  // defaultState add none.
  ASSERT_EQ(errors.Items().size(), 4u);
  auto reported = [&](const std::string& fragment) {
    for (const std::string& item : errors.Items())
      if (item.find(fragment) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(reported("speed"));
  EXPECT_TRUE(reported("\"property\""));
  EXPECT_TRUE(reported("scale"));
  EXPECT_TRUE(reported("no state \"b\""));
}

TEST_F(AnimatorTest, CopiedTemplateKeepsStatesAndTransitions) {
  nlohmann::json written;
  anim_->WriteProperties(written);
  Animator copy;
  engine::PropertyErrors errors;
  copy.ReadProperties(written, errors);
  EXPECT_TRUE(errors.Empty());
  // Must hold before the indexing below.
  ASSERT_EQ(copy.States().size(), 3u);
  EXPECT_TRUE(copy.States()[1].loop);
  EXPECT_EQ(copy.States()[0].tracks.size(), 4u);
  EXPECT_EQ(copy.States()[2].events.back().hook, "End");
  EXPECT_EQ(copy.defaultState, "show");
}

}  // namespace
