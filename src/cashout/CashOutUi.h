#pragma once
// What the cash-out windows share (element lookup is UIUtil's): localized
// and formatted texts, the cash-out sprites, tips, the one-second
// wait mask before a step, and the cash catalogue's channel list.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cashout/PaymentChannel.h"
#include "engine/core/GameObject.h"
#include "player/UIUtil.h"

namespace engine {
class Image;
class InputField;
class Text;
class Toggle;
}  // namespace engine
struct GameData;

namespace CashOutUi {

inline constexpr std::string_view kCardsAtlas = "AFixCashoutCards";
inline constexpr std::string_view kCashOutAtlas = "AFixCashout";

// The player record; null before it is loaded.
const GameData* Player();

void SetActive(engine::GameObject* object, bool active);
void SetText(engine::Text* text, const std::string& value);
void SetFill(engine::Image* image, float amount);  // clamped to 0..1
// "have/need" with the fill min(have/need, 1) (0 when need is 0).
void ShowProgress(engine::Text* text, engine::Image* bar, long long have, long long need);

// A localized text, its {0}, {1}, ... filled with the values.
std::string Text(std::string_view key, const std::vector<std::string>& values = {});
// A cash amount as money; without the symbol only the number.
std::string CashText(long long amount, bool withSymbol);

// "Card_", "Icon_", "card_logo_", "pay_bubble_" + the channel's name.
void ShowChannelSprite(engine::Image* image, std::string_view prefix, PaymentChannel channel);
void ShowCashOutSprite(engine::Image* image, std::string_view sprite);

// The channel choice: the toggle `first` cloned beside itself until there is
// one per channel, each "Icon" showing its channel's "card_logo_" picture. A
// toggle turned off while it is the chosen one (`chosen()`) turns back on;
// one turned on runs `picked` with its index. The toggles in channel order
// (null where a copy has no toggle).
std::vector<engine::Toggle*> BuildChannelToggles(engine::GameObject& first, const std::vector<PaymentChannel>& channels,
                                                 std::function<int()> chosen, std::function<void(int)> picked);
// Only the toggle at `index` is on (no change is notified).
void ShowChosenToggle(const std::vector<engine::Toggle*>& toggles, int index);

void ShowTip(std::string_view key, float seconds = 1.f, const std::vector<std::string>& values = {});
void PlayClick();

// The focus listener (MySelector) on an account field, so the keyboard's
// focus change is not taken for leaving the game.
void ListenForFocus(engine::InputField* field);

// Opens the wait mask for one second; `step` runs when it closes.
void AfterWaitMask(std::function<void()> step);

// The player's country's channels for the cash catalogue and the account
// window: its `Country` row's channels, then the usual six.
std::vector<PaymentChannel> CountryCashChannels();
// The country's first payment channel (the main screen's channel art).
PaymentChannel MainPayChannel();

}  // namespace CashOutUi
