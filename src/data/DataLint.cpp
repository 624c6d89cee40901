/*
 * Checks the loaded tables against the rules the game's code relies on and returns every breach
 * found as a DataIssue. LintSheets loads the sheets, puts the loading issues first and appends
 * what Run finds; Run calls one check method per area, and they all append to mIssues. A check
 * reads its rows through Rows and reports through a RowCheck for one row or through Report for any
 * place. A sheet that did not load is passed over, so that one failure does not cause a trail of
 * others. Reported row numbers are positions counted from 1, with 0 for the whole sheet.
 */
#include "data/DataLint.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/AFEventType.h"
#include "core/RewardType.h"
#include "data/Records.h"

namespace {

// Sheet class names, as the violations name them.
constexpr const char* kSlotReward = "Gameplay_SlotReward_Sheet";
constexpr const char* kSlotGroups = "Gameplay_SlotGroups_Sheet";
constexpr const char* kPigReward = "Gameplay_PigReward_Sheet";
constexpr const char* kWheel = "DrawReward_Wheel_Sheet";
constexpr const char* kWheelB = "DrawReward_Wheel_B_Sheet";
constexpr const char* kDrawBox = "DrawReward_DrawBox_Sheet";
constexpr const char* kGiftBox = "DrawReward_GiftBox_Sheet";
constexpr const char* kGiveaways = "DrawReward_Giveaways_Sheet";
constexpr const char* kGiveawaysCommon = "DrawReward_GiveawaysCommon_Sheet";
constexpr const char* kRewardBase = "DrawReward_DrawRewardBase_Sheet";
constexpr const char* kMultiplicity = "DrawReward_MultiplicityRewardCommon_Sheet";
constexpr const char* kGiftBallon = "DrawReward_GiftBallon_Sheet";
constexpr const char* kScratch = "DrawReward_Scratch_Sheet";
constexpr const char* kScratchAd = "DrawReward_ScratchAd_Sheet";
constexpr const char* kGoldCashOut = "CashOut_GoldCashOut_Sheet";
constexpr const char* kCashCashOut = "CashOut_CashCashOut_Sheet";
constexpr const char* kAmazonCashOut = "CashOut_AmazonCashOut_Sheet";
constexpr const char* kNewPlayerActive = "CashOut_NewPlayerActive_Sheet";
constexpr const char* kCountry = "Country_Country_Sheet";
constexpr const char* kUserGroup = "UserGroup_UserGroup_Sheet";
constexpr const char* kShop = "Shop_Shop_Sheet";
constexpr const char* kPreUIConfig = "PreUIConfig_PreUIConfig_Sheet";
constexpr const char* kStatistics = "Statistics_Statistics_Sheet";
constexpr const char* kDailyTask = "DailyTask_DailyTask_Sheet";
constexpr const char* kCardReward = "BingoGame_CardReward_Sheet";
constexpr const char* kExtraItem = "BingoGame_ExtraItem_Sheet";

// Numbers the code fixes and the data must fit.
constexpr int kWildSymbol = 11;  // the last pay-table row
constexpr int kReelCount = 5;
constexpr int kTilesPerReel = 30;       // a strip holds at most this many entries
constexpr int kRulesRowsPerSymbol = 3;  // the rules window prints three pays per symbol
// Rows past the eighth still have their names and amounts checked, but they are held to no Id
// order and do not count towards the slot that must be drawable.
constexpr int kWheelSlots = 8;
constexpr int kGiveawaysSlots = 8;
constexpr int kMultiplierStrip = 5;  // the multiplier popup's strip
// CheckShop asks for prices at 1 to 5 owned backgrounds, one fewer than this: a player owning all
// 6 has none left to buy.
constexpr int kMaxBackgrounds = 6;

// The payment channels a Country row may name (the cash-out's PaymentChannel
// members; "Count" is its size, not a channel).
constexpr std::array<std::string_view, 26> kPaymentChannels = {
    "Paypal",    "PayPay", "Npay",        "Paytm",   "Yandex",     "OVO",         "CashS",     "WebMoney", "DANA",
    "Pagseguro", "Picpay", "MercadoPago", "Granpay", "Gcash",      "SCB",         "TrueMoney", "QIWI",     "OXXO",
    "ZaloPay",   "Boost",  "Momo",        "Amazon",  "GooglePlay", "PlayStation", "Steam",     "Walmart"};

// Countries whose money the game is tuned for; each needs a Country row.
constexpr std::array<std::string_view, 13> kRequiredCountries = {"US", "BR", "ID", "IN", "JP", "KR", "RU",
                                                                 "PH", "TH", "VN", "MX", "DE", "FR"};

// The window classes of the game that PreUIConfig may build in advance.
// clang-format off
constexpr std::array<std::string_view, 32> kWindowClasses = {
    "UI_ADMask", "UI_AmazonCashOut", "UI_AutoGet", "UI_BigWin", "UI_CashCashOut", "UI_CashOutAnyState",
    "UI_CashOutHelp", "UI_CashWheel", "UI_DrawBox", "UI_FBLogin", "UI_FiveCash", "UI_GetCash", "UI_GetKey",
    "UI_GetReward", "UI_GetToken", "UI_GiftBox", "UI_Giveaways", "UI_GoldCashOut", "UI_Guide", "UI_Loading",
    "UI_Menu", "UI_MultiplicityReward", "UI_NewPlayerActive", "UI_NewPlayerAmazonTask", "UI_NewPlayerEditInfo",
    "UI_PigReward", "UI_Rate", "UI_Rules", "UI_Setting", "UI_Shop", "UI_WebView", "UI_Wheel"};
// clang-format on

template <size_t N>
bool Contains(const std::array<std::string_view, N>& names, std::string_view name) {
  // The match is exact, upper and lower case included: "paypal" is not "Paypal".
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Relies on the declaration order of RewardType: everything from Macbook to CashCard counts as a
// prize. A new prize must be declared inside that range, and any other kind must stay outside it.
bool IsPhysicalPrize(RewardType type) { return type >= RewardType::Macbook && type <= RewardType::CashCard; }

// Depends on enum order too: the jackpots must stay next to each other, with no other kind between
// them.
bool IsJackpot(RewardType type) { return type >= RewardType::BigReward1 && type <= RewardType::BigReward3; }

// Pack A hides Amazon points, the prizes, gems and the lottery.
bool IsShownInPackA(RewardType type) { return type < RewardType::Amazon || type > RewardType::Giveaways; }

// The reward kinds that the reward popups can hand out; any other kind opens
// no popup, so a game that passes it on pays nothing.
bool HasRewardPopup(RewardType type) {
  // Jackpots and gems are left out on purpose. The wheel check admits jackpots beside this test,
  // and the lottery check admits gems.
  return type == RewardType::Gold || type == RewardType::Cash || type == RewardType::Amazon ||
         type == RewardType::Key || IsPhysicalPrize(type) || type == RewardType::Giveaways;
}

// The length is tested first, so an empty code never gets indexed. The casts are needed because
// isupper is undefined for negative char values. "US" passes; "us" and "USA" do not.
bool IsCountryCode(std::string_view code) {
  return code.size() == 2 && std::isupper(static_cast<unsigned char>(code[0])) &&
         std::isupper(static_cast<unsigned char>(code[1]));
}

// The separator goes in only once there is text, so {3, 7} gives "3, 7" and an empty list gives an
// empty string.
std::string Join(const std::vector<int>& values) {
  std::string text;
  for (int v : values) text += (text.empty() ? "" : ", ") + std::to_string(v);
  return text;
}

// Gives an empty list for a sheet that did not load, just as for a loaded sheet without rows. A
// check that reports an empty sheet must therefore ask Loaded first, or it would call a missing
// sheet empty.
template <class R>
std::vector<const R*> Rows(const EEDataManager& data) {
  return data.GetRecordList<R>().value_or(std::vector<const R*>{});
}

// True for a loaded sheet even when it has no rows, which is the difference that Rows hides.
template <class R>
bool Loaded(const EEDataManager& data) {
  return data.GetRecordList<R>().has_value();
}

}  // namespace

// The rules run even when loading reported issues, so one pass shows a designer both unreadable
// cells and broken rules.
std::vector<DataIssue> DataLint::LintSheets(const EEDataManager::SheetLoader& loader) {
  EEDataManager data(loader);
  data.Load();
  std::vector<DataIssue> issues = data.Issues();
  std::vector<DataIssue> violations = DataLint(data).Run();
  issues.insert(issues.end(), violations.begin(), violations.end());
  return issues;
}

std::vector<DataIssue> DataLint::Run() {
  // Starts from an empty list, so calling Run again does not repeat earlier findings. It also
  // matters because the list was moved from at the end of the previous run, which leaves its
  // content unspecified.
  mIssues.clear();
  CheckSlotMachine();
  CheckWheels();
  CheckNineBox();
  CheckGiftBox();
  CheckGiveaways();
  CheckRewardBase();
  CheckMultipliers();
  CheckPiggyBank();
  CheckCashOut();
  CheckCountries();
  CheckUserGroups();
  CheckShop();
  CheckPreloadedWindows();
  CheckStatistics();
  CheckUnreadSheets();
  // A member is not moved out by a plain return; without std::move the whole list would be copied.
  return std::move(mIssues);
}

// Serves findings that belong to no single row, with row 0 and an empty key, as well as single
// rows. The line number is not set and stays 0, so DataIssue::ToString leaves it out.
void DataLint::Report(const char* sheet, int row, std::string key, std::string column, std::string message) {
  mIssues.push_back(
      {.sheet = sheet, .row = row, .key = std::move(key), .column = std::move(column), .message = std::move(message)});
}

namespace {

// Small helpers that report through one row's place.
class RowCheck {
 public:
  // Keeps a reference to the caller's list and the bare sheet pointer, so both must outlive the
  // checker. The checks pass mIssues and the sheet name constants, and create one checker per row.
  RowCheck(std::vector<DataIssue>& issues, const char* sheet, int row, std::string key)
      : mIssues(issues), mSheet(sheet), mRow(row), mKey(std::move(key)) {}

