// The shared reward rules: weighted draws, amounts by balance tier,
// multipliers, prizes, icons and names, which popup a reward opens, the
// player's group, and new player ids.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "PlayerFixture.h"
#include "core/Prefs.h"
#include "data/UserGroupRecords.h"
#include "engine/random/Random.h"
#include "player/GameUtil.h"
#include "ui/UIView.h"

namespace {

using engine::DateTime;
using player_testing::PlayerTest;

// The sheet names are the keys under which a test hands its own table text to UseTables. Each
// UseTables call replaces the tables as a whole, so a test that needs two sheets passes both in
// one call.
constexpr const char* kDrawRewardBase = "DrawReward_DrawRewardBase_Sheet";
constexpr const char* kMultiplicity = "DrawReward_MultiplicityRewardCommon_Sheet";
constexpr const char* kGiveawaysCommon = "DrawReward_GiveawaysCommon_Sheet";
constexpr const char* kUserGroup = "UserGroup_UserGroup_Sheet";

// Builds a sheet as the table reader takes it: a line of column names, a line of column types,
// then the rows, each ended by a newline. Cells are parted by tabs and must follow the header's
// order. Inside an int[] cell the items are parted by "|", and an empty cell is an empty list.
std::string Sheet(const std::string& header, const std::string& types, const std::vector<std::string>& rows) {
  std::string text = header + "\n" + types + "\n";
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

// The int[] columns run in parallel, one entry per balance tier. In the Gem row below, entry 0
// reads: condition 100, weights 70 and 30, first range 1..3, second range 50..51. Entry 1 reads:
// condition 1000, weights 100 and 0, both ranges 7..7. Every list in a row therefore needs as many
// entries as the row has conditions.
std::string DrawRewardBaseSheet(const std::vector<std::string>& rows) {
  return Sheet("Name\tNeed\tRandomConditionValue\tWeight1\tWeight2\tMinNum1\tMaxNum1\tMinNum2\tMaxNum2",
               "string\tint\tint[]\tint[]\tint[]\tint[]\tint[]\tint[]\tint[]", rows);
}

// Most tests here put a few table rows in place, create a player, and call the static GameUtil
// functions, which read those tables, the player record and the edition. Random results are
// checked either as the set of values seen or by their share of many draws.
class GameUtilTest : public PlayerTest {
 protected:
  // The reset comes first because a frozen edition ignores the stored flag; after it the stored
  // flag decides again. That lets one test switch between the packs several times.
  void SetPackB(bool packB) {
    PackSwitch::ResetForTests();
    Prefs::SetBool(PackSwitch::IS_PACK_B_KEY, packB);
  }

  // Every value `draw` gave in `times` draws.
  template <class Draw>
  static std::set<int> Values(Draw draw, int times = 500) {
    // Comparing the returned set for equality checks both directions: no value outside the
    // expected ones was drawn, and each expected one came up. The rarest values asked for below
    // have a share of about 15 per cent, so missing one in 500 draws is practically impossible.
    std::set<int> seen;
    for (int i = 0; i < times; ++i) seen.insert(draw());
    return seen;
  }
};

// An index of weight 0 is left out as long as some weight is positive. For {3, 0, 1} the total is
// 4, so index 0 takes three quarters of the draws, index 2 one quarter and index 1 none.
TEST_F(GameUtilTest, PickWeightedFollowsTheWeights) {
  const struct {
    std::vector<int> weights;
    std::set<int> possible;
  } cases[] = {
      {{0, 0, 0}, {2}},  // nothing to draw: the last index
      {{5}, {0}},       {{0, 7, 0}, {1}}, {{3, 0, 1}, {0, 2}}, {{1, 1, 1, 1}, {0, 1, 2, 3}},
  };
  for (const auto& c : cases) {
    std::set<int> seen;
    // The rarest index in the table has a chance of 1 in 4 per draw, so 400 draws leave no real
    // chance of missing it.
    for (int i = 0; i < 400; ++i) seen.insert(GameUtil::PickWeighted(c.weights));
    EXPECT_EQ(seen, c.possible);
  }
}

// The weights 1, 2 and 7 add up to 10, so the expected shares are 10, 20 and 70 per cent. The
// tolerance is 400 of 20000 draws, while the widest of the three counts has a standard deviation
// of about 65, so a correct draw practically always passes.
TEST_F(GameUtilTest, PickWeightedDrawsInProportion) {
  int counts[3] = {};
  const int draws = 20000;
  for (int i = 0; i < draws; ++i) ++counts[GameUtil::PickWeighted({1, 2, 7})];
  EXPECT_NEAR(counts[0], draws * 0.1, draws * 0.02);
  EXPECT_NEAR(counts[1], draws * 0.2, draws * 0.02);
  EXPECT_NEAR(counts[2], draws * 0.7, draws * 0.02);
}

// An empty list has no index to return, unlike a list of zeros, which gives its last index. The
// result is -1, so a caller whose list can be empty must check it before indexing.
TEST_F(GameUtilTest, PickWeightedOfNothingIsReported) {
  engine::LogCapture log;
  EXPECT_EQ(GameUtil::PickWeighted({}), -1);
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "no weights"));
}

