#pragma once
// The data lint: every rule the game's code relies on but does not check,
// applied to the loaded tables. The spin cycle, the reward games, the
// cash-out and the analytics trust their sheets (a strip that lacks a symbol,
// a wheel with seven slots, a multiplier list of four, a tier list that never
// applies): this is where such data is caught, before it ships.
//
// Each violation names its sheet, row, key and column. `slots-tool lint`
// prints them and fails when there is any; CI runs it on the shipped sheets.

#include <vector>

#include "data/DataIssue.h"
#include "data/EEDataManager.h"

class DataLint {
 public:
  explicit DataLint(const EEDataManager& data) : mData(data) {}

  // The rule violations of the loaded tables. Sheets that failed to load are
  // skipped here (their load problems are in EEDataManager::Issues).
  std::vector<DataIssue> Run();

  // Loads every sheet through the loader and lints it: load problems first,
  // then rule violations. Empty when the data is sound.
  static std::vector<DataIssue> LintSheets(const EEDataManager::SheetLoader& loader);

 private:
  void CheckSlotMachine();
  void CheckWheels();
  void CheckNineBox();
  void CheckGiftBox();
  void CheckGiveaways();
  void CheckRewardBase();
  void CheckMultipliers();
  void CheckPiggyBank();
  void CheckCashOut();
  void CheckCountries();
  void CheckUserGroups();
  void CheckShop();
  void CheckPreloadedWindows();
  void CheckStatistics();
  void CheckUnreadSheets();

  template <class R>
  void CheckCatalogue(const char* sheet);
  // A random amount is asked of DrawRewardBase for `name`: it must have a row.
  void NeedRewardBase(const char* sheet, int row, const std::string& key, const char* column, const std::string& name);

  void Report(const char* sheet, int row, std::string key, std::string column, std::string message);

  const EEDataManager& mData;
  std::vector<DataIssue> mIssues;
};
