#pragma once
// The nine-chest game: the main screen opens it when the player holds three
// keys. Each key opens one chest; the prizes follow the gold schedule of
// NineBoxPrizes. With keys out and chests left the player watches an ad for
// three more keys or leaves, which forfeits every key left.
//
// The window plays its own intro instead of the popup animation and leaves
// without a hide animation.
//
// Template children under "Main": the headers "TopA" and "Top", the best-prize
// row "TopA/Rewards/Item/Icon" (its item copied for every prize kind), the
// chest "Boxes/Box" (copied to nine, see BoxItem), the key group "Keys" with
// "Key1".."Key3" and their "Icon", and the buttons "AdBtn" (with "ADIcon" and
// "Text"), "NoThanksBtn" and "ContinueBtn". Child 2 of the root is the mask.

#include <memory>
#include <optional>
#include <vector>

#include "core/RewardType.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "rewards/ninebox/BoxItem.h"
#include "rewards/ninebox/NineBoxPrizes.h"
#include "ui/UIWindowBase.h"

struct DrawBoxRewardClaimedEvent;

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class UI_DrawBox : public UIWindowBase {
 public:
  static constexpr int BOX_COUNT = 9;
  static constexpr int EXTRA_KEYS = 3;
  static constexpr float NO_THANKS_DELAY = 1.f;

  bool IsSingle() const override { return true; }
  void OnInit() override;
  void OnOpen(const UIMessagePtr& message) override;
  void OnClose() override;
  void PlayShow(std::function<void()> callback) override;
  void PlayHide(std::function<void()> callback) override;
  void OnResume() override;

  void OnBoxClicked(int index);
  void OnAdClicked();
  void OnNoThanksClicked();
  void OnContinueClicked();

  int OpenedCount() const { return static_cast<int>(mVisitPrizes.size()); }
  const std::vector<const DrawBox_Record*>& VisitPrizes() const { return mVisitPrizes; }
  BoxItem* Box(int index) const;

 private:
  void BuildBoxes();
  void BuildBestPrizeRow();
  void RefreshKeys();
  void RefreshButtons(bool afterGold, int keysLeft);
  void GrantKeys();
  void OnRewardClaimed(const DrawBoxRewardClaimedEvent& e);
  engine::Routine DelayShowNoThanks();

  std::optional<NineBoxPrizes> mPrizes;
  std::vector<std::unique_ptr<BoxItem>> mBoxes;
  std::vector<const DrawBox_Record*> mVisitPrizes;
  int mGoldCount = 0;
  int mLastOpened = -1;
  bool mAwaitingPopup = false;
  engine::RoutineHandle mNoThanksDelay;

  engine::Weak<engine::GameObject> mTopA, mTop, mKeyGroup, mMask;
  std::vector<engine::Weak<engine::GameObject>> mKeyIcons;
  engine::Weak<engine::GameObject> mAdBtn, mAdIcon, mNoThanksBtn, mContinueBtn;
  engine::Weak<engine::Text> mAdText;
};