TEST_F(GameUtilTest, PickWeightedRepeatsWithTheSameSeed) {
  std::vector<int> first, second;
  // Seeding the engine's generator must be enough to repeat the whole series. A second source of
  // randomness inside PickWeighted, or a draw that took a varying number of values, would make the
  // two lists differ.
  engine_.random().Seed(42);
  for (int i = 0; i < 50; ++i) first.push_back(GameUtil::PickWeighted({5, 1, 3, 0, 8}));
  engine_.random().Seed(42);
  for (int i = 0; i < 50; ++i) second.push_back(GameUtil::PickWeighted({5, 1, 3, 0, 8}));
  EXPECT_EQ(first, second);
  EXPECT_EQ(std::count(first.begin(), first.end(), 3), 0);  // weight 0 is never drawn
}

// The tier is chosen by the balance the player holds of the same reward kind. Conditions are tried
// in order and the first one not below the balance wins; -1 accepts any balance. The Gem balance
// goes 0, 100, 101, 5101 through this test, and so passes from the first tier to the second and
// then beyond both.
TEST_F(GameUtilTest, RandomRewardNumDrawsFromTheFirstTierThePlayerQualifiesFor) {
  UseTables({{kDrawRewardBase, DrawRewardBaseSheet({
                                   // tiers: balance <= 100 pays 1..3 or 50..51; <= 1000 pays 7; above: nothing
                                   "Gem\t0\t100|1000\t70|100\t30|0\t1|7\t3|7\t50|7\t51|7",
                                   // a catch-all tier (-1) after a tier for balances <= 10
                                   "Diamond\t0\t10|-1\t100|100\t0|0\t1|2\t1|2\t0|0\t0|0",
                                   // gold is paid in tens
                                   "Gold\t0\t-1\t50\t50\t51\t59\t121\t129",
                               })}});
  NewPlayer();
  // A lambda that returns a lambda: Values needs a function without arguments, so the row name is
  // bound here and the draw itself happens on each later call.
  const auto draw = [](const char* name) { return [name] { return GameUtil::RandomRewardNum(name); }; };

  EXPECT_EQ(Values(draw("Gem")), (std::set<int>{1, 2, 3, 50, 51}));
  Manager().AddReward(RewardType::Gem, 100, false);  // exactly at the condition: still the first tier
  EXPECT_EQ(Values(draw("Gem")), (std::set<int>{1, 2, 3, 50, 51}));
  // The balance is now 101, one above the first condition, so the second tier applies. Both of its
  // ranges are 7..7, which leaves 7 as the single possible amount.
  Manager().AddReward(RewardType::Gem, 1, false);
  EXPECT_EQ(Values(draw("Gem")), (std::set<int>{7}));
  Manager().AddReward(RewardType::Gem, 5000, false);  // above every condition, no catch-all
  EXPECT_EQ(Values(draw("Gem")), (std::set<int>{0}));

  // 500 is above the first condition of 10, so the draw moves on to the -1 tier. Its weights are
  // 100 and 0 and its first range is 2..2, which gives 2; the first tier would have given 1.
  Manager().AddReward(RewardType::Diamond, 500, false);
  EXPECT_EQ(Values(draw("Diamond")), (std::set<int>{2}));

  // Gold amounts are rounded down to a multiple of ten: 51..59 all become 50 and 121..129 all
  // become 120. Rounding to the nearest ten would let 60 and 130 through and fail here.
  EXPECT_EQ(Values(draw("Gold")), (std::set<int>{50, 120}));
}

