/*
 * Runs the giveaways screen: a countdown, a list of fragment prizes and an eight-slot lottery.
 * OnInit builds the views once; each opening draws fresh slots and subscribes to token and
 * fragment events, which OnClose undoes. A spin picks its slot first, is paid for with a token or
 * an ad, then plays the highlight path, pays the prize and draws again. mSlots and mItems share
 * one index, which the target and the highlight also use, so the slots must not be redrawn while
 * mSpinning is set.
 */
#include "rewards/giveaways/UI_Giveaways.h"

#include "ads/IAdPolicy.h"
#include "analytics/StatisticsManager.h"
#include "config/LanguageComponent.h"
#include "core/GameEvents.h"
#include "data/DrawRewardRecords.h"
#include "data/EEDataManager.h"
#include "engine/app/Engine.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "player/GameData.h"
#include "player/GameUtil.h"
#include "player/PlayerDataManager.h"
#include "player/TimeUtil.h"
#include "player/UIAnimUtil.h"
#include "player/UIUtil.h"
#include "ui/AudioManager.h"
#include "ui/UIManager.h"

namespace {

constexpr std::string_view GIVEAWAYS_WINDOW = "UI_Giveaways";
constexpr const char* GIFT_ITEM_PATH = "View/GiftListBGViewImage/Mask/AllGifts/GiftItem";
constexpr const char* SLOT_ITEM_PATH = "View/RewardPanel/AllReward/RewardItem";
constexpr float SLOT_GAP = 20;

void BindGiveawaysButton(engine::GameObject& root, std::string_view path, std::function<void()> onClick) {
  if (auto* button = UIUtil::RequireChild<engine::Button>(root, path, GIVEAWAYS_WINDOW))
    UIUtil::BindButton(*button, std::move(onClick));
}

void ShowIf(const engine::Weak<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

GameData* GiveawaysPlayer() { return PlayerDataManager::Instance().Data(); }

// Relies on the physical prizes standing side by side in the enum, from Macbook to CashCard; a
// kind added between them counts as physical too and shifts the indices after it.
bool IsPhysicalPrize(RewardType type) { return type >= RewardType::Macbook && type <= RewardType::CashCard; }
// Position of a prize in the player's per-prize arrays. A kind below Macbook wraps round to a huge
// unsigned number, so callers compare the result with the array size before using it.
size_t PhysicalPrizeIndex(RewardType type) { return static_cast<size_t>(type) - static_cast<size_t>(RewardType::Macbook); }

// Copies the template object until there are `count` views.
std::vector<engine::GameObject*> TemplateAndCopies(engine::GameObject* original, size_t count) {
  std::vector<engine::GameObject*> views;
  if (!original) return views;
  // The template itself serves as the first view, so a count of 0 or 1 gives one view, and eight
  // slots need seven copies.
  views.push_back(original);
  while (views.size() < count)
    views.push_back(engine::Engine::Current().assets().Instantiate(*original, original->parent()));
  return views;
}

// The gift list: CashCard first, then Macbook to ChanelLipstick.
RewardType GiftListType(size_t entry) {
  if (entry == 0) return RewardType::CashCard;
  // Entry 1 becomes enum value 5, entry 2 value 6 and so on, so the offset must follow any
  // renumbering of the enum.
  return static_cast<RewardType>(static_cast<int>(entry) + 4);
}

UI_Giveaways* OpenGiveawaysScreen() {
  UIView* window = UIManager::Instance().GetWindow("UI_Giveaways");
  // A window that exists but is hidden counts as not open.
  if (!window || !window->gameObject().activeInHierarchy()) return nullptr;
  return dynamic_cast<UI_Giveaways*>(window);
}

}  // namespace

// --- elements ---------------------------------------------------------------------------

void UI_Giveaways::OnInit() {
  engine::GameObject& root = gameObject();
  mHelpPanel = UIUtil::RequireObject(root, "HelpPanel", GIVEAWAYS_WINDOW);
  mTimeText = UIUtil::RequireChild<engine::Text>(root, "UpLayer/ClockBGImage/TimeText", GIVEAWAYS_WINDOW);
  mTokenText = UIUtil::RequireChild<engine::Text>(root, "UpLayer/TokenBg/Num", GIVEAWAYS_WINDOW);
  mAdIcon = UIUtil::RequireObject(root, "View/RewardPanel/SpinButton/ADIcon", GIVEAWAYS_WINDOW);
  mEnergyIcon = UIUtil::RequireObject(root, "View/RewardPanel/SpinButton/EnergyIconImage", GIVEAWAYS_WINDOW);
  mDot = UIUtil::RequireObject(root, "View/RewardPanel/SpinButton/Dot", GIVEAWAYS_WINDOW);

  BindGiveawaysButton(root, "HelpPanel/CloseButton", [this] { ShowIf(mHelpPanel, false); });
  BindGiveawaysButton(root, "UpLayer/HelpButton", [this] { ShowIf(mHelpPanel, true); });
  BindGiveawaysButton(root, "UpLayer/BackButton", [this] { Close(); });
  BindGiveawaysButton(root, "View/RewardPanel/RefreshButton", [this] { OnRefreshClicked(); });
  BindGiveawaysButton(root, "View/RewardPanel/SpinButton", [this] { OnSpinClicked(); });
  // The lists are built here and not in OnOpen because each call copies the templates and appends
  // to mGifts and mItems; a second call would double them.
  BuildLists();
  LocalizeTexts();
}

void UI_Giveaways::BuildLists() {
  engine::GameObject& root = gameObject();
  const GameData* data = GiveawaysPlayer();
  // One line for each fragment count the player data holds at this moment. The number of lines
  // stays fixed afterwards; later refreshes change only their contents.
  const size_t gifts = data ? data->FragmentNums.size() : 0;
  for (engine::GameObject* view : TemplateAndCopies(UIUtil::RequireObject(root, GIFT_ITEM_PATH, GIVEAWAYS_WINDOW), gifts))
    mGifts.push_back(std::make_unique<GiftItem>(*view));
  // Two rows of four around the template's place: top row 0 to 3, bottom row 4 to 7.
  const std::vector<engine::GameObject*> slots =
      TemplateAndCopies(UIUtil::RequireObject(root, SLOT_ITEM_PATH, GIVEAWAYS_WINDOW), GiveawaysDraw::SLOT_COUNT);
  for (size_t i = 0; i < slots.size(); ++i) {
    engine::RectTransform& t = slots[i]->transform();
    const engine::Vec2 size = t.sizeDelta();
    // Columns sit at -1.5, -0.5, 0.5 and 1.5 steps from the centre. With a view 180 wide and the
    // gap of 20, a step is 200, so the x positions are -300, -100, 100 and 300.
    const float column = static_cast<float>(i % GiveawaysDraw::ROW) - 1.5f;
    const float row = i < GiveawaysDraw::ROW ? 0.5f : -0.5f;
    t.SetAnchoredPosition({column * (size.x + SLOT_GAP), row * (size.y + SLOT_GAP)});
    mItems.push_back(std::make_unique<SpinItem>(*slots[i]));
  }
}

void UI_Giveaways::LocalizeTexts() {
  auto& texts = gameObject().AddComponent<LanguageComponent>();
  texts.RegisterText("View/TitleBg/Text1", LanguageKey::giveaways_title1);
  texts.RegisterText("View/TitleBg/Text2", LanguageKey::giveaways_title2);
  texts.RegisterText("HelpPanel/TitleText", LanguageKey::rules);
  texts.RegisterText("HelpPanel/View/Mask/ContentText", LanguageKey::giveaways_rule);
  texts.RegisterText("View/GiftListBGViewImage/Title", LanguageKey::giveaways_gift_list);
  texts.RegisterText("View/RewardPanel/Title", LanguageKey::giveaways_spin);
  texts.RegisterText("View/RewardPanel/SpinButton/ContentTips", LanguageKey::spin);
  texts.RegisterText("View/RewardPanel/RefreshButton/RefreshText", LanguageKey::giveaways_refresh);
}

// --- opening ----------------------------------------------------------------------------

void UI_Giveaways::OnOpen(const UIMessagePtr& /*message*/) {
  ShowIf(mHelpPanel, false);
  UIUtil::AddTimer(this, 1.f, 0, [this] { ShowCountdown(); });
  // Called directly as well, so the text is right from the start and does not wait for the timer.
  ShowCountdown();
  ShowGiftList();
  // Each opening replaces the slots, so a draw does not survive closing the screen.
  DrawSlots();
  ShowTokens();
  UIUtil::AddEvent<GiveawaysTokenChangedEvent>(this, [this](const GiveawaysTokenChangedEvent&) { ShowTokens(); });
  UIUtil::AddEvent<FragmentChangedEvent>(this, [this](const FragmentChangedEvent&) { ShowGiftList(); });
}

void UI_Giveaways::ShowCountdown() {
  const GameData* data = GiveawaysPlayer();
  if (engine::Text* text = mTimeText.Get(); text && data)
    text->SetText(TimeUtil::FormatCountdownDHM(data->GiveawaysRefreshTime));
}

void UI_Giveaways::ShowGiftList() {
  const GameData* data = GiveawaysPlayer();
  const EEDataManager* tables = GameUtil::DataManager();
  if (!data) return;
  for (size_t k = 0; k < mGifts.size(); ++k) {
    const RewardType type = GiftListType(k);
    const size_t index = PhysicalPrizeIndex(type);
    // The size check covers player data with fewer entries than the list expects; the prize then
    // shows 0 held.
    const int held = index < data->FragmentNums.size() ? data->FragmentNums[index] : 0;
    // The table row is found by the enum's name. Without a row the need is 0, which GiftItem shows
    // as an empty bar.
    const DrawRewardBase_Record* row =
        tables ? tables->GetRecord<DrawRewardBase_Record>(std::string(EnumName(type))) : nullptr;
    mGifts[k]->Show(type, held, row ? row->Need() : 0);
  }
}

void UI_Giveaways::ShowTokens() {
  const GameData* data = GiveawaysPlayer();
  const int tokens = data ? data->GiveawaysToken : 0;
  if (engine::Text* text = mTokenText.Get()) text->SetText(std::to_string(tokens));
  // The spin button shows how the next spin will be paid for: the energy icon and dot while a
  // token is left, the ad icon otherwise. This must match the choice in OnSpinClicked.
  ShowIf(mAdIcon, tokens <= 0);
  ShowIf(mEnergyIcon, tokens > 0);
  ShowIf(mDot, tokens > 0);
}

void UI_Giveaways::DrawSlots() {
  const EEDataManager* tables = GameUtil::DataManager();
  std::vector<const Giveaways_Record*> rows;
  // A missing table gives no rows, so there are no slots, the slot views are hidden and PickTarget
  // returns -1.
  if (tables) rows = tables->GetRecordList<Giveaways_Record>().value_or(std::vector<const Giveaways_Record*>{});
  GiveawaysDraw::Player player;
  player.balance = [](RewardType type) { return PlayerDataManager::Instance().GetRewardNum(type); };
  player.firstGot = [](RewardType type) {
    const GameData* data = GiveawaysPlayer();
    const size_t index = PhysicalPrizeIndex(type);
    // The kind is checked before the array is read, so gold or gems never reach it and simply
    // count as not won before.
    return data && IsPhysicalPrize(type) && index < data->GiveawaysFirstGet.size() && data->GiveawaysFirstGet[index];
  };
  mSlots = GiveawaysDraw::DrawSlots(rows, player);
  for (size_t i = 0; i < mItems.size(); ++i) {
    engine::GameObject* view = mItems[i]->View();
    // Views beyond the drawn slots are hidden. With six slots, views 6 and 7 go dark and come back
    // once a later draw fills them.
    if (view) view->SetActive(i < mSlots.size());
    if (i < mSlots.size()) mItems[i]->Show(mSlots[i]);
  }
}

// --- buttons ----------------------------------------------------------------------------

void UI_Giveaways::OnSpinClicked() {
  if (mSpinning) return;
  // The slot is chosen before anything is paid, so a draw with nothing to win costs neither a
  // token nor an ad.
  const int target = GiveawaysDraw::PickTarget(mSlots);
  if (target < 0) {
    Log::Error("UI_Giveaways: no slot of this draw can be won; the spin is not run");
    return;
  }
  GameData* data = GiveawaysPlayer();
  if (data && data->GiveawaysToken >= 1) {
    // The token is taken before the animation starts. The event then updates this screen's count
    // and icons through ShowTokens, and the dot on GiveawaysBtn.
    data->GiveawaysToken -= 1;
    EventBus::Instance().PublishNew<GiveawaysTokenChangedEvent>();
    PlayAnimAsync(target);
    return;
  }
  // The ad's callback may come after the window is gone, so it holds a weak reference and does
  // nothing in that case.
  engine::Weak<UI_Giveaways> self(this);
  IAdPolicy::Current().ShowRewardedVideo(
      [self, target] {
        if (UI_Giveaways* w = self.Get()) w->PlayAnimAsync(target);
      },
      "实物抽奖-开始抽奖", AdPlacement::giveaway);
}

void UI_Giveaways::OnRefreshClicked() {
  engine::Weak<UI_Giveaways> self(this);
  IAdPolicy::Current().ShowRewardedVideo(
      [self] {
        // The spin flag is checked when the ad ends, not when the button is tapped. A redraw
        // during a spin would put another prize under the slot the highlight is heading for.
        if (UI_Giveaways* w = self.Get(); w && !w->mSpinning) w->DrawSlots();
      },
      "实物抽奖-奖励刷新", AdPlacement::giveaway);
}

// The highlight runs its path, rests on the prize, pays it and the slots are
// drawn anew; input stays blocked until it rests.
void UI_Giveaways::PlayAnimAsync(int target) {
  StatisticsManager::Instance().TrackGiveaways();
  GameUtil::SetUIInputBlocked(true);
  mSpinning = true;
  // The path starts from slot 0 but does not contain that start: its first step already lands on
  // slot 1. Slot 0 is therefore lit here.
  Highlight(0);
  engine::TweenService* tweens = UIAnimUtil::TweenService();
  if (!tweens) {
    Highlight(target);
    PayPrize(target);
    FinishSpin();
    return;
  }
  engine::Sequence run = tweens->CreateSequence();
  // Each callback copies its slot number, because the step it comes from is gone by the time the
  // sequence plays.
  for (const GiveawaysDraw::Step& step : GiveawaysDraw::HighlightPath(target))
    run.AppendInterval(step.wait).AppendCallback([this, slot = step.slot] { Highlight(slot); });
  run.AppendInterval(STOP_PAUSE)
      .AppendCallback([this, target] {
        // Input is freed before paying, so a reward window opened by PayPrize can be tapped.
        // mSpinning stays set until FinishSpin, so another tap on the spin button is still ignored
        // during the pause that follows.
        GameUtil::SetUIInputBlocked(false);
        PayPrize(target);
      })
      .AppendInterval(REDRAW_PAUSE)
      .AppendCallback([this] { FinishSpin(); })
      .SetTarget(this);
}

void UI_Giveaways::Highlight(int slot) {
  // The range checks let -1 mean no slot: Highlight(-1) puts out the lit one and lights nothing.
  // Remembering the last slot spares a pass over all the views.
  if (mHighlighted >= 0 && mHighlighted < static_cast<int>(mItems.size())) mItems[mHighlighted]->SetSelected(false);
  mHighlighted = slot;
  if (slot >= 0 && slot < static_cast<int>(mItems.size())) mItems[slot]->SetSelected(true);
}

int UI_Giveaways::Highlighted() const { return mHighlighted; }

void UI_Giveaways::PayPrize(int target) {
  if (target < 0 || target >= static_cast<int>(mSlots.size())) return;
  const GiveawaysSlotData slot = mSlots[target];
  // Gold and gems go straight to the balance, flying from the winning slot, or from the window's
  // own position if the slot's view is gone. Other kinds go on to the reward window below.
  if (slot.RewardType == RewardType::Gold || slot.RewardType == RewardType::Gem) {
    engine::GameObject* view = mItems[target]->View();
    PlayerDataManager::Instance().AddRewardWithFlight(
        slot.RewardType, slot.RewardNum, view ? view->transform().position() : gameObject().transform().position());
    return;
  }
  AudioManager::Instance().PlaySoundOnce("draw_phone_get_fragment");
  if (GameData* data = GiveawaysPlayer(); data && IsPhysicalPrize(slot.RewardType)) {
    const size_t index = PhysicalPrizeIndex(slot.RewardType);
    // Marked now so that the redraw in FinishSpin already offers this prize's usual amount instead
    // of the larger or smaller first one.
    if (index < data->GiveawaysFirstGet.size()) data->GiveawaysFirstGet[index] = true;
  }
  GameUtil::ShowRewardWindow(slot.RewardType, slot.RewardNum, RewardSource::Giveaways, 0, {}, true);
}

void UI_Giveaways::FinishSpin() {
  // Drawing after the payment lets the new slots take the changed balances and first-win marks
  // into account. The flag is cleared last, once slots and highlight are consistent again.
  DrawSlots();
  Highlight(-1);
  mSpinning = false;
}

void UI_Giveaways::StartNewPeriod() {
  // The reset does not depend on the screen, so a new period can begin while it is closed. An open
  // screen gets its countdown rewritten at once.
  PlayerDataManager::Instance().ResetFragments();  // the open list follows FragmentChangedEvent
  if (UI_Giveaways* screen = OpenGiveawaysScreen()) screen->ShowCountdown();
}

// --- closing ----------------------------------------------------------------------------

void UI_Giveaways::OnClose() {
  // Undoes what OnOpen registers. The callbacks capture this, and since each opening registers
  // them again, leaving them would make them pile up.
  UIUtil::RemoveTimer(this);
  UIUtil::RemoveEvent<GiveawaysTokenChangedEvent>(this);
  UIUtil::RemoveEvent<FragmentChangedEvent>(this);
}