  // Records the finding and returns normally. The caller decides whether the rest of the row can
  // still be checked, so one row may yield several issues.
  void Fail(std::string column, std::string message) {
    DataIssue issue;
    issue.sheet = mSheet;
    issue.row = mRow;
    issue.key = mKey;
    issue.column = std::move(column);
    issue.message = std::move(message);
    mIssues.push_back(std::move(issue));
  }

  // An unknown name is reported here, so a caller that gets an empty result can skip the rules
  // that depend on the kind without adding a message of its own.
  std::optional<RewardType> Reward(const char* column, const std::string& name) {
    std::optional<RewardType> type = ParseEnum<RewardType>(name);
    if (!type) Fail(column, IssueQuoted(name) + " is not a RewardType member name");
    return type;
  }

  // The minimum itself passes. A CostGold of 0 with minimum 1 reads "is 0, must be at least 1"; a
  // reason, when given, follows after a colon.
  void AtLeast(const char* column, int value, int minimum, std::string_view why = {}) {
    if (value < minimum)
      Fail(column, "is " + std::to_string(value) + ", must be at least " + std::to_string(minimum) +
                       (why.empty() ? "" : ": " + std::string(why)));
  }

  // Reports the first bad entry and stops, so a list yields at most one message: {1, -2, -3} with
  // minimum 0 names -2 alone. An empty list passes.
  void EachAtLeast(const char* column, const std::vector<int>& values, int minimum, std::string_view why = {}) {
    for (int v : values)
      if (v < minimum) {
        Fail(column, "holds " + std::to_string(v) + ", every entry must be at least " + std::to_string(minimum) +
                         (why.empty() ? "" : ": " + std::string(why)));
        return;
      }
  }

  // Parallel lists: one entry per tier or stage, all of the same length.
  bool SameLength(std::initializer_list<std::pair<const char*, size_t>> lists) {
    // The first list is the yardstick, so at least one must be given. Sizes 3, 3, 2 report the
    // third list against the first. Lists that are all empty pass, which is why callers test for
    // emptiness separately. A false result warns the caller not to index the lists side by side.
    const auto& first = *lists.begin();
    for (const auto& list : lists)
      if (list.second != first.second) {
        Fail(list.first, "has " + std::to_string(list.second) + " entries but " + first.first + " has " +
                             std::to_string(first.second) + ": parallel lists need one entry each");
        return false;
      }
    return true;
  }

  // Equal neighbours fail as well: 10, 20, 20 is reported once with the whole list. Lists of no or
  // one entry pass, because the comparison starts at the second entry.
  void StrictlyAscending(const char* column, const std::vector<int>& values, std::string_view why) {
    for (size_t i = 1; i < values.size(); ++i)
      if (values[i] <= values[i - 1]) {
        Fail(column, "entries " + Join(values) + " are not in ascending order: " + std::string(why));
        return;
      }
  }