// Each range holds a single number, 1 or 2, so the amount tells which range was drawn. Weights 3
// and 1 give the first range three quarters of the draws: 6000 of 8000, with 240 allowed either
// way, about six standard deviations.
TEST_F(GameUtilTest, RandomRewardNumSplitsBetweenTheTwoRangesByWeight) {
  UseTables({{kDrawRewardBase, DrawRewardBaseSheet({"Key\t0\t-1\t3\t1\t1\t1\t2\t2"})}});
  NewPlayer();
  int first = 0;
  const int draws = 8000;
  // The comparison yields 0 or 1, so the sum counts the draws that fell into the first range.
  for (int i = 0; i < draws; ++i) first += GameUtil::RandomRewardNum("Key") == 1;
  EXPECT_NEAR(first, draws * 0.75, draws * 0.03);
}

// The table is present and holds another row, so the zero comes from the missing name and not from
// a missing sheet. The error names the row asked for, which is how a wrong name in a table is
// found.
TEST_F(GameUtilTest, RandomRewardNumOfAnUnknownRowIsZeroAndReported) {
  UseTables({{kDrawRewardBase, DrawRewardBaseSheet({"Gem\t0\t-1\t1\t0\t1\t1\t1\t1"})}});
  NewPlayer();
  engine::LogCapture log;
  EXPECT_EQ(GameUtil::RandomRewardNum("Cash"), 0);
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "Cash"));
}

// RandomRate and RandomWeight are parallel lists. The weight of 3 is 0, so only 2 and 5 can come
// up.
TEST_F(GameUtilTest, RandomMultipleDrawsTheMultipliersByTheirWeights) {
  UseTables({{kMultiplicity, Sheet("Name\tRandomRate\tRandomWeight", "string\tint[]\tint[]",
                                   {"Gold\t2|3|5\t1|0|3", "Cash\t\t"})}});
  EXPECT_EQ(Values([] { return GameUtil::RandomMultiple("Gold"); }), (std::set<int>{2, 5}));

  // Capturing starts after the good draws, so the count of two errors belongs to the two bad
  // lookups, one each. Both fall back to 1, which leaves a multiplied reward as it was.
  engine::LogCapture log;
  EXPECT_EQ(GameUtil::RandomMultiple("Cash"), 1);    // a row without multipliers
  EXPECT_EQ(GameUtil::RandomMultiple("Amazon"), 1);  // no row
  EXPECT_EQ(log.Count(engine::LogSeverity::Error), 2u);
}

// A prize can be drawn only while the player's fragments of it are below the Limit of its row. A
// prize without a row is not drawn at all: with three rows, just those three come up.
TEST_F(GameUtilTest, RandomGiveawayPrizeSkipsThePrizesAtTheirLimit) {
  UseTables({{kGiveawaysCommon, Sheet("Name\tLimit", "string\tint", {"Macbook\t3", "SonyTV\t2", "iPad\t5"})}});
  // NewPlayer returns a reference to the live record, so the counts written below are the ones the
  // next draw reads.
  GameData& data = NewPlayer();
  EXPECT_EQ(Values([] { return static_cast<int>(GameUtil::RandomGiveawayPrize()); }),
            (std::set<int>{static_cast<int>(RewardType::Macbook), static_cast<int>(RewardType::SonyTV),
                           static_cast<int>(RewardType::iPad)}));

  // Fragment counts are indexed by the reward type less 5, which puts Macbook at slot 0. SonyTV
  // now has 2 of 2 and drops out, while iPad with 4 of 5 can still be drawn.
  data.FragmentNums[static_cast<int>(RewardType::SonyTV) - 5] = 2;
  data.FragmentNums[static_cast<int>(RewardType::iPad) - 5] = 4;
  EXPECT_EQ(Values([] { return static_cast<int>(GameUtil::RandomGiveawayPrize()); }),
            (std::set<int>{static_cast<int>(RewardType::Macbook), static_cast<int>(RewardType::iPad)}));

  // Macbook is exactly at its limit with 3 of 3 and iPad is beyond it with 9 of 5. Both count as
  // full, so the check has to be at or above the limit and not equal to it.
  data.FragmentNums[static_cast<int>(RewardType::Macbook) - 5] = 3;
  data.FragmentNums[static_cast<int>(RewardType::iPad) - 5] = 9;
  EXPECT_EQ(GameUtil::RandomGiveawayPrize(), RewardType::Empty);  // nothing left to give
}

