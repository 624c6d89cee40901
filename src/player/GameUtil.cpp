/*
 * Turns a reward kind into what the player gets and sees: amount, multiplier, icon, name, popup
 * and ad placement, and talks to the device for the notch, feedback mail and country lookup.
 * Tables and balances are read at each call, while GameUtilSetUp holds what the setters store for
 * the mail and location code to read later. A popup request goes from ShowRewardWindow through
 * RewardWindowFor, which may draw a multiplier or a prize, to UIManager. A country lookup goes
 * from GetCountryCode over HTTP to ApplyLocationAnswer, which changes LanguageManager only after
 * LocationCountryCode has accepted the body. Set-up belongs before use; a missing table, server or
 * mail setting ends in a fallback value or in no action.
 */
#include "player/GameUtil.h"

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>

#include "config/GameConfig.h"
#include "config/LanguageManager.h"
#include "config/PackSwitch.h"
#include "core/LaterServices.h"
#include "core/Log.h"
#include "core/TimerManager.h"
#include "data/DrawRewardRecords.h"
#include "data/EEDataManager.h"
#include "data/GameTables.h"
#include "data/UserGroupRecords.h"
#include "engine/app/Engine.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/device/DeviceProfile.h"
#include "engine/input/Input.h"
#include "engine/net/HttpClient.h"
#include "engine/random/Random.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Wait.h"
#include "engine/ui/Text.h"
#include "player/AlignIconAndText.h"
#include "player/AutoFitBg.h"
#include "player/CashIcon.h"
#include "player/FlyIconBomb.h"
#include "player/GameConst.h"
#include "player/MoneyFormat.h"
#include "player/MySelector.h"
#include "player/PlayerDataManager.h"
#include "player/RandomDraws.h"
#include "player/TimeUtil.h"
#include "sdk/android/AndroidRuntime.h"
#include "sdk/android/UrlOpener.h"
#include "ui/SpriteLoader.h"
#include "ui/UIManager.h"

namespace {

struct GameUtilSetUp {
  std::function<FeedbackMailSettings()> mailSettings;
  std::string locationServer;
};

// The state is built on the first call, so a setter may run during start-up without depending on
// the order in which static objects of other sources are constructed.
GameUtilSetUp& GameUtilState() {
  static GameUtilSetUp state;
  return state;
}

// Compares enumerator values, so it holds only while the goods prizes stay together in RewardType;
// a kind inserted between the two ends becomes a goods prize and takes its icon from the giveaways
// atlas.
bool IsGoodsPrize(RewardType type) { return type >= RewardType::Macbook && type <= RewardType::ChanelLipstick; }

std::string MemberName(RewardType type) { return std::string(EnumName(type)); }

// Gives null both without a table manager and without a matching row, so callers need a single
// check for the two cases.
template <class T>
const T* RowNamed(std::string_view name) {
  const EEDataManager* tables = GameTables::Get();
  return tables ? tables->GetRecord<T>(std::string(name)) : nullptr;
}

void ReplaceAllInPlace(std::string& text, std::string_view what, std::string_view with) {
  // The search resumes behind the inserted text, so a replacement that itself contains the pattern
  // is not replaced again. The pattern must not be empty, as an empty one matches at every
  // position.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

// Uniform integer from min to max, both included.
int Between(int min, int max) {
  // Table rows may give the bounds in either order; without the swap the count below would be zero
  // or negative and turn into a huge unsigned number.
  if (max < min) std::swap(min, max);
  // The count is taken in 64 bits because max - min + 1 can exceed an int. For 5 to 8 it is 4, so
  // a draw of 0 to 3 is added to 5.
  return static_cast<int>(min + static_cast<std::int64_t>(GameUtil::Random().NextBelow(
                                    static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min + 1))));
}

void ApplyLocationAnswer(const engine::HttpResponse& answer) {
  // Network and protocol errors are logged by the client; the country stays as it is.
  if (!answer.ok()) return;
  // An answer without a usable code yields nothing here, so the country already set is not
  // overwritten with an empty one.
  if (const std::optional<std::string> code = GameUtil::LocationCountryCode(answer.body))
    LanguageManager::Instance().SetCountryCode(*code);
}

}  // namespace

