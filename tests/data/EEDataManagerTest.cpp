/*
 * Checks how EEDataManager turns sheet text into typed records that can be looked up by key or
 * listed in sheet order. Most tests take the shipped sheets, edit the text in memory, hand the
 * manager a loader, call Load and then look at three things together: the records, the issues and
 * the log. A sheet that is missing, malformed or without a usable key is left out as a whole while
 * the others still load. Small sheet and record classes near the end cover key columns that cannot
 * be indexed, and loaders that supply nothing reveal the loading order.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "SheetSet.h"
#include "data/EEDataManager.h"
#include "data/Records.h"
#include "data/SheetDirectoryLoader.h"
#include "engine/log/PlatformLog.h"

using engine::LogCapture;
using engine::LogSeverity;

namespace {

// The log texts checked below spell out 27, and 26 for one sheet fewer, so they have to change
// together with this number.
constexpr int kGameSheets = 27;

// A three-row shop whose keys are out of order, to tell sheet order from key order.
const char* kShuffledShop =
    "Id\tCostGold\tCostCash\n"
    "int\tint\tint\n"
    "5\t500\t50\n"
    "2\t200\t20\n"
    "9\t900\t90\n";

// GoogleTest builds a new fixture for each test, so edits to the sheets do not carry over.
class EEDataManagerTest : public ::testing::Test {
 protected:
  SheetSet sheets = SheetSet::Shipped();
};

// Reads through SheetDirectoryLoader from the shipped folder, unlike the other tests of this
// fixture, which use the set held in memory.
TEST_F(EEDataManagerTest, LoadsEveryShippedSheetAndReportsTheCount) {
  EEDataManager data(SheetDirectoryLoader(SheetSet::ShippedFolder()));
  // Has to exist before Load, or the messages checked below would not be captured.
  LogCapture log;
  data.Load();
  EXPECT_EQ(data.TableCount(), kGameSheets);
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(data.Issues().empty()) << data.Issues().front().ToString();
  EXPECT_TRUE(log.Contains(LogSeverity::Info, "[EETable] 27 tables loaded."));
  EXPECT_EQ(log.Count(LogSeverity::Error), 0u);
}

TEST_F(EEDataManagerTest, LooksUpRowsByIntAndByStringKey) {
  EEDataManager data(sheets.Loader());
  data.Load();

  const SlotReward_Record* wild = data.GetRecord<SlotReward_Record>(11);
  ASSERT_NE(wild, nullptr);
  EXPECT_EQ(wild->SlotId(), 11);
  EXPECT_FALSE(wild->rate().empty());
  // One past the last symbol: an unknown key answers null.
  EXPECT_EQ(data.GetRecord<SlotReward_Record>(12), nullptr);

  const Country_Record* us = data.GetRecord<Country_Record>(std::string("US"));
  ASSERT_NE(us, nullptr);
  EXPECT_EQ(us->Symbol(), "${0}");
  EXPECT_EQ(us->Name().front(), "Paypal");
  // String keys compare exactly.
  EXPECT_EQ(data.GetRecord<Country_Record>(std::string("us")), nullptr);
  // Neither letter case nor a trailing blank is evened out, so callers must pass the code exactly
  // as the sheet has it.
  EXPECT_EQ(data.GetRecord<Country_Record>(std::string("US ")), nullptr);
}

// A key is not converted to the kind the sheet uses: the text "11" does not find the int key 11.
// The answer is null, the same as for an unknown key.
TEST_F(EEDataManagerTest, LookupOfTheWrongKeyKindAnswersNull) {
  EEDataManager data(sheets.Loader());
  data.Load();
  EXPECT_EQ(data.GetRecord<SlotReward_Record>(std::string("11")), nullptr);
  EXPECT_EQ(data.GetRecord<Country_Record>(1), nullptr);
}

TEST_F(EEDataManagerTest, NothingIsThereBeforeTheFirstLoad) {
  EEDataManager data(sheets.Loader());
  // A table that is not loaded gives no list at all, which differs from a list without rows.
  EXPECT_FALSE(data.GetRecordList<Shop_Record>().has_value());
  EXPECT_EQ(data.GetRecord<Shop_Record>(1), nullptr);
  EXPECT_EQ(data.TableCount(), 0);
}

// The keys run 5, 2, 9, so a list sorted by key would show as 2, 5, 9. Looking up key 2 must still
// reach the second row, with its CostGold of 200.
TEST_F(EEDataManagerTest, ListKeepsSheetOrderNotKeyOrder) {
  sheets.Text("Shop_Shop_Sheet") = kShuffledShop;
  EEDataManager data(sheets.Loader());
  data.Load();

  auto shop = data.GetRecordList<Shop_Record>();
  ASSERT_TRUE(shop.has_value());
  std::vector<int> ids;
  for (const Shop_Record* row : *shop) ids.push_back(row->Id());
  EXPECT_EQ(ids, (std::vector<int>{5, 2, 9}));
  ASSERT_NE(data.GetRecord<Shop_Record>(2), nullptr);
  EXPECT_EQ(data.GetRecord<Shop_Record>(2)->CostGold(), 200);

  // A string-keyed list keeps its order too.
  auto countries = data.GetRecordList<Country_Record>();
  ASSERT_TRUE(countries.has_value());
  EXPECT_EQ(countries->front()->Code(), "US");
  // BR would come before US if the list were sorted by code.
  EXPECT_EQ((*countries)[1]->Code(), "BR");
}

TEST_F(EEDataManagerTest, DuplicateKeyLeavesOnlyThatSheetUnregistered) {
  // Key 2 is already in the sheet, so the appended line, sixth among the data rows, is the one
  // that clashes.
  sheets.AppendLine("Shop_Shop_Sheet", "2\t1\t1");
  EEDataManager data(sheets.Loader());
  LogCapture log;
  data.Load();

  EXPECT_FALSE(data.GetRecordList<Shop_Record>().has_value());
  // Key 1 is unique and its row reads well, but it goes with the rest of the sheet: there is no
  // partly filled table.
  EXPECT_EQ(data.GetRecord<Shop_Record>(1), nullptr);
  EXPECT_TRUE(
      log.Contains(LogSeverity::Error, "[EETable] EEDataManager: Index Shop_Shop_Sheet failed: duplicate key 2"));
  EXPECT_TRUE(log.Contains(LogSeverity::Info, "[EETable] 26 tables loaded."));
  EXPECT_NE(data.GetRecord<SlotReward_Record>(1), nullptr);
  ASSERT_EQ(data.Issues().size(), 1u);
  EXPECT_EQ(data.Issues()[0].sheet, "Shop_Shop_Sheet");
  // The place is that of the second occurrence, not of the row that had the key first.
  EXPECT_EQ(data.Issues()[0].row, 6);
  EXPECT_EQ(data.Issues()[0].column, "Id");
}

TEST_F(EEDataManagerTest, MissingSheetIsLoggedAndSkipped) {
  sheets.Remove("Country_Country_Sheet");
  EEDataManager data(sheets.Loader());
  LogCapture log;
  data.Load();

  EXPECT_TRUE(
      log.Contains(LogSeverity::Error, "[EETable] EEDataManager: Load asset error, sheet name Country_Country_Sheet"));
  EXPECT_EQ(data.GetRecord<Country_Record>(std::string("US")), nullptr);
  EXPECT_FALSE(data.GetRecordList<Country_Record>().has_value());
  EXPECT_EQ(data.TableCount(), kGameSheets - 1);
  EXPECT_TRUE(log.Contains("[EETable] 26 tables loaded."));
}

// A second Load replaces the first instead of adding to it. Otherwise the table count or the five
// strips would grow, or every key would be reported as a duplicate.
TEST_F(EEDataManagerTest, LoadingAgainRebuildsTheTables) {
  EEDataManager data(sheets.Loader());
  data.Load();
  data.Load();
  EXPECT_EQ(data.TableCount(), kGameSheets);
  EXPECT_TRUE(data.Issues().empty());
  EXPECT_EQ(data.GetRecordList<SlotGroups_Record>()->size(), 5u);
}

// The byte-order mark sits in front of the first note, so it must be dropped before the line can
// be recognised as one. A carriage return left in place would turn the last header into something
// other than "Multi". The blank lines at the end must not count as rows, which the list size of 2
// confirms.
TEST_F(EEDataManagerTest, ReadsWhatASpreadsheetExportWrites) {
  // Byte-order mark, CR LF line ends, design notes, empty cells and trailing blank lines.
  sheets.Text("DrawReward_Wheel_B_Sheet") =
      "\xEF\xBB\xBF# notes\r\n#\r\n"
      "Id\tName\tWeight\tNum\tBlackBox\tLimit\tMulti\r\n"
      "int\tstring\tint\tint\tint[]\tint\tint\r\n"
      "1\tCash\t10\t-1\t1|4\t0\t2\r\n"
      "2\tKey\t0\t1\t\t3\t1\r\n"
      "\r\n\r\n";
  EEDataManager data(sheets.Loader());
  data.Load();
  ASSERT_TRUE(data.Issues().empty()) << data.Issues().front().ToString();
  const Wheel_B_Record* cash = data.GetRecord<Wheel_B_Record>(1);
  ASSERT_NE(cash, nullptr);
  EXPECT_EQ(cash->Name(), "Cash");
  EXPECT_EQ(cash->BlackBox(), (std::vector<int>{1, 4}));
  EXPECT_EQ(cash->Multi(), 2);
  // An empty cell is a valid empty list in an int[] column, whereas in a plain int column it is an
  // error.
  EXPECT_TRUE(data.GetRecord<Wheel_B_Record>(2)->BlackBox().empty());
  EXPECT_EQ(data.GetRecordList<Wheel_B_Record>()->size(), 2u);
}

// Covers float, bool and string list columns, with bool seen both as true and as false. The
// Wheel_B test above covers int, string and int list.
TEST_F(EEDataManagerTest, ReadsEveryColumnType) {
  auto data = std::make_unique<EEDataManager>(sheets.Loader());
  data->Load();
  const GiftBox_Record* gold = data->GetRecord<GiftBox_Record>(1);
  ASSERT_NE(gold, nullptr);
  EXPECT_FLOAT_EQ(gold->Rate(), 1.5f);
  const Giveaways_Record* gem = data->GetRecord<Giveaways_Record>(std::string("Gem"));
  ASSERT_NE(gem, nullptr);
  EXPECT_TRUE(gem->Lock());
  const UserGroup_Record* a = data->GetRecord<UserGroup_Record>(std::string("A"));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Country().front(), "US");
  EXPECT_FALSE(a->WheelRewardIsB());
}

// --- cells and sheets that do not read ---------------------------------------

struct MalformedCase {
  const char* what;
  const char* key;  // row of Gameplay_SlotReward_Sheet to edit
  const char* column;
  const char* value;
  // Counted from 1 among the data rows. It equals the key in these cases only because SlotId
  // counts from 1 as well.
  int row;  // expected issue place
  const char* issueColumn;
  const char* fragment;
};

class MalformedCellTest : public ::testing::TestWithParam<MalformedCase> {};

// One bad cell must give exactly one issue and cost the whole sheet, even rows that read well. The
// other 26 tables stay loaded. The log has to carry both the failure line for the sheet and the
// full text of the issue.
TEST_P(MalformedCellTest, IsReportedWithItsPlaceAndTheSheetIsLeftOut) {
  const MalformedCase& c = GetParam();
  SheetSet sheets = SheetSet::Shipped();
  sheets.SetCell("Gameplay_SlotReward_Sheet", c.key, c.column, c.value);
  EEDataManager data(sheets.Loader());
  LogCapture log;
  data.Load();

  EXPECT_FALSE(data.GetRecordList<SlotReward_Record>().has_value());
  EXPECT_EQ(data.GetRecord<SlotReward_Record>(1), nullptr);
  EXPECT_EQ(data.TableCount(), kGameSheets - 1);
  ASSERT_EQ(data.Issues().size(), 1u);
  const DataIssue& issue = data.Issues()[0];
  EXPECT_EQ(issue.sheet, "Gameplay_SlotReward_Sheet");
  EXPECT_EQ(issue.row, c.row);
  EXPECT_EQ(issue.column, c.issueColumn);
  EXPECT_NE(issue.message.find(c.fragment), std::string::npos) << issue.ToString();
  EXPECT_TRUE(log.Contains(LogSeverity::Error, "[EETable] Load Gameplay_SlotReward_Sheet failed: "));
  EXPECT_TRUE(log.Contains(issue.ToString()));
}

// Some values probe the edge of a rule. "2x" starts with a valid number but must not be cut down
// to 2. 3000000000 is a proper number above the int maximum of 2147483647 and so gets its own
// message. A list separator with nothing between or after it is an error, although a wholly empty
// list cell is allowed.
INSTANTIATE_TEST_SUITE_P(
    Cells, MalformedCellTest,
    ::testing::Values(MalformedCase{"TextInIntColumn", "3", "GemNum", "two", 3, "GemNum", "\"two\" is not an int"},
                      MalformedCase{"IntWithTrailingText", "3", "GemNum", "2x", 3, "GemNum", "is not an int"},
                      MalformedCase{"IntOutOfRange", "4", "GemNum", "3000000000", 4, "GemNum", "outside the int range"},
                      MalformedCase{"EmptyIntCell", "4", "GemNum", "", 4, "GemNum", "is not an int"},
                      MalformedCase{"RaggedList", "2", "RewardNum", "150||1500", 2, "RewardNum", "empty list entry"},
                      MalformedCase{"TrailingSeparator", "2", "NeedNum", "3|4|", 2, "NeedNum", "empty list entry"},
                      MalformedCase{"TextInIntList", "5", "rate", "25|seven|2", 5, "rate", "\"seven\" is not an int"},
                      MalformedCase{"KeyNotAnInt", "1", "SlotId", "one", 1, "SlotId", "is not an int"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(MalformedSheetTest, BadFloatAndBoolCellsAreReported) {
  SheetSet sheets = SheetSet::Shipped();
  sheets.SetCell("DrawReward_GiftBox_Sheet", "1", "Rate", "1,5");
  sheets.SetCell("DrawReward_Giveaways_Sheet", "Gem", "Lock", "yes");
  EEDataManager data(sheets.Loader());
  LogCapture log;
  data.Load();
  EXPECT_FALSE(data.GetRecordList<GiftBox_Record>().has_value());
  EXPECT_FALSE(data.GetRecordList<Giveaways_Record>().has_value());
  // Issues follow the loading order of the sheets, so GiftBox comes before Giveaways.
  ASSERT_EQ(data.Issues().size(), 2u);
  EXPECT_EQ(data.Issues()[0].ToString(),
            "DrawReward_GiftBox_Sheet row 1 (key 1, line 8) column Rate: \"1,5\" is not a float");
  EXPECT_EQ(data.Issues()[1].ToString(),
            "DrawReward_Giveaways_Sheet row 2 (key Gem, line 9) column Lock: \"yes\" is not a bool (true or false)");
}

// Both bad rows are reported by one Load, so reading goes on after the first. A short row is
// blamed on the first column without a cell: two cells fill Id and CostGold, leaving CostCash.
TEST(MalformedSheetTest, RowWithTooFewOrTooManyCells) {
  SheetSet sheets = SheetSet::Shipped();
  sheets.AppendLine("Shop_Shop_Sheet", "6\t1600000");
  sheets.AppendLine("Shop_Shop_Sheet", "7\t1\t2\t3");
  EEDataManager data(sheets.Loader());
  LogCapture log;
  data.Load();
  EXPECT_FALSE(data.GetRecordList<Shop_Record>().has_value());
  ASSERT_EQ(data.Issues().size(), 2u);
  EXPECT_EQ(data.Issues()[0].row, 6);
  EXPECT_EQ(data.Issues()[0].key, "6");
  EXPECT_EQ(data.Issues()[0].column, "CostCash");
  EXPECT_NE(data.Issues()[0].message.find("the row has 2 cells, expected 3"), std::string::npos);
  EXPECT_EQ(data.Issues()[1].row, 7);
  EXPECT_NE(data.Issues()[1].message.find("the row has 4 cells, expected 3"), std::string::npos);
}

// Columns must match the record in name, order and type. In the swapped case the second header is
// CostCash where CostGold belongs, and the issue names the expected column. Only the first issue
// is checked, as one bad header may lead to more.
TEST(MalformedSheetTest, HeaderAndTypeRowMustMatchTheRecord) {
  struct Case {
    const char* text;
    const char* column;
    const char* fragment;
  };
  const Case cases[] = {
      {"Id\tCostGold\nint\tint\n1\t2\n", "CostCash", "the header lacks column \"CostCash\""},
      {"Id\tCostGold\tCostCash\tNote\nint\tint\tint\tstring\n", "Note", "unknown column \"Note\""},
      {"Id\tCostCash\tCostGold\nint\tint\tint\n", "CostGold", "is \"CostCash\", expected \"CostGold\""},
      {"Id\tCostGold\tCostCash\nint\tfloat\tint\n", "CostGold", "column type is \"float\", expected \"int\""},
      {"Id\tCostGold\tCostCash\n", "", "no type row"},
      {"# only notes\n", "", "no header row"},
  };
  for (const Case& c : cases) {
    SheetSet sheets = SheetSet::Shipped();
    sheets.Text("Shop_Shop_Sheet") = c.text;
    EEDataManager data(sheets.Loader());
    LogCapture log;
    data.Load();
    EXPECT_FALSE(data.GetRecordList<Shop_Record>().has_value()) << c.text;
    ASSERT_FALSE(data.Issues().empty()) << c.text;
    EXPECT_EQ(data.Issues()[0].sheet, "Shop_Shop_Sheet");
    EXPECT_EQ(data.Issues()[0].column, c.column) << c.text;
    EXPECT_NE(data.Issues()[0].message.find(c.fragment), std::string::npos) << data.Issues()[0].ToString();
  }
}

// --- key columns the manager cannot index ------------------------------------

class FloatKey_Record : public EERowData {
 public:
  // Declares a key, but of type float, which the manager does not accept for an index.
  static RecordSchema Schema() {
    return RecordSchemaBuilder<FloatKey_Record>("FloatKey_Record").Key("Id", &FloatKey_Record::mId).Build();
  }

 private:
  float mId = 0;
};

class NoKey_Record : public EERowData {
 public:
  // Uses Column instead of Key, so the schema has no key at all.
  static RecordSchema Schema() {
    return RecordSchemaBuilder<NoKey_Record>("NoKey_Record").Column("Num", &NoKey_Record::mNum).Build();
  }

 private:
  int mNum = 0;
};

class Test_FloatKey_Sheet : public EERowDataCollection {
 public:
  Test_FloatKey_Sheet() : EERowDataCollection("Test.xlsx", "FloatKey", "Id") {}
};

class Test_NoKey_Sheet : public EERowDataCollection {
 public:
  // Naming "Num" here does not make it a key: the record's schema has to mark it, and it doesn't.
  Test_NoKey_Sheet() : EERowDataCollection("Test.xlsx", "NoKey", "Num") {}
};

TEST(EEDataManagerKeyTest, SheetsWithoutAUsableKeyAreNotRegistered) {
  DataCatalogue catalogue;
  catalogue.AddSheet<Test_NoKey_Sheet>().AddRecord(NoKey_Record::Schema());
  catalogue.AddSheet<Test_FloatKey_Sheet>().AddRecord(FloatKey_Record::Schema());
  // Both texts agree with their schemas, so the key is the only reason left for a sheet to be
  // turned down. Any name other than the float sheet gets the second text.
  auto loader = [](const std::string& name) -> std::optional<std::string> {
    if (name == "Test_FloatKey_Sheet") return "Id\nfloat\n1.5\n";
    return "Num\nint\n3\n";
  };
  EEDataManager data(loader, std::move(catalogue));
  LogCapture log;
  data.Load();

  EXPECT_TRUE(
      log.Contains(LogSeverity::Error, "[EETable] EEDataManager: Cannot find Key field in sheet Test_NoKey_Sheet"));
  EXPECT_TRUE(
      log.Contains(LogSeverity::Error, "[EETable] Load Test_FloatKey_Sheet failed. There is no valid Key field in "));
  EXPECT_TRUE(log.Contains("[EETable] 0 tables loaded."));
  EXPECT_FALSE(data.GetRecordList<FloatKey_Record>().has_value());
  EXPECT_FALSE(data.GetRecordList<NoKey_Record>().has_value());
}

TEST(EEDataManagerKeyTest, SheetsLoadInTypeOrder) {
  // Sheet classes load in ordinal order of their names, whatever order they were added in.
  DataCatalogue catalogue;
  // Added in reverse, so that adding order and name order give different results. No record
  // schemas are needed because the loader supplies no text.
  catalogue.AddSheet<Test_NoKey_Sheet>().AddSheet<Test_FloatKey_Sheet>();
  // Declared ahead of the manager because the loader holds a reference to it and writes to it
  // during Load.
  std::vector<std::string> asked;
  EEDataManager data(
      [&asked](const std::string& name) -> std::optional<std::string> {
        asked.push_back(name);
        return std::nullopt;
      },
      std::move(catalogue));
  LogCapture log;
  data.Load();
  EXPECT_EQ(asked, (std::vector<std::string>{"Test_FloatKey_Sheet", "Test_NoKey_Sheet"}));
}

// Uses the manager's default catalogue. Answering nothing for every name makes Load ask for each
// sheet and log one error apiece, so the number of errors has to equal the number of sheets.
TEST(GameSheetsTest, TypeOrderFollowsTheSheetClassNames) {
  std::vector<std::string> asked;
  EEDataManager data([&asked](const std::string& name) -> std::optional<std::string> {
    asked.push_back(name);
    return std::nullopt;
  });
  LogCapture log;
  data.Load();
  ASSERT_EQ(asked.size(), static_cast<size_t>(kGameSheets));
  EXPECT_TRUE(std::is_sorted(asked.begin(), asked.end()));
  // Ordinal order puts a sheet before its longer-named sibling's prefix: "GiveawaysCommon" < "Giveaways".
  auto at = [&](const char* name) { return std::find(asked.begin(), asked.end(), name) - asked.begin(); };
  // The names part after "Giveaways", where 'C' (67) meets '_' (95) and the smaller character
  // wins.
  EXPECT_LT(at("DrawReward_GiveawaysCommon_Sheet"), at("DrawReward_Giveaways_Sheet"));
  // Here 'B' (66) meets the 'S' (83) of "Sheet". A comparison by language rules instead of
  // character codes could order such names differently.
  EXPECT_LT(at("DrawReward_Wheel_B_Sheet"), at("DrawReward_Wheel_Sheet"));
  EXPECT_EQ(log.Count(LogSeverity::Error), static_cast<size_t>(kGameSheets));
}

}  // namespace
