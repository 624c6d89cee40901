#pragma once
// Reward rules that every reward game shares — which icon and name a reward
// has, the weighted random draws, the random amount by balance tier, the
// random multiplier and physical prize, which popup a reward opens and which
// ad placement a reward source uses — and the device utilities around them
// (notch height, feedback mail, country lookup, icon-and-text row, input
// lock, user id).
//
// Set-up points the application controller fills at start:
//  - SetDataManager: the table manager (`UserGroup`, `Country`,
//    `DrawRewardBase`, `MultiplicityRewardCommon`, `GiveawaysCommon`).
//    Without one every table reads as empty.
//  - SetFeedbackMailSettings: the game's name, support address and
//    application version. Without it (or without an address) no feedback
//    mail is composed, and each request logs that.
//  - SetLocationServer: scheme and host of the location back end. Without
//    it the country lookup is not sent.
//  - InstallLanguageHooks: makes the country lookup LanguageManager's
//    StartCountryLookup.
//  - RegisterComponents: enters the player room's behaviours (AutoFitBg,
//    CashIcon, MySelector, AlignIconAndText, FlyIconBomb) in the engine's
//    ComponentRegistry, so templates can name them.
// Random draws come from the running engine's seedable generator (a
// generator of our own, seeded from the system, when no engine runs).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/AdPlacement.h"
#include "core/RewardType.h"
#include "player/RewardSource.h"
#include "ui/UIOpenRequest.h"

class EEDataManager;
class UserGroup_Record;

namespace engine {
class Object;
class GameObject;
class Random;
class Text;
struct Sprite;
}  // namespace engine

// Reward popup messages, one per popup kind; built by ShowRewardWindow.
struct GetCashArgs : UIMessage {
  ::RewardType RewardType = ::RewardType::Cash;
  int RewardNum = 0;
  RewardSource OpenBy = RewardSource::GamePlay;
};

struct GetKeyArgs : UIMessage {
  RewardSource OpenBy = RewardSource::GamePlay;
  int Num = 0;
  bool NeedAd = false;
};

struct GetRewardArgs : UIMessage {
  ::RewardType RewardType = ::RewardType::Empty;
  int RewardNum = 0;
  RewardSource OpenBy = RewardSource::GamePlay;
};

struct MultiplicityRewardArgs : UIMessage {
  RewardSource OpenBy = RewardSource::GamePlay;
  ::RewardType RewardType = ::RewardType::Gold;
  int RewardNum = 0;
  int Rate = 0;
  std::vector<int> Rates;
};

// Where a sprite lives: atlas and sprite name.
struct SpriteAddress {
  std::string atlas;
  std::string sprite;
  bool operator==(const SpriteAddress&) const = default;
};

// What the feedback mail names: from the game's configuration and build.
struct FeedbackMailSettings {
  std::string gameName;
  std::string email;
  std::string appVersion;
};

class GameUtil {
 public:
  // The popup a reward opens and the message it is opened with.
  struct RewardWindowRoute {
    std::string windowClass;
    UIMessagePtr message;
  };

  // --- set-up points ---
  static void SetDataManager(const EEDataManager* tables);
  // Null when none was set.
  static const EEDataManager* DataManager();
  static void SetFeedbackMailSettings(std::function<FeedbackMailSettings()> settings);
  // "https://host[:port]"; the lookup asks <server>/v1/location.
  static void SetLocationServer(std::string server);
  static void InstallLanguageHooks();
  static void RegisterComponents();
  // The generator every draw of the player room goes through.
  static engine::Random& Random();

  // --- icons and names ---
  static SpriteAddress RewardIconAddress(RewardType type);
  static std::shared_ptr<const engine::Sprite> GetRewardIcon(RewardType type);
  static std::string GetRewardName(RewardType type);
  // The icon of the country's main payment channel.
  static SpriteAddress ChannelIconAddress();
  static std::shared_ptr<const engine::Sprite> GetChannelIcon();
  // The sprite at the address (SpriteLoader::GetSprite); null (logged) when missing.
  static std::shared_ptr<const engine::Sprite> LoadSprite(const SpriteAddress& address);

  // --- draws ---
  // An index drawn with the given weights: r uniform in [0, sum), and the
  // first index at which r minus the weights so far becomes negative. When
  // none does (every weight 0) the last index; -1 for an empty list.
  static int PickWeighted(const std::vector<int>& weights);
  // A random amount of the reward named by the `DrawRewardBase` row, from
  // the first balance tier that applies; 0 when none applies.
  static int RandomRewardNum(std::string_view name);
  // One multiplier of the `MultiplicityRewardCommon` row, drawn by weight;
  // 1 (logged) when the row is missing or empty.
  static int RandomMultiple(std::string_view name);
  // A physical prize whose balance is still below its limit, chosen
  // uniformly; Empty when every prize has reached its limit.
  static RewardType RandomGiveawayPrize();

  // --- rules ---
  // Pack A hides every reward from Amazon to Giveaways.
  static bool IsRewardShown(RewardType type);
  // The name of the ad placement a reward source's popups use ("giveaway",
  // "box9", "wheel", "box4"; "game" for every other source, also for a
  // value outside RewardSource). It is the `AdPlacement` member name.
  static std::string_view GetAdPlacementName(RewardSource source);
  // The ad placement of a reward's source; any other source gives `game`.
  static AdPlacement GetAdPlacement(RewardSource source);
  // The popup the reward opens and its message; none for kinds without one.
  static std::optional<RewardWindowRoute> RewardWindowFor(RewardType type, int rewardNum, RewardSource openBy,
                                                          int rate, const std::vector<int>& rates);
  // Opens the reward's popup (RewardWindowFor) through the window manager;
  // `delay` queues it behind a popup that is showing.
  static void ShowRewardWindow(RewardType type, int rewardNum, RewardSource openBy, int rate,
                               const std::vector<int>& rates, bool delay);
  // The player's `UserGroup` row, else the table's first row; null without rows.
  static const UserGroup_Record* GetUserGroup();

  // An 8-character id of digits and letters for a new player record, drawn
  // from a generator seeded by the current local time (ticks of 100 ns
  // modulo 1 000 000).
  static std::string NewUID();

  // --- device ---
  // Pixels the notch takes from the top of the screen; 0 whenever unknown.
  static int NotchHeight();
  // Opens the mail composer with the support address and the player's
  // details; nothing before the player record exists.
  static void SendFeedbackMail();
  // The mail address SendFeedbackMail opens; empty when it would open none.
  static std::string FeedbackMailAddress();
  // Form-value percent-encoding of the UTF-8 bytes, spaces as "%20".
  static std::string EscapeUrl(std::string_view text);
  // Asks the location back end for the country and stores a non-empty answer
  // as LanguageManager's country code; every failure leaves it unchanged.
  static void GetCountryCode();
  // The non-empty "data"."country_code" of a location answer's body;
  // nothing otherwise (a body that is not JSON is logged).
  static std::optional<std::string> LocationCountryCode(std::string_view body);
  // Centres icon and text as one row once the frame's text sizes are known
  // (at the end of the current frame).
  static void AlignIconAndText(engine::GameObject& icon, engine::Text& text, float midInterval, float leftPadding);
  // Turns all touch input to the interface off (true) or on (false).
  static void SetUIInputBlocked(bool blocked);

  // --- gift balloon ---
  // Owner null: the gift balloon shows at once. Otherwise a timer on the
  // owner shows it after 60 s and every 60 s after, for as long as the
  // owner keeps its timers.
  static void StartGiftBalloonTimer(const engine::Object* owner);
};