// --- set-up points ---

void GameUtil::SetDataManager(const EEDataManager* tables) { GameTables::Set(tables); }

const EEDataManager* GameUtil::DataManager() { return GameTables::Get(); }

// The function is stored, not its result: it runs again for each mail composed, so whatever it
// captures must stay valid that long.
void GameUtil::SetFeedbackMailSettings(std::function<FeedbackMailSettings()> settings) {
  GameUtilState().mailSettings = std::move(settings);
}

// Trailing slashes go because GetCountryCode appends a path that starts with one. A server made up
// of slashes alone ends up empty and counts as not set.
void GameUtil::SetLocationServer(std::string server) {
  while (!server.empty() && server.back() == '/') server.pop_back();
  GameUtilState().locationServer = std::move(server);
}

std::optional<std::string> GameUtil::LocationCountryCode(std::string_view body) {
  // With exceptions switched off, malformed input comes back as a discarded value instead of being
  // thrown into the HTTP callback.
  const nlohmann::json node = nlohmann::json::parse(body, nullptr, false);
  if (node.is_discarded()) {
    Log::Warning("GameUtil.GetCountryCode: the location answer is not JSON; the country stays unchanged");
    return std::nullopt;
  }
  // Each level's type is checked before it is searched: find and get_ref below rely on an object
  // and a string, and a body such as [] or {"data":null} ends here or at the next check.
  if (!node.is_object()) return std::nullopt;
  const auto data = node.find("data");
  if (data == node.end() || !data->is_object()) return std::nullopt;
  const auto code = data->find("country_code");
  if (code == data->end() || !code->is_string()) return std::nullopt;
  // The reference points into the local JSON tree, so the return has to copy the text into the
  // optional.
  const std::string& text = code->get_ref<const std::string&>();
  if (text.empty()) return std::nullopt;
  return text;
}

// The hook captures nothing and the server is read when the lookup runs, so SetLocationServer may
// be called after this, as long as it comes before the first lookup.
void GameUtil::InstallLanguageHooks() { LanguageManager::Instance().StartCountryLookup = [] { GetCountryCode(); }; }

void GameUtil::RegisterComponents() {
  engine::ComponentRegistry::Register<AutoFitBg>("AutoFitBg");
  engine::ComponentRegistry::Register<CashIcon>("CashIcon");
  engine::ComponentRegistry::Register<MySelector>("MySelector");
  engine::ComponentRegistry::Register<FlyIconBomb>("FlyIconBomb");
  // The leading :: is needed: inside GameUtil the plain name means the static method
  // AlignIconAndText, which hides the class. Each reference is registered with a setter and a
  // getter.
  engine::ComponentRegistry::Register<::AlignIconAndText>("AlignIconAndText")
      .Reference<engine::GameObject>(
          "icon", [](::AlignIconAndText& row, engine::GameObject* icon) { row.SetIcon(icon); },
          [](const ::AlignIconAndText& row) -> const engine::GameObject* { return row.icon(); })
      .Reference<engine::Text>(
          "text", [](::AlignIconAndText& row, engine::Text* text) { row.SetText(text); },
          [](const ::AlignIconAndText& row) -> const engine::Text* { return row.text(); });
}


engine::Random& GameUtil::Random() { return RandomDraws::Random(); }

// --- icons and names ---

SpriteAddress GameUtil::RewardIconAddress(RewardType type) {
  const std::string name = MemberName(type);
  // This test must come first. Outside pack B cash has its own sprite; in pack B it falls through
  // to the default case and uses the common atlas with the plain reward name.
  if (type == RewardType::Cash && !PackSwitch::Instance().IsPackB())
    return {std::string(GameConst::AtlasCommon), "reward_Cash_A"};
  if (IsGoodsPrize(type) || type == RewardType::Giveaways)
    return {std::string(GameConst::AtlasGiveawaysReward), "reward_" + name};
  switch (type) {
    case RewardType::CashCard:
      // The card's picture depends on the country's payment channel, so the address can change
      // once the country code does and should not be kept across such a change.
      return {std::string(GameConst::AtlasCashOutCard),
              "reward_paypal_" + LanguageManager::Instance().GetMainPayChannel()};
    case RewardType::Gem:
      return {std::string(GameConst::AtlasCashOut), "reward_" + name};
    case RewardType::Diamond:
      return {"Menu", "diamond"};
    case RewardType::GiftBoxGem:
      return {"Menu", "gift_icon1"};
    case RewardType::BigReward1:
      return {"Menu", "reward_icon1"};
    case RewardType::BigReward2:
      return {"Menu", "reward_icon2"};
    case RewardType::BigReward3:
      return {"Menu", "reward_icon3"};
    default:
      return {std::string(GameConst::AtlasCommon), "reward_" + name};
  }
}