 private:
  std::vector<DataIssue>& mIssues;
  const char* mSheet;
  int mRow;
  std::string mKey;
};

}  // namespace

// Used by rows whose amount is drawn at random: the reward name is then the key of the
// DrawRewardBase row holding the ranges. For example, a wheel slot "Gold" with Num -1 needs a
// "Gold" row there.
void DataLint::NeedRewardBase(const char* sheet, int row, const std::string& key, const char* column,
                              const std::string& name) {
  // With that sheet missing, each lookup would fail and blame rows that may be right.
  if (!Loaded<DrawRewardBase_Record>(mData)) return;
  if (!mData.GetRecord<DrawRewardBase_Record>(name))
    Report(sheet, row, key, column,
           "draws a random amount of " + IssueQuoted(name) + " but " + kRewardBase + " has no row for it");
}

// --- slot machine -----------------------------------------------------------

void DataLint::CheckSlotMachine() {
  if (Loaded<SlotReward_Record>(mData)) {
    auto rows = Rows<SlotReward_Record>(mData);
    // A wrong row count does not end the check; the rows that exist are still examined one by one.
    if (static_cast<int>(rows.size()) != kWildSymbol)
      Report(kSlotReward, 0, "", "",
             "has " + std::to_string(rows.size()) + " rows, needs 11: the paying symbols 1 to 10, then the wild 11");
    // Sums the weights of the paying rows and the first weight of the last row. A paying row whose
    // lists differ in length is skipped before its weights are added.
    long totalWeight = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
      const SlotReward_Record& r = *rows[i];
      RowCheck check(mIssues, kSlotReward, static_cast<int>(i) + 1, std::to_string(r.SlotId()));
      // A row's position is its symbol, so row 3 must hold SlotId 3. Swapping two rows is reported
      // on both.
      if (r.SlotId() != static_cast<int>(i) + 1)
        check.Fail("SlotId", "row " + std::to_string(i + 1) + " must hold symbol " + std::to_string(i + 1) +
                                 ": ids 1 to 10 in order, the wild 11 last");
      check.AtLeast("GemNum", r.GemNum(), 0);
      check.EachAtLeast("rate", r.rate(), 0, "weights cannot be negative");
      // The last row is treated as the wild one whatever its id says. It has no parallel pay lists
      // to compare: its first rate is used by itself, and the continue skips the rules for paying
      // symbols.
      if (i + 1 == rows.size()) {
        if (r.rate().empty())
          check.Fail("rate", "the wild row's first entry is the weight of a spin without a forced win; it is empty");
        else
          totalWeight += r.rate()[0];
        continue;
      }
      if (!check.SameLength(
              {{"NeedNum", r.NeedNum().size()}, {"RewardNum", r.RewardNum().size()}, {"rate", r.rate().size()}}))
        continue;
      // More than three pays are allowed; fewer would leave the rules window without one of its
      // lines.
      if (static_cast<int>(r.NeedNum().size()) < kRulesRowsPerSymbol)
        check.Fail("NeedNum", "has " + std::to_string(r.NeedNum().size()) +
                                  " entries; the rules window shows three pays per symbol");
      for (int need : r.NeedNum())
        if (need < 1 || need > kReelCount) {
          check.Fail("NeedNum", "holds " + std::to_string(need) + "; a run covers 1 to 5 reels");
          break;
        }
      check.EachAtLeast("RewardNum", r.RewardNum(), 1, "a winning run pays gold");
      for (int w : r.rate()) totalWeight += w;
    }
    // An empty sheet has already been reported for its row count, so it gets no second message
    // about weights.
    if (!rows.empty() && totalWeight <= 0)
      Report(kSlotReward, 0, "", "rate", "all outcome weights are 0; the spin draw needs a positive total");
  }

  if (Loaded<SlotGroups_Record>(mData)) {
    auto rows = Rows<SlotGroups_Record>(mData);
    std::set<int> reels;
    for (size_t i = 0; i < rows.size(); ++i) {
      const SlotGroups_Record& r = *rows[i];
      RowCheck check(mIssues, kSlotGroups, static_cast<int>(i) + 1, std::to_string(r.GroupId()));
      if (r.GroupId() < 1 || r.GroupId() > kReelCount)
        check.Fail("GroupId", "is " + std::to_string(r.GroupId()) + "; the reels are numbered 1 to 5");
      // The reel is noted before its strip is examined. An empty strip is thus reported once, as
      // empty, and not again as a reel without a strip. Two rows may name the same reel.
      reels.insert(r.GroupId());
      const std::vector<int>& items = r.Items();
      if (items.empty()) {
        check.Fail("Items", "the strip is empty");
        continue;
      }
      if (static_cast<int>(items.size()) > kTilesPerReel)
        check.Fail("Items", "holds " + std::to_string(items.size()) + " symbols; a reel has 30 tiles, so at most 30");
      for (int id : items)
        if (id < 1 || id > kWildSymbol) {
          check.Fail("Items", "holds symbol " + std::to_string(id) + "; symbols are 1 to 11");
          break;
        }
      // Gathers all absent symbols so that one message lists them together: a strip holding just 1
      // to 9 lacks "10, 11".
      std::vector<int> missing;
      for (int id = 1; id <= kWildSymbol; ++id)
        if (std::find(items.begin(), items.end(), id) == items.end()) missing.push_back(id);
      if (!missing.empty())
        check.Fail("Items", "lacks symbol " + Join(missing) + "; the spin may ask every reel for any symbol 1 to 11");
    }
    // Ids outside 1 to 5 may be in the set, but they do no harm, as the loop asks for the five
    // real reels.
    for (int reel = 1; reel <= kReelCount; ++reel)
      if (!reels.count(reel)) Report(kSlotGroups, 0, "", "GroupId", "has no strip for reel " + std::to_string(reel));
  }
}

// --- wheels -------------------------------------------------------------------

