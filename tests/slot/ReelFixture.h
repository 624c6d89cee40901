#pragma once
// A running engine (seeded generator, virtual clock) with the slot machine's
// behaviours registered, small SlotGroups and SlotReward tables the test
// chooses, and helpers to build the shipped machine template with its reels,
// tiles and pay lines.
//
// The machine is built from the shipped "SlotMachine" template without its
// SlotController, so these tests drive the reels and the evaluation
// themselves.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/PackSwitch.h"
#include "core/Prefs.h"
#include "data/EEDataManager.h"
#include "engine/EngineFixture.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/log/PlatformLog.h"
#include "player/GameUtil.h"
#include "player/PlayerDataManager.h"
#include "slot/LineBehavior.h"
#include "slot/LinesController.h"
#include "slot/RayCaster.h"
#include "slot/SimpleTween.h"
#include "slot/SlotComponents.h"
#include "slot/SlotGroupBehavior.h"
#include "slot/SlotIcon.h"
#include "slot/SlotSymbol.h"
#include "slot/TestIcons.h"
#include "slot/WinController.h"

namespace slot_testing {

inline std::string SlotGroupsSheet(const std::vector<std::string>& rows) {
  std::string text = "GroupId\tItems\nint\tint[]\n";
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

inline std::string SlotRewardSheet(const std::vector<std::string>& rows) {
  std::string text = "SlotId\tNeedNum\tRewardNum\tGemNum\trate\nint\tint[]\tint[]\tint\tint[]\n";
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

// Thirty ids per reel, every symbol 1..11 present; reel i is the same mix.
inline std::string FullStrip(int reel) {
  static const char* kItems = "1|2|3|4|5|6|7|8|9|10|11|1|2|3|4|5|6|7|8|9|10|1|2|3|4|5|1|2|3|4";
  return std::to_string(reel) + "\t" + kItems;
}

// Ids 1..10 pay 10 * id on three reels, 100 * id on four, 1000 * id on five;
// id 9 carries a gem, the wild two.
inline std::vector<std::string> DefaultRewardRows() {
  std::vector<std::string> rows;
  for (int id = 1; id <= 10; ++id)
    rows.push_back(std::to_string(id) + "\t3|4|5\t" + std::to_string(10 * id) + "|" + std::to_string(100 * id) + "|" +
                   std::to_string(1000 * id) + "\t" + (id == 9 ? "1" : "0") + "\t5|3|1");
  rows.push_back("11\t\t\t2\t500");
  return rows;
}


class SlotTest : public engine::testing::EngineTest {
 protected:
  static constexpr float kFrame = 1.f / 60;

  SlotTest() {
    RegisterSlotComponents();
    ResetServices();
    std::vector<std::string> strips;
    for (int reel = 1; reel <= 5; ++reel) strips.push_back(FullStrip(reel));
    UseTables(SlotGroupsSheet(strips), SlotRewardSheet(DefaultRewardRows()));
  }

  ~SlotTest() override {
    GameUtil::SetDataManager(nullptr);
    ResetServices();
  }

  void TearDown() override {
    EngineTest::TearDown();
    ResetServices();
  }

  void UseTables(const std::string& slotGroups, const std::string& slotReward) {
    GameUtil::SetDataManager(nullptr);
    std::map<std::string, std::string> sheets{{"Gameplay_SlotGroups_Sheet", slotGroups},
                                              {"Gameplay_SlotReward_Sheet", slotReward}};
    mTables = std::make_unique<EEDataManager>([sheets](const std::string& sheetClass) -> std::optional<std::string> {
      const auto found = sheets.find(sheetClass);
      if (found == sheets.end()) return std::nullopt;
      return found->second;
    });
    engine::LogCapture quiet;  // the sheets these tests leave out are reported
    mTables->Load();
    GameUtil::SetDataManager(mTables.get());
  }

  const EEDataManager& Tables() const { return *mTables; }

  // The shipped machine without its controller, as a scene root (so its
  // behaviours wake: the reels deal their strips, the lines are collected).
  // Without pictures the frame and reel backgrounds are left blank, which
  // spares decoding the atlas in tests that do not look at them.
  engine::GameObject& BuildMachine(bool withPictures = false) {
    auto shipped = engine_.assets().LoadTemplate("SlotMachine");
    EXPECT_TRUE(shipped) << "the SlotMachine template is missing";
    if (!shipped) return scene().CreateObject("NoMachine");
    engine::Template machine{shipped->name, shipped->root};
    auto& components = machine.root["components"];
    for (auto it = components.begin(); it != components.end();)
      it = (*it)["type"] == "SlotController" ? components.erase(it) : it + 1;
    if (!withPictures) DropPictures(machine.root);
    engine::GameObject* built = engine_.assets().Instantiate(machine, nullptr);
    EXPECT_TRUE(built);
    mMachine = built;
    return *built;
  }

  SlotGroupBehavior& Reel(int index) {
    engine::GameObject* reel = mMachine->Find("Reels/Reel" + std::to_string(index));
    EXPECT_TRUE(reel);
    return *reel->GetComponent<SlotGroupBehavior>();
  }

  // Builds the machine and 30 tiles on each reel, as the controller does at its start.
  void BuildMachineWithTiles(int tiles = 30) {
    BuildMachine();
    auto tileTemplate = engine_.assets().LoadTemplate("SlotTile");
    ASSERT_TRUE(tileTemplate);
    for (int reel = 1; reel <= 5; ++reel) Reel(reel).BuildTiles(TestIcons(), tiles, *tileTemplate);
  }

  // Advances whole frames until the condition holds; false after `seconds`.
  template <class F>
  bool RunUntil(F&& condition, float seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds / kFrame) + 1; ++frame) {
      if (condition()) return true;
      engine_.RunFrame(kFrame);
    }
    return condition();
  }

  void SetPackB(bool packB) { Prefs::SetBool(PackSwitch::IS_PACK_B_KEY, packB); }

  engine::GameObject* mMachine = nullptr;

 private:
  static void DropPictures(nlohmann::json& object) {
    if (auto it = object.find("components"); it != object.end())
      for (auto& component : *it) component.erase("sprite");
    if (auto it = object.find("children"); it != object.end())
      for (auto& child : *it) DropPictures(child);
  }

  static void ResetServices() {
    LinesController::ResetForTests();
    SimpleTween::ResetForTests();
    PackSwitch::ResetForTests();
    PlayerDataManager::ResetForTests();
  }

  std::unique_ptr<EEDataManager> mTables;
};

}  // namespace slot_testing
