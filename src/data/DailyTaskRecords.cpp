/*
 * Binds the DailyTask columns to their members; RewardType stays text, so a wrong member name
 * shows up in DataLint.
 */
#include "data/DailyTaskRecords.h"

const RecordSchema& DailyTask_Record::Schema() {
  using R = DailyTask_Record;
  static const RecordSchema schema = RecordSchemaBuilder<R>("DailyTask_Record")
      .Key("Id", &R::mId)
      .Column("TaskType", &R::mTaskType)
      .Column("Condition", &R::mCondition)
      .Column("RewardType", &R::mRewardType)
      .Column("RewardNum", &R::mRewardNum)
      .Build();
  return schema;
}