void DataLint::CheckWheels() {
  // A generic lambda, because the two wheel sheets have separate record types that offer the same
  // getters. The packA flag adds the rule about hidden kinds, which the pack-B wheel does not
  // have.
  auto checkSlots = [&](const char* sheet, auto rows, bool packA) {
    if (static_cast<int>(rows.size()) < kWheelSlots)
      Report(sheet, 0, "", "", "has " + std::to_string(rows.size()) + " rows; the wheel needs at least 8 slots");
    bool drawable = false;
    for (size_t i = 0; i < rows.size(); ++i) {
      const auto& r = *rows[i];
      RowCheck check(mIssues, sheet, static_cast<int>(i) + 1, std::to_string(r.Id()));
      if (i < kWheelSlots && r.Id() != static_cast<int>(i) + 1)
        check.Fail("Id", "row " + std::to_string(i + 1) + " must be slot " + std::to_string(i + 1) +
                             ": the slots are used in Id order, 1 to 8");
      // An empty list passes, so a slot need not name any spin.
      for (int spin : r.BlackBox())
        if (spin < 1) {
          check.Fail("BlackBox", "holds " + std::to_string(spin) + "; wheel spins are counted from 1");
          break;
        }
      // One slot that meets this is enough: among the first eight, with a positive Weight and a
      // Limit of 0 or less, which means no limit. It is tested before the name is parsed, so a
      // misspelt name does not also bring the message that no slot can be drawn.
      if (i < kWheelSlots && r.Weight() > 0 && r.Limit() <= 0) drawable = true;
      std::optional<RewardType> type = check.Reward("Name", r.Name());
      if (!type) continue;
      if (!IsJackpot(*type) && !HasRewardPopup(*type))
        check.Fail("Name", IssueQuoted(r.Name()) + " cannot be paid by the wheel: no reward popup hands it out");
      if (packA && !IsShownInPackA(*type))
        check.Fail("Name", IssueQuoted(r.Name()) + " is hidden in pack A, whose wheel this is");
      // Jackpots are exempt from the amount rules. For other kinds 0 is an error, a positive Num
      // is a fixed amount, and a negative one asks for a random draw and so needs a DrawRewardBase
      // row.
      if (!IsJackpot(*type)) {
        if (r.Num() == 0) check.Fail("Num", "is 0: the slot would pay nothing");
        if (r.Num() < 0) NeedRewardBase(sheet, static_cast<int>(i) + 1, std::to_string(r.Id()), "Num", r.Name());
      }
    }
    if (!rows.empty() && !drawable)
      Report(sheet, 0, "", "Weight",
             "no slot can always be drawn; keep one with Weight above 0 and no Limit, or the wheel may have no result");
  };

  if (Loaded<Wheel_Record>(mData)) {
    auto rows = Rows<Wheel_Record>(mData);
    checkSlots(kWheel, rows, true);
    for (size_t i = 0; i < rows.size(); ++i) {
      const Wheel_Record& r = *rows[i];
      RowCheck check(mIssues, kWheel, static_cast<int>(i) + 1, std::to_string(r.Id()));
      // Tested on its own because two empty lists have equal lengths and would pass SameLength.
      if (r.RandomRate().empty()) {
        check.Fail("RandomRate", "is empty; every slot draws its multiplier from it");
        continue;
      }
      if (!check.SameLength({{"RandomRate", r.RandomRate().size()}, {"RandomWeight", r.RandomWeight().size()}}))
        continue;
      check.EachAtLeast("RandomWeight", r.RandomWeight(), 0, "weights cannot be negative");
      // A gold slot with a real choice of multipliers opens the multiplier popup with this list.
      if (r.Name() == "Gold" && r.RandomWeight().size() > 1) {
        // A set drops duplicates, so comparing sizes finds repeats: {2, 3, 3, 5, 10} has 5 entries
        // but 4 distinct values and fails. A gold slot with a single multiplier never gets here.
        std::set<int> distinct(r.RandomRate().begin(), r.RandomRate().end());
        if (r.RandomRate().size() != kMultiplierStrip || distinct.size() != r.RandomRate().size())
          check.Fail("RandomRate",
                     "a gold slot with several multipliers needs exactly 5 different ones for the "
                     "multiplier popup's strip");
        check.EachAtLeast("RandomRate", r.RandomRate(), 1, "a multiplier below 1 takes the prize away");
      }
    }
  }

  if (Loaded<Wheel_B_Record>(mData)) {
    auto rows = Rows<Wheel_B_Record>(mData);
    checkSlots(kWheelB, rows, false);
    for (size_t i = 0; i < rows.size(); ++i) {
      const Wheel_B_Record& r = *rows[i];
      RowCheck check(mIssues, kWheelB, static_cast<int>(i) + 1, std::to_string(r.Id()));
      // With Multi 0 the product would be 0 whatever Num says.
      check.AtLeast("Multi", r.Multi(), 1, "the paid amount is Num times Multi");
      if (r.Name() == "Gold")
        check.Fail("Name", "a gold prize of the pack-B wheel reaches the multiplier popup without its 5 multipliers");
    }
  }
}

// --- nine-box chests ------------------------------------------------------------

void DataLint::CheckNineBox() {
  if (!Loaded<DrawBox_Record>(mData)) return;
  auto rows = Rows<DrawBox_Record>(mData);
  int gold[2] = {0, 0}, other[2] = {0, 0};  // per pack: A, B
  for (size_t i = 0; i < rows.size(); ++i) {
    const DrawBox_Record& r = *rows[i];
    const int row = static_cast<int>(i) + 1;
    RowCheck check(mIssues, kDrawBox, row, std::to_string(r.Id()));
    // Equal Ids fail too, so this also catches duplicates. The first row has no row before it to
    // compare with.
    if (i > 0 && r.Id() <= rows[i - 1]->Id()) check.Fail("Id", "rows must be in ascending Id order");
    for (int chest : r.BlackBox())
      if (chest < 1) {
        check.Fail("BlackBox", "holds " + std::to_string(chest) + "; chests are counted from 1");
        break;
      }
    std::optional<RewardType> type = check.Reward("Name", r.Name());
    if (!type) continue;
    if (!HasRewardPopup(*type))
      check.Fail("Name", IssueQuoted(r.Name()) + " cannot be paid by a chest: no reward popup hands it out");
    // As on the wheel, 0 is an error while a negative Num stands for a random amount.
    if (r.Num() == 0) check.Fail("Num", "is 0: the chest would pay nothing");
    if (r.Num() < 0) NeedRewardBase(kDrawBox, row, std::to_string(r.Id()), "Num", r.Name());
    const bool isGold = *type == RewardType::Gold;
    // Pack B counts every row that gets this far, pack A just the kinds it shows. An Amazon row
    // therefore raises other[1] but not other[0]. Rows with an unknown name have already been
    // skipped and count for neither pack.
    for (int pack = 0; pack < 2; ++pack)
      if (pack == 1 || IsShownInPackA(*type)) (isGold ? gold : other)[pack]++;
  }
  for (int pack = 0; pack < 2; ++pack) {
    const std::string name = pack == 0 ? "pack A" : "pack B";
    if (gold[pack] == 0) Report(kDrawBox, 0, "", "Name", "has no Gold row in " + name + "; chests 1-6 force gold");
    // The two counts are tested separately, so a table of gold rows alone fails here although its
    // gold test passes.
    if (other[pack] == 0) Report(kDrawBox, 0, "", "Name", "has no row other than Gold in " + name);
  }
}

// --- four-box gift game -----------------------------------------------------------

