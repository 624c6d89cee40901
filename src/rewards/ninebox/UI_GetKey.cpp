/*
 * Offers a number of keys taken from the opening message, either free or for a rewarded ad. OnOpen
 * copies the message into mArgs, and the buttons, the ad placement and the final claim all read it
 * from there. Both the free path and the watched ad end in Claim, which pays and closes.
 */
#include "rewards/ninebox/UI_GetKey.h"

#include "ads/IAdPolicy.h"
#include "config/LanguageComponent.h"
#include "config/LanguageManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "player/PlayerDataManager.h"
#include "rewards/WindowParts.h"

namespace {
constexpr std::string_view GET_KEY_WINDOW = "UI_GetKey";
}

void UI_GetKey::OnInit() {
  engine::GameObject& root = gameObject();
  LanguageComponent* language = root.GetComponent<LanguageComponent>();
  // Reuses a language component already on the root and adds one only when there is none.
  if (!language) language = &root.AddComponent<LanguageComponent>();
  language->RegisterText("Base/Title/Text", LanguageKey::get_more_keys_title);
  language->RegisterText("Base/Tip", LanguageKey::get_more_keys_tip);
  mNum = UIUtil::RequireChild<engine::Text>(root, "Base/Num", GET_KEY_WINDOW);
  mMainText = UIUtil::RequireChild<engine::Text>(root, "Base/MainBtn/Text", GET_KEY_WINDOW);
  mAdIcon = UIUtil::RequireObject(root, "Base/MainBtn/ADIcon", GET_KEY_WINDOW);
  mCloseBtn = UIUtil::RequireObject(root, "Base/CloseBtn", GET_KEY_WINDOW);
  UIUtil::BindChildButton(root, "Base/MainBtn", GET_KEY_WINDOW, [this] { OnMainClicked(); });
  UIUtil::BindChildButton(root, "Base/CloseBtn", GET_KEY_WINDOW, [this] { OnCloseClicked(); });
}

void UI_GetKey::OnOpen(const UIMessagePtr& message) {
  // A missing or foreign message falls back to default arguments, so a reused window never shows
  // the previous offer.
  if (const GetKeyArgs* args = MessageAs<GetKeyArgs>(message)) mArgs = *args;
  else mArgs = GetKeyArgs{};
  if (engine::Text* num = mNum.Get()) num->SetText("+" + std::to_string(mArgs.Num));
  reward_parts::SetActive(mAdIcon, mArgs.NeedAd);
  // A free offer has no close button; the main button is then the way to finish.
  reward_parts::SetActive(mCloseBtn, mArgs.NeedAd);
  engine::Text* text = mMainText.Get();
  if (text) text->SetText(LanguageManager::Instance().GetText(mArgs.NeedAd ? "free" : "claim"));
  // The text is set before this, since the icon is aligned with it.
  if (engine::GameObject* icon = mAdIcon.Get(); icon && text) GameUtil::AlignIconAndText(*icon, *text, 40, 0);
}

void UI_GetKey::OnMainClicked() {
  if (!mArgs.NeedAd) {
    Claim();
    return;
  }
  engine::Weak<UI_GetKey> self(this);
  IAdPolicy::Current().ShowRewardedVideo(
      [self] {
        if (UI_GetKey* w = self.Get()) w->Claim();
      },
      "获得更多钥匙", GameUtil::GetAdPlacement(mArgs.OpenBy),
      [self] {
        // This second callback closes the window without paying any keys.
        if (UI_GetKey* w = self.Get()) w->Close();
      });
}

void UI_GetKey::Claim() {
  // The flight starts at this window's position, so it is launched before Close.
  PlayerDataManager::Instance().AddRewardWithFlight(RewardType::Key, mArgs.Num, gameObject().transform().position());
  Close();
}

void UI_GetKey::OnCloseClicked() {
  engine::Weak<UI_GetKey> self(this);
  auto close = [self] {
    if (UI_GetKey* w = self.Get()) w->Close();
  };
  // Either callback closes the window, and the keys are given up.
  IAdPolicy::Current().ShowInterstitial(close, "放弃获得更多钥匙", GameUtil::GetAdPlacement(mArgs.OpenBy), close);
}