std::shared_ptr<const engine::Sprite> GameUtil::GetRewardIcon(RewardType type) {
  return LoadSprite(RewardIconAddress(type));
}

std::string GameUtil::GetRewardName(RewardType type) {
  const LanguageManager& language = LanguageManager::Instance();
  if (type == RewardType::CashCard) {
    std::string text = language.GetText("reward_name_CashFragment");
    // The card's name carries an amount. In pack B with a cash multiple of 1, 20000 hundredths
    // read as 200 inside the currency pattern; outside pack B the same number is printed as a
    // plain count of 20000 with a thousands separator.
    ReplaceAllInPlace(text, "{0}", MoneyFormat::GetCashText(20000, true));
    return text;
  }
  return language.GetText("reward_name_" + MemberName(type));
}

SpriteAddress GameUtil::ChannelIconAddress() {
  return {std::string(GameConst::AtlasCashOutCard), "Icon_" + LanguageManager::Instance().GetMainPayChannel()};
}

std::shared_ptr<const engine::Sprite> GameUtil::GetChannelIcon() { return LoadSprite(ChannelIconAddress()); }

std::shared_ptr<const engine::Sprite> GameUtil::LoadSprite(const SpriteAddress& address) {
  return SpriteLoader::GetSprite(address.atlas, address.sprite);
}

// --- draws ---

int GameUtil::PickWeighted(const std::vector<int>& weights) { return RandomDraws::PickWeighted(weights); }


// The name serves twice, as the key of the table row and as the RewardType whose balance picks the
// tier, so a row named after anything else pays 0.
int GameUtil::RandomRewardNum(std::string_view name) {
  const DrawRewardBase_Record* row = RowNamed<DrawRewardBase_Record>(name);
  if (!row) {
    Log::Error("GameUtil.RandomRewardNum: no DrawRewardBase row \"" + std::string(name) + "\"");
    return 0;
  }
  const std::optional<RewardType> type = ParseEnum<RewardType>(name);
  if (!type) {
    Log::Error("GameUtil.RandomRewardNum: \"" + std::string(name) + "\" is not a reward kind");
    return 0;
  }
  const int balance = PlayerDataManager::Instance().GetRewardNum(*type);
  const auto& conditions = row->RandomConditionValue();
  for (size_t i = 0; i < conditions.size(); ++i) {
    // A tier applies up to and including its condition, and a negative condition has no upper
    // bound. With conditions 100, 500, -1 a balance of 100 takes tier 0, 101 takes tier 1 and 501
    // takes tier 2. Tiers must therefore be listed in rising order with the open one last.
    if (conditions[i] >= 0 && balance > conditions[i]) continue;
    // The six columns are parallel lists indexed by tier. They are checked only for the tier that
    // applies, so a column that is too short shows up once a balance reaches that tier.
    if (i >= row->Weight1().size() || i >= row->Weight2().size() || i >= row->MinNum1().size() ||
        i >= row->MaxNum1().size() || i >= row->MinNum2().size() || i >= row->MaxNum2().size()) {
      Log::Error("GameUtil.RandomRewardNum: DrawRewardBase row \"" + std::string(name) + "\" lacks tier " +
                 std::to_string(i));
      return 0;
    }
    const int weight1 = row->Weight1()[i];
    // One draw over both weights picks the range: with weights 30 and 70, results 0 to 29 take the
    // first minimum and maximum and 30 to 99 the second.
    const int range = Random().Range(0, weight1 + row->Weight2()[i]);
    const int amount = range < weight1 ? Between(row->MinNum1()[i], row->MaxNum1()[i])
                                       : Between(row->MinNum2()[i], row->MaxNum2()[i]);
    if (*type != RewardType::Gold) return amount;
    // Gold pays in tens; rounded down, also below zero.
    return amount >= 0 ? amount / 10 * 10 : -((-amount + 9) / 10 * 10);
  }
  return 0;
}