void DataLint::CheckGiftBox() {
  if (!Loaded<GiftBox_Record>(mData)) return;
  auto rows = Rows<GiftBox_Record>(mData);
  if (rows.size() < 2) {
    Report(kGiftBox, 0, "", "", "needs at least 2 rows; row 2 is the cash prize of a first pack-B visit");
    // A single row can still be checked, but with no rows the rows.back() below would be
    // undefined.
    if (rows.empty()) return;
  }
  // The last row's Index is taken as the number of positions, which holds only while the rows are
  // grouped by ascending Index, as checked below.
  const int positions = rows.back()->Index();
  // One element more than there are positions lets Index be used directly; element 0 stays unused.
  // Indexes 1, 1, 2, 3 give 4 elements. The max keeps a negative Index from turning into a huge
  // unsigned size. Each pair counts pack A, then pack B.
  std::vector<std::array<int, 2>> shown(std::max(positions, 0) + 1, {0, 0});
  for (size_t i = 0; i < rows.size(); ++i) {
    const GiftBox_Record& r = *rows[i];
    const int row = static_cast<int>(i) + 1;
    RowCheck check(mIssues, kGiftBox, row, std::to_string(r.Id()));
    check.AtLeast("Index", r.Index(), 1, "prize positions count from 1");
    // Equal neighbours are fine here, since several prizes may share a position; a step down is
    // not.
    if (i > 0 && r.Index() < rows[i - 1]->Index())
      check.Fail("Index", "rows must be grouped by ascending Index; the last row's Index is the number of positions");
    check.AtLeast("Weight", r.Weight(), 0);
    if (!(r.Rate() > 0)) check.Fail("Rate", "is " + std::to_string(r.Rate()) + "; the amount is multiplied by it");
    std::optional<RewardType> type = check.Reward("Name", r.Name());
    if (!type) continue;
    // Looser than the test for a reward popup: a gem passes here, while the wheel and the chests
    // refuse it.
    if (*type == RewardType::Empty || IsJackpot(*type))
      check.Fail("Name", IssueQuoted(r.Name()) + " pays nothing when collected");
    if (i == 1 && *type != RewardType::Cash)
      check.Fail("Name", "row 2 must be the Cash prize: a first pack-B visit pays it as 9 000-11 000 cash");
    // A Num of 0 counts as a random amount here, unlike on the wheel, where it is an error.
    // Giveaways is exempt and needs no amount row.
    if (r.Num() < 1 && *type != RewardType::Giveaways)
      NeedRewardBase(kGiftBox, row, std::to_string(r.Id()), "Num", r.Name());
    // Keeps a bad Index from writing outside the array. Such a row has been reported or causes a
    // report: below 1 by the minimum, above the last row's Index by the ascending rule, which must
    // fail somewhere after it.
    if (r.Index() >= 1 && r.Index() <= positions) {
      shown[r.Index()][1]++;
      if (IsShownInPackA(*type)) shown[r.Index()][0]++;
    }
  }
  // Runs over positions rather than rows, so a skipped number is found as well: Indexes 1 and 3
  // report position 2 once for each pack. Weights play no part in this count.
  for (int p = 1; p <= positions; ++p)
    for (int pack = 0; pack < 2; ++pack)
      if (shown[p][pack] == 0)
        Report(kGiftBox, 0, "", "Index",
               "position " + std::to_string(p) + " has no prize shown in " + (pack == 0 ? "pack A" : "pack B"));
}

// --- giveaways lottery --------------------------------------------------------------

void DataLint::CheckGiveaways() {
  if (Loaded<Giveaways_Record>(mData)) {
    auto rows = Rows<Giveaways_Record>(mData);
    if (static_cast<int>(rows.size()) < kGiveawaysSlots)
      Report(kGiveaways, 0, "", "", "has " + std::to_string(rows.size()) + " rows; the lottery fills 8 slots");
    // These tallies are taken before the name is parsed, so a misspelt row still counts. A Limit
    // below 1 means no limit. With 7 limited rows, 8 slots must include an unlimited one; with 8,
    // a draw could consist of limited rows alone unless a locked row without a limit is sure to be
    // in it.
    int locked = 0, limited = 0;
    bool lockedWinnable = false;
    for (size_t i = 0; i < rows.size(); ++i) {
      const Giveaways_Record& r = *rows[i];
      const int row = static_cast<int>(i) + 1;
      RowCheck check(mIssues, kGiveaways, row, r.Name());
      if (r.Lock()) ++locked;
      if (r.Limit() >= 1) ++limited;
      if (r.Lock() && r.Limit() < 1) lockedWinnable = true;
      check.AtLeast("Weight", r.Weight(), 0);
      std::optional<RewardType> type = check.Reward("Name", r.Name());
      if (!type) continue;
      // Gems are accepted in addition to the popup kinds; jackpots are not, unlike on the wheel.
      if (*type != RewardType::Gem && !HasRewardPopup(*type))
        check.Fail("Name", IssueQuoted(r.Name()) + " cannot be paid by the lottery: no reward popup hands it out");
      // Here 0 as well as a negative Num stands for a random amount.
      if (r.Num() <= 0) NeedRewardBase(kGiveaways, row, r.Name(), "Num", r.Name());
    }
    if (locked > kGiveawaysSlots)
      Report(kGiveaways, 0, "", "Lock", std::to_string(locked) + " rows are locked; at most 8 fit the 8 slots");
    // Every draw must hold a slot that can be won: a locked row without a
    // limit, or fewer limited rows than slots.
    if (!lockedWinnable && limited >= kGiveawaysSlots)
      Report(kGiveaways, 0, "", "Limit",
             "a draw may hold only limited slots; lock a row without Limit or limit fewer than 8 rows");
  }

  if (Loaded<GiveawaysCommon_Record>(mData)) {
    auto rows = Rows<GiveawaysCommon_Record>(mData);
    if (rows.empty()) Report(kGiveawaysCommon, 0, "", "", "is empty; a Giveaways prize needs a physical prize to pay");
    for (size_t i = 0; i < rows.size(); ++i) {
      const GiveawaysCommon_Record& r = *rows[i];
      RowCheck check(mIssues, kGiveawaysCommon, static_cast<int>(i) + 1, r.Name());
      // With a Limit of 0 the prize could never be handed out, because no count is below 0.
      check.AtLeast("Limit", r.Limit(), 1, "the prize is handed out only below its Limit");
      std::optional<RewardType> type = check.Reward("Name", r.Name());
      if (type && !IsPhysicalPrize(*type)) check.Fail("Name", IssueQuoted(r.Name()) + " is not a physical prize");
    }
  }
}

// --- random amounts ---------------------------------------------------------------------

