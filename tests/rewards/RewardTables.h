#pragma once
// The shipped sheets, with edits, loaded as the game's tables for the reward
// games' rule tests; GameUtil reads them while the object lives.

#include <memory>
#include <vector>

#include "data/EEDataManager.h"
#include "data/SheetSet.h"
#include "engine/log/PlatformLog.h"
#include "player/GameUtil.h"

class RewardTables {
 public:
  explicit RewardTables(const SheetSet& sheets = SheetSet::Shipped()) {
    mTables = std::make_unique<EEDataManager>(sheets.Loader());
    engine::LogCapture quiet;
    mTables->Load();
    GameUtil::SetDataManager(mTables.get());
  }
  ~RewardTables() { GameUtil::SetDataManager(nullptr); }
  RewardTables(const RewardTables&) = delete;
  RewardTables& operator=(const RewardTables&) = delete;

  template <class T>
  std::vector<const T*> Rows() const {
    auto rows = mTables->GetRecordList<T>();
    return rows ? *rows : std::vector<const T*>{};
  }

 private:
  std::unique_ptr<EEDataManager> mTables;
};
