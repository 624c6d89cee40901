/*
 * Maps the sheet's columns to the record's private fields; the key is text here, and Country is a
 * list cell.
 */
#include "data/UserGroupRecords.h"

const RecordSchema& UserGroup_Record::Schema() {
  using R = UserGroup_Record;
  static const RecordSchema schema = RecordSchemaBuilder<R>("UserGroup_Record")
      .Key("GroupId", &R::mGroupId)
      .Column("Country", &R::mCountry)
      .Column("Weight", &R::mWeight)
      .Column("NoRvTimes", &R::mNoRvTimes)
      .Column("WheelRewardIsB", &R::mWheelRewardIsB)
      .Build();
  return schema;
}
