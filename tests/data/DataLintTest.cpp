/*
 * Runs the data lint over the shipped sheets, first untouched and then with one deliberate fault
 * at a time, and compares the issues it returns. The fault table pairs an edit of a SheetSet with
 * the place and message fragment the lint must report. A seeded test takes a fresh shipped set,
 * applies the edit, lints the result and searches the issues for that place. The untouched run is
 * the baseline: while it yields no issues, whatever a seeded run reports comes from its seed.
 * Covering another rule takes another row in the table, not another test body.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "SheetSet.h"
#include "data/DataLint.h"
#include "engine/log/PlatformLog.h"

namespace {

// The capture is a local, so it stays in force for the whole lint and ends when the issues are
// returned.
std::vector<DataIssue> Lint(const SheetSet& sheets) {
  engine::LogCapture quiet;  // load failures are logged too; the issues say the same
  return DataLint::LintSheets(sheets.Loader());
}

// Puts a line break before each issue, so the list starts below whatever text precedes it in a
// failure message. An empty list gives an empty string.
std::string Describe(const std::vector<DataIssue>& issues) {
  std::string text;
  for (const DataIssue& issue : issues) text += "\n  " + issue.ToString();
  return text;
}

// The seeded cases rest on this one: if the shipped sheets already had an issue, a seeded run
// could report it too. When this test fails, look at it before the others.
TEST(DataLintTest, ShippedSheetsAreSound) {
  std::vector<DataIssue> issues = Lint(SheetSet::Shipped());
  EXPECT_TRUE(issues.empty()) << Describe(issues);
}

// One seeded fault per rule: the lint must name the sheet and the column (and
// the row, when the fault sits in one) and say what is wrong.
struct Fault {
  // Doubles as the test name, so it must be unique in the table and made of letters, digits or
  // underscores.
  const char* rule;
  // Edits the shipped sheets in place. It runs inside the test, not while the table is built.
  std::function<void(SheetSet&)> seed;
  // Where the issue is expected, which need not be the sheet that was edited: DrawnNameWithoutRow
  // removes "Amazon" from kBase, yet the issue belongs to row 2 of kWheelB, which draws that name.
  const char* sheet;
  int row;  // 0: the issue concerns the whole sheet
  // Empty when no single column is to blame, as for a missing file or too few rows. A whole-sheet
  // issue can still name one: LotteryTooManyLocked has row 0 and column "Lock".
  const char* column;
  // Only a part of the message, so the wording around it can change without touching the table.
  const char* fragment;
};

constexpr const char* kSlot = "Gameplay_SlotReward_Sheet";
constexpr const char* kStrips = "Gameplay_SlotGroups_Sheet";
constexpr const char* kPig = "Gameplay_PigReward_Sheet";
// The two wheels have different rules for multipliers: the first draws one from RandomRate and
// RandomWeight, the B wheel multiplies Num by its Multi column. A case for one can't simply be
// copied to the other.
constexpr const char* kWheel = "DrawReward_Wheel_Sheet";
constexpr const char* kWheelB = "DrawReward_Wheel_B_Sheet";
constexpr const char* kBox = "DrawReward_DrawBox_Sheet";
constexpr const char* kGift = "DrawReward_GiftBox_Sheet";
constexpr const char* kLottery = "DrawReward_Giveaways_Sheet";
constexpr const char* kCommon = "DrawReward_GiveawaysCommon_Sheet";
constexpr const char* kBase = "DrawReward_DrawRewardBase_Sheet";
constexpr const char* kMulti = "DrawReward_MultiplicityRewardCommon_Sheet";
constexpr const char* kGold = "CashOut_GoldCashOut_Sheet";
constexpr const char* kCash = "CashOut_CashCashOut_Sheet";
constexpr const char* kAmazon = "CashOut_AmazonCashOut_Sheet";
constexpr const char* kNewPlayer = "CashOut_NewPlayerActive_Sheet";
constexpr const char* kCountry = "Country_Country_Sheet";
constexpr const char* kGroup = "UserGroup_UserGroup_Sheet";
constexpr const char* kShop = "Shop_Shop_Sheet";
constexpr const char* kPreUI = "PreUIConfig_PreUIConfig_Sheet";
constexpr const char* kStats = "Statistics_Statistics_Sheet";

// Finds the row by its key, while Fault::row is its position counted from 1. They often agree but
// need not: in kCash the key "500000" is row 4, and in kStats the key "5" is row 6 because Ids
// start at 0. When the edited column is the key itself, the old key no longer finds the row
// afterwards. The closure keeps the bare pointers, so pass string literals.
auto Set(const char* sheet, const char* key, const char* column, const char* value) {
  return [=](SheetSet& s) { s.SetCell(sheet, key, column, value); };
}
// The key list is copied into the closure and outlives this call. What is missing has no row to
// point at, so these cases expect row 0, except where the issue falls on another sheet that needed
// the removed row.
auto RemoveRows(const char* sheet, std::vector<const char*> keys) {
  return [=](SheetSet& s) {
    for (const char* key : keys) s.RemoveRow(sheet, key);
  };
}

// Built on the first call and shared after that. Building it loads no sheet, since the seeds are
// only stored.
const std::vector<Fault>& Faults() {
  // An edit should break one rule and leave its neighbours intact. For example, both DuplicateKey
  // and PigLevelsOutOfOrder change Lv in row 3 of kPig: the value 2 collides with row 2 and fails
  // while loading, whereas 7 is unique, loads, and is caught only because levels are read by
  // position. If a seed trips an earlier check instead, the expected fragment may not appear.
  static const std::vector<Fault> faults = {
      // loading
      {"MissingSheetFile", [](SheetSet& s) { s.Remove(kShop); }, kShop, 0, "", "sheet file is missing"},
      {"DuplicateKey", Set(kPig, "3", "Lv", "2"), kPig, 3, "Lv", "duplicate key"},
      {"UnreadableCell", Set(kWheel, "4", "Limit", "three"), kWheel, 4, "Limit", "is not an int"},
      // pay table
      {"WildNotLast", Set(kSlot, "11", "SlotId", "12"), kSlot, 11, "SlotId", "the wild 11 last"},
      {"PayTableRowMissing", RemoveRows(kSlot, {"5"}), kSlot, 0, "", "needs 11"},
      {"PayListsNotParallel", Set(kSlot, "3", "RewardNum", "200|500"), kSlot, 3, "RewardNum", "parallel lists"},
      {"FewerThanThreePays",
       [](SheetSet& s) {
         // All three lists shrink to two entries together. Shortening NeedNum alone would leave
         // lists of unequal length and raise the parallel-lists rule instead of the one about
         // three pays.
         s.SetCell(kSlot, "1", "NeedNum", "3|4");
         s.SetCell(kSlot, "1", "RewardNum", "100|300");
         s.SetCell(kSlot, "1", "rate", "40|12");
       },
       kSlot, 1, "NeedNum", "three pays per symbol"},
      {"RunLongerThanTheReels", Set(kSlot, "2", "NeedNum", "3|4|6"), kSlot, 2, "NeedNum", "1 to 5 reels"},
      {"RunPaysNothing", Set(kSlot, "6", "RewardNum", "500|0|5000"), kSlot, 6, "RewardNum", "pays gold"},
      {"NegativeWeight", Set(kSlot, "7", "rate", "16|-4|1"), kSlot, 7, "rate", "cannot be negative"},
      {"WildWeightMissing", Set(kSlot, "11", "rate", ""), kSlot, 11, "rate", "without a forced win"},
      // reel strips
      {"StripTooLong", Set(kStrips, "2", "Items", "1|2|3|4|5|6|7|8|9|10|11|1|2|3|4|5|6|7|8|9|10|11|1|2|3|4|5|6|7|8|9"),
       kStrips, 2, "Items", "at most 30"},
      {"StripLacksWild", Set(kStrips, "3", "Items", "1|2|3|4|5|6|7|8|9|10"), kStrips, 3, "Items", "lacks symbol 11"},
      {"StripUnknownSymbol", Set(kStrips, "4", "Items", "1|2|3|4|5|6|7|8|9|10|11|12"), kStrips, 4, "Items",
       "symbols are 1 to 11"},
      {"ReelWithoutStrip", RemoveRows(kStrips, {"5"}), kStrips, 0, "GroupId", "no strip for reel 5"},
      // wheels
      {"WheelTooFewSlots", RemoveRows(kWheel, {"8"}), kWheel, 0, "", "at least 8 slots"},
      {"WheelBNotInIdOrder", Set(kWheelB, "3", "Id", "9"), kWheelB, 3, "Id", "Id order"},
      {"WheelPrizeNotARewardType", Set(kWheel, "2", "Name", "Coins"), kWheel, 2, "Name",
       "not a RewardType member name"},
      {"WheelPrizeWithoutPopup", Set(kWheelB, "2", "Name", "Gem"), kWheelB, 2, "Name", "no reward popup"},
      {"WheelAPrizeHiddenInPackA", Set(kWheel, "2", "Name", "Amazon"), kWheel, 2, "Name", "hidden in pack A"},
      {"WheelSlotPaysNothing", Set(kWheel, "5", "Num", "0"), kWheel, 5, "Num", "pay nothing"},
      {"WheelBlackBoxBeforeFirstSpin", Set(kWheel, "7", "BlackBox", "0"), kWheel, 7, "BlackBox", "counted from 1"},
      {"WheelNothingAlwaysDrawable",
       [](SheetSet& s) {
         // A Limit above 0 stops a slot from counting as always drawable. The slots not listed
         // here must already fail to count in the shipped sheet, so a new unlimited slot there has
         // to be added to this loop.
         for (const char* id : {"1", "2", "4", "5", "7"}) s.SetCell(kWheel, id, "Limit", "100");
       },
       kWheel, 0, "Weight", "no slot can always be drawn"},
      {"WheelGoldMultipliersNotFive",
       [](SheetSet& s) {
         // Four multipliers with four weights: the lists stay parallel and only the count, 4
         // instead of 5, is wrong.
         s.SetCell(kWheel, "1", "RandomRate", "1|2|3|5");
         s.SetCell(kWheel, "1", "RandomWeight", "40|30|15|10");
       },
       kWheel, 1, "RandomRate", "exactly 5 different"},
      {"WheelMultipliersEmpty",
       [](SheetSet& s) {
         // Both lists are emptied, so they still match in length and the complaint is about having
         // no multiplier to draw.
         s.SetCell(kWheel, "2", "RandomRate", "");
         s.SetCell(kWheel, "2", "RandomWeight", "");
       },
       kWheel, 2, "RandomRate", "draws its multiplier"},
      {"WheelMultiplierWeightsNotParallel", Set(kWheel, "1", "RandomWeight", "40|30"), kWheel, 1, "RandomWeight",
       "parallel lists"},
      {"WheelBMultiZero", Set(kWheelB, "7", "Multi", "0"), kWheelB, 7, "Multi", "Num times Multi"},
      {"WheelBGoldPrize", Set(kWheelB, "2", "Name", "Gold"), kWheelB, 2, "Name", "without its 5 multipliers"},
      // nine-box chests
      {"NineBoxNoGold", RemoveRows(kBox, {"1", "2", "3"}), kBox, 0, "Name", "no Gold row in pack A"},
      {"NineBoxNoOtherPrizeInPackA",
       [](SheetSet& s) {
         // Amazon prizes are hidden in pack A, so after these two edits Gold is all that pack A
         // can show. Turning the rows into another visible prize would not trigger the rule.
         s.SetCell(kBox, "4", "Name", "Amazon");
         s.SetCell(kBox, "8", "Name", "Amazon");
       },
       kBox, 0, "Name", "no row other than Gold in pack A"},
      {"NineBoxNotInIdOrder", Set(kBox, "8", "Id", "0"), kBox, 8, "Id", "ascending Id order"},
      {"NineBoxPrizeWithoutPopup", Set(kBox, "5", "Name", "BigReward1"), kBox, 5, "Name", "no reward popup"},
      // four-box gift game
      {"GiftBoxSecondRowNotCash", Set(kGift, "2", "Name", "Gold"), kGift, 2, "Name", "must be the Cash prize"},
      {"GiftBoxIndexNotGrouped", Set(kGift, "8", "Index", "1"), kGift, 8, "Index", "grouped by ascending Index"},
      {"GiftBoxIndexZero", Set(kGift, "1", "Index", "0"), kGift, 1, "Index", "count from 1"},
      {"GiftBoxRateZero", Set(kGift, "4", "Rate", "0"), kGift, 4, "Rate", "multiplied by it"},
      {"GiftBoxPositionEmptyInPackA",
       [](SheetSet& s) {
         // These three rows make up position 3 and pack A does not show Gem. Leaving one of them
         // alone could keep a visible prize in the position.
         for (const char* id : {"5", "6", "7"}) s.SetCell(kGift, id, "Name", "Gem");
       },
       kGift, 0, "Index", "position 3 has no prize shown in pack A"},
      {"GiftBoxPrizePaysNothing", Set(kGift, "4", "Name", "BigReward2"), kGift, 4, "Name", "pays nothing"},
      // giveaways lottery
      {"LotteryTooFewRows",
       RemoveRows(kLottery, {"Macbook", "SamsungPhone", "SonyTV", "LV_Bag", "iPad", "DysonHairDryer", "Switch"}),
       kLottery, 0, "", "fills 8 slots"},
      {"LotteryTooManyLocked",
       [](SheetSet& s) {
         // Six locks do not exceed 8 by themselves. The case relies on the shipped sheet locking
         // at least three further rows, so unlocking rows there can make this seed too weak.
         for (const char* name : {"Amazon", "Macbook", "SamsungPhone", "SonyTV", "LV_Bag", "iPad"})
           s.SetCell(kLottery, name, "Lock", "true");
       },
       kLottery, 0, "Lock", "at most 8"},
      {"LotteryMayHaveNoWinnableSlot",
       [](SheetSet& s) {
         // The size of the limit makes no difference: even 1000000 counts as limited. These three
         // are changed together because one unlimited prize left among them could still fill a
         // winnable slot.
         s.SetCell(kLottery, "Gold", "Limit", "1000000");
         s.SetCell(kLottery, "Gem", "Limit", "1000");
         s.SetCell(kLottery, "Amazon", "Limit", "100000");
       },
       kLottery, 0, "Limit", "only limited slots"},
      {"LotteryPrizeWithoutPopup", Set(kLottery, "Amazon", "Name", "Token"), kLottery, 4, "Name", "no reward popup"},
      {"CommonPrizeNotPhysical", Set(kCommon, "iPad", "Name", "Gold"), kCommon, 5, "Name", "not a physical prize"},
      {"CommonPrizeNeverBelowLimit", Set(kCommon, "Switch", "Limit", "0"), kCommon, 7, "Limit", "only below its Limit"},
      // random amounts
      {"TierListsNotParallel", Set(kBase, "Cash", "MinNum2", "2000|1000"), kBase, 2, "MinNum2", "parallel lists"},
      {"NoCatchAllTier", Set(kBase, "Key", "RandomConditionValue", "5"), kBase, 4, "RandomConditionValue",
       "catch-all"},
      {"TiersNotAscending", Set(kBase, "Cash", "RandomConditionValue", "50000|40000|95000|150000|300000|-1"), kBase,
       2, "RandomConditionValue", "never used"},
      {"RangeUpsideDown", Set(kBase, "Gem", "MaxNum1", "0"), kBase, 5, "MaxNum1", "below MinNum1"},
      {"GoldBelowTen", Set(kBase, "Gold", "MinNum1", "5|300|100"), kBase, 1, "MinNum1", "at least 10"},
      {"TierWeightsZero",
       [](SheetSet& s) {
         // The rule looks at the sum, so one weight of 0 is not enough as long as the other is
         // positive. The issue is placed on the first weight column.
         s.SetCell(kBase, "Gem", "Weight1", "0");
         s.SetCell(kBase, "Gem", "Weight2", "0");
       },
       kBase, 5, "Weight1", "positive sum"},
      {"PrizeWithoutNeed", Set(kBase, "Macbook", "Need", "0"), kBase, 9, "Need", "fragments that complete"},
      {"DrawnNameWithoutRow", RemoveRows(kBase, {"Amazon"}), kWheelB, 2, "Num",
       "random amount of \"Amazon\""},
      {"GameNameWithoutRow", RemoveRows(kBase, {"Gem"}), kBase, 0, "Name", "\"Gem\", which the reward games draw"},
      {"RewardBaseNameUnknown", Set(kBase, "Token", "Name", "Tokens"), kBase, 6, "Name", "not a RewardType"},
      // multipliers
      {"FourMultipliers",
       [](SheetSet& s) {
         // Too few entries, with the weights cut to match. RepeatedMultiplier meets the same rule
         // from the other side: 1|2|2|5|10 has five entries but only four different ones.
         s.SetCell(kMulti, "Gold", "RandomRate", "1|2|3|5");
         s.SetCell(kMulti, "Gold", "RandomWeight", "10|45|25|15");
       },
       kMulti, 1, "RandomRate", "exactly 5 different"},
      {"RepeatedMultiplier", Set(kMulti, "Gold", "RandomRate", "1|2|2|5|10"), kMulti, 1, "RandomRate",
       "exactly 5 different"},
      {"NoGoldMultipliers", Set(kMulti, "Gold", "Name", "Cash"), kMulti, 0, "Name", "no \"Gold\" row"},
      // piggy bank
      {"PigLevelsOutOfOrder", Set(kPig, "3", "Lv", "7"), kPig, 3, "Lv", "read by position"},
      {"PigOpeningsNotRising", Set(kPig, "3", "NeedOpenTimes", "3"), kPig, 3, "NeedOpenTimes", "must exceed"},
      {"PigPaysNothing", Set(kPig, "2", "RewardCash", "0"), kPig, 2, "RewardCash", "at least 1"},
      // cash-out
      {"StageListsNotParallel", Set(kGold, "1000", "ReviewNeedAd", "5|10"), kGold, 1, "ReviewNeedAd",
       "parallel lists"},
      {"CardsNotCheapestFirst", Set(kCash, "500000", "CardValue", "150000"), kCash, 4, "CardValue", "cheapest first"},
      {"StageWithoutDuration", Set(kAmazon, "5000", "TaskDurTime", "86400|0|259200"), kAmazon, 2, "TaskDurTime",
       "lasts some seconds"},
      {"NoTaskStage",
       [](SheetSet& s) {
         // Clearing all four columns keeps the stage lists equal in length, at zero. Clearing just
         // TaskNeedAd would be reported as lists that are not parallel.
         for (const char* column : {"TaskNeedAd", "TaskDurTime", "ReviewDurTime", "ReviewNeedAd"})
           s.SetCell(kAmazon, "2500", column, "");
       },
       kAmazon, 1, "TaskNeedAd", "no task stage"},
      {"CashPreTaskCountsAds", Set(kCash, "200000", "NeedAdNum", "5"), kCash, 2, "NeedAdNum", "must be 0"},
      {"GoldCardFree", Set(kGold, "2500", "NeedGold", "0"), kGold, 2, "NeedGold", "at least 1"},
      {"NewPlayerActivityMissing", RemoveRows(kNewPlayer, {"100000"}), kNewPlayer, 0, "", "reads its first row"},
      {"NewPlayerGoalBelowFirstCard", Set(kNewPlayer, "100000", "NeedCash", "50000"), kNewPlayer, 1, "NeedCash",
       "below the first cash card"},
      {"AmazonTaskWithoutAds", Set(kNewPlayer, "100000", "AmazonConditionAd", "0"), kNewPlayer, 1,
       "AmazonConditionAd", "divides by it"},
      // countries
      {"CountryMissing", RemoveRows(kCountry, {"JP"}), kCountry, 0, "Code", "no row for \"JP\""},
      {"MoneyPatternWithoutNumber", Set(kCountry, "US", "Symbol", "$"), kCountry, 1, "Symbol", "\"{0}\""},
      {"MultipleZero", Set(kCountry, "IN", "Multiple", "0"), kCountry, 4, "Multiple", "positive whole number"},
      {"UnknownPaymentChannel", Set(kCountry, "PH", "Name", "Gcash|Venmo"), kCountry, 8, "Name",
       "\"Venmo\" is not a PaymentChannel"},
      {"NoPaymentChannel", Set(kCountry, "DE", "Name", ""), kCountry, 12, "Name", "no payment channel"},
      {"CountryCodeMalformed", Set(kCountry, "GB", "Code", "Gb"), kCountry, 16, "Code", "two-letter upper-case"},
      // user groups
      {"GroupBMissing", Set(kGroup, "B", "GroupId", "C"), kGroup, 0, "GroupId", "no group \"B\""},
      {"GroupIdLowerCase", Set(kGroup, "B", "GroupId", "b"), kGroup, 2, "GroupId", "upper-case"},
      {"GroupWeightsZero",
       [](SheetSet& s) {
         // Both groups have to go to 0, since a single positive weight still lets a group be
         // chosen. The fault lies in the rows together, hence row 0.
         s.SetCell(kGroup, "A", "Weight", "0");
         s.SetCell(kGroup, "B", "Weight", "0");
       },
       kGroup, 0, "Weight", "all weights are 0"},
      {"GroupCountryMalformed", Set(kGroup, "A", "Country", "US|usa"), kGroup, 1, "Country", "two-letter"},
      // shop
      {"ShopPriceMissing", RemoveRows(kShop, {"3"}), kShop, 0, "Id", "owning 3 backgrounds"},
      {"ShopFree", Set(kShop, "4", "CostGold", "0"), kShop, 4, "CostGold", "at least 1"},
      // windows built in advance
      {"UnknownWindow", Set(kPreUI, "3", "Name", "UI_Nope"), kPreUI, 3, "Name", "not a window class"},
      {"WindowTwice", Set(kPreUI, "4", "Name", "UI_GetCash"), kPreUI, 4, "Name", "listed twice"},
      // attribution
      {"AttributionRowMissing", RemoveRows(kStats, {"33"}), kStats, 0, "", "34 attribution events"},
      {"AttributionRowOutOfPlace", Set(kStats, "5", "Id", "50"), kStats, 6, "Id", "must have Id 5"},
      {"ThresholdsDescending", Set(kStats, "5", "Time", "1|5|3"), kStats, 6, "Time", "must ascend"},
      {"ThresholdZero", Set(kStats, "9", "Time", "0|50|100"), kStats, 10, "Time", "never reached"},
      {"EventNameWithBlank", Set(kStats, "12", "Name", "game open"), kStats, 13, "Name", "not an event name"},
      // sheets nothing reads yet
      {"DailyTaskRewardUnknown", Set("DailyTask_DailyTask_Sheet", "2", "RewardType", "Coins"),
       "DailyTask_DailyTask_Sheet", 2, "RewardType", "not a RewardType"},
      {"ScratchRangeUpsideDown", Set("DrawReward_Scratch_Sheet", "Cash", "MaxNum", "50"), "DrawReward_Scratch_Sheet", 2,
       "MaxNum", "below MinNum"},
      {"CardRewardNotParallel", Set("BingoGame_CardReward_Sheet", "Gold", "CardNum", "1"),
       "BingoGame_CardReward_Sheet", 1, "CardNum", "parallel lists"},
      {"BalloonPrizeUnknown", Set("DrawReward_GiftBallon_Sheet", "3", "Name", "Coupon"), "DrawReward_GiftBallon_Sheet",
       3, "Name", "not a RewardType"},
  };
  return faults;
}

class SeededFaultTest : public ::testing::TestWithParam<Fault> {};

// Stops at once if the lint found nothing, naming the rule. Otherwise the expected issue has to be
// among those found, and a mismatch prints the full list.
TEST_P(SeededFaultTest, IsFoundWithItsPlace) {
  const Fault& fault = GetParam();
  SheetSet sheets = SheetSet::Shipped();
  fault.seed(sheets);
  std::vector<DataIssue> issues = Lint(sheets);
  ASSERT_FALSE(issues.empty()) << "the lint missed rule " << fault.rule;
  bool found = false;
  // One match is enough and further issues are tolerated, because a single edit can upset more
  // than one rule. Sheet, row and column must agree exactly, the message only has to contain the
  // fragment.
  for (const DataIssue& issue : issues)
    found |= issue.sheet == fault.sheet && issue.row == fault.row && issue.column == fault.column &&
             issue.message.find(fault.fragment) != std::string::npos;
  EXPECT_TRUE(found) << "expected " << fault.sheet << " row " << fault.row << " column " << fault.column << ": "
                     << fault.fragment << "\ngot:" << Describe(issues);
}

// Each fault becomes a test of its own, such as
// Rules/SeededFaultTest.IsFoundWithItsPlace/WildNotLast, which can be run alone with a test
// filter.
INSTANTIATE_TEST_SUITE_P(Rules, SeededFaultTest, ::testing::ValuesIn(Faults()),
                         [](const auto& info) { return std::string(info.param.rule); });

}  // namespace