void DataLint::CheckRewardBase() {
  if (!Loaded<DrawRewardBase_Record>(mData)) return;
  auto rows = Rows<DrawRewardBase_Record>(mData);
  for (size_t i = 0; i < rows.size(); ++i) {
    const DrawRewardBase_Record& r = *rows[i];
    RowCheck check(mIssues, kRewardBase, static_cast<int>(i) + 1, r.Name());
    std::optional<RewardType> type = check.Reward("Name", r.Name());
    // Need is checked for physical prizes alone; other kinds have no fragments to complete and may
    // leave it at 0.
    if (type && IsPhysicalPrize(*type))
      check.AtLeast("Need", r.Need(), 1, "the fragments that complete the prize; its progress divides by it");
    const std::vector<int>& condition = r.RandomConditionValue();
    // Ends this row's checks, because the last-tier test below calls condition.back(), which is
    // undefined on an empty list.
    if (condition.empty()) {
      check.Fail("RandomConditionValue", "has no tier; every draw would pay 0");
      continue;
    }
    // The tier loop below indexes all seven lists with the same t, so a shorter one would be read
    // past its end. Rows with unequal lists are left at this point.
    if (!check.SameLength({{"RandomConditionValue", condition.size()},
                           {"Weight1", r.Weight1().size()},
                           {"Weight2", r.Weight2().size()},
                           {"MinNum1", r.MinNum1().size()},
                           {"MaxNum1", r.MaxNum1().size()},
                           {"MinNum2", r.MinNum2().size()},
                           {"MaxNum2", r.MaxNum2().size()}}))
      continue;
    if (condition.back() >= 0)
      check.Fail("RandomConditionValue", "the last tier must be a catch-all (negative); above " +
                                             std::to_string(condition.back()) + " every draw would pay 0");
    // The negative catch-all would break the ascending order, so only real thresholds are
    // compared: {100, 500, -1} is tested as 100, 500 and passes.
    std::vector<int> thresholds;
    for (int c : condition)
      if (c >= 0) thresholds.push_back(c);
    check.StrictlyAscending("RandomConditionValue", thresholds, "a tier below an earlier one is never used");
    // A gold draw of 9 would become 0 after rounding, hence 10 as its smallest lower bound; for
    // other kinds 1 is enough.
    const int smallest = r.Name() == "Gold" ? 10 : 1;  // gold is rounded down to tens
    for (size_t t = 0; t < condition.size(); ++t) {
      const std::string tier = " in tier " + std::to_string(t + 1);
      // Either weight may be 0 as long as the other is positive, since the two decide which of the
      // tier's ranges is drawn. When the weights are wrong, the tier's ranges are not examined.
      if (r.Weight1()[t] < 0 || r.Weight2()[t] < 0 || r.Weight1()[t] + r.Weight2()[t] <= 0) {
        check.Fail("Weight1", "Weight1 and Weight2 must be non-negative with a positive sum" + tier);
        continue;
      }
      auto range = [&](int weight, int low, int high, const char* minColumn, const char* maxColumn) {
        // A range with weight 0 is never chosen, so its numbers may be anything; with weights 1
        // and 0 just the first range has to be right.
        if (weight <= 0) return;
        // Equal bounds are allowed and give a fixed amount. Reversed bounds are reported alone,
        // without a further message about the lower one.
        if (low > high)
          check.Fail(maxColumn,
                     "is " + std::to_string(high) + ", below " + minColumn + " " + std::to_string(low) + tier);
        else if (low < smallest)
          check.Fail(minColumn, "is " + std::to_string(low) + tier + ", must be at least " + std::to_string(smallest) +
                                    " so no draw pays 0");
      };
      range(r.Weight1()[t], r.MinNum1()[t], r.MaxNum1()[t], "MinNum1", "MaxNum1");
      range(r.Weight2()[t], r.MinNum2()[t], r.MaxNum2()[t], "MinNum2", "MaxNum2");
    }
  }
  // The kinds every game draws or shows progress of.
  std::vector<std::string> drawn = {"Gold", "Cash", "Amazon", "Key", "Gem"};
  // The prizes come from the enum's own name list, so one added between Macbook and CashCard is
  // required here without a change to this code.
  for (const auto& member : EnumNames<RewardType>::Members)
    if (IsPhysicalPrize(member.value)) drawn.emplace_back(member.name);
  for (const std::string& name : drawn)
    if (!mData.GetRecord<DrawRewardBase_Record>(name))
      Report(kRewardBase, 0, "", "Name", "has no row for " + IssueQuoted(name) + ", which the reward games draw");
}

void DataLint::CheckMultipliers() {
  if (!Loaded<MultiplicityRewardCommon_Record>(mData)) return;
  auto rows = Rows<MultiplicityRewardCommon_Record>(mData);
  for (size_t i = 0; i < rows.size(); ++i) {
    const MultiplicityRewardCommon_Record& r = *rows[i];
    RowCheck check(mIssues, kMultiplicity, static_cast<int>(i) + 1, r.Name());
    check.Reward("Name", r.Name());
    // Two empty lists pass this test and are caught by the count of 5 below.
    if (!check.SameLength({{"RandomRate", r.RandomRate().size()}, {"RandomWeight", r.RandomWeight().size()}})) continue;
    std::set<int> distinct(r.RandomRate().begin(), r.RandomRate().end());
    if (r.RandomRate().size() != kMultiplierStrip || distinct.size() != r.RandomRate().size())
      check.Fail("RandomRate", "needs exactly 5 different multipliers for the multiplier popup's strip");
    check.EachAtLeast("RandomRate", r.RandomRate(), 1, "a multiplier below 1 takes the prize away");
    check.EachAtLeast("RandomWeight", r.RandomWeight(), 0, "weights cannot be negative");
  }
  // Gold is the one name this sheet must have; rows for other kinds are optional but follow the
  // same rules.
  if (!mData.GetRecord<MultiplicityRewardCommon_Record>(std::string("Gold")))
    Report(kMultiplicity, 0, "", "Name", "has no \"Gold\" row; gold prizes draw their multiplier from it");
}

// --- piggy bank -----------------------------------------------------------------------

void DataLint::CheckPiggyBank() {
  if (!Loaded<PigReward_Record>(mData)) return;
  auto rows = Rows<PigReward_Record>(mData);
  if (rows.empty()) Report(kPigReward, 0, "", "", "is empty; the piggy bank needs level 1");
  for (size_t i = 0; i < rows.size(); ++i) {
    const PigReward_Record& r = *rows[i];
    RowCheck check(mIssues, kPigReward, static_cast<int>(i) + 1, std::to_string(r.Lv()));
    // Level 3 is found as the third row, so a missing or swapped level would give the player
    // another level's price and reward.
    if (r.Lv() != static_cast<int>(i) + 1)
      check.Fail("Lv", "row " + std::to_string(i + 1) + " must be level " + std::to_string(i + 1) +
                           ": levels are read by position");
    check.AtLeast("RewardCash", r.RewardCash(), 1);
    check.AtLeast("CostGold", r.CostGold(), 1);
    // The first level has no level before it, so its NeedOpenTimes is not checked at all. The
    // counts are running totals, not steps: 5 then 12 is right, while 5 then 5 fails.
    if (i > 0) {
      check.AtLeast("NeedOpenTimes", r.NeedOpenTimes(), 1, "the level bar divides by it");
      if (r.NeedOpenTimes() <= rows[i - 1]->NeedOpenTimes())
        check.Fail("NeedOpenTimes", "must exceed the level before (" + std::to_string(rows[i - 1]->NeedOpenTimes()) +
                                        "): it counts lifetime openings");
    }
  }
}

// --- cash-out ---------------------------------------------------------------------------

