/*
 * Maps named table columns to the fields of the reward-game record types, one schema per type.
 * Each Schema() names its record, binds one key and then the remaining columns through pointers to
 * members, and finishes with Build(). The result is a function-local static, so it is built on the
 * first call and later calls return the same object. The functions share no state and can be
 * called in any order.
 */
#include "data/DrawRewardRecords.h"

const RecordSchema& DrawBox_Record::Schema() {
  using R = DrawBox_Record;
  // The strings are independent of the C++ identifiers: renaming a member leaves its column name
  // as it was, and changing a string alters the name bound without a compile error.
  static const RecordSchema schema = RecordSchemaBuilder<R>("DrawBox_Record")
      .Key("Id", &R::mId)
      .Column("Name", &R::mName)
      .Column("Weight", &R::mWeight)
      .Column("Num", &R::mNum)
      .Column("BlackBox", &R::mBlackBox)
      .Column("Limit", &R::mLimit)
      .Build();
  // Returning a reference is sound because the static outlives the call; with an automatic local
  // it would dangle.
  return schema;
}

const RecordSchema& DrawRewardBase_Record::Schema() {
  using R = DrawRewardBase_Record;
  // Keyed by Name, the value that DataLint::NeedRewardBase requires a row for, so renaming a key
  // here can break references from other sheets. Weight1 and Weight2 are separate columns, as are
  // the two MinNum/MaxNum pairs, so each needs its own binding.
  static const RecordSchema schema = RecordSchemaBuilder<R>("DrawRewardBase_Record")
      .Key("Name", &R::mName)
      .Column("Need", &R::mNeed)
      .Column("RandomConditionValue", &R::mRandomConditionValue)
      .Column("Weight1", &R::mWeight1)
      .Column("Weight2", &R::mWeight2)
      .Column("MinNum1", &R::mMinNum1)
      .Column("MaxNum1", &R::mMaxNum1)
      .Column("MinNum2", &R::mMinNum2)
      .Column("MaxNum2", &R::mMaxNum2)
      .Build();
  return schema;
}

const RecordSchema& GiftBallon_Record::Schema() {
  using R = GiftBallon_Record;
  static const RecordSchema schema = RecordSchemaBuilder<R>("GiftBallon_Record")
      .Key("Id", &R::mId)
      .Column("Name", &R::mName)
      .Column("Weight", &R::mWeight)
      .Column("Num", &R::mNum)
      .Column("Limit", &R::mLimit)
      .Build();
  return schema;
}

const RecordSchema& GiftBox_Record::Schema() {
  using R = GiftBox_Record;
  // Id is the key; Name and Index are ordinary columns here.
  static const RecordSchema schema = RecordSchemaBuilder<R>("GiftBox_Record")
      .Key("Id", &R::mId)
      .Column("Name", &R::mName)
      .Column("Limit", &R::mLimit)
      .Column("Index", &R::mIndex)
      .Column("Num", &R::mNum)
      .Column("Weight", &R::mWeight)
      .Column("Rate", &R::mRate)
      .Build();
  return schema;
}

const RecordSchema& GiveawaysCommon_Record::Schema() {
  using R = GiveawaysCommon_Record;
  static const RecordSchema schema = RecordSchemaBuilder<R>("GiveawaysCommon_Record")
      .Key("Name", &R::mName)
      .Column("Limit", &R::mLimit)
      .Build();
  return schema;
}

const RecordSchema& Giveaways_Record::Schema() {
  using R = Giveaways_Record;
  // Unlike the box and wheel schemas, this one has no Id column: Name is the key.
  static const RecordSchema schema = RecordSchemaBuilder<R>("Giveaways_Record")
      .Key("Name", &R::mName)
      .Column("Weight", &R::mWeight)
      .Column("Limit", &R::mLimit)
      .Column("Lock", &R::mLock)
      .Column("FirstRewardNum", &R::mFirstRewardNum)
      .Column("Num", &R::mNum)
      .Build();
  return schema;
}

const RecordSchema& MultiplicityRewardCommon_Record::Schema() {
  using R = MultiplicityRewardCommon_Record;
  static const RecordSchema schema = RecordSchemaBuilder<R>("MultiplicityRewardCommon_Record")
      .Key("Name", &R::mName)
      .Column("RandomRate", &R::mRandomRate)
      .Column("RandomWeight", &R::mRandomWeight)
      .Build();
  return schema;
}

const RecordSchema& ScratchAd_Record::Schema() {
  using R = ScratchAd_Record;
  // Binds the same column names as Scratch_Record but to a separate type, so a column added to one
  // schema does not appear in the other.
  static const RecordSchema schema = RecordSchemaBuilder<R>("ScratchAd_Record")
      .Key("Name", &R::mName)
      .Column("Weight", &R::mWeight)
      .Column("MinNum", &R::mMinNum)
      .Column("MaxNum", &R::mMaxNum)
      .Column("Limit", &R::mLimit)
      .Build();
  return schema;
}

const RecordSchema& Scratch_Record::Schema() {
  using R = Scratch_Record;
  static const RecordSchema schema = RecordSchemaBuilder<R>("Scratch_Record")
      .Key("Name", &R::mName)
      .Column("Weight", &R::mWeight)
      .Column("MinNum", &R::mMinNum)
      .Column("MaxNum", &R::mMaxNum)
      .Column("Limit", &R::mLimit)
      .Build();
  return schema;
}

const RecordSchema& Wheel_B_Record::Schema() {
  using R = Wheel_B_Record;
  // Shares its first six bindings with Wheel_Record, then adds Multi where that one adds
  // RandomRate and RandomWeight.
  static const RecordSchema schema = RecordSchemaBuilder<R>("Wheel_B_Record")
      .Key("Id", &R::mId)
      .Column("Name", &R::mName)
      .Column("Weight", &R::mWeight)
      .Column("Num", &R::mNum)
      .Column("BlackBox", &R::mBlackBox)
      .Column("Limit", &R::mLimit)
      .Column("Multi", &R::mMulti)
      .Build();
  return schema;
}

const RecordSchema& Wheel_Record::Schema() {
  using R = Wheel_Record;
  static const RecordSchema schema = RecordSchemaBuilder<R>("Wheel_Record")
      .Key("Id", &R::mId)
      .Column("Name", &R::mName)
      .Column("Weight", &R::mWeight)
      .Column("Num", &R::mNum)
      .Column("BlackBox", &R::mBlackBox)
      .Column("Limit", &R::mLimit)
      .Column("RandomRate", &R::mRandomRate)
      .Column("RandomWeight", &R::mRandomWeight)
      .Build();
  return schema;
}