int GameUtil::RandomMultiple(std::string_view name) {
  const MultiplicityRewardCommon_Record* row = RowNamed<MultiplicityRewardCommon_Record>(name);
  if (!row || row->RandomRate().empty() || row->RandomWeight().empty()) {
    Log::Error("GameUtil.RandomMultiple: no multipliers for \"" + std::string(name) + "\"; x1");
    return 1;
  }
  const int index = PickWeighted(row->RandomWeight());
  // The index comes from the weight list, which may be longer than the multiplier list, so it is
  // checked against the latter before use.
  if (index < 0 || static_cast<size_t>(index) >= row->RandomRate().size()) {
    Log::Error("GameUtil.RandomMultiple: \"" + std::string(name) + "\" has more weights than multipliers; x1");
    return 1;
  }
  return row->RandomRate()[static_cast<size_t>(index)];
}

// Without a table manager or rows the list stays empty and the result is Empty, the same as when
// all limits are reached.
RewardType GameUtil::RandomGiveawayPrize() {
  const EEDataManager* tables = GameTables::Get();
  const auto rows = tables ? tables->GetRecordList<GiveawaysCommon_Record>() : std::nullopt;
  std::vector<RewardType> open;
  if (rows) {
    const PlayerDataManager& player = PlayerDataManager::Instance();
    for (const GiveawaysCommon_Record* row : *rows) {
      const std::optional<RewardType> type = ParseEnum<RewardType>(row->Name());
      if (!type) {
        Log::Error("GameUtil.RandomGiveawayPrize: \"" + row->Name() + "\" is not a reward kind");
        continue;
      }
      // The limit is the balance at which a prize closes: with a limit of 1 it can be drawn at
      // balance 0 and no longer at 1. A prize listed in two rows is entered twice and gets twice
      // the chance.
      if (player.GetRewardNum(*type) < row->Limit()) open.push_back(*type);
    }
  }
  if (open.empty()) return RewardType::Empty;
  return open[static_cast<size_t>(Random().Range(0, static_cast<int>(open.size())))];
}

// --- rules ---

bool GameUtil::IsRewardShown(RewardType type) {
  const int value = static_cast<int>(type);
  // The range is tested on enumerator values, so a kind declared between the two ends is hidden
  // along with them; moving an enumerator changes what pack A shows.
  const bool hiddenInPackA =
      value >= static_cast<int>(RewardType::Amazon) && value <= static_cast<int>(RewardType::Giveaways);
  return !hiddenInPackA || PackSwitch::Instance().IsPackB();
}

// Goes through the name so that the switch below stays the one place where sources are mapped; a
// name that is no AdPlacement member falls back to game.
AdPlacement GameUtil::GetAdPlacement(RewardSource source) {
  return ParseEnum<AdPlacement>(GetAdPlacementName(source)).value_or(AdPlacement::game);
}

std::string_view GameUtil::GetAdPlacementName(RewardSource source) {
  switch (source) {
    case RewardSource::FlyBalloon:
    case RewardSource::Giveaways:
      return "giveaway";
    case RewardSource::DrawBox:
      return "box9";
    case RewardSource::Wheel:
      return "wheel";
    case RewardSource::GiftBox:
      return "box4";
    default:
      return "game";
  }
}