// The hidden rewards form one unbroken run in the table, with shown rewards on both sides of it. A
// type placed inside that run is therefore worth a second look when the enum grows.
TEST_F(GameUtilTest, PackAHidesTheRewardsFromAmazonToGiveaways) {
  // Pack A shows the currencies and the reward-game counters, never the
  // gift cards nor the physical prizes; pack B shows everything.
  const struct {
    RewardType type;
    bool shownInPackA;
  } cases[] = {
      {RewardType::Empty, true},
      {RewardType::Gold, true},
      {RewardType::Cash, true},
      {RewardType::Key, true},
      {RewardType::Amazon, false},
      {RewardType::Macbook, false},
      {RewardType::SamsungPhone, false},
      {RewardType::SonyTV, false},
      {RewardType::LV_Bag, false},
      {RewardType::iPad, false},
      {RewardType::DysonHairDryer, false},
      {RewardType::Switch, false},
      {RewardType::PhilipsCoffeeMachine, false},
      {RewardType::GucciPerfume, false},
      {RewardType::ChanelLipstick, false},
      {RewardType::CashCard, false},
      {RewardType::Gem, false},
      {RewardType::Giveaways, false},
      {RewardType::Token, true},
      {RewardType::Diamond, true},
      {RewardType::GiftBoxGem, true},
      {RewardType::BigReward1, true},
      {RewardType::BigReward2, true},
      {RewardType::BigReward3, true},
  };
  // A reward type added later must be placed in the table.
  ASSERT_EQ(std::size(cases), std::size(EnumNames<RewardType>::Members));
  // Each type is asked in both editions. Pack B has no column of its own because the answer there
  // is the same for the whole table.
  for (const auto& c : cases) {
    SetPackB(false);
    EXPECT_EQ(GameUtil::IsRewardShown(c.type), c.shownInPackA) << EnumName(c.type) << " in pack A";
    SetPackB(true);
    EXPECT_TRUE(GameUtil::IsRewardShown(c.type)) << EnumName(c.type) << " in pack B";
  }
}

// The placement exists as a text and as an enum value whose name must be that same text. Checking
// both for each source keeps the two functions in step.
TEST_F(GameUtilTest, EachRewardSourceHasItsAdPlacement) {
  const struct {
    RewardSource source;
    std::string_view placement;
  } cases[] = {
      {RewardSource::FlyBalloon, "giveaway"}, {RewardSource::Giveaways, "giveaway"},
      {RewardSource::DrawBox, "box9"},        {RewardSource::DailyTask, "game"},
      {RewardSource::Wheel, "wheel"},         {RewardSource::MainMenu, "game"},
      {RewardSource::GamePlay, "game"},       {RewardSource::NewPlayerReward, "game"},
      {RewardSource::FBReward, "game"},       {RewardSource::GiftBox, "box4"},
      {static_cast<RewardSource>(42), "game"},
  };
  for (const auto& c : cases) {
    // The number is printed on failure, not the name, because the last source is cast from 42 to
    // reach the fallback "game".
    EXPECT_EQ(GameUtil::GetAdPlacementName(c.source), c.placement) << static_cast<int>(c.source);
    EXPECT_EQ(EnumName(GameUtil::GetAdPlacement(c.source)), c.placement) << static_cast<int>(c.source);
  }
}

