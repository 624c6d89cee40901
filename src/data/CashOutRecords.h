#pragma once
// Row records of the "CashOut" workbook: the cash-out catalogues and the new-player activity.
// Durations are in seconds; entry k of a stage list belongs to task stage k + 1.
// Columns are read-only and named as in the sheet; rows come from EEDataManager.

#include <vector>

#include "data/EERowData.h"
#include "data/RecordSchema.h"

// One Amazon card; `CardValue` in hundredths of the base money unit. Key: `CardValue`.
class AmazonCashOut_Record : public EERowData {
 public:
  int CardValue() const { return mCardValue; }
  int NeedAdNum() const { return mNeedAdNum; }
  const std::vector<int>& TaskNeedAd() const { return mTaskNeedAd; }
  const std::vector<int>& TaskDurTime() const { return mTaskDurTime; }
  int FinalNeedGem() const { return mFinalNeedGem; }
  const std::vector<int>& ReviewDurTime() const { return mReviewDurTime; }
  const std::vector<int>& ReviewNeedAd() const { return mReviewNeedAd; }

  static const RecordSchema& Schema();

 private:
  int mCardValue = 0;
  int mNeedAdNum = 0;
  std::vector<int> mTaskNeedAd;
  std::vector<int> mTaskDurTime;
  int mFinalNeedGem = 0;
  std::vector<int> mReviewDurTime;
  std::vector<int> mReviewNeedAd;
};

// One cash card; `CardValue` in hundredths of the base money unit; `NeedWait` is the pre-task wait.
// Key: `CardValue`.
class CashCashOut_Record : public EERowData {
 public:
  int CardValue() const { return mCardValue; }
  int NeedAdNum() const { return mNeedAdNum; }
  int NeedWait() const { return mNeedWait; }
  const std::vector<int>& TaskNeedAd() const { return mTaskNeedAd; }
  const std::vector<int>& TaskDurTime() const { return mTaskDurTime; }
  int FinalNeedGem() const { return mFinalNeedGem; }
  const std::vector<int>& ReviewDurTime() const { return mReviewDurTime; }
  const std::vector<int>& ReviewNeedAd() const { return mReviewNeedAd; }

  static const RecordSchema& Schema();

 private:
  int mCardValue = 0;
  int mNeedAdNum = 0;
  int mNeedWait = 0;
  std::vector<int> mTaskNeedAd;
  std::vector<int> mTaskDurTime;
  int mFinalNeedGem = 0;
  std::vector<int> mReviewDurTime;
  std::vector<int> mReviewNeedAd;
};

// One gift card bought with gold. Key: `CardValue`.
class GoldCashOut_Record : public EERowData {
 public:
  int CardValue() const { return mCardValue; }
  int NeedGold() const { return mNeedGold; }
  int NeedAdNum() const { return mNeedAdNum; }
  const std::vector<int>& TaskNeedAd() const { return mTaskNeedAd; }
  const std::vector<int>& TaskDurTime() const { return mTaskDurTime; }
  int FinalNeedGem() const { return mFinalNeedGem; }
  const std::vector<int>& ReviewDurTime() const { return mReviewDurTime; }
  const std::vector<int>& ReviewNeedAd() const { return mReviewNeedAd; }

  static const RecordSchema& Schema();

 private:
  int mCardValue = 0;
  int mNeedGold = 0;
  int mNeedAdNum = 0;
  std::vector<int> mTaskNeedAd;
  std::vector<int> mTaskDurTime;
  int mFinalNeedGem = 0;
  std::vector<int> mReviewDurTime;
  std::vector<int> mReviewNeedAd;
};

// The new-player activity; only the first row is used. Key: `NeedCash`.
class NewPlayerActive_Record : public EERowData {
 public:
  int NeedCash() const { return mNeedCash; }
  int ActiveDur() const { return mActiveDur; }
  int AmazonConditionDay() const { return mAmazonConditionDay; }
  int AmazonConditionAd() const { return mAmazonConditionAd; }

  static const RecordSchema& Schema();

 private:
  int mNeedCash = 0;
  int mActiveDur = 0;
  int mAmazonConditionDay = 0;
  int mAmazonConditionAd = 0;
};