// The meaning of rate depends on the kind. For gold, 1 or more is a multiplier already chosen and
// anything lower asks for a draw; for keys, a negative rate sets NeedAd; the cash and goods popups
// ignore it.
std::optional<GameUtil::RewardWindowRoute> GameUtil::RewardWindowFor(RewardType type, int rewardNum,
                                                                    RewardSource openBy, int rate,
                                                                    const std::vector<int>& rates) {
  switch (type) {
    case RewardType::Gold: {
      auto args = std::make_shared<MultiplicityRewardArgs>();
      args->RewardType = RewardType::Gold;
      args->RewardNum = rewardNum;
      args->OpenBy = openBy;
      if (rate >= 1) {
        args->Rate = rate;
        args->Rates = rates;
      } else {
        // Without a Gold row RandomMultiple gives 1 and Rates stays empty, so the popup's message
        // can carry a rate that is not in its list.
        args->Rate = RandomMultiple("Gold");
        if (const auto* row = RowNamed<MultiplicityRewardCommon_Record>("Gold")) args->Rates = row->RandomRate();
      }
      return RewardWindowRoute{"UI_MultiplicityReward", std::move(args)};
    }
    case RewardType::Cash:
    case RewardType::Amazon: {
      auto args = std::make_shared<GetCashArgs>();
      args->RewardType = type;
      args->RewardNum = rewardNum;
      args->OpenBy = openBy;
      return RewardWindowRoute{"UI_GetCash", std::move(args)};
    }
    case RewardType::Key: {
      auto args = std::make_shared<GetKeyArgs>();
      args->Num = rewardNum;
      args->OpenBy = openBy;
      args->NeedAd = rate < 0;
      return RewardWindowRoute{"UI_GetKey", std::move(args)};
    }
    case RewardType::Giveaways: {
      const RewardType prize = RandomGiveawayPrize();
      if (prize == RewardType::Empty) {
        // Every prize has reached its limit: there is nothing to show.
        Log::Warning("GameUtil.ShowRewardWindow: every giveaways prize is at its limit; no popup");
        return std::nullopt;
      }
      // The drawn prize goes through the same rules again, so its own kind decides the window,
      // while amount, source and rates are passed on unchanged.
      return RewardWindowFor(prize, rewardNum, openBy, rate, rates);
    }
    default:
      break;
  }
  // Wider than IsGoodsPrize: the range runs on to CashCard, which shares this popup although its
  // icon and name are built differently. Kinds that fit no branch get no window.
  if (type >= RewardType::Macbook && type <= RewardType::CashCard) {
    auto args = std::make_shared<GetRewardArgs>();
    args->RewardType = type;
    args->RewardNum = rewardNum;
    args->OpenBy = openBy;
    return RewardWindowRoute{"UI_GetReward", std::move(args)};
  }
  return std::nullopt;
}

void GameUtil::ShowRewardWindow(RewardType type, int rewardNum, RewardSource openBy, int rate,
                                const std::vector<int>& rates, bool delay) {
  // Working out the route may draw a random multiplier or prize, so it is done once here; calling
  // RewardWindowFor beforehand to preview the popup could give a different result.
  std::optional<RewardWindowRoute> route = RewardWindowFor(type, rewardNum, openBy, rate, rates);
  if (!route) return;
  UIManager::Instance().OpenWindow(route->windowClass, std::move(route->message), {}, delay);
}

const UserGroup_Record* GameUtil::GetUserGroup() {
  const EEDataManager* tables = GameTables::Get();
  if (!tables) return nullptr;
  // Falls through to the first row both before a player record exists and when the record's group
  // has no row in the table.
  if (const GameData* data = PlayerDataManager::Instance().Data())
    if (const UserGroup_Record* row = tables->GetRecord<UserGroup_Record>(data->GroupId)) return row;
  const auto rows = tables->GetRecordList<UserGroup_Record>();
  return rows && !rows->empty() ? rows->front() : nullptr;
}


std::string GameUtil::NewUID() { return RandomDraws::NewUID(); }

// --- device ---

int GameUtil::NotchHeight() {
  if (!engine::Engine::HasCurrent()) return 0;
  const engine::DeviceProfile& device = engine::Engine::Current().device();
  const int screenHeight = device.screenHeight();
  const int safeHeight = static_cast<int>(device.safeArea().height);
  // On a screen 2400 high with a safe area of 2310 this returns 90 and the Android helper is not
  // asked.
  if (safeHeight < screenHeight) return screenHeight - safeHeight;

  // A safe area over the whole screen is what older Android versions report
  // even with a notch; the notch helper knows better there.
  sdk::AndroidRuntime& android = sdk::AndroidRuntime::Instance();
  const std::optional<int> version = android.CallStatic<int>(sdk::AndroidRuntime::UtilClass, "GetAndroidVersion");
  // An unanswered version call counts like a newer Android: the full-screen safe area is believed
  // and the notch is 0.
  if (!version || *version > 27) return 0;
  const std::optional<bool> hasNotch = android.CallStatic<bool>(sdk::AndroidRuntime::NotchHelperClass, "hasNotch");
  return hasNotch && *hasNotch ? 60 : 0;
}