template <class R>
void DataLint::CheckCatalogue(const char* sheet) {
  // One template serves the three card types because they share these getter names. It returns
  // before reading the rows, so a missing sheet is not reported as empty.
  if (!Loaded<R>(mData)) return;
  auto rows = Rows<R>(mData);
  if (rows.empty()) Report(sheet, 0, "", "", "is empty; the catalogue needs at least one card");
  for (size_t i = 0; i < rows.size(); ++i) {
    const R& r = *rows[i];
    RowCheck check(mIssues, sheet, static_cast<int>(i) + 1, std::to_string(r.CardValue()));
    check.AtLeast("CardValue", r.CardValue(), 1);
    // Two cards of the same value fail too, which matters because CardValue is the key.
    if (i > 0 && r.CardValue() <= rows[i - 1]->CardValue())
      check.Fail("CardValue", "cards must be listed cheapest first");
    check.AtLeast("NeedAdNum", r.NeedAdNum(), 0);
    check.AtLeast("FinalNeedGem", r.FinalNeedGem(), 0);
    // Does not end the row: four empty lists give this one message, while an empty TaskNeedAd
    // beside filled lists is also reported for its length.
    if (r.TaskNeedAd().empty()) check.Fail("TaskNeedAd", "has no task stage");
    if (!check.SameLength({{"TaskNeedAd", r.TaskNeedAd().size()},
                           {"TaskDurTime", r.TaskDurTime().size()},
                           {"ReviewDurTime", r.ReviewDurTime().size()},
                           {"ReviewNeedAd", r.ReviewNeedAd().size()}}))
      continue;
    // A stage may ask for no ads, but its durations, checked next, must be at least 1 second.
    check.EachAtLeast("TaskNeedAd", r.TaskNeedAd(), 0);
    check.EachAtLeast("ReviewNeedAd", r.ReviewNeedAd(), 0);
    check.EachAtLeast("TaskDurTime", r.TaskDurTime(), 1, "a stage lasts some seconds");
    check.EachAtLeast("ReviewDurTime", r.ReviewDurTime(), 1, "a review lasts some seconds");
  }
}

void DataLint::CheckCashOut() {
  CheckCatalogue<GoldCashOut_Record>(kGoldCashOut);
  CheckCatalogue<CashCashOut_Record>(kCashCashOut);
  CheckCatalogue<AmazonCashOut_Record>(kAmazonCashOut);
  // No Loaded test is needed from here to the activity: a missing card sheet gives an empty list
  // and the loops do nothing. These rules concern columns that the three card types do not share.
  auto gold = Rows<GoldCashOut_Record>(mData);
  for (size_t i = 0; i < gold.size(); ++i)
    RowCheck(mIssues, kGoldCashOut, static_cast<int>(i) + 1, std::to_string(gold[i]->CardValue()))
        .AtLeast("NeedGold", gold[i]->NeedGold(), 1);
  auto cash = Rows<CashCashOut_Record>(mData);
  for (size_t i = 0; i < cash.size(); ++i) {
    RowCheck check(mIssues, kCashCashOut, static_cast<int>(i) + 1, std::to_string(cash[i]->CardValue()));
    check.AtLeast("NeedWait", cash[i]->NeedWait(), 0);
    if (cash[i]->NeedAdNum() != 0)
      check.Fail("NeedAdNum",
                 "must be 0: no ad is counted during the cash pre-task, which then ends only by its timer");
  }

  // Leaves just the activity rules out when that sheet is missing; the card rules above have
  // already run.
  if (!Loaded<NewPlayerActive_Record>(mData)) return;
  auto rows = Rows<NewPlayerActive_Record>(mData);
  if (rows.empty()) {
    Report(kNewPlayerActive, 0, "", "", "is empty; the new-player activity reads its first row");
    return;
  }
  // The activity uses no row but the first, so later rows are not checked and the row number is
  // fixed at 1.
  const NewPlayerActive_Record& r = *rows.front();
  RowCheck check(mIssues, kNewPlayerActive, 1, std::to_string(r.NeedCash()));
  check.AtLeast("NeedCash", r.NeedCash(), 1);
  check.AtLeast("ActiveDur", r.ActiveDur(), 1);
  check.AtLeast("AmazonConditionDay", r.AmazonConditionDay(), 1, "the task's progress divides by it");
  check.AtLeast("AmazonConditionAd", r.AmazonConditionAd(), 1, "the task's progress divides by it");
  // The first cash card is the cheapest, as CheckCatalogue demands ascending values. With a first
  // card of 1000, a NeedCash of 900 fails and 1000 passes. The empty test comes first because
  // front() needs a row.
  if (!cash.empty() && r.NeedCash() < cash.front()->CardValue())
    check.Fail("NeedCash", "is below the first cash card (" + std::to_string(cash.front()->CardValue()) +
                               "): the activity would end with that card still out of reach");
}

// --- countries and groups -------------------------------------------------------------------

void DataLint::CheckCountries() {
  if (!Loaded<Country_Record>(mData)) return;
  auto rows = Rows<Country_Record>(mData);
  for (size_t i = 0; i < rows.size(); ++i) {
    const Country_Record& r = *rows[i];
    RowCheck check(mIssues, kCountry, static_cast<int>(i) + 1, r.Code());
    if (!IsCountryCode(r.Code()))
      check.Fail("Code", IssueQuoted(r.Code()) + " is not a two-letter upper-case country code");
    // The text around the number is free: "${0}" and "{0} kr" both pass, while a bare "$" fails.
    if (r.Symbol().find("{0}") == std::string::npos)
      check.Fail("Symbol", IssueQuoted(r.Symbol()) + " lacks the number's place \"{0}\"");
    check.AtLeast("Multiple", r.Multiple(), 1, "the cash multiple is a positive whole number");
    if (r.Name().empty()) check.Fail("Name", "lists no payment channel; the first is the country's main one");
    // Stops at the first unknown channel, so a row gives at most one such message.
    for (const std::string& channel : r.Name())
      if (!Contains(kPaymentChannels, channel)) {
        check.Fail("Name", IssueQuoted(channel) + " is not a PaymentChannel member name");
        break;
      }
  }
  // Looks each code up by key, so the order of the rows does not matter and further countries are
  // welcome.
  for (std::string_view code : kRequiredCountries)
    if (!mData.GetRecord<Country_Record>(std::string(code)))
      Report(kCountry, 0, "", "Code", "has no row for " + IssueQuoted(code));
}

void DataLint::CheckUserGroups() {
  if (!Loaded<UserGroup_Record>(mData)) return;
  auto rows = Rows<UserGroup_Record>(mData);
  long totalWeight = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    const UserGroup_Record& r = *rows[i];
    RowCheck check(mIssues, kUserGroup, static_cast<int>(i) + 1, r.GroupId());
    // Lower-case letters are refused rather than upper-case ones demanded, so "A2" passes and "a"
    // fails. The panel's upper-cased input could never match an id with a small letter.
    if (r.GroupId().empty() ||
        std::any_of(r.GroupId().begin(), r.GroupId().end(), [](unsigned char c) { return std::islower(c); }))
      check.Fail("GroupId", IssueQuoted(r.GroupId()) + " must be a non-empty upper-case id: the test panel upper-cases");
    check.AtLeast("Weight", r.Weight(), 0);
    check.AtLeast("NoRvTimes", r.NoRvTimes(), 0);
    // A negative weight has been reported already and counts as 0 here. Otherwise -5 and 5 would
    // add up to 0 and bring a second, misleading message.
    totalWeight += std::max(r.Weight(), 0);
    for (const std::string& code : r.Country())
      if (!IsCountryCode(code)) {
        check.Fail("Country", IssueQuoted(code) + " is not a two-letter upper-case country code");
        break;
      }
  }
  // A single positive weight is enough. An empty sheet is left to the check for groups A and B
  // below.
  if (!rows.empty() && totalWeight <= 0)
    Report(kUserGroup, 0, "", "Weight", "all weights are 0; a player from an unlisted country needs a group");
  for (const char* id : {"A", "B"})
    if (!mData.GetRecord<UserGroup_Record>(std::string(id)))
      Report(kUserGroup, 0, "", "GroupId", std::string("has no group \"") + id + "\"");
}

