/*
 * Gives each sheet a small class that only passes three strings to the shared base: workbook file,
 * sheet name and key field. The base holds the rows and derives the names used for lookup, so the
 * strings must agree with the class name and with the row record. The constructors take no
 * arguments, which lets the catalogue create a sheet from its type alone. A new sheet needs a
 * class here, a row record with a schema, and an entry in GameDataCatalogue.
 */
#pragma once
// The sheet classes of the game, one per sheet of its ten workbooks, and the
// catalogue the table manager loads them from. A sheet class is named
// workbook, sheet and "_Sheet"; its file is assets/sheets/<sheet class>.tsv.

#include "data/DataCatalogue.h"
#include "data/EERowDataCollection.h"

// The strings give the class name "BingoGame_CardReward_Sheet" and the record name
// "CardReward_Record". A misspelt sheet name would make the manager search for a record that is
// not registered.
class BingoGame_CardReward_Sheet : public EERowDataCollection {
 public:
  BingoGame_CardReward_Sheet() : EERowDataCollection("BingoGame.xlsx", "CardReward", "Name") {}
};

class BingoGame_ExtraItem_Sheet : public EERowDataCollection {
 public:
  BingoGame_ExtraItem_Sheet() : EERowDataCollection("BingoGame.xlsx", "ExtraItem", "Name") {}
};

class BingoGame_GetBingoStar_Sheet : public EERowDataCollection {
 public:
  // The key field named here is descriptive for the manager: it indexes by the key column of the
  // record's schema. Keep the two the same.
  BingoGame_GetBingoStar_Sheet() : EERowDataCollection("BingoGame.xlsx", "GetBingoStar", "Id") {}
};

class CashOut_AmazonCashOut_Sheet : public EERowDataCollection {
 public:
  CashOut_AmazonCashOut_Sheet() : EERowDataCollection("CashOut.xlsx", "AmazonCashOut", "CardValue") {}
};

class CashOut_CashCashOut_Sheet : public EERowDataCollection {
 public:
  CashOut_CashCashOut_Sheet() : EERowDataCollection("CashOut.xlsx", "CashCashOut", "CardValue") {}
};

class CashOut_GoldCashOut_Sheet : public EERowDataCollection {
 public:
  CashOut_GoldCashOut_Sheet() : EERowDataCollection("CashOut.xlsx", "GoldCashOut", "CardValue") {}
};

// Keyed by an amount, NeedCash, so two rows asking for the same amount would make the whole sheet
// fail to load.
class CashOut_NewPlayerActive_Sheet : public EERowDataCollection {
 public:
  CashOut_NewPlayerActive_Sheet() : EERowDataCollection("CashOut.xlsx", "NewPlayerActive", "NeedCash") {}
};

// Workbook and sheet share one name, so it appears twice in the class name but once in the record
// name, Country_Record.
class Country_Country_Sheet : public EERowDataCollection {
 public:
  Country_Country_Sheet() : EERowDataCollection("Country.xlsx", "Country", "Code") {}
};

class DailyTask_DailyTask_Sheet : public EERowDataCollection {
 public:
  DailyTask_DailyTask_Sheet() : EERowDataCollection("DailyTask.xlsx", "DailyTask", "Id") {}
};

// Id is an int in DrawBox_Record, so its rows are fetched with the int overload of GetRecord.
class DrawReward_DrawBox_Sheet : public EERowDataCollection {
 public:
  DrawReward_DrawBox_Sheet() : EERowDataCollection("DrawReward.xlsx", "DrawBox", "Id") {}
};

// Keyed by Name, a string in DrawRewardBase_Record, so lookups must match its spelling and case
// exactly.
class DrawReward_DrawRewardBase_Sheet : public EERowDataCollection {
 public:
  DrawReward_DrawRewardBase_Sheet() : EERowDataCollection("DrawReward.xlsx", "DrawRewardBase", "Name") {}
};

class DrawReward_GiftBallon_Sheet : public EERowDataCollection {
 public:
  DrawReward_GiftBallon_Sheet() : EERowDataCollection("DrawReward.xlsx", "GiftBallon", "Id") {}
};