// An icon address is an atlas and a sprite name. Many sprite names are "reward_" plus the type's
// name, but the ones from the Menu atlas have names of their own, and Cash has a different sprite
// in each pack.
TEST_F(GameUtilTest, RewardIconsComeFromTheAtlasOfTheirKind) {
  UseTables({{"Country_Country_Sheet", player_testing::CountrySheet({"JP\tPayPay\t¥{0}\t100"})}});
  // The cash card and channel icons end in the payment channel of the country's row, here PayPay.
  // The language manager therefore has to know the tables holding the JP row.
  LanguageManager::Instance().SetDataManager(GameUtil::DataManager());
  SetCountry("JP");
  const struct {
    RewardType type;
    bool packB;
    SpriteAddress icon;
  } cases[] = {
      {RewardType::Cash, false, {"Common", "reward_Cash_A"}},
      {RewardType::Cash, true, {"Common", "reward_Cash"}},
      {RewardType::Gold, false, {"Common", "reward_Gold"}},
      {RewardType::Empty, false, {"Common", "reward_Empty"}},
      {RewardType::Key, false, {"Common", "reward_Key"}},
      {RewardType::Amazon, true, {"Common", "reward_Amazon"}},
      {RewardType::Token, false, {"Common", "reward_Token"}},
      {RewardType::Macbook, true, {"AFixGiveawaysReward", "reward_Macbook"}},
      {RewardType::ChanelLipstick, true, {"AFixGiveawaysReward", "reward_ChanelLipstick"}},
      {RewardType::Giveaways, true, {"AFixGiveawaysReward", "reward_Giveaways"}},
      {RewardType::CashCard, true, {"AFixCashoutCards", "reward_paypal_PayPay"}},
      {RewardType::Gem, true, {"AFixCashout", "reward_Gem"}},
      {RewardType::Diamond, false, {"Menu", "diamond"}},
      {RewardType::GiftBoxGem, false, {"Menu", "gift_icon1"}},
      {RewardType::BigReward1, false, {"Menu", "reward_icon1"}},
      {RewardType::BigReward3, false, {"Menu", "reward_icon3"}},
  };
  for (const auto& c : cases) {
    SetPackB(c.packB);
    EXPECT_EQ(GameUtil::RewardIconAddress(c.type), c.icon) << EnumName(c.type);
  }
  // The channel icon shares its atlas with the cash card icon but has another prefix, Icon_
  // instead of reward_paypal_.
  EXPECT_EQ(GameUtil::ChannelIconAddress(), (SpriteAddress{"AFixCashoutCards", "Icon_PayPay"}));
}

// A cash card's name is a pattern whose {0} is filled with the card's value in the money format of
// the edition, so one reward has two names. Other rewards use their text as it is.
TEST_F(GameUtilTest, RewardNamesAreLocalizedAndTheCashCardNamesItsValue) {
  LanguageManager::ResetForTests();
  LanguageManager::Instance().SetAssetLoader([](const std::string&) -> std::optional<std::string> {
    // The loader returns the language file from memory. Besides the names it holds money_multiple
    // and money_symbol, which the cash card's value is formatted with in pack B.
    return R"({"language": [{"languageTypeName": "English", "languageTypeEnum": "English", "allValue": [
      {"languageEnumName": "reward_name_Gold", "languageEnum": "reward_name_Gold", "value": "Coins"},
      {"languageEnumName": "reward_name_CashFragment", "languageEnum": "reward_name_CashFragment",
       "value": "{0} card piece"},
      {"languageEnumName": "money_multiple", "languageEnum": "money_multiple", "value": "1"},
      {"languageEnumName": "money_symbol", "languageEnum": "money_symbol", "value": "${0}"}]}]})";
  });
  LanguageManager::Instance().SelectLanguage(LanguageEnum::English);
  SetPackB(true);

  EXPECT_EQ(GameUtil::GetRewardName(RewardType::Gold), "Coins");
  // The card is worth 20000 in stored cash units. With multiple 1 and the last two digits as
  // decimals that is 200, shown without decimals as "$200"; pack A shows the same 20000 as a plain
  // grouped integer.
  EXPECT_EQ(GameUtil::GetRewardName(RewardType::CashCard), "$200 card piece");
  SetPackB(false);
  EXPECT_EQ(GameUtil::GetRewardName(RewardType::CashCard), "20,000 card piece");

  engine::LogCapture log;
  // A missing text gives back its key followed by the words for "does not exist", so the gap shows
  // on the screen instead of an empty label.
  EXPECT_EQ(GameUtil::GetRewardName(RewardType::SonyTV), "reward_name_SonyTV不存在");
}

