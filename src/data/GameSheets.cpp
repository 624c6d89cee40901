/*
 * Builds the catalogue that tells the table manager which sheets to load and how their rows are
 * laid out. Each entry pairs a sheet class with the schema of its row record. The manager later
 * creates the sheet, asks it for its record name and looks the schema up by that name, so a sheet
 * registered without its record fails to load.
 */
#include "data/GameSheets.h"

#include "data/Records.h"

DataCatalogue GameDataCatalogue() {
  DataCatalogue catalogue;
  catalogue.AddSheet<BingoGame_CardReward_Sheet>().AddRecord(CardReward_Record::Schema());
  catalogue.AddSheet<BingoGame_ExtraItem_Sheet>().AddRecord(ExtraItem_Record::Schema());
  catalogue.AddSheet<BingoGame_GetBingoStar_Sheet>().AddRecord(GetBingoStar_Record::Schema());
  // The next three sheets name the same key field, CardValue, but their record types differ, so
  // each gets its own table and equal card values do not clash.
  catalogue.AddSheet<CashOut_AmazonCashOut_Sheet>().AddRecord(AmazonCashOut_Record::Schema());
  catalogue.AddSheet<CashOut_CashCashOut_Sheet>().AddRecord(CashCashOut_Record::Schema());
  catalogue.AddSheet<CashOut_GoldCashOut_Sheet>().AddRecord(GoldCashOut_Record::Schema());
  catalogue.AddSheet<CashOut_NewPlayerActive_Sheet>().AddRecord(NewPlayerActive_Record::Schema());
  catalogue.AddSheet<Country_Country_Sheet>().AddRecord(Country_Record::Schema());
  catalogue.AddSheet<DailyTask_DailyTask_Sheet>().AddRecord(DailyTask_Record::Schema());
  catalogue.AddSheet<DrawReward_DrawBox_Sheet>().AddRecord(DrawBox_Record::Schema());
  catalogue.AddSheet<DrawReward_DrawRewardBase_Sheet>().AddRecord(DrawRewardBase_Record::Schema());
  catalogue.AddSheet<DrawReward_GiftBallon_Sheet>().AddRecord(GiftBallon_Record::Schema());
  catalogue.AddSheet<DrawReward_GiftBox_Sheet>().AddRecord(GiftBox_Record::Schema());
  // Entries are listed in plain character order of the class names, where capitals come before the
  // underscore: GiveawaysCommon stands before Giveaways, and ScratchAd before Scratch. Keep to it
  // when adding a sheet.
  catalogue.AddSheet<DrawReward_GiveawaysCommon_Sheet>().AddRecord(GiveawaysCommon_Record::Schema());
  catalogue.AddSheet<DrawReward_Giveaways_Sheet>().AddRecord(Giveaways_Record::Schema());
  catalogue.AddSheet<DrawReward_MultiplicityRewardCommon_Sheet>().AddRecord(MultiplicityRewardCommon_Record::Schema());
  catalogue.AddSheet<DrawReward_ScratchAd_Sheet>().AddRecord(ScratchAd_Record::Schema());
  catalogue.AddSheet<DrawReward_Scratch_Sheet>().AddRecord(Scratch_Record::Schema());
  // Wheel_B and Wheel have separate record types with different columns, so their schemas cannot
  // be swapped.
  catalogue.AddSheet<DrawReward_Wheel_B_Sheet>().AddRecord(Wheel_B_Record::Schema());
  catalogue.AddSheet<DrawReward_Wheel_Sheet>().AddRecord(Wheel_Record::Schema());
  catalogue.AddSheet<Gameplay_PigReward_Sheet>().AddRecord(PigReward_Record::Schema());
  catalogue.AddSheet<Gameplay_SlotGroups_Sheet>().AddRecord(SlotGroups_Record::Schema());
  catalogue.AddSheet<Gameplay_SlotReward_Sheet>().AddRecord(SlotReward_Record::Schema());
  catalogue.AddSheet<PreUIConfig_PreUIConfig_Sheet>().AddRecord(PreUIConfig_Record::Schema());
  catalogue.AddSheet<Shop_Shop_Sheet>().AddRecord(Shop_Record::Schema());
  catalogue.AddSheet<Statistics_Statistics_Sheet>().AddRecord(Statistics_Record::Schema());
  catalogue.AddSheet<UserGroup_UserGroup_Sheet>().AddRecord(UserGroup_Record::Schema());
  return catalogue;
}