// --- small windows ----------------------------------------------------------------------------

void DataLint::CheckShop() {
  if (!Loaded<Shop_Record>(mData)) return;
  auto rows = Rows<Shop_Record>(mData);
  for (size_t i = 0; i < rows.size(); ++i) {
    RowCheck check(mIssues, kShop, static_cast<int>(i) + 1, std::to_string(rows[i]->Id()));
    check.AtLeast("CostGold", rows[i]->CostGold(), 1);
    check.AtLeast("CostCash", rows[i]->CostCash(), 1);
  }
  // Here the Id is the number of backgrounds owned, so the keys 1 to 5 must exist. Further rows
  // are allowed and just have their costs checked.
  for (int owned = 1; owned < kMaxBackgrounds; ++owned)
    if (!mData.GetRecord<Shop_Record>(owned))
      Report(kShop, 0, "", "Id",
             "has no price for a player owning " + std::to_string(owned) + " background" + (owned > 1 ? "s" : ""));
}

void DataLint::CheckPreloadedWindows() {
  if (!Loaded<PreUIConfig_Record>(mData)) return;
  auto rows = Rows<PreUIConfig_Record>(mData);
  std::set<std::string> seen;
  for (size_t i = 0; i < rows.size(); ++i) {
    RowCheck check(mIssues, kPreUIConfig, static_cast<int>(i) + 1, std::to_string(rows[i]->Id()));
    if (!Contains(kWindowClasses, rows[i]->Name()))
      check.Fail("Name", IssueQuoted(rows[i]->Name()) + " is not a window class of the game");
    else if (!seen.insert(rows[i]->Name()).second)
      check.Fail("Name", IssueQuoted(rows[i]->Name()) + " is listed twice");
  }
}

// --- attribution ------------------------------------------------------------------------------------

void DataLint::CheckStatistics() {
  if (!Loaded<Statistics_Record>(mData)) return;
  auto rows = Rows<Statistics_Record>(mData);
  // More rows than events are accepted by this test, though each must still have the Id of its
  // position.
  if (static_cast<int>(rows.size()) < AFEventTypeCount)
    Report(kStatistics, 0, "", "",
           "has " + std::to_string(rows.size()) + " rows; every one of the 34 attribution events needs its row");
  for (size_t i = 0; i < rows.size(); ++i) {
    const Statistics_Record& r = *rows[i];
    RowCheck check(mIssues, kStatistics, static_cast<int>(i) + 1, std::to_string(r.Id()));
    // Ids count from 0 while reported rows count from 1: row 1 must have Id 0. The event number is
    // used as the position, so a row inserted in the middle shifts every event after it.
    if (r.Id() != static_cast<int>(i))
      check.Fail("Id", "row " + std::to_string(i + 1) + " serves attribution event " + std::to_string(i) +
                           " and must have Id " + std::to_string(i));
    if (r.Name().empty() ||
        std::any_of(r.Name().begin(), r.Name().end(), [](unsigned char c) { return std::isspace(c); }))
      check.Fail("Name", IssueQuoted(r.Name()) + " is not an event name (non-empty, no blanks)");
    // An event without thresholds has an empty list and passes both this test and the ascending
    // one.
    check.EachAtLeast("Time", r.Time(), 1, "a threshold of 0 is never reached");
    check.StrictlyAscending("Time", r.Time(), "the largest threshold reached is reported, so they must ascend");
  }
}

// --- sheets nothing reads yet ---------------------------------------------------------------------------

void DataLint::CheckUnreadSheets() {
  // The key is passed in as a function because the sheets differ: one is keyed by Id, the others
  // by Name. A missing sheet gives no rows, so no Loaded test is needed.
  auto names = [&](const char* sheet, auto rows, auto key) {
    for (size_t i = 0; i < rows.size(); ++i)
      RowCheck(mIssues, sheet, static_cast<int>(i) + 1, key(*rows[i])).Reward("Name", rows[i]->Name());
  };
  auto byId = [](const auto& r) { return std::to_string(r.Id()); };
  auto byName = [](const auto& r) { return r.Name(); };
  names(kGiftBallon, Rows<GiftBallon_Record>(mData), byId);
  names(kCardReward, Rows<CardReward_Record>(mData), byName);
  names(kExtraItem, Rows<ExtraItem_Record>(mData), byName);

  // Equal bounds pass. This lambda checks the name too, so a sheet handled here must not also go
  // through names, or a bad name would be reported twice.
  auto ranges = [&](const char* sheet, auto rows) {
    for (size_t i = 0; i < rows.size(); ++i) {
      RowCheck check(mIssues, sheet, static_cast<int>(i) + 1, rows[i]->Name());
      check.Reward("Name", rows[i]->Name());
      if (rows[i]->MinNum() > rows[i]->MaxNum()) check.Fail("MaxNum", "is below MinNum");
    }
  };
  ranges(kScratch, Rows<Scratch_Record>(mData));
  ranges(kScratchAd, Rows<ScratchAd_Record>(mData));
  // ExtraItem had its names checked above, so it gets the range test alone.
  auto extra = Rows<ExtraItem_Record>(mData);
  for (size_t i = 0; i < extra.size(); ++i)
    if (extra[i]->MinNum() > extra[i]->MaxNum())
      RowCheck(mIssues, kExtraItem, static_cast<int>(i) + 1, extra[i]->Name()).Fail("MaxNum", "is below MinNum");

  // These lists need equal lengths and nothing more; their values and empty lists are not judged.
  auto cards = Rows<CardReward_Record>(mData);
  for (size_t i = 0; i < cards.size(); ++i)
    RowCheck(mIssues, kCardReward, static_cast<int>(i) + 1, cards[i]->Name())
        .SameLength({{"RandomConditionValue", cards[i]->RandomConditionValue().size()},
                     {"CardNum", cards[i]->CardNum().size()},
                     {"RewardNum", cards[i]->RewardNum().size()}});

  // Checks the RewardType column, the one in this sheet that must hold a reward member name;
  // TaskType and the numbers are left alone.
  auto tasks = Rows<DailyTask_Record>(mData);
  for (size_t i = 0; i < tasks.size(); ++i)
    RowCheck(mIssues, kDailyTask, static_cast<int>(i) + 1, std::to_string(tasks[i]->Id()))
        .Reward("RewardType", tasks[i]->RewardType());
}
