#pragma once
// Row records of the "BingoGame" workbook: the bingo workbook; loaded with the others, read by no
// operation of the game.
// Columns are read-only and named as in the sheet; rows come from EEDataManager.

#include <string>
#include <vector>

#include "data/EERowData.h"
#include "data/RecordSchema.h"

// Bingo card rewards by tier (parallel lists). Key: `Name`.
class CardReward_Record : public EERowData {
 public:
  const std::string& Name() const { return mName; }
  const std::vector<int>& RandomConditionValue() const { return mRandomConditionValue; }
  const std::vector<int>& CardNum() const { return mCardNum; }
  const std::vector<int>& RewardNum() const { return mRewardNum; }

  static const RecordSchema& Schema();

 private:
  std::string mName;
  std::vector<int> mRandomConditionValue;
  std::vector<int> mCardNum;
  std::vector<int> mRewardNum;
};

// Bingo extra items. Key: `Name`.
class ExtraItem_Record : public EERowData {
 public:
  const std::string& Name() const { return mName; }
  const std::string& LimitType() const { return mLimitType; }
  int Limit() const { return mLimit; }
  int MinTimes() const { return mMinTimes; }
  int MinNum() const { return mMinNum; }
  int MaxNum() const { return mMaxNum; }
  int Weight() const { return mWeight; }

  static const RecordSchema& Schema();

 private:
  std::string mName;
  std::string mLimitType;
  int mLimit = 0;
  int mMinTimes = 0;
  int mMinNum = 0;
  int mMaxNum = 0;
  int mWeight = 0;
};

// Bingo star draws. Key: `Id`.
class GetBingoStar_Record : public EERowData {
 public:
  int Id() const { return mId; }
  int Num() const { return mNum; }
  int Weight() const { return mWeight; }
  int BlackBox() const { return mBlackBox; }

  static const RecordSchema& Schema();

 private:
  int mId = 0;
  int mNum = 0;
  int mWeight = 0;
  int mBlackBox = 0;
};
