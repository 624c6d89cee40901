/*
 * Describes how the columns of the three gameplay sheets map to record fields. Each schema is
 * built on the first call and the same object is returned afterwards.
 */
#include "data/GameplayRecords.h"

const RecordSchema& PigReward_Record::Schema() {
  using R = PigReward_Record;
  // The builder can take pointers to private fields because this code is inside a member function
  // of the record.
  static const RecordSchema schema = RecordSchemaBuilder<R>("PigReward_Record")
      .Key("Lv", &R::mLv)
      .Column("RewardCash", &R::mRewardCash)
      .Column("CostGold", &R::mCostGold)
      .Column("NeedOpenTimes", &R::mNeedOpenTimes)
      .Build();
  return schema;
}

const RecordSchema& SlotGroups_Record::Schema() {
  using R = SlotGroups_Record;
  // Items is a list field, so one cell fills the whole strip.
  static const RecordSchema schema = RecordSchemaBuilder<R>("SlotGroups_Record")
      .Key("GroupId", &R::mGroupId)
      .Column("Items", &R::mItems)
      .Build();
  return schema;
}

const RecordSchema& SlotReward_Record::Schema() {
  using R = SlotReward_Record;
  // The column "rate" is written in lower case, unlike the others, as is its accessor.
  static const RecordSchema schema = RecordSchemaBuilder<R>("SlotReward_Record")
      .Key("SlotId", &R::mSlotId)
      .Column("NeedNum", &R::mNeedNum)
      .Column("RewardNum", &R::mRewardNum)
      .Column("GemNum", &R::mGemNum)
      .Column("rate", &R::mRate)
      .Build();
  return schema;
}
