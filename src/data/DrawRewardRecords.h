#pragma once
// Row records of the "DrawReward" workbook: the reward games.
// Columns are read-only and named as in the sheet; rows come from EEDataManager.

#include <string>
#include <vector>

#include "data/EERowData.h"
#include "data/RecordSchema.h"

// One prize of the nine-chest game. Key: `Id`.
class DrawBox_Record : public EERowData {
 public:
  int Id() const { return mId; }
  const std::string& Name() const { return mName; }
  int Weight() const { return mWeight; }
  int Num() const { return mNum; }
  const std::vector<int>& BlackBox() const { return mBlackBox; }
  int Limit() const { return mLimit; }

  static const RecordSchema& Schema();

 private:
  int mId = 0;
  std::string mName;
  int mWeight = 0;
  int mNum = 0;
  std::vector<int> mBlackBox;
  int mLimit = 0;
};

// Random amounts of one reward type by balance tier (parallel lists); `Need` completes a physical
// prize. Key: `Name`.
class DrawRewardBase_Record : public EERowData {
 public:
  const std::string& Name() const { return mName; }
  int Need() const { return mNeed; }
  const std::vector<int>& RandomConditionValue() const { return mRandomConditionValue; }
  const std::vector<int>& Weight1() const { return mWeight1; }
  const std::vector<int>& Weight2() const { return mWeight2; }
  const std::vector<int>& MinNum1() const { return mMinNum1; }
  const std::vector<int>& MaxNum1() const { return mMaxNum1; }
  const std::vector<int>& MinNum2() const { return mMinNum2; }
  const std::vector<int>& MaxNum2() const { return mMaxNum2; }

  static const RecordSchema& Schema();

 private:
  std::string mName;
  int mNeed = 0;
  std::vector<int> mRandomConditionValue;
  std::vector<int> mWeight1;
  std::vector<int> mWeight2;
  std::vector<int> mMinNum1;
  std::vector<int> mMaxNum1;
  std::vector<int> mMinNum2;
  std::vector<int> mMaxNum2;
};

// Gift balloon prizes; loaded, read by no operation. Key: `Id`.
class GiftBallon_Record : public EERowData {
 public:
  int Id() const { return mId; }
  const std::string& Name() const { return mName; }
  int Weight() const { return mWeight; }
  int Num() const { return mNum; }
  int Limit() const { return mLimit; }

  static const RecordSchema& Schema();

 private:
  int mId = 0;
  std::string mName;
  int mWeight = 0;
  int mNum = 0;
  int mLimit = 0;
};

// One candidate prize of a four-box chest position. Key: `Id`.
class GiftBox_Record : public EERowData {
 public:
  int Id() const { return mId; }
  const std::string& Name() const { return mName; }
  int Limit() const { return mLimit; }
  int Index() const { return mIndex; }
  int Num() const { return mNum; }
  int Weight() const { return mWeight; }
  float Rate() const { return mRate; }

  static const RecordSchema& Schema();

 private:
  int mId = 0;
  std::string mName;
  int mLimit = 0;
  int mIndex = 0;
  int mNum = 0;
  int mWeight = 0;
  float mRate = 0;
};

// A physical prize that may be handed out outside the lottery. Key: `Name`.
class GiveawaysCommon_Record : public EERowData {
 public:
  const std::string& Name() const { return mName; }
  int Limit() const { return mLimit; }

  static const RecordSchema& Schema();

 private:
  std::string mName;
  int mLimit = 0;
};

// One prize of the giveaways lottery. Key: `Name`.
class Giveaways_Record : public EERowData {
 public:
  const std::string& Name() const { return mName; }
  int Weight() const { return mWeight; }
  int Limit() const { return mLimit; }
  bool Lock() const { return mLock; }
  int FirstRewardNum() const { return mFirstRewardNum; }
  int Num() const { return mNum; }

  static const RecordSchema& Schema();

 private:
  std::string mName;
  int mWeight = 0;
  int mLimit = 0;
  bool mLock = false;
  int mFirstRewardNum = 0;
  int mNum = 0;
};

// Random multipliers of one reward type (parallel lists). Key: `Name`.
class MultiplicityRewardCommon_Record : public EERowData {
 public:
  const std::string& Name() const { return mName; }
  const std::vector<int>& RandomRate() const { return mRandomRate; }
  const std::vector<int>& RandomWeight() const { return mRandomWeight; }

  static const RecordSchema& Schema();

 private:
  std::string mName;
  std::vector<int> mRandomRate;
  std::vector<int> mRandomWeight;
};

// Scratch card prizes for an ad; loaded, read by no operation. Key: `Name`.
class ScratchAd_Record : public EERowData {
 public:
  const std::string& Name() const { return mName; }
  int Weight() const { return mWeight; }
  int MinNum() const { return mMinNum; }
  int MaxNum() const { return mMaxNum; }
  int Limit() const { return mLimit; }

  static const RecordSchema& Schema();

 private:
  std::string mName;
  int mWeight = 0;
  int mMinNum = 0;
  int mMaxNum = 0;
  int mLimit = 0;
};

// Scratch card prizes; loaded, read by no operation. Key: `Name`.
class Scratch_Record : public EERowData {
 public:
  const std::string& Name() const { return mName; }
  int Weight() const { return mWeight; }
  int MinNum() const { return mMinNum; }
  int MaxNum() const { return mMaxNum; }
  int Limit() const { return mLimit; }

  static const RecordSchema& Schema();

 private:
  std::string mName;
  int mWeight = 0;
  int mMinNum = 0;
  int mMaxNum = 0;
  int mLimit = 0;
};

// One slot of the bonus wheel in pack B. Key: `Id`.
class Wheel_B_Record : public EERowData {
 public:
  int Id() const { return mId; }
  const std::string& Name() const { return mName; }
  int Weight() const { return mWeight; }
  int Num() const { return mNum; }
  const std::vector<int>& BlackBox() const { return mBlackBox; }
  int Limit() const { return mLimit; }
  int Multi() const { return mMulti; }

  static const RecordSchema& Schema();

 private:
  int mId = 0;
  std::string mName;
  int mWeight = 0;
  int mNum = 0;
  std::vector<int> mBlackBox;
  int mLimit = 0;
  int mMulti = 0;
};

// One slot of the bonus wheel in pack A. Key: `Id`.
class Wheel_Record : public EERowData {
 public:
  int Id() const { return mId; }
  const std::string& Name() const { return mName; }
  int Weight() const { return mWeight; }
  int Num() const { return mNum; }
  const std::vector<int>& BlackBox() const { return mBlackBox; }
  int Limit() const { return mLimit; }
  const std::vector<int>& RandomRate() const { return mRandomRate; }
  const std::vector<int>& RandomWeight() const { return mRandomWeight; }

  static const RecordSchema& Schema();

 private:
  int mId = 0;
  std::string mName;
  int mWeight = 0;
  int mNum = 0;
  std::vector<int> mBlackBox;
  int mLimit = 0;
  std::vector<int> mRandomRate;
  std::vector<int> mRandomWeight;
};
