/*
 * Gives the cash-out windows small helpers for filling texts, bars, sprites and toggles, and for
 * choosing payment channels. The setters that take an element pointer accept null and then do
 * nothing, so a window with a missing element still shows the rest. Sprites are found by joining a
 * prefix with the channel's enum name, which ties the enum's spelling to the atlas. The channel
 * lists start from the country reported by LanguageManager and fall back to fixed channels.
 */
#include "cashout/CashOutUi.h"

#include <algorithm>

#include "ads/UI_ADMask.h"
#include "config/CompositeFormat.h"
#include "config/LanguageManager.h"
#include "config/PackSwitch.h"
#include "data/CountryRecords.h"
#include "data/EEDataManager.h"
#include "engine/app/Engine.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "player/GameUtil.h"
#include "player/MoneyFormat.h"
#include "player/MySelector.h"
#include "player/PlayerDataManager.h"
#include "ui/AudioManager.h"
#include "ui/SoundKeys.h"
#include "ui/SpriteLoader.h"
#include "ui/TipsManager.h"
#include "ui/UIManager.h"

namespace CashOutUi {

const GameData* Player() { return PlayerDataManager::Instance().Data(); }

void ListenForFocus(engine::InputField* field) {
  // The component is looked up first, so calling this again for the same field adds no second
  // listener.
  if (field && !field->gameObject().GetComponent<MySelector>()) field->gameObject().AddComponent<MySelector>();
}

void SetActive(engine::GameObject* object, bool active) {
  // An object already in the wanted state is left alone, which spares a needless activation
  // change.
  if (object && object->activeSelf() != active) object->SetActive(active);
}

void SetText(engine::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}

void SetFill(engine::Image* image, float amount) {
  if (image) image->SetFillAmount(std::clamp(amount, 0.f, 1.f));
}

void ShowProgress(engine::Text* text, engine::Image* bar, long long have, long long need) {
  // The text shows the real numbers even past the goal: 7 of 5 reads "7/5" while SetFill holds the
  // bar at full.
  SetText(text, std::to_string(have) + "/" + std::to_string(need));
  SetFill(bar, need > 0 ? static_cast<float>(have) / static_cast<float>(need) : 0.f);
}

std::string Text(std::string_view key, const std::vector<std::string>& values) {
  const std::string pattern = LanguageManager::Instance().GetText(key);
  // Without values the pattern is returned as it is, so any placeholder in it stays visible.
  return values.empty() ? pattern : CompositeFormat::Format(pattern, values);
}

std::string CashText(long long amount, bool withSymbol) {
  // Only pack B without the symbol takes the second path, where the amount is formatted with the
  // current cash multiple.
  if (withSymbol || !PackSwitch::Instance().IsPackB()) return MoneyFormat::GetCashText(amount, false);
  return MoneyFormat::FormatCash(amount, MoneyFormat::CurCashMultiple(), false);
}

void ShowChannelSprite(engine::Image* image, std::string_view prefix, PaymentChannel channel) {
  if (!image) return;
  const std::string name = std::string(prefix) + std::string(EnumName(channel));
  // The second argument is the sprite's atlas and name joined with a slash, for example
  // "AFixCashoutCards/Icon_Paypal".
  image->SetSprite(SpriteLoader::GetSprite(kCardsAtlas, name), std::string(kCardsAtlas) + "/" + name);
}

void ShowCashOutSprite(engine::Image* image, std::string_view sprite) {
  if (!image) return;
  image->SetSprite(SpriteLoader::GetSprite(kCashOutAtlas, sprite),
                   std::string(kCashOutAtlas) + "/" + std::string(sprite));
}

void ShowTip(std::string_view key, float seconds, const std::vector<std::string>& values) {
  TipsManager::Instance().ShowTip(Text(key, values), seconds);
}

std::vector<engine::Toggle*> BuildChannelToggles(engine::GameObject& first, const std::vector<PaymentChannel>& channels,
                                                 std::function<int()> chosen, std::function<void(int)> picked) {
  std::vector<engine::Toggle*> toggles;
  for (size_t i = 0; i < channels.size(); ++i) {
    engine::GameObject* item =
        i == 0 ? &first : engine::Engine::Current().assets().Instantiate(first, first.parent());
    if (!item) break;
    ShowChannelSprite(UIUtil::FindChild<engine::Image>(*item, "Icon"), "card_logo_", channels[i]);
    auto* toggle = item->GetComponent<engine::Toggle>();
    // A null is stored as well, because callers use the position in this list as the channel
    // index.
    toggles.push_back(toggle);
    if (!toggle) continue;
    const int index = static_cast<int>(i);
    // `chosen` is asked at the moment of the change, not when the toggles are built. Turning the
    // toggle back on without notifying keeps `picked` from running again for the same choice.
    toggle->onValueChanged.AddListener([index, toggle, chosen, picked](bool on) {
      if (on)
        picked(index);
      else if (index == chosen())
        toggle->SetIsOnWithoutNotify(true);
    });
  }
  return toggles;
}

void ShowChosenToggle(const std::vector<engine::Toggle*>& toggles, int index) {
  for (size_t i = 0; i < toggles.size(); ++i)
    if (toggles[i]) toggles[i]->SetIsOnWithoutNotify(static_cast<int>(i) == index);
}

void PlayClick() { AudioManager::Instance().PlaySoundOnce(SoundKeys::Button); }

void AfterWaitMask(std::function<void()> step) { UI_ADMask::Show(1.f, std::move(step)); }

std::vector<PaymentChannel> CountryCashChannels() {
  std::vector<std::string_view> names;
  const EEDataManager* tables = GameUtil::DataManager();
  // Without tables or without a row for the country, `names` stays empty and the list is just the
  // usual six.
  const Country_Record* country =
      tables ? tables->GetRecord<Country_Record>(LanguageManager::Instance().CountryCode()) : nullptr;
  if (country)
    for (const std::string& name : country->Name()) names.push_back(name);
  return CashChannelsFor(names);
}

PaymentChannel MainPayChannel() {
  const auto channel = ParseEnum<PaymentChannel>(LanguageManager::Instance().GetMainPayChannel());
  // "Count" parses as a member name too, so it has to be ruled out separately. An unknown name
  // also ends up as Paypal.
  return channel && *channel != PaymentChannel::Count ? *channel : PaymentChannel::Paypal;
}

}  // namespace CashOutUi