// RewardWindowFor turns a reward into a window class and a message for it, or into nothing when
// the kind has no popup. The test checks both parts, since a window reads its message as one
// particular type.
TEST_F(GameUtilTest, EachRewardOpensItsPopupWithItsMessage) {
  // The tables leave no chance in the results: in the Gold row the multiplier 4 has weight 0, so 6
  // is always drawn, and SonyTV is the only prize with a limit row.
  UseTables({{kMultiplicity, Sheet("Name\tRandomRate\tRandomWeight", "string\tint[]\tint[]", {"Gold\t4|6\t0|1"})},
             {kGiveawaysCommon, Sheet("Name\tLimit", "string\tint", {"SonyTV\t10"})}});
  NewPlayer();
  const auto route = [](RewardType type, int num, int rate, std::vector<int> rates = {}) {
    return GameUtil::RewardWindowFor(type, num, RewardSource::Wheel, rate, rates);
  };

  // Gold: the multiplier given, or one drawn from the Gold row.
  auto gold = route(RewardType::Gold, 300, 3, {2, 3, 5});
  // The result is optional, so it is asserted before each dereference. MessageAs gives null when
  // the message holds another type, which makes the null check below a check of the message type
  // too.
  ASSERT_TRUE(gold);
  EXPECT_EQ(gold->windowClass, "UI_MultiplicityReward");
  const auto* multiplied = UIView::MessageAs<MultiplicityRewardArgs>(gold->message);
  ASSERT_NE(multiplied, nullptr);
  EXPECT_EQ(multiplied->RewardType, RewardType::Gold);
  EXPECT_EQ(multiplied->RewardNum, 300);
  EXPECT_EQ(multiplied->OpenBy, RewardSource::Wheel);
  EXPECT_EQ(multiplied->Rate, 3);
  EXPECT_EQ(multiplied->Rates, (std::vector<int>{2, 3, 5}));
  // A rate of 0 asks for a draw. The rates passed in, {2, 3}, are then dropped as well and
  // replaced by the row's {4, 6}, so that the drawn 6 is among the rates of the message.
  auto drawn = route(RewardType::Gold, 300, 0, {2, 3});
  ASSERT_TRUE(drawn);
  multiplied = UIView::MessageAs<MultiplicityRewardArgs>(drawn->message);
  ASSERT_NE(multiplied, nullptr);
  EXPECT_EQ(multiplied->Rate, 6);
  EXPECT_EQ(multiplied->Rates, (std::vector<int>{4, 6}));

  // Cash and Amazon share one window, and the type in the message is what tells them apart.
  for (RewardType type : {RewardType::Cash, RewardType::Amazon}) {
    auto cash = route(type, 150, 0);
    ASSERT_TRUE(cash);
    EXPECT_EQ(cash->windowClass, "UI_GetCash");
    const auto* args = UIView::MessageAs<GetCashArgs>(cash->message);
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(args->RewardType, type);
    EXPECT_EQ(args->RewardNum, 150);
    EXPECT_EQ(args->OpenBy, RewardSource::Wheel);
  }

  // For a key the rate is no multiplier but a flag: below zero the key has to be earned with an
  // ad, at 0 it does not.
  for (int rate : {-1, 0}) {
    auto key = route(RewardType::Key, 2, rate);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->windowClass, "UI_GetKey");
    const auto* args = UIView::MessageAs<GetKeyArgs>(key->message);
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(args->Num, 2);
    EXPECT_EQ(args->NeedAd, rate < 0);
  }

  // The two physical prizes and the cash card go to the same window with their own type and
  // amount.
  for (RewardType type : {RewardType::Macbook, RewardType::PhilipsCoffeeMachine, RewardType::CashCard}) {
    auto prize = route(type, 4, 0);
    ASSERT_TRUE(prize);
    EXPECT_EQ(prize->windowClass, "UI_GetReward");
    const auto* args = UIView::MessageAs<GetRewardArgs>(prize->message);
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(args->RewardType, type);
    EXPECT_EQ(args->RewardNum, 4);
  }

  // Giveaways stands for a physical prize still below its limit.
  auto giveaway = route(RewardType::Giveaways, 1, 0);
  ASSERT_TRUE(giveaway);
  EXPECT_EQ(giveaway->windowClass, "UI_GetReward");
  EXPECT_EQ(UIView::MessageAs<GetRewardArgs>(giveaway->message)->RewardType, RewardType::SonyTV);
  // Ten fragments bring SonyTV to its limit of 10. With no prize left to draw there is no window
  // either, so callers must be ready for an empty result even for Giveaways.
  Manager().AddReward(RewardType::SonyTV, 10, false);
  EXPECT_FALSE(route(RewardType::Giveaways, 1, 0));

  // These kinds open no popup here; the empty result is their normal answer.
  for (RewardType type : {RewardType::Token, RewardType::Gem, RewardType::Diamond, RewardType::BigReward1,
                          RewardType::Empty})
    EXPECT_FALSE(route(type, 1, 0)) << EnumName(type);
}

