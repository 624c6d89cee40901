/*
 * Describes the four cash-out row types to the table loader, one Schema() per type, each built on
 * its first call and then shared by reference. The quoted names are the link to the sheet's
 * columns, so renaming a member is free while changing a quoted name breaks that link.
 */
#include "data/CashOutRecords.h"

const RecordSchema& AmazonCashOut_Record::Schema() {
  using R = AmazonCashOut_Record;
  // The four list columns are parallel, one entry per stage. Nothing here enforces that;
  // DataLint::CheckCatalogue compares their lengths.
  static const RecordSchema schema = RecordSchemaBuilder<R>("AmazonCashOut_Record")
      .Key("CardValue", &R::mCardValue)
      .Column("NeedAdNum", &R::mNeedAdNum)
      .Column("TaskNeedAd", &R::mTaskNeedAd)
      .Column("TaskDurTime", &R::mTaskDurTime)
      .Column("FinalNeedGem", &R::mFinalNeedGem)
      .Column("ReviewDurTime", &R::mReviewDurTime)
      .Column("ReviewNeedAd", &R::mReviewNeedAd)
      .Build();
  return schema;
}

const RecordSchema& CashCashOut_Record::Schema() {
  using R = CashCashOut_Record;
  static const RecordSchema schema = RecordSchemaBuilder<R>("CashCashOut_Record")
      .Key("CardValue", &R::mCardValue)
      .Column("NeedAdNum", &R::mNeedAdNum)
      .Column("NeedWait", &R::mNeedWait)
      .Column("TaskNeedAd", &R::mTaskNeedAd)
      .Column("TaskDurTime", &R::mTaskDurTime)
      .Column("FinalNeedGem", &R::mFinalNeedGem)
      .Column("ReviewDurTime", &R::mReviewDurTime)
      .Column("ReviewNeedAd", &R::mReviewNeedAd)
      .Build();
  return schema;
}

const RecordSchema& GoldCashOut_Record::Schema() {
  using R = GoldCashOut_Record;
  static const RecordSchema schema = RecordSchemaBuilder<R>("GoldCashOut_Record")
      .Key("CardValue", &R::mCardValue)
      .Column("NeedGold", &R::mNeedGold)
      .Column("NeedAdNum", &R::mNeedAdNum)
      .Column("TaskNeedAd", &R::mTaskNeedAd)
      .Column("TaskDurTime", &R::mTaskDurTime)
      .Column("FinalNeedGem", &R::mFinalNeedGem)
      .Column("ReviewDurTime", &R::mReviewDurTime)
      .Column("ReviewNeedAd", &R::mReviewNeedAd)
      .Build();
  return schema;
}

const RecordSchema& NewPlayerActive_Record::Schema() {
  using R = NewPlayerActive_Record;
  // The key is an amount rather than a running number. DataLint checks the values of the first row
  // alone.
  static const RecordSchema schema = RecordSchemaBuilder<R>("NewPlayerActive_Record")
      .Key("NeedCash", &R::mNeedCash)
      .Column("ActiveDur", &R::mActiveDur)
      .Column("AmazonConditionDay", &R::mAmazonConditionDay)
      .Column("AmazonConditionAd", &R::mAmazonConditionAd)
      .Build();
  return schema;
}
