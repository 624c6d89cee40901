/*
 * Runs the main screen: shows the player's record and turns taps into spins or windows. The
 * GameData record holds the balances and counters, and handlers on the event bus redraw from it,
 * so a change made elsewhere reaches the screen through its event. OnInit binds elements, layout,
 * buttons and fly targets; OnOpen draws, subscribes and starts timers, and OnClose takes the
 * timers and subscriptions away. Two coroutines wait for a quiet screen before they show the idle
 * hand or a cash-out guide.
 */
#include "windows/UI_Menu.h"

#include <algorithm>
#include <string>

#include "cashout/CashOutTaskManager.h"
#include "config/LanguageManager.h"
#include "config/PackSwitch.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/LaterServices.h"
#include "core/Log.h"
#include "core/TimerManager.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Wait.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/FlyIconManager.h"
#include "player/GameData.h"
#include "player/GameUtil.h"
#include "player/MoneyFormat.h"
#include "player/PlayerDataManager.h"
#include "player/TimeUtil.h"
#include "player/UIAnimUtil.h"
#include "player/UIUtil.h"
#include "slot/LinesController.h"  // the slot headers read these inline
#include "slot/WinController.h"
#include "slot/SlotController.h"
#include "ui/AudioManager.h"
#include "ui/SpriteLoader.h"
#include "ui/TipsManager.h"
#include "ui/UIManager.h"
#include "windows/GuideArgs.h"