class DrawReward_GiftBox_Sheet : public EERowDataCollection {
 public:
  DrawReward_GiftBox_Sheet() : EERowDataCollection("DrawReward.xlsx", "GiftBox", "Id") {}
};

// A separate sheet from Giveaways below. Both are keyed by Name, so the same prize name may stand
// in each without counting as a duplicate.
class DrawReward_GiveawaysCommon_Sheet : public EERowDataCollection {
 public:
  DrawReward_GiveawaysCommon_Sheet() : EERowDataCollection("DrawReward.xlsx", "GiveawaysCommon", "Name") {}
};

class DrawReward_Giveaways_Sheet : public EERowDataCollection {
 public:
  DrawReward_Giveaways_Sheet() : EERowDataCollection("DrawReward.xlsx", "Giveaways", "Name") {}
};

class DrawReward_MultiplicityRewardCommon_Sheet : public EERowDataCollection {
 public:
  DrawReward_MultiplicityRewardCommon_Sheet()
      : EERowDataCollection("DrawReward.xlsx", "MultiplicityRewardCommon", "Name") {}
};

class DrawReward_ScratchAd_Sheet : public EERowDataCollection {
 public:
  DrawReward_ScratchAd_Sheet() : EERowDataCollection("DrawReward.xlsx", "ScratchAd", "Name") {}
};

class DrawReward_Scratch_Sheet : public EERowDataCollection {
 public:
  DrawReward_Scratch_Sheet() : EERowDataCollection("DrawReward.xlsx", "Scratch", "Name") {}
};

// The sheet name itself contains an underscore. Names are only ever joined, and only the file
// extension is cut off, so this gives "DrawReward_Wheel_B_Sheet" and "Wheel_B_Record".
class DrawReward_Wheel_B_Sheet : public EERowDataCollection {
 public:
  DrawReward_Wheel_B_Sheet() : EERowDataCollection("DrawReward.xlsx", "Wheel_B", "Id") {}
};

class DrawReward_Wheel_Sheet : public EERowDataCollection {
 public:
  DrawReward_Wheel_Sheet() : EERowDataCollection("DrawReward.xlsx", "Wheel", "Id") {}
};

// The three sheets of this workbook are keyed by int columns with different names: Lv, GroupId and
// SlotId.
class Gameplay_PigReward_Sheet : public EERowDataCollection {
 public:
  Gameplay_PigReward_Sheet() : EERowDataCollection("Gameplay.xlsx", "PigReward", "Lv") {}
};

class Gameplay_SlotGroups_Sheet : public EERowDataCollection {
 public:
  Gameplay_SlotGroups_Sheet() : EERowDataCollection("Gameplay.xlsx", "SlotGroups", "GroupId") {}
};

class Gameplay_SlotReward_Sheet : public EERowDataCollection {
 public:
  Gameplay_SlotReward_Sheet() : EERowDataCollection("Gameplay.xlsx", "SlotReward", "SlotId") {}
};

class PreUIConfig_PreUIConfig_Sheet : public EERowDataCollection {
 public:
  PreUIConfig_PreUIConfig_Sheet() : EERowDataCollection("PreUIConfig.xlsx", "PreUIConfig", "Id") {}
};

class Shop_Shop_Sheet : public EERowDataCollection {
 public:
  Shop_Shop_Sheet() : EERowDataCollection("Shop.xlsx", "Shop", "Id") {}
};

class Statistics_Statistics_Sheet : public EERowDataCollection {
 public:
  Statistics_Statistics_Sheet() : EERowDataCollection("Statistics.xlsx", "Statistics", "Id") {}
};

// Its key field is called GroupId, like that of SlotGroups, but the tables are kept apart by
// record type.
class UserGroup_UserGroup_Sheet : public EERowDataCollection {
 public:
  UserGroup_UserGroup_Sheet() : EERowDataCollection("UserGroup.xlsx", "UserGroup", "GroupId") {}
};

// Every sheet class and row record type of the game.
DataCatalogue GameDataCatalogue();