std::string GameUtil::FeedbackMailAddress() {
  const GameData* data = PlayerDataManager::Instance().Data();
  if (!data) return {};
  // Calling an empty std::function throws, so missing settings are replaced by blank ones, which
  // the email check then rejects.
  const FeedbackMailSettings settings =
      GameUtilState().mailSettings ? GameUtilState().mailSettings() : FeedbackMailSettings{};
  if (settings.email.empty()) {
    Log::Error("GameUtil.SendFeedbackMail: no support mail address is configured (no mail settings); "
               "no feedback mail composed");
    return {};
  }
  const std::string subject = EscapeUrl("Question from " + settings.gameName);

  std::string model = "Desktop";
  if (engine::Engine::HasCurrent()) model = engine::Engine::Current().device().model();
  // Off Android (or when the call fails) the neutral 0.
  const int androidVersion = sdk::AndroidRuntime::Instance()
                                 .CallStatic<int>(sdk::AndroidRuntime::GradleUtilClass, "GetAndroidVersion")
                                 .value_or(0);

  std::string body = "\n\n\n------------------------------------\n";
  body += "AppName:" + settings.gameName + "\n";
  if (!data->ADID.empty()) body += "AdID:" + data->ADID + "\n";
  // Days since registration and the play count are joined by a dash, so 3 days and 12 games read
  // SPID:3-12.
  body += "SPID:" + std::to_string(TimeUtil::DaysSinceRegister()) + "-" + std::to_string(data->PlayGameTimes) + "\n";
  body += "Version:" + settings.appVersion + "\n";
  body += "Model:" + model + "(" + std::to_string(androidVersion) + ")\n---------------------------";

  // Subject and body are escaped separately, before they are joined; an unescaped & or line break
  // in the game name or body would otherwise cut the link's query apart.
  return "mailto:" + settings.email + "?subject=" + subject + "&body=" + EscapeUrl(body);
}

void GameUtil::SendFeedbackMail() {
  const std::string address = FeedbackMailAddress();
  if (!address.empty()) sdk::UrlOpener::Instance().Open(address);
}

std::string GameUtil::EscapeUrl(std::string_view text) {
  // A form value writes a space as "+"; a mail composer reads that literally,
  // so it is "%20" here.
  return GameConfig::PercentEncode(text, "*-._");
}

void GameUtil::GetCountryCode() {
  if (!engine::Engine::HasCurrent()) return;
  const std::string& server = GameUtilState().locationServer;
  if (server.empty()) {
    Log::Warning("GameUtil.GetCountryCode: no location server is set; the country is not looked up");
    return;
  }
  // The request only hands over ApplyLocationAnswer as the callback, so callers must not expect
  // the new country code when this returns.
  engine::Engine::Current().http().Get(engine::HttpRequest(server + "/v1/location"), ApplyLocationAnswer);
}

void GameUtil::AlignIconAndText(engine::GameObject& icon, engine::Text& text, float midInterval, float leftPadding) {
  ::AlignIconAndText::AlignAtEndOfFrame(icon, text, midInterval, leftPadding);
}

void GameUtil::SetUIInputBlocked(bool blocked) {
  if (!engine::Engine::HasCurrent()) return;
  engine::Engine::Current().input().SetLocked(blocked);
}

void GameUtil::StartGiftBalloonTimer(const engine::Object* owner) {
  // The service is looked up each time the balloon is due, not when the timer starts, so a
  // showGiftBalloon set later is still picked up.
  const auto showBalloon = [] { CallLater(LaterServices::Instance().showGiftBalloon); };
  if (!owner) {
    showBalloon();
    return;
  }
  constexpr float interval = GameConst::GiftBallonInterval;
  // The interval goes in twice, as the period and as the wait before the first balloon, and -1
  // sets no limit on the repeats.
  TimerManager::Instance().Start(owner, interval, -1, showBalloon, interval);
}