namespace {

constexpr int MAX_TOKEN = 30;
// The spin label sits 10 units lower while the button is held.
constexpr engine::Vec3 SPIN_LABEL_PRESSED{0, 20, 0};
constexpr engine::Vec3 SPIN_LABEL_RELEASED{0, 30, 0};

template <class T>
T* MenuChild(const engine::GameObject& root, std::string_view path) {
  return UIUtil::RequireChild<T>(root, path, "UI_Menu");
}

engine::GameObject* Child(const engine::GameObject& root, std::string_view path) {
  return UIUtil::RequireObject(root, path, "UI_Menu");
}

void SetActive(const engine::Weak<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

void SetText(const engine::Weak<engine::Text>& text, std::string value) {
  if (engine::Text* t = text.Get()) t->SetText(std::move(value));
}

// The element a text sits in (the reward panel's rows, the countdown group).
engine::GameObject* ParentOf(const engine::Weak<engine::Text>& text) {
  // Null comes back both for a text that is gone and for one without a parent, so callers need a
  // single test.
  engine::Text* t = text.Get();
  return t ? t->gameObject().parent() : nullptr;
}

}  // namespace

// --- set-up points ------------------------------------------------------------

UI_Menu::Services& UI_Menu::CurrentServices() {
  // Built at first use, so the services can be set before a menu exists.
  static Services services;
  return services;
}

void UI_Menu::SetServices(Services services) { CurrentServices() = std::move(services); }

SlotController* UI_Menu::Slot() const { return mSlot.Get(); }

GameData* UI_Menu::UserData() { return PlayerDataManager::Instance().Data(); }

bool UI_Menu::IsPackB() { return PackSwitch::Instance().IsPackB(); }

void UI_Menu::Open(const char* className) { UIManager::Instance().OpenWindow(className); }

// --- elements bound -------------------------------------------------------------

void UI_Menu::OnInit() {
  // This comes first because the layout, the buttons and the fly targets work on the members it
  // fills.
  BindElements();
  // The layout is chosen at this point and not again on opening, so the pack has to be settled
  // before the screen is initialised.
  if (!IsPackB()) ApplyPackALayout();
  BindButtons();
  RegisterFlyTargets();
}

void UI_Menu::BindElements() {
  engine::GameObject& root = gameObject();
  mSlot = MenuChild<SlotController>(root, "Slot/SlotMachine");
  mBg = MenuChild<engine::Image>(root, "Bg");
  mSettingBtn = MenuChild<engine::Button>(root, "Top/Setting");

  // The fields are references to the members, so the loop below fills the members themselves and
  // not copies.
  struct Balance {
    const char* path;
    engine::Weak<engine::Button>& button;
    engine::Weak<engine::Text>& text;
    engine::Weak<engine::GameObject>& icon;
  };
  const Balance balances[] = {
      {"Top/Panel/Gold", mGoldBtn, mGoldText, mGoldIcon},
      {"Top/Panel/Cash", mCashBtn, mCashText, mCashIcon},
      {"Top/Panel/Amazon", mAmazonBtn, mAmazonText, mAmazonIcon},
  };
  for (const Balance& b : balances) {
    b.button = MenuChild<engine::Button>(root, b.path);
    // The number and the icon are looked up relative to the balance object, which is why a missing
    // balance skips both.
    if (engine::GameObject* balance = Child(root, b.path)) {
      b.text = MenuChild<engine::Text>(*balance, "num");
      b.icon = Child(*balance, "icon");
    }
  }

  // Template names count from 1 and the arrays from 0, so Reward1 belongs to index 0. Keys and
  // diamonds follow the same rule.
  for (int i = 0; i < JackpotTicker::COUNT; ++i)
    mJackpotTexts[i] = MenuChild<engine::Text>(root, "Top2/Reward" + std::to_string(i + 1) + "/Num");
  for (int i = 0; i < KEY_SLOTS; ++i) mKeyIcons[i] = Child(root, "Top2/KeyBtn/KeyBg" + std::to_string(i + 1) + "/Key");
  mKeyBtn = MenuChild<engine::Button>(root, "Top2/KeyBtn");
  mShopBtn = MenuChild<engine::Button>(root, "Top2/ShopBtn");

  mTokenText = MenuChild<engine::Text>(root, "Bottom/TokenBg/Num");
  mCountdownText = MenuChild<engine::Text>(root, "Bottom/TokenBg/Add/Time");
  mCountdownGroup = Child(root, "Bottom/TokenBg/Add");
  mTokenBtn = MenuChild<engine::Button>(root, "Bottom/TokenBg");
  if (engine::GameObject* pig = Child(root, "Bottom/PigBtn")) {
    // The gauge pulls its count from the record through this function, so a changed count shows at
    // the next Refresh; with no record it reads 0.
    mPigGauge.Bind(*pig, [] {
      const GameData* data = UserData();
      return data ? data->CurPigRewardNum : 0;
    });
  }
  mPigBtn = MenuChild<engine::Button>(root, "Bottom/PigBtn");
  mSpinBtn = MenuChild<engine::Button>(root, "Bottom/SpinBtn");
  mSpinLabel = Child(root, "Bottom/SpinBtn/Text");
  mHand = Child(root, "Bottom/SpinBtn/hand");
  mSlotBtn = MenuChild<engine::Button>(root, "Slot/SlotBtn");

  for (int i = 0; i < DIAMOND_SLOTS; ++i)
    mDiamonds[i] = Child(root, "Slot/Diamonds/Diamond" + std::to_string(i + 1) + "/Icon");
  mGiftProgress = MenuChild<engine::Image>(root, "Slot/Gift/ProgressBg/Progress");
  mGiftIcon = Child(root, "Slot/Gift/Icon1");
  mGiftRuleBtn = MenuChild<engine::Button>(root, "Slot/Gift/RuleBtn");

  mRewardGoldText = MenuChild<engine::Text>(root, "Bottom/RewardPanel/Gold/Num");
  mRewardCashText = MenuChild<engine::Text>(root, "Bottom/RewardPanel/Cash/Num");
  mRewardAmazonText = MenuChild<engine::Text>(root, "Bottom/RewardPanel/Amazon/Num");

  mNoticeBoard.Bind(Child(root, "Notice"));
}

// Pack A has no cash-out: the shop takes the cash-out button's place and the
// Facebook button the giveaways button's, the Amazon balance and every
// balance arrow go, and the last spin never shows Amazon points.
void UI_Menu::ApplyPackALayout() {
  engine::GameObject& root = gameObject();
  // These are looked up with plain Find, and each use tests for null, so a template without one of
  // them just skips that move.
  engine::GameObject* cashOut = root.Find("Top2/CashOutBtn");
  engine::GameObject* giveaways = root.Find("Top2/GiveawaysBtn");
  engine::GameObject* fb = root.Find("Top2/FbBtn");
  // Local positions can be copied directly because the buttons share one parent, Top2.
  if (engine::Button* shop = mShopBtn.Get(); shop && cashOut)
    shop->gameObject().transform().SetLocalPosition(cashOut->transform().localPosition());
  if (fb && giveaways) fb->transform().SetLocalPosition(giveaways->transform().localPosition());
  // The buttons whose places were taken are cash features too; left shown
  // they would lie under the moved ones.
  if (cashOut) cashOut->SetActive(false);
  if (giveaways) giveaways->SetActive(false);

  if (engine::Button* amazon = mAmazonBtn.Get()) amazon->gameObject().SetActive(false);
  for (const engine::Weak<engine::Button>* balance : {&mGoldBtn, &mCashBtn, &mAmazonBtn}) {
    if (engine::Button* b = balance->Get())
      if (engine::GameObject* arrow = b->gameObject().Find("arrow")) arrow->SetActive(false);
  }
  if (engine::GameObject* amazonRow = ParentOf(mRewardAmazonText)) amazonRow->SetActive(false);
}

void UI_Menu::BindButtons() {
  // The spin buttons play their own sound, so they are not bound through BindButton.
  for (const engine::Weak<engine::Button>* spin : {&mSpinBtn, &mSlotBtn}) {
    if (engine::Button* b = spin->Get()) b->onClick.AddListener([this] { RequestSpin(); });
  }
  if (engine::Button* spin = mSpinBtn.Get()) {
    spin->onPointerDown.AddListener([this] {
      if (engine::GameObject* label = mSpinLabel.Get()) label->transform().SetLocalPosition(SPIN_LABEL_PRESSED);
    });
    // The label is raised on pointer up rather than on click, so its return does not depend on a
    // spin being started.
    spin->onPointerUp.AddListener([this] {
      if (engine::GameObject* label = mSpinLabel.Get()) label->transform().SetLocalPosition(SPIN_LABEL_RELEASED);
    });
  }

  // A button that was not found is skipped, leaving the other bindings intact.
  auto bind = [](const engine::Weak<engine::Button>& button, std::function<void()> onClick) {
    if (engine::Button* b = button.Get()) UIUtil::BindButton(*b, std::move(onClick));
  };
  bind(mSettingBtn, [] { Open("UI_Setting"); });
  // rate -1: the key window asks for an ad before it gives the key.
  bind(mKeyBtn, [] { GameUtil::ShowRewardWindow(RewardType::Key, 1, RewardSource::MainMenu, -1, {}, true); });
  bind(mShopBtn, [] { Open("UI_Shop"); });
  bind(mPigBtn, [] { Open("UI_PigReward"); });
  bind(mTokenBtn, [this] { OnTokenClick(); });
  bind(mGiftRuleBtn, [] { Open("UI_Rules"); });
  bind(mGoldBtn, [this] { OnGoldClick(); });
  bind(mCashBtn, [this] { OnCashClick(); });
  bind(mAmazonBtn, [this] { OnAmazonClick(); });
}

void UI_Menu::RegisterFlyTargets() {
  FlyIconManager& fly = FlyIconManager::Instance();
  fly.SetFlyTarget(RewardType::Gold, mGoldIcon.Get());
  // Gems fly to the gold balance's icon, the same target as gold.
  fly.SetFlyTarget(RewardType::Gem, mGoldIcon.Get());
  fly.SetFlyTarget(RewardType::Cash, mCashIcon.Get());
  fly.SetFlyTarget(RewardType::Amazon, mAmazonIcon.Get());
  fly.SetFlyTarget(RewardType::GiftBoxGem, mGiftIcon.Get());
  std::vector<engine::GameObject*> keys, diamonds;
  // Missing icons go in as null rather than being left out, so position i in the list still means
  // slot i.
  for (const auto& key : mKeyIcons) keys.push_back(key.Get());
  for (const auto& diamond : mDiamonds) diamonds.push_back(diamond.Get());
  fly.SetKeyTargets(keys);
  fly.SetDiamondTargets(diamonds);
}

// --- opening ----------------------------------------------------------------------

void UI_Menu::OnOpen(const UIMessagePtr& /*message*/) {
  // The screen is drawn in full before the subscriptions start; from then on the events keep it
  // current.
  RefreshAll();
  HideRewardPanel();
  StartJackpots();
  // Must come before CheckSpinHint, which may open the slot guide: the tap on that guide comes
  // back as GuideClickEvent and starts the first spin.
  SubscribeEvents();
  if (IsPackB()) GameUtil::StartGiftBalloonTimer(this);
  CheckSpinHint();
}

void UI_Menu::RefreshAll() {
  RefreshBackground();
  // An empty event stands in for a change, so the first drawing goes through the same handler as
  // later updates.
  OnCashChanged({});
  OnGoldChanged({});
  OnAmazonChanged({});
  RefreshKeys();
  RefreshTokens();
  mPigGauge.Refresh();
  RefreshGiftBox();
  RefreshDiamonds();
}

void UI_Menu::StartJackpots() {
  GameData* data = UserData();
  if (!data) return;
  // Start comes before the loop, which reads the starting values for the labels.
  mJackpots.Start(*data);
  for (int n = 0; n < JackpotTicker::COUNT; ++n) {
    engine::Text* text = mJackpotTexts[n].Get();
    if (!text) continue;
    text->SetText(MoneyFormat::GetCashText(mJackpots.Value(n), false));
    engine::Weak<engine::Text> label(text);
    // The text element is the timer's owner, and OnClose removes the timer by that same element.
    // The function captures this, so the removal must not be dropped. The label is held weakly for
    // a text that disappears earlier.
    UIUtil::AddTimer(
        text, JackpotTicker::STEP_INTERVAL, 0,
        [this, n, label] {
          GameData* record = UserData();
          if (!record) return;
          const int value = mJackpots.Step(n, *record, [this](int amount) { mNoticeBoard.Show(amount); });
          SetText(label, MoneyFormat::GetCashText(value, false));
        },
        JackpotTicker::STEP_INTERVAL);
  }
  if (engine::Text* countdown = mCountdownText.Get()) UIUtil::AddTimer(countdown, 1, 0, [this] { UpdateCountdown(); });
}

// Writes the time whether or not the countdown is shown; its visibility is decided in
// RefreshTokens by the token count.
void UI_Menu::UpdateCountdown() {
  if (const GameData* data = UserData()) SetText(mCountdownText, TimeUtil::FormatCountdownMS(data->NextGetTokenTime));
}

void UI_Menu::SubscribeEvents() {
  // The event type comes from each handler's parameter. The twelve subscriptions here have twelve
  // partners in UnsubscribeEvents; a handler added to one list needs an entry in the other.
  EventBus& bus = EventBus::Instance();
  bus.Subscribe(this, &UI_Menu::OnCashChanged);
  bus.Subscribe(this, &UI_Menu::OnGoldChanged);
  bus.Subscribe(this, &UI_Menu::OnAmazonChanged);
  bus.Subscribe(this, &UI_Menu::OnKeyChanged);
  bus.Subscribe(this, &UI_Menu::OnTokenChanged);
  bus.Subscribe(this, &UI_Menu::OnPigProgressChanged);
  bus.Subscribe(this, &UI_Menu::OnGiftBoxGemChanged);
  bus.Subscribe(this, &UI_Menu::OnDiamondChanged);
  bus.Subscribe(this, &UI_Menu::OnBackgroundChanged);
  bus.Subscribe(this, &UI_Menu::OnSlotReward);
  bus.Subscribe(this, &UI_Menu::OnGuideRequest);
  bus.Subscribe(this, &UI_Menu::OnGuideClick);
}

// --- buttons ------------------------------------------------------------------------

void UI_Menu::RequestSpin() {
  // Called before the tests, so a tap that ends in the token popup is marked as well.
  if (const auto& mark = LaterServices::Instance().markProgress) mark();
  const GameData* data = UserData();
  if (!data) return;
  if (data->Token <= 0) {
    Open("UI_GetToken");
    return;
  }
  StartSpin();
}

// Does not test the token count; RequestSpin does that for the buttons. The slot guide calls this
// directly, so its tap starts a spin even with no tokens.
void UI_Menu::StartSpin() {
  GameData* data = UserData();
  if (!data) return;
  const Services& services = CurrentServices();
  SlotController* slot = mSlot.Get();
  // Tested before the counters and the token are touched, so a failed start changes nothing in the
  // record.
  if (!slot) {
    // Without a machine nothing would spin: the token is kept.
    Log::Error("UI_Menu: 老虎机未就绪，无法开始转动");
    return;
  }
  AudioManager::Instance().PlaySoundOnce("spin", false);
  // Raised before CheckSpinHint below, which opens the slot guide while this count is under 1.
  // After the first spin it takes the idle-hand path instead.
  ++data->TotalSpinTimes;
  if (services.conversionConfirm) services.conversionConfirm();
  ++data->CurPigRewardNum;
  ++data->TodaySpinTimes;
  // Published after the pig counter has gone up, since the gauge reads the count from the record.
  EventBus::Instance().PublishNew<PigProgressChangedEvent>();
  PlayerDataManager::Instance().AddReward(RewardType::Token, -1, true);
  slot->StartSpin();
  // Hides the hand and starts the idle wait afresh; the wait holds until the reels are at rest.
  CheckSpinHint();
}

void UI_Menu::OnTokenClick() {
  const GameData* data = UserData();
  if (!data) return;
  // At 29 tokens the popup still opens; from 30 on the player gets the tip.
  if (data->Token < MAX_TOKEN) {
    Open("UI_GetToken");
    return;
  }
  TipsManager::Instance().ShowTip(LanguageManager::Instance().GetText("token_full_tips"), 1);
}

void UI_Menu::OnGoldClick() {
  if (IsPackB()) Open("UI_GoldCashOut");
}

// Reached from the balance button and from OnGuideClick, so the pack test here covers both routes.
// The Amazon handler works the same way.
void UI_Menu::OnCashClick() {
  if (!IsPackB()) return;
  Open(CashOutTaskManager::Instance().IsNewPlayer() ? "UI_NewPlayerActive" : "UI_CashCashOut");
}

void UI_Menu::OnAmazonClick() {
  if (!IsPackB()) return;
  Open(CashOutTaskManager::Instance().IsCompletedNewPlayerAmazon() ? "UI_AmazonCashOut" : "UI_NewPlayerAmazonTask");
}

// --- events -----------------------------------------------------------------------------

void UI_Menu::OnCashChanged(const CashChangedEvent& e) {
  engine::Text* text = mCashText.Get();
  const GameData* data = UserData();
  if (!text || !data) return;
  // An animated change counts up from the event's BeginValue; any other writes the record's
  // balance at once. The gold and Amazon handlers follow the same pattern.
  if (e.AnimDur > 0)
    UIAnimUtil::PlayBalanceCount(*text, RewardType::Cash, e.BeginValue);
  else
    text->SetText(MoneyFormat::GetCashText(data->Cash, false));
}

void UI_Menu::OnGoldChanged(const GoldChangedEvent& e) {
  engine::Text* text = mGoldText.Get();
  const GameData* data = UserData();
  if (!text || !data) return;
  if (e.AnimDur > 0)
    UIAnimUtil::PlayBalanceCount(*text, RewardType::Gold, e.BeginValue);
  else
    text->SetText(MoneyFormat::FormatToken(data->Gold));
}

void UI_Menu::OnAmazonChanged(const AmazonChangedEvent& e) {
  engine::Text* text = mAmazonText.Get();
  const GameData* data = UserData();
  if (!text || !data) return;
  if (e.AnimDur > 0)
    UIAnimUtil::PlayBalanceCount(*text, RewardType::Amazon, e.BeginValue);
  else
    text->SetText(MoneyFormat::GetCashText(data->Amazon, false));
}

void UI_Menu::OnKeyChanged(const KeyChangedEvent& /*e*/) {
  // The icons are redrawn before the box window opens, so the last key already shows as collected.
  RefreshKeys();
  const GameData* data = UserData();
  // For whole numbers this means all key slots are filled. The keys are not reset here, unlike the
  // gift box gems and the wheel diamonds.
  if (data && data->Key > KEY_SLOTS - 1) Open("UI_DrawBox");
}

void UI_Menu::RefreshKeys() {
  const GameData* data = UserData();
  const int keys = data ? data->Key : 0;
  // With 2 keys, icons 0 and 1 are lit and the rest dark; without a record all are dark.
  for (int i = 0; i < KEY_SLOTS; ++i) SetActive(mKeyIcons[i], i < keys);
}

void UI_Menu::OnTokenChanged(const TokenChangedEvent& /*e*/) { RefreshTokens(); }

void UI_Menu::RefreshTokens() {
  const GameData* data = UserData();
  if (!data) return;
  // With 12 tokens this reads "12/30" and the countdown shows; at 30 the countdown is hidden.
  SetText(mTokenText, std::to_string(data->Token) + "/" + std::to_string(MAX_TOKEN));
  SetActive(mCountdownGroup, data->Token < MAX_TOKEN);
}

void UI_Menu::OnPigProgressChanged(const PigProgressChangedEvent& /*e*/) { mPigGauge.Refresh(); }

void UI_Menu::OnGiftBoxGemChanged(const GiftBoxGemChangedEvent& /*e*/) {
  RefreshGiftBox();
  GameData* data = UserData();
  if (!data || data->GiftBoxGem < GIFT_BOX_FULL) return;
  Open("UI_GiftBox");
  // Zeroed before the event goes out. This same handler then runs for it, redraws the emptied bar
  // and stops at the test above; with the old count it would open the window again. Gems beyond
  // the full mark are dropped.
  data->GiftBoxGem = 0;
  EventBus::Instance().PublishNew<GiftBoxGemChangedEvent>();
}

void UI_Menu::RefreshGiftBox() {
  const GameData* data = UserData();
  // The cast makes this a float division; whole numbers would give 0 until the box is full.
  if (engine::Image* progress = mGiftProgress.Get(); progress && data)
    progress->SetFillAmount(static_cast<float>(data->GiftBoxGem) / GIFT_BOX_FULL);
}

void UI_Menu::OnDiamondChanged(const DiamondChangedEvent& /*e*/) {
  RefreshDiamonds();
  GameData* data = UserData();
  if (!data || data->WheelDiamond < DIAMOND_SLOTS) return;
  Open("UI_Wheel");
  // The same order as for the gift box: the event finds a count of zero, clears the icons and does
  // not open the wheel again.
  data->WheelDiamond = 0;
  EventBus::Instance().PublishNew<DiamondChangedEvent>();
}

void UI_Menu::RefreshDiamonds() {
  const GameData* data = UserData();
  const int diamonds = data ? data->WheelDiamond : 0;
  for (int i = 0; i < DIAMOND_SLOTS; ++i) SetActive(mDiamonds[i], i < diamonds);
}

void UI_Menu::OnBackgroundChanged(const BackgroundChangedEvent& /*e*/) { RefreshBackground(); }

void UI_Menu::RefreshBackground() {
  engine::Image* bg = mBg.Get();
  const GameData* data = UserData();
  if (!bg || !data) return;
  // A record with no background chosen, CurBg 0 or less, shows "bg1". If the sprite cannot be
  // loaded, the present picture stays.
  const std::string name = "bg" + std::to_string(std::max(1, data->CurBg));
  if (auto sprite = SpriteLoader::GetSprite("Menu", name)) bg->SetSprite(std::move(sprite), "Menu/" + name);
}

void UI_Menu::HideRewardPanel() {
  // Hides the numbers and not their rows; OnSlotReward switches each number on again when its
  // amount is above zero.
  for (const engine::Weak<engine::Text>* row : {&mRewardGoldText, &mRewardCashText, &mRewardAmazonText}) {
    if (engine::Text* text = row->Get()) text->gameObject().SetActive(false);
  }
}

void UI_Menu::OnSlotReward(const SlotRewardEvent& e) {
  struct Row {
    const engine::Weak<engine::Text>& text;
    int amount;
    std::string shown;
  };
  // The rows hold references to the members and live for this call alone.
  const Row rows[] = {
      {mRewardAmazonText, e.Amazon, MoneyFormat::GetCashText(e.Amazon, false)},
      {mRewardCashText, e.Cash, MoneyFormat::GetCashText(e.Cash, false)},
      {mRewardGoldText, e.Gold, MoneyFormat::FormatToken(e.Gold)},
  };
  for (const Row& row : rows) {
    engine::Text* text = row.text.Get();
    if (!text) continue;
    // The row around the number is left alone. In pack A the Amazon row is hidden, so a number
    // switched on inside it stays unseen.
    text->gameObject().SetActive(row.amount > 0);
    text->SetText(row.shown);
  }
}

void UI_Menu::OnGuideRequest(const GuideRequestEvent& e) {
  switch (e.GuideType) {
    case GuideKind::Cashout_Cash: CheckCashOutGuide(false); break;
    case GuideKind::Cashout_Amazon: CheckCashOutGuide(true); break;
    // Opens the slot guide only before the first spin; after that the request just restarts the
    // wait for the hand.
    case GuideKind::Slot: CheckSpinHint(); break;
  }
}

void UI_Menu::OnGuideClick(const GuideClickEvent& e) {
  // A guide that ended without a tap on its area starts nothing.
  if (!e.IsClickGuideArea) return;
  switch (e.GuideType) {
    case GuideKind::Cashout_Cash: OnCashClick(); break;
    case GuideKind::Cashout_Amazon: OnAmazonClick(); break;
    case GuideKind::Slot: StartSpin(); break;  // the guide's tap spins without the token test
  }
}

// --- guides -----------------------------------------------------------------------------

// The last reel has come to rest; the crediting and settling that follow do not count.
bool UI_Menu::IsReelsAtRest() const {
  const SlotController* slot = mSlot.Get();
  // A missing machine counts as at rest, so the waits below are not held up for ever.
  return !slot || slot->fullRotated;
}

bool UI_Menu::IsGuideShowing() const { return UIManager::Instance().IsGuideShowing(); }

void UI_Menu::CheckSpinHint() {
  const GameData* data = UserData();
  if (!data) return;
  // Before the first spin the full guide opens in place of the hand. A missing spin button gives
  // it a null target, which the guide accepts.
  if (data->TotalSpinTimes < 1) {
    engine::Button* spin = mSpinBtn.Get();
    UIManager::Instance().OpenWindow(
        "UI_Guide", std::make_shared<GuideArgs>(GuideKind::Slot, spin ? &spin->gameObject().transform() : nullptr));
    return;
  }
  // The earlier wait is stopped before a new one starts; left running, it would show the hand
  // partway through the new delay.
  mHandCheck.Stop();
  SetActive(mHand, false);
  // On an inactive screen no wait begins, and the hand stays hidden until the next check.
  if (gameObject().activeInHierarchy()) mHandCheck = StartRoutine(WaitIdleThenShowHand());
}

engine::Routine UI_Menu::WaitIdleThenShowHand() {
  // Waits for quiet, lets the delay pass and looks again; a window or guide open at that moment
  // sends it back to the start. The reels need no second look, because StartSpin calls
  // CheckSpinHint, which stops this routine.
  for (;;) {
    co_await engine::Wait::Until(
        [this] { return IsReelsAtRest() && !UIManager::Instance().IsPopupOrMainWindowOpen() && !IsGuideShowing(); });
    co_await engine::Wait::Seconds(HAND_IDLE_DELAY);
    if (!UIManager::Instance().IsPopupOrMainWindowOpen() && !IsGuideShowing()) break;
  }
  SetActive(mHand, true);
}

void UI_Menu::CheckCashOutGuide(bool amazon) {
  // While one cash-out guide is waiting, a further request of either kind is dropped, not queued.
  if (mIsCheckingGuide || !gameObject().activeInHierarchy()) return;
  mIsCheckingGuide = true;
  StartRoutine(WaitThenOpenCashOutGuide(amazon));
}

engine::Routine UI_Menu::WaitThenOpenCashOutGuide(bool amazon) {
  // Two frame ends pass before the test, so windows opened in the same frame as the request are
  // already taken into account.
  co_await engine::Wait::EndOfFrame();
  co_await engine::Wait::EndOfFrame();
  co_await engine::Wait::Until(
      [this] { return !UIManager::Instance().IsPopupOrMainWindowOpen() && IsReelsAtRest() && !IsGuideShowing(); });
  // Cleared before the guide opens, so new requests are accepted from here; they then wait for
  // this guide to end through IsGuideShowing.
  mIsCheckingGuide = false;
  engine::Button* balance = amazon ? mAmazonBtn.Get() : mCashBtn.Get();
  // The guide gets the balance button as its target, or null if that button is gone.
  engine::RectTransform* rect = balance ? &balance->gameObject().transform() : nullptr;
  if (amazon) {
    // Recorded when the Amazon guide is about to open, not when the player taps it.
    if (GameData* data = UserData()) data->FirstGetAmazon = true;
  }
  UIManager::Instance().OpenWindow(
      "UI_Guide", std::make_shared<GuideArgs>(amazon ? GuideKind::Cashout_Amazon : GuideKind::Cashout_Cash, rect));
}

// --- closing --------------------------------------------------------------------------

void UI_Menu::UnsubscribeEvents() {
  EventBus& bus = EventBus::Instance();
  bus.Unsubscribe<CashChangedEvent>(this);
  bus.Unsubscribe<GoldChangedEvent>(this);
  bus.Unsubscribe<AmazonChangedEvent>(this);
  bus.Unsubscribe<KeyChangedEvent>(this);
  bus.Unsubscribe<TokenChangedEvent>(this);
  bus.Unsubscribe<PigProgressChangedEvent>(this);
  bus.Unsubscribe<GiftBoxGemChangedEvent>(this);
  bus.Unsubscribe<DiamondChangedEvent>(this);
  bus.Unsubscribe<BackgroundChangedEvent>(this);
  bus.Unsubscribe<SlotRewardEvent>(this);
  bus.Unsubscribe<GuideRequestEvent>(this);
  bus.Unsubscribe<GuideClickEvent>(this);
}

void UI_Menu::OnClose() {
  UnsubscribeEvents();
  // Removal goes by the owner given to AddTimer, here the jackpot texts and below the countdown
  // text.
  for (const auto& text : mJackpotTexts) UIUtil::RemoveTimer(text.Get());
  UIUtil::RemoveTimer(mCountdownText.Get());
  mHandCheck.Stop();
  // The screen itself was passed to the gift balloon timer in OnOpen, so timers under that owner
  // are removed too.
  UIUtil::RemoveTimer(this);
}

void UI_Menu::OnDestroy() {
  // The notice and the pig's wobble call back into this screen when they end.
  mNoticeBoard.Stop();
  mPigGauge.Stop();
  // Covers a screen destroyed without being closed. After a normal close the steps run a second
  // time, so whatever is added to OnClose must bear repeating.
  OnClose();
}
