/*
 * Ties each bingo row type to its sheet by listing the key column, the other columns and the
 * member that takes each value. A schema is a function-local static: the first call builds it and
 * later calls return the same object, so it does not depend on the initialisation order of other
 * source files.
 */
#include "data/BingoGameRecords.h"

const RecordSchema& CardReward_Record::Schema() {
  using R = CardReward_Record;
  static const RecordSchema schema = RecordSchemaBuilder<R>("CardReward_Record")
      .Key("Name", &R::mName)
      .Column("RandomConditionValue", &R::mRandomConditionValue)
      .Column("CardNum", &R::mCardNum)
      .Column("RewardNum", &R::mRewardNum)
      .Build();
  return schema;
}

const RecordSchema& ExtraItem_Record::Schema() {
  using R = ExtraItem_Record;
  static const RecordSchema schema = RecordSchemaBuilder<R>("ExtraItem_Record")
      .Key("Name", &R::mName)
      .Column("LimitType", &R::mLimitType)
      .Column("Limit", &R::mLimit)
      .Column("MinTimes", &R::mMinTimes)
      .Column("MinNum", &R::mMinNum)
      .Column("MaxNum", &R::mMaxNum)
      .Column("Weight", &R::mWeight)
      .Build();
  return schema;
}

const RecordSchema& GetBingoStar_Record::Schema() {
  using R = GetBingoStar_Record;
  static const RecordSchema schema = RecordSchemaBuilder<R>("GetBingoStar_Record")
      .Key("Id", &R::mId)
      .Column("Num", &R::mNum)
      .Column("Weight", &R::mWeight)
      .Column("BlackBox", &R::mBlackBox)
      .Build();
  return schema;
}
