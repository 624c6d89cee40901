/*
 * Fills the pay-table window and mirrors the position of its scroll view on a separate scrollbar.
 * OnInit does the wiring once, while OnOpen writes the pay texts and the cash symbol again at each
 * opening, so they follow the table and the pack as they are then. Where a child or the table is
 * not found, that part is skipped and the rest still shows.
 */
#include "windows/UI_Rules.h"

#include "config/LanguageManager.h"
#include "config/PackSwitch.h"
#include "data/EEDataManager.h"
#include "data/GameplayRecords.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "player/GameUtil.h"
#include "player/UIUtil.h"
#include "ui/SpriteLoader.h"

namespace {

constexpr std::string_view RULES_WINDOW = "UI_Rules";
constexpr int RULE_ROWS = 5;
constexpr int RULE_TEXTS = 3;

// Builds one pay line, with k counted from 0. NeedNum and RewardNum are read as parallel lists: a
// need of 3 with a reward of 50 gives "3X - 50". When either list is too short for k the result is
// empty, which blanks the text.
std::string PayText(const SlotReward_Record& row, int k) {
  const auto& need = row.NeedNum();
  const auto& reward = row.RewardNum();
  if (k >= static_cast<int>(need.size()) || k >= static_cast<int>(reward.size())) return {};
  return std::to_string(need[k]) + "X - " + std::to_string(reward[k]);
}

}  // namespace

void UI_Rules::OnInit() {
  engine::GameObject& root = gameObject();
  if (auto* close = UIUtil::RequireChild<engine::Button>(root, "Bg/TopBg/CloseBtn", RULES_WINDOW))
    UIUtil::BindButton(*close, [this] { Close(); });
  auto* scroll = UIUtil::RequireChild<engine::ScrollRect>(root, "Bg/Scroll View", RULES_WINDOW);
  auto* bar = UIUtil::RequireChild<engine::Scrollbar>(root, "Bg/Scrollbar Vertical", RULES_WINDOW);
  if (scroll && bar) {
    // The listener holds the bar weakly, since the bar may be gone when the scroll view next
    // reports a move. Setting the value without notify keeps the bar from raising a change event
    // of its own in answer.
    engine::Weak<engine::Scrollbar> weakBar(bar);
    scroll->onValueChanged.AddListener([weakBar](engine::Vec2 position) {
      if (engine::Scrollbar* b = weakBar.Get()) b->SetValueWithoutNotify(position.y);
    });
  }
}

void UI_Rules::OnOpen(const UIMessagePtr& /*message*/) {
  ShowPayTexts();
  ShowCashSymbol();
}

// Block "bg4" shows the rows 0 to 4 of the table, block "bg2" the rows 5 to 9.
void UI_Rules::ShowPayTexts() {
  const EEDataManager* tables = GameUtil::DataManager();
  const auto rows = tables ? tables->GetRecordList<SlotReward_Record>() : std::nullopt;
  if (!rows) return;
  struct Block {
    const char* name;
    int firstRow;
  };
  engine::GameObject& root = gameObject();
  for (const Block block : {Block{"bg2", 5}, Block{"bg4", 0}}) {
    const std::string path = std::string("Bg/Scroll View/Viewport/Content/") + block.name;
    for (int n = 1; n <= RULE_ROWS; ++n) {
      // Row n counts from 1 and the table from 0, so "Icon3" in "bg2" shows row 5 + 3 - 1 = 7. A
      // short table ends only the current block, and its remaining rows keep the text they had.
      const int index = block.firstRow + n - 1;
      if (index >= static_cast<int>(rows->size())) break;
      for (int k = 1; k <= RULE_TEXTS; ++k) {
        const std::string textPath = path + "/Icon" + std::to_string(n) + "/Text" + std::to_string(k);
        if (auto* text = UIUtil::RequireChild<engine::Text>(root, textPath, RULES_WINDOW))
          text->SetText(PayText(*(*rows)[index], k - 1));
      }
    }
  }
}

void UI_Rules::ShowCashSymbol() {
  const bool packB = PackSwitch::Instance().IsPackB();
  engine::GameObject& root = gameObject();
  const std::string path = "Bg/Scroll View/Viewport/Content/bg3/Icon5";
  // The picture and its name are set only when the sprite loads; otherwise the old picture stays,
  // and the caption below is still written for the current pack.
  if (auto* icon = UIUtil::RequireChild<engine::Image>(root, path, RULES_WINDOW))
    if (auto sprite = SpriteLoader::GetSprite("Menu", packB ? "slot_Cash" : "slot_Cash_A"))
      icon->SetSprite(std::move(sprite), packB ? "Menu/slot_Cash" : "Menu/slot_Cash_A");
  if (auto* caption = UIUtil::RequireChild<engine::Text>(root, path + "/Text", RULES_WINDOW))
    caption->SetText(LanguageManager::Instance().GetText(packB ? "special_symbols_des5" : "special_symbols_des5_a"));
}
