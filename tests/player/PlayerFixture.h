#pragma once
// A running engine (virtual clock at 03/14/2026 09:30:00, fresh preference
// store, random generator seeded 1) with the player room's services fresh
// for each test, small tables the test chooses, and a recorder of the
// balance events.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/LanguageManager.h"
#include "config/PackSwitch.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "data/EEDataManager.h"
#include "engine/EngineFixture.h"
#include "engine/core/Object.h"
#include "player/GameUtil.h"
#include "player/PlayerDataManager.h"

namespace player_testing {

// Sheet texts in the sheet file form: a header row, a type row, then rows.
inline std::string UserGroupSheet(const std::vector<std::string>& rows) {
  std::string text = "GroupId\tCountry\tWeight\tNoRvTimes\tWheelRewardIsB\nstring\tstring[]\tint\tint\tbool\n";
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

inline std::string CountrySheet(const std::vector<std::string>& rows) {
  std::string text = "Code\tName\tSymbol\tMultiple\nstring\tstring[]\tstring\tint\n";
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

// The names of the events published while it lives, in order.
class EventRecorder {
 public:
  EventRecorder() {
    Listen<GoldChangedEvent>("Gold");
    Listen<CashChangedEvent>("Cash");
    Listen<AmazonChangedEvent>("Amazon");
    Listen<KeyChangedEvent>("Key");
    Listen<TokenChangedEvent>("Token");
    Listen<DiamondChangedEvent>("Diamond");
    Listen<GiftBoxGemChangedEvent>("GiftBoxGem");
    Listen<FragmentChangedEvent>("Fragment");
    Listen<GiveawaysTokenChangedEvent>("GiveawaysToken");
    Listen<DayChangedEvent>("Day");
    EventBus::Instance().Subscribe<GuideRequestEvent>(&mListener, [this](const GuideRequestEvent& e) {
      mNames.push_back(std::string("Guide:") + std::string(EnumName(e.GuideType)));
    });
  }

  const std::vector<std::string>& Names() const { return mNames; }
  void Clear() { mNames.clear(); }

 private:
  template <class T>
  void Listen(const char* name) {
    EventBus::Instance().Subscribe<T>(&mListener, [this, name](const T&) { mNames.push_back(name); });
  }

  engine::Object mListener;
  std::vector<std::string> mNames;
};

class PlayerTest : public engine::testing::EngineTest {
 protected:
  PlayerTest() {
    ResetServices();
    // A tiny language block, so the money texts of a country without a row
    // are known.
    LanguageManager::Instance().SetAssetLoader([](const std::string&) -> std::optional<std::string> {
      return R"({"language": [{"languageTypeName": "English", "languageTypeEnum": "English", "allValue": [
        {"languageEnumName": "money_multiple", "languageEnum": "money_multiple", "value": "3"},
        {"languageEnumName": "money_symbol", "languageEnum": "money_symbol", "value": "{0} pts"}]}]})";
    });
    LanguageManager::Instance().SelectLanguage(LanguageEnum::English);
    UseTables({{"UserGroup_UserGroup_Sheet", UserGroupSheet({"A\tUS\t1\t2\tfalse"})}});
  }

  ~PlayerTest() override {
    GameUtil::SetDataManager(nullptr);
    ResetServices();
  }

  // Makes these sheets the game's tables (every other sheet is absent).
  void UseTables(std::map<std::string, std::string> sheets) {
    GameUtil::SetDataManager(nullptr);
    mTables = std::make_unique<EEDataManager>(
        [sheets = std::move(sheets)](const std::string& sheetClass) -> std::optional<std::string> {
          const auto found = sheets.find(sheetClass);
          if (found == sheets.end()) return std::nullopt;
          return found->second;
        });
    engine::LogCapture quiet;  // the absent sheets are reported; not what these tests look at
    mTables->Load();
    GameUtil::SetDataManager(mTables.get());
  }

  static void SetCountry(const std::string& code) { LanguageManager::Instance().SetCountryCode(code); }

  PlayerDataManager& Manager() { return PlayerDataManager::Instance(); }
  engine::VirtualClock& Clock() { return *engine_.virtualClock(); }
  engine::DateTime Now() { return engine_.clock().Now(); }

  // A new player record, loaded.
  GameData& NewPlayer() {
    Manager().LoadData();
    return *Manager().Data();
  }

 private:
  static void ResetServices() {
    PlayerDataManager::ResetForTests();
    PackSwitch::ResetForTests();
    LanguageManager::ResetForTests();
    EventBus::ResetForTests();
  }

  std::unique_ptr<EEDataManager> mTables;
};

}  // namespace player_testing