// The lookup falls back step by step: the row named by the player's GroupId, else the first row,
// else null. The first row also serves before a record exists and for a GroupId the table no
// longer lists.
TEST_F(GameUtilTest, TheUserGroupIsThePlayersRowElseTheFirst) {
  UseTables({{kUserGroup, player_testing::UserGroupSheet({"A\tUS\t1\t2\tfalse", "B\tBR\t1\t5\ttrue"})}});
  EXPECT_EQ(GameUtil::GetUserGroup()->GroupId(), "A");  // no record yet
  GameData& data = NewPlayer();
  data.GroupId = "B";
  EXPECT_EQ(GameUtil::GetUserGroup()->NoRvTimes(), 5);
  data.GroupId = "Z";
  EXPECT_EQ(GameUtil::GetUserGroup()->GroupId(), "A");
  UseTables({});
  // Null is the answer only when the table has no rows, so a caller that can run without tables
  // must check for it.
  EXPECT_EQ(GameUtil::GetUserGroup(), nullptr);
}

// The id is derived from the clock alone, with a seed of ticks modulo 1,000,000. A millisecond is
// 10,000 ticks, so milliseconds 0 to 99 give the seeds 0, 10,000 and so on up to 990,000, all
// different. Millisecond 100 would start over with the seed of millisecond 0, which is why the
// loop stops at 100.
TEST_F(GameUtilTest, NewUIDIsEightDigitsOrLettersAndFollowsTheClock) {
  std::set<std::string> ids;
  for (int ms = 0; ms < 100; ++ms) {
    Clock().Set(DateTime::FromParts(2026, 3, 14, 9, 30, 0, ms));
    const std::string uid = GameUtil::NewUID();
    ASSERT_EQ(uid.size(), 8u);
    for (char ch : uid) {
      // The cast is needed because isalnum is undefined for negative char values. The letter z
      // must not appear in an id, although it would pass as alphanumeric.
      EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(ch))) << uid;
      EXPECT_NE(ch, 'z') << uid;
    }
    // The clock has not moved, so a second call gives the same id. Uniqueness rests on the moment
    // of the call, not on a generator that moves on between calls.
    EXPECT_EQ(GameUtil::NewUID(), uid);  // the same moment seeds the same id
    ids.insert(uid);
  }
  EXPECT_EQ(ids.size(), 100u);
}

// On the system clock the seed ("ticks modulo 1,000,000") takes any of its
// million values: ids of installs started at different moments collide only
// by chance (a few hundred starts share an id with a chance of a few per
// cent), not once the hundred whole-millisecond seeds run out.
TEST(GameUtilRealClockTest, NewUIDsOfStartsOnTheRealClockCollideNoMoreThanChance) {
  // A current engine would supply its own clock, and the test would then measure virtual time.
  // This is also why it is a plain TEST without the fixture.
  ASSERT_FALSE(engine::Engine::HasCurrent());  // the system clock, not a virtual one
  std::mt19937 spacing(12345);
  std::set<std::string> ids;
  constexpr int kStarts = 400;
  for (int i = 0; i < kStarts; ++i) {
    ids.insert(GameUtil::NewUID());
    // Pauses of 0 to 199 microseconds spread the starts unevenly within the milliseconds. The
    // spacing comes from a fixed seed, though the real sleep times still vary.
    std::this_thread::sleep_for(std::chrono::microseconds(spacing() % 200));
  }
  const int collisions = kStarts - static_cast<int>(ids.size());
  // By chance 400 * 400 / 2 / 1,000,000 = 0.08 collisions are expected, so more than two are very
  // unlikely. With only a hundred different seeds there would be at least 300.
  EXPECT_LE(collisions, 2) << "expected by chance: about " << kStarts * kStarts / 2 / 1000000.0;
}

}  // namespace
